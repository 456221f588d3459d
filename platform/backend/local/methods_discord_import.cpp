// The import of a Discord server export: the extraction reads the export files from
// disk (a folder stands for the ".json" files in it) and reports their channels and
// categories; a community import makes the community with one channel per imported
// channel and reports its progress to the end; a channel import adds one channel.
// Every answer comes as the signals the client follows, a little later, as the
// backend's own would.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backend/local/community_records.h"
#include "platform/backend/local/discord_export.h"
#include "platform/backend/local/method_table.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;
using namespace community_records;
using std::chrono::milliseconds;
namespace fs = std::filesystem;

// An export larger than this is not read.
constexpr std::uintmax_t kMaxExportBytes = 32u * 1024 * 1024;
// The error code of a file that cannot be imported.
constexpr int kUnreadableFile = 2;

std::string localPath(const std::string& path) {
  constexpr std::string_view kScheme = "file://";
  return path.rfind(kScheme, 0) == 0 ? path.substr(kScheme.size()) : path;
}

// The export files a path names: the file itself, or a folder's ".json" files by name.
std::vector<std::string> exportFiles(const std::string& path) {
  std::error_code error;
  if (!fs::is_directory(path, error)) return {path};
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(path, error))
    if (entry.is_regular_file(error) && entry.path().extension() == ".json") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

struct ExportFile {
  std::string path;
  discord_export::Read read;
};

ExportFile readExport(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return {path, {std::nullopt, "the file cannot be read"}};
  if (size > kMaxExportBytes) return {path, {std::nullopt, "the file is too large"}};
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) return {path, {std::nullopt, "the file cannot be read"}};
  return {path, discord_export::read(text.str())};
}

// Every export file the texts name, each with the text it was named by.
std::vector<std::pair<std::string, ExportFile>> exportsOf(const ordered_json& files) {
  std::vector<std::pair<std::string, ExportFile>> read;
  if (!files.is_array()) return read;
  for (const ordered_json& named : files) {
    if (!named.is_string()) continue;
    const std::string given = named.get<std::string>();
    for (const std::string& path : exportFiles(localPath(given))) read.emplace_back(given, readExport(path));
  }
  return read;
}

ordered_json errorOf(const std::string& message) { return ordered_json{{"code", kUnreadableFile}, {"message", message}}; }

ordered_json extract(MethodContext& c, const ordered_json& params) {
  ordered_json categories = ordered_json::array();
  ordered_json channels = ordered_json::array();
  ordered_json errors = ordered_json::object();
  std::int64_t oldest = 0;
  for (const auto& [given, file] : exportsOf(param(params, 0))) {
    if (!file.read.channel) {
      // A file of a folder is named in the folder's error.
      const bool inFolder = file.path != localPath(given);
      errors[given] = errorOf(inFolder ? fs::path(file.path).filename().string() + ": " + file.read.error : file.read.error);
      continue;
    }
    const discord_export::Channel& channel = *file.read.channel;
    if (!channel.categoryId.empty() &&
        std::none_of(categories.begin(), categories.end(),
                     [&](const ordered_json& category) { return category["id"] == channel.categoryId; }))
      categories.push_back({{"id", channel.categoryId}, {"name", channel.categoryName}});
    channels.push_back({{"id", channel.id},
                        {"categoryId", channel.categoryId},
                        {"name", channel.name},
                        {"topic", channel.topic},
                        {"filePath", file.path}});
    if (channel.oldestMessageAt > 0 && (oldest == 0 || channel.oldestMessageAt < oldest)) oldest = channel.oldestMessageAt;
  }
  // A folder without a single export is an error of the folder.
  if (param(params, 0).is_array())
    for (const ordered_json& named : param(params, 0))
      if (named.is_string() && exportFiles(localPath(named.get<std::string>())).empty())
        errors[named.get<std::string>()] = errorOf("the folder holds no export file");
  const auto errorsCount = static_cast<std::int64_t>(errors.size());
  c.signal("community.discordCategoriesAndChannelsExtracted",
           ordered_json{{"discordCategories", categories},
                        {"discordChannels", channels},
                        {"oldestMessageTimestamp", oldest},
                        {"errors", errors},
                        {"errorsCount", errorsCount}},
           milliseconds(300));
  return ordered_json();
}

ordered_json task(const char* type, double progress) {
  return ordered_json{{"type", type},         {"progress", progress}, {"errors", ordered_json::array()},
                      {"errorsCount", 0},     {"warningsCount", 0},   {"stopped", false},
                      {"state", progress >= 1 ? "import.taskState.saved" : "import.taskState.inProgress"}};
}

ordered_json progressOf(const std::string& communityId, const std::string& name, double creation, double channels,
                        double messages, std::int64_t chunk, std::int64_t chunks) {
  const double whole = (creation + channels + messages) / 3;
  return ordered_json{{"importProgress",
                       {{"communityId", communityId},
                        {"communityImages", ordered_json::object()},
                        {"communityName", name},
                        {"tasks", ordered_json::array({task("import.communityCreation", creation),
                                                       task("import.channelsCreation", channels),
                                                       task("import.importMessages", messages)})},
                        {"progress", whole},
                        {"errorsCount", 0},
                        {"warningsCount", 0},
                        {"stopped", false},
                        {"totalChunksCount", chunks},
                        {"currentChunk", chunk}}}};
}

