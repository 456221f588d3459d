// The Discord import on the local backend: the extraction reads the export files (a
// folder standing for its ".json" files) and reports their channels, categories, the
// oldest message, the server's name and the files it could not read; a community import
// makes the community with a category per imported category and the imported channels
// in them, brings their messages in as history (authors and times the export's), and
// reports its progress to the end, counting channels and messages; a channel import
// adds one channel with its messages; cancels are answered. The reading of one export
// file, its times included, is checked on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <tuple>
#include <vector>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/backend_worker.h"
#include "platform/backend/local/discord_export.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;
namespace fs = std::filesystem;
namespace discord = local_backend::discord_export;

// Authors of the exports' messages, taking turns.
const json kAuthors = json::array({{{"id", "a1"}, {"name", "ann"}, {"nickname", "Ann"}},
                                   {{"id", "a2"}, {"name", "bo"}, {"nickname", ""}}});

json exportOf(const std::string& id, const std::string& name, const std::string& categoryId,
              const std::string& category, const std::vector<std::string>& times, const std::string& guild = "Stars") {
  json messages = json::array();
  for (std::size_t i = 0; i < times.size(); ++i)
    messages.push_back({{"id", "m" + std::to_string(i) + "-" + id},
                        {"type", "Default"},
                        {"timestamp", times[i]},
                        {"timestampEdited", nullptr},
                        {"content", name + " " + std::to_string(i)},
                        {"author", kAuthors[i % 2]}});
  return json{{"guild", {{"id", "g1"}, {"name", guild}}},
              {"channel", {{"id", id}, {"type", "GuildTextChat"}, {"categoryId", categoryId}, {"category", category},
                           {"name", name}, {"topic", "about " + name}}},
              {"messages", messages}};
}

class LocalDiscordImport : public MessagingProfile {
 protected:
  LocalDiscordImport() : MessagingProfile("veltrix-discord-import", "0x" + std::string(64, 'd')) {}
  void SetUp() override {
    MessagingProfile::SetUp();
    m_export = m_dir / "export";
    fs::create_directories(m_export);
    write("general.json", exportOf("c1", "general", "k1", "Talk", {"2021-03-01T10:00:00.000+00:00",
                                                                    "2020-09-13T12:26:40.123+00:00"}).dump());
    write("random.json", exportOf("c2", "random", "k1", "Talk", {"2021-01-01T00:00:00Z"}).dump());
    write("notes.txt", "not an export");
  }
  json communityRequest(const std::vector<std::string>& files, std::int64_t from = 0) {
    return json{{"Membership", 1}, {"name", "Stars"}, {"description", "From Discord"}, {"introMessage", ""},
                {"outroMessage", ""}, {"ensOnly", false}, {"color", "#123456"}, {"tags", json::array()},
                {"image", ""}, {"imageAx", 0}, {"imageAy", 0}, {"imageBx", 0}, {"imageBy", 0},
                {"historyArchiveSupportEnabled", false}, {"pinMessageAllMembersEnabled", false}, {"from", from},
                {"filesToImport", files}};
  }
  // Every signal of that type so far, in the order they came.
  static std::vector<json> allOf(const std::string& type) {
    std::lock_guard guard(signalLog().lock);
    std::vector<json> events;
    for (const auto& s : signalLog().signals)
      if (s["type"] == type) events.push_back(s["event"]);
    return events;
  }
  // The chat's stored messages, oldest first.
  static json historyOf(const std::string& chatId) {
    json messages = result("zephelext_chatMessages", json::array({chatId, "", 1000}))["messages"];
    std::reverse(messages.begin(), messages.end());
    return messages;
  }
  // The community's channel of that name: its chat id and record.
  static std::pair<std::string, json> channelNamed(const json& community, const std::string& name) {
    for (const auto& [key, channel] : community["chats"].items())
      if (channel["name"] == name) return {community["id"].get<std::string>() + key, channel};
    return {};
  }
  std::string write(const std::string& name, const std::string& text) {
    const fs::path path = m_export / name;
    std::ofstream(path) << text;
    return path.string();
  }

