// The import of a Discord server export: the extraction reads the export files from
// disk (a folder stands for the ".json" files in it) and reports their channels,
// categories and the server's name; a community import makes the community with one
// category per imported category and one channel per imported channel, brings each
// channel's messages in as its history (their authors and times the export's), and
// reports its progress to the end, counting the channels made and the messages
// brought; a channel import adds one channel with its messages. Every answer comes as
// the signals the client follows, a little later, as the backend's own would.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/community_records.h"
#include "platform/backend/local/discord_export.h"
#include "platform/backend/local/messaging.h"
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
// The content type of a message brought from an export.
constexpr int kDiscordMessageType = 12;
// The import's progress counts its messages in chunks of this many, in at most
// kMaxChunks reports however large the export.
constexpr std::int64_t kMessagesPerChunk = 100;
constexpr std::int64_t kMaxChunks = 20;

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
  std::string guildName;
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
    if (guildName.empty()) guildName = channel.guildName;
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
                        {"errorsCount", errorsCount},
                        // The server's name (of the first file that names one), which the
                        // client offers as the new community's name.
                        {"guildName", guildName}},
           milliseconds(300));
  return ordered_json();
}

// What an import has done so far, counted as its progress reports it.
struct Counts {
  std::int64_t channels = 0;      // channels to make
  std::int64_t channelsMade = 0;
  std::int64_t messages = 0;      // messages to bring
  std::int64_t messagesBrought = 0;
  std::int64_t leftOut = 0;       // messages without a text or a time, one warning each
  std::int64_t chunks = 1;
  std::int64_t chunk = 0;
};

double share(std::int64_t done, std::int64_t all) { return all <= 0 ? 1.0 : double(done) / double(all); }

ordered_json task(const char* type, double progress, std::int64_t warnings = 0) {
  return ordered_json{{"type", type},           {"progress", progress}, {"errors", ordered_json::array()},
                      {"errorsCount", 0},       {"warningsCount", warnings}, {"stopped", false},
                      {"state", progress >= 1 ? "import.taskState.saved" : "import.taskState.inProgress"}};
}

// The members of a progress report after the community's or channel's own: its tasks,
// the whole share done (1 only once every task is done) and the counts.
ordered_json progressMembers(double creation, const Counts& counts) {
  const double channels = share(counts.channelsMade, counts.channels);
  const double messages = share(counts.messagesBrought, counts.messages);
  // A whole only when every task is: the client ends the import at 1.
  const double whole = creation >= 1 && channels >= 1 && messages >= 1 ? 1.0 : (creation + channels + messages) / 3;
  return ordered_json{{"tasks", ordered_json::array({task("import.communityCreation", creation),
                                                     task("import.channelsCreation", channels),
                                                     task("import.importMessages", messages, counts.leftOut)})},
                      {"progress", whole},
                      {"errorsCount", 0},
                      {"warningsCount", counts.leftOut},
                      {"stopped", false},
                      {"totalChunksCount", counts.chunks},
                      {"currentChunk", counts.chunk}};
}

ordered_json communityProgress(const std::string& communityId, const std::string& name, double creation,
                               const Counts& counts) {
  ordered_json progress{{"communityId", communityId}, {"communityImages", ordered_json::object()}, {"communityName", name}};
  progress.update(progressMembers(creation, counts));
  return ordered_json{{"importProgress", std::move(progress)}};
}

ordered_json channelProgress(const std::string& channelId, const std::string& name, const Counts& counts) {
  ordered_json progress{{"channelId", channelId}, {"channelName", name}};
  progress.update(progressMembers(1, counts));
  return ordered_json{{"importProgress", std::move(progress)}};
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
  for (auto& entry : exportsOf(files)) {
    auto& channel = entry.second.read.channel;
    if (!channel) continue;
    if (std::none_of(channels.begin(), channels.end(),
                     [&](const discord_export::Channel& known) { return known.id == channel->id; }))
      channels.push_back(std::move(*channel));
  }
  return channels;
}

ordered_json channelSettings(const discord_export::Channel& channel, const std::string& categoryId = "") {
  return ordered_json{{"identity", {{"display_name", channel.name}, {"description", channel.topic}}},
                      {"category_id", categoryId}};
}

// The messages of the channel from `fromSeconds` on, oldest first (the file's order
// among those of one time).
std::vector<const discord_export::Message*> messagesToBring(const discord_export::Channel& channel,
                                                            std::int64_t fromSeconds) {
  std::vector<const discord_export::Message*> messages;
  for (const auto& message : channel.messages)
    if (message.atMs >= fromSeconds * 1000) messages.push_back(&message);
  std::stable_sort(messages.begin(), messages.end(),
                   [](const auto* a, const auto* b) { return a->atMs < b->atMs; });
  return messages;
}

