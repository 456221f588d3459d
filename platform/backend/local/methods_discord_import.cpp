// The import of a Discord server export: the extraction reads the export files from
// disk (a folder stands for the ".json" files in it) and reports their channels,
// categories and the server's name; a community import makes the community with one
// category per imported category and one channel per imported channel, brings each
// channel's messages in as its history (their authors and times the export's), and
// reports its progress to the end, counting the channels made and the messages
// brought; a channel import adds one channel with its messages. The call makes the
// community and its channels; the messages go in afterwards on the backend's worker. Every
// answer comes as the signals the client follows, after the call, as the backend's own
// would.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/backend_worker.h"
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
  bool stopped = false;
};

double share(std::int64_t done, std::int64_t all) { return all <= 0 ? 1.0 : double(done) / double(all); }

ordered_json task(const char* type, double progress, bool stopped, std::int64_t warnings = 0) {
  return ordered_json{{"type", type},
                      {"progress", progress},
                      {"errors", ordered_json::array()},
                      {"errorsCount", 0},
                      {"warningsCount", warnings},
                      {"stopped", stopped && progress < 1},
                      {"state", progress >= 1 ? "import.taskState.saved" : "import.taskState.inProgress"}};
}

// The members of a progress report after the community's or channel's own: its tasks,
// the whole share done (1 only once every task is done) and the counts.
ordered_json progressMembers(const Counts& counts) {
  const double channels = share(counts.channelsMade, counts.channels);
  const double messages = share(counts.messagesBrought, counts.messages);
  // A whole only when every task is: the client ends the import at 1.
  const double whole = channels >= 1 && messages >= 1 ? 1.0 : (1 + channels + messages) / 3;
  return ordered_json{{"tasks", ordered_json::array({task("import.communityCreation", 1, counts.stopped),
                                                     task("import.channelsCreation", channels, counts.stopped),
                                                     task("import.importMessages", messages, counts.stopped,
                                                          counts.leftOut)})},
                      {"progress", whole},
                      {"errorsCount", 0},
                      {"warningsCount", counts.leftOut},
                      {"stopped", counts.stopped},
                      {"totalChunksCount", counts.chunks},
                      {"currentChunk", counts.chunk}};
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

// The chunks an import's messages are counted in: at most kMaxChunks reports.
std::int64_t chunksFor(std::int64_t messages) {
  return std::clamp<std::int64_t>((messages + kMessagesPerChunk - 1) / kMessagesPerChunk, 1, kMaxChunks);
}

// An import whose channels are made: the messages still to bring into them, the counts,
// and how its reports and its end are told. The messages go in on the backend's worker,
// a chunk at a time under the store's lock, so that neither the call that started the
// import nor the calls made meanwhile wait for all of them.
struct Import {
  std::uint64_t generation = 0;
  std::vector<discord_export::Channel> channels;  // holds the messages pointed to below
  // Per chat made: its id and its messages oldest first (the file's order among those
  // of one time); the clock of the last one stored.
  struct Target {
    std::string chatId;
    std::vector<const discord_export::Message*> messages;
    std::int64_t clock = 0;
  };
  std::vector<Target> targets;
  std::size_t target = 0;  // where the next chunk starts
  std::size_t next = 0;
  Counts counts;
  // The progress signal's type and its event for the counts.
  std::string progressType;
  std::function<ordered_json(const Counts&)> progress;
  // The signals of the end, sent after the last report.
  std::function<void(MethodContext&)> finish;

  // Counts the channels and the messages to bring, from `fromSeconds` on, before any is
  // made, so that the first report knows them.
  void plan(std::int64_t fromSeconds) {
    from = fromSeconds;
    counts.channels = static_cast<std::int64_t>(channels.size());
    for (const auto& channel : channels) {
      for (const auto& message : channel.messages) counts.messages += message.atMs >= from * 1000 ? 1 : 0;
      counts.leftOut += channel.messageCount - static_cast<std::int64_t>(channel.messages.size());
    }
    counts.chunks = chunksFor(counts.messages);
  }
  // The chat made for the channel gets the channel's messages.
  void add(std::string chatId, const discord_export::Channel& channel) {
    Target made{std::move(chatId), {}, 0};
    for (const auto& message : channel.messages)
      if (message.atMs >= from * 1000) made.messages.push_back(&message);
    std::stable_sort(made.messages.begin(), made.messages.end(),
                     [](const auto* a, const auto* b) { return a->atMs < b->atMs; });
    targets.push_back(std::move(made));
  }
  std::int64_t from = 0;
  void report(MethodContext& c) const { c.signal(progressType, progress(counts)); }
  // A report of the call that started the import, sent by the worker's first step: the
  // worker may take the store's lock before the call's own signals are on their way,
  // and every report of the import goes out in the order it was made.
  void reportLater() { early.push_back(progress(counts)); }
  std::vector<ordered_json> early;
};

// Stores messages [begin, end) of the target as its chat's history: messages of the
// export's authors at the export's times, read, none of them the user's own. Their
// clocks are their times, one apart where times repeat, so that pages keep the export's
// order; the chat's last message is the newest, and its time the chat's.
void bringMessages(MethodContext& c, Import::Target& target, std::size_t begin, std::size_t end) {
  if (begin >= end) return;
  ChatStore chats(c.profile());
  ordered_json chat = messaging::knownChat(chats, target.chatId);
  // One record made as every message is, and each imported message a copy of it with
  // its own text, times and author: the chat's clock and the sender are looked up once.
  const ordered_json made =
      messaging::textMessage(chats, target.chatId, messaging::ownKey(c), "", false, kDiscordMessageType);
  ordered_json last;
  for (std::size_t i = begin; i < end; ++i) {
    const discord_export::Message& imported = *target.messages[i];
    const std::string text = messaging::cutToTextBound(imported.content);
    ordered_json message = made;
    message["text"] = text;
    message["parsedText"] = messaging::parsedTextOf(text);
    target.clock = std::max(target.clock + 1, imported.atMs);
    message["id"] = messaging::messageId(target.chatId, imported.author.id, target.clock, "discord " + imported.id);
    message["clock"] = target.clock;
    message["timestamp"] = imported.atMs;
    message["seen"] = true;
    const std::string name = !imported.author.name.empty() ? imported.author.name : imported.author.nickname;
    message["discordMessage"] = {
        {"id", imported.id},
        {"type", imported.type},
        // The client reads these times as decimal seconds.
        {"timestamp", std::to_string(imported.atMs / 1000)},
        {"timestampEdited", imported.editedAtMs > 0 ? std::to_string(imported.editedAtMs / 1000) : std::string()},
        {"content", text},
        {"author", {{"id", imported.author.id}, {"name", name}, {"nickname", imported.author.nickname}}},
        {"attachments", ordered_json::array()}};
    chats.putMessage(message);
    last = std::move(message);
  }
  chat["lastMessage"] = last;
  chat["lastClockValue"] = last["clock"];
  // The chat was made for the import: its latest activity is its newest message's.
  chat["timestamp"] = last["timestamp"];
  chats.putChat(chat);
}

// Brings the next chunk's messages, across chats; the chunk counted.
void bringChunk(MethodContext& c, Import& job) {
  std::int64_t left = (job.counts.messages + job.counts.chunks - 1) / job.counts.chunks;
  while (left > 0 && job.target < job.targets.size()) {
    Import::Target& target = job.targets[job.target];
    const std::size_t end = std::min(target.messages.size(), job.next + static_cast<std::size_t>(left));
    bringMessages(c, target, job.next, end);
    left -= static_cast<std::int64_t>(end - job.next);
    job.counts.messagesBrought += static_cast<std::int64_t>(end - job.next);
    job.next = end;
    if (job.next == target.messages.size()) {
      ++job.target;
      job.next = 0;
    }
  }
  ++job.counts.chunk;
}

// One step of the import on the backend's worker, each under the store's lock: first the
// reports of the call that started it, then a chunk at a time with a report after each
// but the last, then the end. Each step queues the next, so that the worker's other jobs
// (a login) do not wait for the whole import and the program's exit drops the rest. A
// login that ended or a failure stops it; a failure while the login lasts is reported as
// a stopped import.
void runImportStep(std::shared_ptr<Import> job) {
  Backend& backend = Backend::instance();
  const auto sameLogin = [&](MethodContext& c) {
    if (c.backend().generation() != job->generation) throw RpcFailure(kDomainError, "the login ended");
  };
  bool done = false;
  try {
    backend.runLocked([&](MethodContext& c) {
      sameLogin(c);
      if (!job->early.empty()) {
        for (ordered_json& report : job->early) c.signal(job->progressType, std::move(report));
        job->early.clear();
      } else if (job->counts.messagesBrought < job->counts.messages) {
        bringChunk(c, *job);
        if (job->counts.messagesBrought < job->counts.messages) job->report(c);
      } else {
        job->counts.chunk = job->counts.chunks;
        job->finish(c);
        done = true;
      }
      return ordered_json();
    });
  } catch (const std::exception& error) {
    std::fprintf(stderr, "WRN local-backend: the Discord import stopped: %s\n", error.what());
    job->counts.stopped = true;
    try {
      backend.runLocked([&](MethodContext& c) {
        sameLogin(c);
        job->report(c);
        return ordered_json();
      });
    } catch (const std::exception&) {
      // The login is over: nobody waits for the report.
    }
    return;
  }
  if (!done) backend.worker().post([job = std::move(job)]() mutable { runImportStep(std::move(job)); });
}

void startImport(MethodContext& c, std::shared_ptr<Import> job) {
  job->generation = c.backend().generation();
  c.backend().worker().post([job = std::move(job)]() mutable { runImportStep(std::move(job)); });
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

// The community as stored, with the chat of every channel it holds (the one it was made
// with too), so that the client shows what it would read after a restart.
ordered_json storedCommunity(MethodContext& c, const std::string& id) {
  CommunityStore communities(c.profile());
  const ordered_json community = known(communities, id);
  ChatStore store(c.profile());
  ordered_json chats = ordered_json::array();
  for (const std::string& chatId : CommunityStore::channelChatIds(community))
    if (auto chat = store.chat(chatId)) chats.push_back(std::move(*chat));
  return ordered_json{{"communities", ordered_json::array({community})}, {"chats", std::move(chats)}};
}

ordered_json importCommunity(MethodContext& c, const ordered_json& params) {
  const ordered_json& request = objectParam(params, 0);
  auto job = std::make_shared<Import>();
  job->channels = channelsOf(request.value("filesToImport", ordered_json::array()));
  const ordered_json made = call(c, "zephelext_createCommunity", ordered_json::array({request}));
  const std::string id = made["communities"][0]["id"];
  const std::string name = textOf(request, "name");
  job->progressType = "community.discordCommunityImportProgress";
  job->progress = [id, name](const Counts& counts) {
    ordered_json progress{{"communityId", id}, {"communityImages", ordered_json::object()}, {"communityName", name}};
    progress.update(progressMembers(counts));
    return ordered_json{{"importProgress", std::move(progress)}};
  };
  job->plan(integerOf(request, "from"));
  job->reportLater();

  std::map<std::string, std::string> categories;
  for (const auto& channel : job->channels) {
    const std::string categoryId = categoryFor(c, id, channel, categories);
    const ordered_json added =
        call(c, "zephelext_createCommunityChat", ordered_json::array({id, channelSettings(channel, categoryId)}));
    for (const auto& chat : added["chats"]) job->add(chat.value("id", std::string()), channel);
    ++job->counts.channelsMade;
  }
  job->reportLater();
  job->finish = [job = job.get(), id](MethodContext& end) {
    end.signal("messages.new", storedCommunity(end, id));
    job->report(end);
    end.signal("community.discordCommunityImportFinished", ordered_json{{"communityId", id}});
  };
  startImport(c, std::move(job));
  return ordered_json();
}

ordered_json importChannel(MethodContext& c, const ordered_json& params) {
  const ordered_json& request = objectParam(params, 0);
  const std::string communityId = textOf(request, "communityId");
  const std::string discordChannelId = textOf(request, "discordChannelId");
  auto job = std::make_shared<Import>();
  discord_export::Channel channel;
  for (auto& known : channelsOf(request.value("filesToImport", ordered_json::array())))
    if (known.id == discordChannelId) channel = std::move(known);
  channel.id = discordChannelId;
  channel.name = textOf(request, "name", channel.name);
  channel.topic = textOf(request, "description", channel.topic);
  job->channels.push_back(std::move(channel));
  const discord_export::Channel& made = job->channels.front();
  job->progressType = "community.discordChannelImportProgress";
  job->progress = [discordChannelId, name = made.name](const Counts& counts) {
    ordered_json progress{{"channelId", discordChannelId}, {"channelName", name}};
    progress.update(progressMembers(counts));
    return ordered_json{{"importProgress", std::move(progress)}};
  };
  job->plan(integerOf(request, "from"));
  const ordered_json added = call(c, "zephelext_createCommunityChat", ordered_json::array({communityId, channelSettings(made)}));
  const std::string chatId = added["chats"].empty() ? std::string() : textOf(added["chats"][0], "id");
  if (!chatId.empty()) job->add(chatId, made);
  job->counts.channelsMade = 1;
  job->reportLater();
  job->finish = [job = job.get(), communityId, chatId](MethodContext& end) {
    CommunityStore communities(end.profile());
    ChatStore chats(end.profile());
    ordered_json event = communitiesOf(known(communities, communityId));
    event["chats"] = ordered_json::array();
    if (auto chat = chats.chat(chatId)) event["chats"].push_back(std::move(*chat));
    end.signal("messages.new", std::move(event));
    job->report(end);
    end.signal("community.discordChannelImportFinished", ordered_json{{"communityId", communityId}, {"channelId", chatId}});
  };
  startImport(c, std::move(job));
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