  fs::path m_export;
};

TEST_F(LocalDiscordImport, AFolderIsReadForItsChannelsAndAFileThatIsNoExportIsNamed) {
  const std::string broken = write("broken.json", "{\"channel\":");
  const std::string stray = (m_dir / "stray.json").string();
  std::ofstream(stray) << exportOf("c3", "stray", "", "", {}).dump();
  EXPECT_TRUE(result("zephelext_requestExtractDiscordChannelsAndCategories",
                     json::array({json::array({"file://" + m_export.string(), stray, (m_dir / "none").string()})}))
                  .is_null());
  const json extracted = waitFor("community.discordCategoriesAndChannelsExtracted");
  ASSERT_FALSE(extracted.is_null());
  EXPECT_EQ(extracted["discordCategories"], json::array({{{"id", "k1"}, {"name", "Talk"}}}));
  EXPECT_EQ(extracted["discordChannels"],
            json::array({{{"id", "c1"}, {"categoryId", "k1"}, {"name", "general"}, {"topic", "about general"},
                          {"filePath", (m_export / "general.json").string()}},
                         {{"id", "c2"}, {"categoryId", "k1"}, {"name", "random"}, {"topic", "about random"},
                          {"filePath", (m_export / "random.json").string()}},
                         {{"id", "c3"}, {"categoryId", ""}, {"name", "stray"}, {"topic", "about stray"},
                          {"filePath", stray}}}));
  EXPECT_EQ(extracted["oldestMessageTimestamp"], 1600000000) << "2020-09-13T12:26:40Z";
  // The broken file of the folder is named by the folder's text; a path that is not
  // there cannot be read.
  EXPECT_EQ(extracted["errors"].size(), 2u) << extracted.dump();
  EXPECT_TRUE(extracted["errors"].contains("file://" + m_export.string()));
  EXPECT_TRUE(extracted["errors"].contains((m_dir / "none").string()));
  EXPECT_EQ(extracted["errorsCount"], 2);
  EXPECT_EQ(extracted["guildName"], "Stars") << "the server the files come from";
  (void)broken;
}