// Messages the channel's file holds that cannot be brought (no text, or no time).
std::int64_t leftOutOf(const discord_export::Channel& channel) {
  return channel.messageCount - static_cast<std::int64_t>(channel.messages.size());
}

// Stores the messages as the chat's history: messages of the export's authors at the
// export's times, read, none of them the user's own. Their clocks are their times,
// one apart where times repeat, so that pages keep the export's order; the chat's last
// message is the newest, and its time the chat's. `brought` runs after each message
// stored. The stored chat.
ordered_json bringMessages(MethodContext& c, const std::string& chatId,
                           const std::vector<const discord_export::Message*>& messages,
                           const std::function<void()>& brought) {
  ChatStore chats(c.profile());
  ordered_json chat = messaging::knownChat(chats, chatId);
  if (messages.empty()) return chat;
  const std::string own = messaging::ownKey(c);
  std::int64_t clock = 0;
  ordered_json last;
  for (const auto* imported : messages) {
    const std::string text = messaging::cutToTextBound(imported->content);
    ordered_json message = messaging::textMessage(chats, chatId, own, text, false, kDiscordMessageType);
    clock = std::max(clock + 1, imported->atMs);
    message["id"] = messaging::messageId(chatId, imported->author.id, clock, "discord " + imported->id);
    message["clock"] = clock;
    message["timestamp"] = imported->atMs;
    message["seen"] = true;
    const std::string name = !imported->author.name.empty() ? imported->author.name : imported->author.nickname;
    message["discordMessage"] = {
        {"id", imported->id},
        {"type", imported->type},
        // The client reads these times as decimal seconds.
        {"timestamp", std::to_string(imported->atMs / 1000)},
        {"timestampEdited", imported->editedAtMs > 0 ? std::to_string(imported->editedAtMs / 1000) : std::string()},
        {"content", text},
        {"author", {{"id", imported->author.id}, {"name", name}, {"nickname", imported->author.nickname}}},
        {"attachments", ordered_json::array()}};
    chats.putMessage(message);
    last = std::move(message);
    brought();
  }
  chat["lastMessage"] = last;
  chat["lastClockValue"] = last["clock"];
  // The chat was made for the import: its latest activity is its newest message's.
  chat["timestamp"] = last["timestamp"];
  chats.putChat(chat);
  return chat;
}

// The chunks an import's messages are counted in: at most kMaxChunks reports.
std::int64_t chunksFor(std::int64_t messages) {
  return std::clamp<std::int64_t>((messages + kMessagesPerChunk - 1) / kMessagesPerChunk, 1, kMaxChunks);
}

// Counts one more message brought; true when it ends a chunk that is not the last (the
// last one's report is the import's end).
bool countBrought(Counts& counts) {
  ++counts.messagesBrought;
  const std::int64_t chunk = counts.messagesBrought * counts.chunks / counts.messages;
  const bool ended = chunk > counts.chunk && counts.messagesBrought < counts.messages;
  counts.chunk = chunk;
  return ended;
}

// The id of a community category made for a Discord category, made on first use.
std::string categoryFor(MethodContext& c, const std::string& communityId, const discord_export::Channel& channel,
                        std::map<std::string, std::string>& made) {
  if (channel.categoryId.empty()) return {};
  if (const auto known = made.find(channel.categoryId); known != made.end()) return known->second;
  const std::string name = channel.categoryName.empty() ? channel.categoryId : channel.categoryName;
  const ordered_json changed = call(c, "zephelext_createCommunityCategory",
                                    ordered_json::array({{{"communityId", communityId},
                                                          {"categoryName", name},
                                                          {"chatIds", ordered_json::array()}}}));
  const ordered_json& added = changed["communityChanges"][0]["categoriesAdded"];
  const std::string id = added.empty() ? std::string() : added.begin().key();
  made[channel.categoryId] = id;
  return id;
}