// Runs another method of the table in this call (its rows share the store's lock).
ordered_json call(MethodContext& c, const char* method, const ordered_json& params) {
  const Method* found = MethodTable::instance().find(method);
  if (!found) throw RpcFailure(kDomainError, std::string("no method ") + method);
  return (*found)(c, params);
}

// The channels of the selected export files, each once.
std::vector<discord_export::Channel> channelsOf(const ordered_json& files) {
  std::vector<discord_export::Channel> channels;
  for (const auto& entry : exportsOf(files)) {
    const auto& channel = entry.second.read.channel;
    if (!channel) continue;
    if (std::none_of(channels.begin(), channels.end(),
                     [&](const discord_export::Channel& known) { return known.id == channel->id; }))
      channels.push_back(*channel);
  }
  return channels;
}

ordered_json channelSettings(const discord_export::Channel& channel) {
  return ordered_json{{"identity", {{"display_name", channel.name}, {"description", channel.topic}}}};
}

ordered_json importCommunity(MethodContext& c, const ordered_json& params) {
  const ordered_json& request = objectParam(params, 0);
  const std::vector<discord_export::Channel> channels = channelsOf(request.value("filesToImport", ordered_json::array()));
  ordered_json made = call(c, "zephelext_createCommunity", ordered_json::array({request}));
  const std::string id = made["communities"][0]["id"];
  const std::string name = textOf(request, "name");
  ordered_json chats = ordered_json::array();
  for (const auto& channel : channels) {
    const ordered_json added = call(c, "zephelext_createCommunityChat", ordered_json::array({id, channelSettings(channel)}));
    for (const auto& chat : added["chats"]) chats.push_back(chat);
    made["communities"] = added["communities"];
  }
  const auto chunks = static_cast<std::int64_t>(std::max<std::size_t>(channels.size(), 1));
  c.signal("community.discordCommunityImportProgress", progressOf(id, name, 1, 0, 0, 0, chunks), milliseconds(200));
  c.signal("community.discordCommunityImportProgress", progressOf(id, name, 1, 1, 0.5, chunks / 2, chunks),
           milliseconds(500));
  made["chats"] = chats;
  c.signal("messages.new", made, milliseconds(700));
  c.signal("community.discordCommunityImportProgress", progressOf(id, name, 1, 1, 1, chunks, chunks), milliseconds(800));
  c.signal("community.discordCommunityImportFinished", ordered_json{{"communityId", id}}, milliseconds(900));
  return ordered_json();
}

ordered_json importChannel(MethodContext& c, const ordered_json& params) {
  const ordered_json& request = objectParam(params, 0);
  const std::string communityId = textOf(request, "communityId");
  const std::string discordChannelId = textOf(request, "discordChannelId");
  discord_export::Channel channel;
  for (const auto& known : channelsOf(request.value("filesToImport", ordered_json::array())))
    if (known.id == discordChannelId) channel = known;
  channel.id = discordChannelId;
  channel.name = textOf(request, "name", channel.name);
  channel.topic = textOf(request, "description", channel.topic);
  const ordered_json added = call(c, "zephelext_createCommunityChat", ordered_json::array({communityId, channelSettings(channel)}));
  const std::string chatId = added["chats"].empty() ? std::string() : textOf(added["chats"][0], "id");
  ordered_json progress = progressOf(communityId, channel.name, 1, 1, 1, 1, 1)["importProgress"];
  progress.erase("communityId");
  progress.erase("communityImages");
  progress.erase("communityName");
  ordered_json channelProgress{{"importProgress", {{"channelId", discordChannelId}, {"channelName", channel.name}}}};
  for (const auto& [key, value] : progress.items()) channelProgress["importProgress"][key] = value;
  c.signal("messages.new", added, milliseconds(200));
  c.signal("community.discordChannelImportProgress", channelProgress, milliseconds(300));
  c.signal("community.discordChannelImportFinished", ordered_json{{"communityId", communityId}, {"channelId", chatId}},
           milliseconds(400));
  return ordered_json();
}

const MethodRegistration kDiscordImport{
    {"zephelext_requestExtractDiscordChannelsAndCategories", extract},
    {"zephelext_requestImportDiscordCommunity", importCommunity},
    {"zephelext_requestImportDiscordChannel", importChannel},
    {"zephelext_requestCancelDiscordCommunityImport",
     [](MethodContext& c, const ordered_json& params) {
       c.signal("community.discordCommunityImportCancelled", ordered_json{{"communityId", stringParam(params, 0)}});
       return ordered_json();
     }},
    {"zephelext_requestCancelDiscordChannelImport",
     [](MethodContext& c, const ordered_json& params) {
       c.signal("community.discordChannelImportCancelled", ordered_json{{"channelId", stringParam(params, 0)}});
       return ordered_json();
     }},
};

}  // namespace
}  // namespace local_backend