TEST_F(LocalDiscordImport, ACommunityImportMakesTheCommunityWithItsChannelsAndEndsAtAWhole) {
  // A channel of no category beside the two of "Talk", and a message of the general
  // channel without a text, which cannot be brought.
  json lobby = exportOf("c3", "lobby", "", "", {"2021-02-01T08:00:00Z"});
  lobby["messages"].push_back({{"id", "empty"}, {"timestamp", "2021-02-01T08:01:00Z"}, {"content", ""}});
  write("lobby.json", lobby.dump());
  const json request = communityRequest(
      {(m_export / "general.json").string(), (m_export / "random.json").string(), (m_export / "lobby.json").string()});
  EXPECT_TRUE(result("zephelext_requestImportDiscordCommunity", json::array({request})).is_null());
  const json finished = waitFor("community.discordCommunityImportFinished");
  ASSERT_FALSE(finished.is_null());
  const std::string id = finished["communityId"];
  const json last = waitFor("community.discordCommunityImportProgress",
                            [](const json& e) { return e["importProgress"]["progress"] == 1; });
  ASSERT_FALSE(last.is_null());
  EXPECT_EQ(last["importProgress"]["communityId"], id);
  EXPECT_EQ(last["importProgress"]["communityName"], "Stars");
  EXPECT_EQ(last["importProgress"]["currentChunk"], last["importProgress"]["totalChunksCount"]);
  // The tasks by name and share, and the message left out counted as a warning.
  std::vector<std::pair<std::string, double>> tasks;
  for (const auto& task : last["importProgress"]["tasks"]) tasks.emplace_back(task["type"], task["progress"]);
  EXPECT_EQ(tasks, (std::vector<std::pair<std::string, double>>{
                       {"import.communityCreation", 1}, {"import.channelsCreation", 1}, {"import.importMessages", 1}}));
  EXPECT_EQ(last["importProgress"]["warningsCount"], 1);
  EXPECT_EQ(last["importProgress"]["tasks"][2]["warningsCount"], 1);
  // Before the channels are made, the first report says so.
  const std::vector<json> reports = allOf("community.discordCommunityImportProgress");
  ASSERT_GE(reports.size(), 2u);
  EXPECT_EQ(reports.front()["importProgress"]["tasks"][1]["progress"], 0);
  EXPECT_EQ(reports.front()["importProgress"]["currentChunk"], 0);
  EXPECT_LT(reports.front()["importProgress"]["progress"].get<double>(), 1);

  const json made = waitFor("messages.new", [&](const json& e) {
    return e.contains("communities") && !e["communities"].empty() && e["communities"][0]["id"] == id;
  });
  ASSERT_FALSE(made.is_null());
  const json& community = made["communities"][0];
  EXPECT_TRUE(community["joined"].get<bool>());
  EXPECT_EQ(community["name"], "Stars");
  // One category, "Talk", holding general and random in the export's order; lobby and
  // the community's own general channel stand outside.
  ASSERT_EQ(community["categories"].size(), 1u) << community["categories"].dump();
  const std::string talk = community["categories"].begin().key();
  EXPECT_EQ(community["categories"][talk]["name"], "Talk");
  std::vector<std::tuple<std::string, std::string, std::int64_t>> placed;
  for (const auto& [key, channel] : community["chats"].items())
    placed.emplace_back(channel["name"], channel["categoryId"], channel["position"]);
  std::sort(placed.begin(), placed.end());
  EXPECT_EQ(placed, (std::vector<std::tuple<std::string, std::string, std::int64_t>>{
                        {"general", "", 0}, {"general", talk, 0}, {"lobby", "", 1}, {"random", talk, 1}}));

  // The imported general channel holds its two messages oldest first, each of its author
  // at its time, read and nobody's own; the chat's last message is the newer.
  std::string general;
  for (const auto& [key, channel] : community["chats"].items())
    if (channel["name"] == "general" && channel["categoryId"] == talk) general = id + key;
  ASSERT_FALSE(general.empty());
  const json history = historyOf(general);
  ASSERT_EQ(history.size(), 2u) << history.dump();
  const struct {
    const char* text;
    const char* author;
    const char* authorName;
    std::int64_t ms;
  } expected[] = {{"general 1", "a2", "bo", 1600000000123}, {"general 0", "a1", "ann", 1614592800000}};
  for (std::size_t i = 0; i < 2; ++i) {
    const json& message = history[i];
    EXPECT_EQ(message["text"], expected[i].text);
    EXPECT_EQ(message["contentType"], 12);
    EXPECT_EQ(message["timestamp"], expected[i].ms);
    EXPECT_TRUE(message["seen"].get<bool>());
    EXPECT_EQ(message["discordMessage"]["author"]["id"], expected[i].author);
    EXPECT_EQ(message["discordMessage"]["author"]["name"], expected[i].authorName);
    EXPECT_EQ(message["discordMessage"]["timestamp"], std::to_string(expected[i].ms / 1000));
    EXPECT_EQ(message["discordMessage"]["content"], expected[i].text);
  }
  EXPECT_LT(history[0]["clock"].get<std::int64_t>(), history[1]["clock"].get<std::int64_t>());
  const json chat = chatNamed(general);
  EXPECT_EQ(chat["lastMessage"]["id"], history[1]["id"]);
  EXPECT_EQ(chat["unviewedMessagesCount"], 0);
  EXPECT_EQ(historyOf(channelNamed(community, "lobby").first).size(), 1u) << "the message without a text is left out";

  // One more channel into it, and the cancels.
  EXPECT_TRUE(result("zephelext_requestImportDiscordChannel",
                     json::array({{{"name", "news"}, {"discordChannelId", "c2"}, {"communityId", id},
                                   {"description", ""}, {"color", ""}, {"emoji", ""},
                                   {"filesToImport", json::array({(m_export / "random.json").string()})}, {"from", 0}}}))
                  .is_null());
  const json channel = waitFor("community.discordChannelImportFinished");
  ASSERT_FALSE(channel.is_null());
  EXPECT_EQ(channel["communityId"], id);
  ASSERT_FALSE(channel["channelId"].get<std::string>().empty());
  EXPECT_FALSE(waitFor("community.discordChannelImportProgress", [](const json& e) {
                 return e["importProgress"]["channelId"] == "c2" && e["importProgress"]["progress"] == 1;
               }).is_null());
  const json news = historyOf(channel["channelId"]);
  ASSERT_EQ(news.size(), 1u) << news.dump();
  EXPECT_EQ(news[0]["text"], "random 0");
  EXPECT_EQ(news[0]["discordMessage"]["author"]["name"], "ann");
  result("zephelext_requestCancelDiscordCommunityImport", json::array({id}));
  EXPECT_EQ(waitFor("community.discordCommunityImportCancelled")["communityId"], id);
  result("zephelext_requestCancelDiscordChannelImport", json::array({"c2"}));
  EXPECT_EQ(waitFor("community.discordChannelImportCancelled")["channelId"], "c2");
}