ordered_json importCommunity(MethodContext& c, const ordered_json& params) {
  const ordered_json& request = objectParam(params, 0);
  const std::vector<discord_export::Channel> channels = channelsOf(request.value("filesToImport", ordered_json::array()));
  const std::int64_t from = integerOf(request, "from");
  ordered_json made = call(c, "zephelext_createCommunity", ordered_json::array({request}));
  const std::string id = made["communities"][0]["id"];
  const std::string name = textOf(request, "name");

  Counts counts;
  counts.channels = static_cast<std::int64_t>(channels.size());
  std::vector<std::vector<const discord_export::Message*>> messages;
  for (const auto& channel : channels) {
    messages.push_back(messagesToBring(channel, from));
    counts.messages += static_cast<std::int64_t>(messages.back().size());
    counts.leftOut += leftOutOf(channel);
  }
  counts.chunks = chunksFor(counts.messages);
  c.signal("community.discordCommunityImportProgress", communityProgress(id, name, 1, counts), milliseconds(200));

  std::map<std::string, std::string> categories;
  std::vector<std::string> chatIds;
  for (const auto& channel : channels) {
    const std::string categoryId = categoryFor(c, id, channel, categories);
    const ordered_json added =
        call(c, "zephelext_createCommunityChat", ordered_json::array({id, channelSettings(channel, categoryId)}));
    for (const auto& chat : added["chats"]) chatIds.push_back(chat.value("id", std::string()));
    ++counts.channelsMade;
  }
  c.signal("community.discordCommunityImportProgress", communityProgress(id, name, 1, counts), milliseconds(300));

  // The messages go in channel by channel; a report at each chunk's end.
  std::int64_t delay = 300;
  for (std::size_t i = 0; i < chatIds.size(); ++i)
    bringMessages(c, chatIds[i], messages[i], [&] {
      if (countBrought(counts))
        c.signal("community.discordCommunityImportProgress", communityProgress(id, name, 1, counts),
                 milliseconds(delay += 50));
    });
  counts.chunk = counts.chunks;
  // The community as stored, with the chat of every channel it holds (the one it was
  // made with too), so that the client shows what it would read after a restart.
  const ordered_json community = CommunityStore(c.profile()).community(id).value_or(made["communities"][0]);
  ChatStore store(c.profile());
  ordered_json chats = ordered_json::array();
  for (const std::string& chatId : CommunityStore::channelChatIds(community))
    if (auto chat = store.chat(chatId)) chats.push_back(std::move(*chat));
  made["communities"] = ordered_json::array({community});
  made["chats"] = std::move(chats);
  c.signal("messages.new", made, milliseconds(delay + 100));
  c.signal("community.discordCommunityImportProgress", communityProgress(id, name, 1, counts),
           milliseconds(delay + 200));
  c.signal("community.discordCommunityImportFinished", ordered_json{{"communityId", id}}, milliseconds(delay + 300));
  return ordered_json();
}

ordered_json importChannel(MethodContext& c, const ordered_json& params) {
  const ordered_json& request = objectParam(params, 0);
  const std::string communityId = textOf(request, "communityId");
  const std::string discordChannelId = textOf(request, "discordChannelId");
  discord_export::Channel channel;
  for (auto& known : channelsOf(request.value("filesToImport", ordered_json::array())))
    if (known.id == discordChannelId) channel = std::move(known);
  channel.id = discordChannelId;
  channel.name = textOf(request, "name", channel.name);
  channel.topic = textOf(request, "description", channel.topic);
  const auto messages = messagesToBring(channel, integerOf(request, "from"));
  Counts counts;
  counts.channels = 1;
  counts.messages = static_cast<std::int64_t>(messages.size());
  counts.leftOut = leftOutOf(channel);
  counts.chunks = chunksFor(counts.messages);
  ordered_json added = call(c, "zephelext_createCommunityChat", ordered_json::array({communityId, channelSettings(channel)}));
  counts.channelsMade = 1;
  const std::string chatId = added["chats"].empty() ? std::string() : textOf(added["chats"][0], "id");
  std::int64_t delay = 200;
  c.signal("community.discordChannelImportProgress", channelProgress(discordChannelId, channel.name, counts),
           milliseconds(delay));
  if (!chatId.empty())
    added["chats"] = ordered_json::array({bringMessages(c, chatId, messages, [&] {
      if (countBrought(counts))
        c.signal("community.discordChannelImportProgress", channelProgress(discordChannelId, channel.name, counts),
                 milliseconds(delay += 50));
    })});
  counts.messagesBrought = counts.messages;
  counts.chunk = counts.chunks;
  c.signal("messages.new", added, milliseconds(delay + 100));
  c.signal("community.discordChannelImportProgress", channelProgress(discordChannelId, channel.name, counts),
           milliseconds(delay + 200));
  c.signal("community.discordChannelImportFinished", ordered_json{{"communityId", communityId}, {"channelId", chatId}},
           milliseconds(delay + 300));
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