// 250 messages a second apart, of which the import is asked for those from the 51st on:
// 200 go in after the call has been answered, counted in two chunks, the first reported
// before the end.
TEST_F(LocalDiscordImport, TheProgressCountsTheMessagesInChunksFromTheTimeAsked) {
  std::vector<std::string> times;
  for (int i = 0; i < 250; ++i) {
    char time[32];
    std::snprintf(time, sizeof time, "2021-01-01T00:%02d:%02dZ", i / 60, i % 60);
    times.push_back(time);
  }
  write("busy.json", exportOf("c9", "busy", "", "", times).dump());
  const std::int64_t from = 1609459200 + 50;  // 2021-01-01T00:00:50Z
  // The messages go in on the backend's worker, after the call: with the worker held,
  // the call is answered and the community's channel made, its messages not yet in.
  std::promise<void> release;
  local_backend::Backend::instance().worker().post([held = release.get_future().share()] { held.wait(); });
  result("zephelext_requestImportDiscordCommunity",
         json::array({communityRequest({(m_export / "busy.json").string()}, from)}));
  std::string busy;
  for (const auto& community : result("zephelext_communities", json::array()))
    if (community["name"] == "Stars") busy = channelNamed(community, "busy").first;
  ASSERT_FALSE(busy.empty()) << "the channels are made within the call";
  EXPECT_TRUE(historyOf(busy).empty());
  EXPECT_TRUE(allOf("community.discordCommunityImportProgress").empty())
      << "the reports go out in order, from the worker";
  release.set_value();
  const json finished = waitFor("community.discordCommunityImportFinished");
  ASSERT_FALSE(finished.is_null());
  std::vector<std::pair<std::int64_t, double>> chunks;
  for (const auto& report : allOf("community.discordCommunityImportProgress"))
    chunks.emplace_back(report["importProgress"]["currentChunk"], report["importProgress"]["tasks"][2]["progress"]);
  EXPECT_EQ(chunks, (std::vector<std::pair<std::int64_t, double>>{{0, 0}, {0, 0}, {1, 0.5}, {2, 1}}));
  for (const auto& report : allOf("community.discordCommunityImportProgress"))
    EXPECT_EQ(report["importProgress"]["totalChunksCount"], 2);
  // The reports in the order made, then the community with its chats and the end.
  std::vector<std::string> order;
  {
    std::lock_guard guard(signalLog().lock);
    for (const auto& signal : signalLog().signals) {
      const std::string type = signal["type"];
      if (type.starts_with("community.discord") || type == "messages.new") order.push_back(type);
    }
  }
  const std::string progress = "community.discordCommunityImportProgress";
  EXPECT_EQ(order, (std::vector<std::string>{progress, progress, progress, "messages.new", progress,
                                             "community.discordCommunityImportFinished"}));
  const json made = waitFor("messages.new", [&](const json& e) { return e.contains("communities"); });
  const json history = historyOf(channelNamed(made["communities"][0], "busy").first);
  ASSERT_EQ(history.size(), 200u);
  EXPECT_EQ(history.front()["text"], "busy 50");
  EXPECT_EQ(history.back()["text"], "busy 249");
}

TEST(DiscordExport, TimesAsTheExportsWriteThem) {
  const struct {
    const char* text;
    std::optional<std::int64_t> seconds;
    std::optional<std::int64_t> milliseconds;
  } cases[] = {
      {"1970-01-01T00:00:00Z", 0, 0},
      {"2020-09-13T12:26:40.123+00:00", 1600000000, 1600000000123},
      {"2020-09-13T12:26:40.5Z", 1600000000, 1600000000500},
      {"2020-09-13T12:26:40.123456Z", 1600000000, 1600000000123},
      {"2020-09-13T14:26:40+02:00", 1600000000, 1600000000000},
      {"2020-09-13T07:56:40-04:30", 1600000000, 1600000000000},
      {"2020-09-13T12:26:40", 1600000000, 1600000000000},
      {"2024-02-29T00:00:00Z", 1709164800, 1709164800000},
      {"2023-02-29T00:00:00Z", std::nullopt, std::nullopt},
      {"2020-13-01T00:00:00Z", std::nullopt, std::nullopt},
      {"2020-09-13T12:26:40.Z", std::nullopt, std::nullopt},
      {"2020-09-13T12:26:40+0200", std::nullopt, std::nullopt},
      {"2020-09-13T12:26:40Z ", std::nullopt, std::nullopt},
      {"2020-09-13", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(discord::secondsOf(c.text), c.seconds) << c.text;
    EXPECT_EQ(discord::millisecondsOf(c.text), c.milliseconds) << c.text;
  }
}

TEST(DiscordExport, AFileIsAnExportWhenItNamesItsChannel) {
  const discord::Read read = discord::read(exportOf("c1", "general", "k1", "Talk",
                                                    {"2021-01-01T00:00:00Z", "bad", "2020-09-13T12:26:40Z"})
                                               .dump());
  ASSERT_TRUE(read.channel);
  EXPECT_EQ(read.channel->id, "c1");
  EXPECT_EQ(read.channel->name, "general");
  EXPECT_EQ(read.channel->topic, "about general");
  EXPECT_EQ(read.channel->categoryId, "k1");
  EXPECT_EQ(read.channel->categoryName, "Talk");
  EXPECT_EQ(read.channel->oldestMessageAt, 1600000000);
  EXPECT_EQ(read.channel->messageCount, 3);
  EXPECT_EQ(read.channel->guildName, "Stars");
  // The message of an unreadable time is counted but not brought.
  ASSERT_EQ(read.channel->messages.size(), 2u);
  EXPECT_EQ(read.channel->messages[1].content, "general 2");
  EXPECT_EQ(read.channel->messages[1].atMs, 1600000000000);
  EXPECT_EQ(read.channel->messages[1].author.id, "a1");
  EXPECT_EQ(read.channel->messages[1].author.nickname, "Ann");
  EXPECT_EQ(read.channel->messages[0].editedAtMs, 0);
  for (const char* text : {"", "[]", "{}", R"({"channel":[]})", R"({"channel":{"id":"c1"}})", R"({"channel":{"name":"x"}})"}) {
    const discord::Read refused = discord::read(text);
    EXPECT_FALSE(refused.channel) << text;
    EXPECT_FALSE(refused.error.empty()) << text;
  }
}

}  // namespace
