// The Discord import on the local backend: the extraction reads the export files (a
// folder standing for its ".json" files) and reports their channels, categories, the
// oldest message and the files it could not read; a community import makes the
// community with the imported channels and reports its progress to the end; a channel
// import adds one channel; cancels are answered. The reading of one export file, its
// times included, is checked on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend/local/discord_export.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;
namespace fs = std::filesystem;
namespace discord = local_backend::discord_export;

json exportOf(const std::string& id, const std::string& name, const std::string& categoryId,
              const std::string& category, const std::vector<std::string>& times) {
  json messages = json::array();
  for (const auto& time : times) messages.push_back({{"id", "m" + time}, {"timestamp", time}, {"content", "hi"}});
  return json{{"guild", {{"id", "g1"}, {"name", "Stars"}}},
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
  (void)broken;
}

TEST_F(LocalDiscordImport, ACommunityImportMakesTheCommunityWithItsChannelsAndEndsAtAWhole) {
  const json request{{"Membership", 1}, {"name", "Stars"}, {"description", "From Discord"}, {"introMessage", ""},
                     {"outroMessage", ""}, {"ensOnly", false}, {"color", "#123456"}, {"tags", json::array()},
                     {"image", ""}, {"imageAx", 0}, {"imageAy", 0}, {"imageBx", 0}, {"imageBy", 0},
                     {"historyArchiveSupportEnabled", false}, {"pinMessageAllMembersEnabled", false}, {"from", 0},
                     {"filesToImport", json::array({(m_export / "general.json").string(),
                                                    (m_export / "random.json").string()})}};
  EXPECT_TRUE(result("zephelext_requestImportDiscordCommunity", json::array({request})).is_null());
  const json finished = waitFor("community.discordCommunityImportFinished");
  ASSERT_FALSE(finished.is_null());
  const std::string id = finished["communityId"];
  const json last = waitFor("community.discordCommunityImportProgress",
                            [](const json& e) { return e["importProgress"]["progress"] == 1; });
  ASSERT_FALSE(last.is_null());
  EXPECT_EQ(last["importProgress"]["communityId"], id);
  EXPECT_EQ(last["importProgress"]["communityName"], "Stars");
  EXPECT_EQ(last["importProgress"]["tasks"].size(), 3u);
  EXPECT_EQ(last["importProgress"]["currentChunk"], last["importProgress"]["totalChunksCount"]);
  EXPECT_FALSE(waitFor("community.discordCommunityImportProgress", [](const json& e) {
                 return e["importProgress"]["progress"] < 1;
               }).is_null()) << "progress comes before the end";
  const json made = waitFor("messages.new", [&](const json& e) {
    return e.contains("communities") && !e["communities"].empty() && e["communities"][0]["id"] == id;
  });
  ASSERT_FALSE(made.is_null());
  std::vector<std::string> names;
  for (const auto& [key, chat] : made["communities"][0]["chats"].items()) names.push_back(chat["name"]);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"general", "general", "random"})) << "its own channel and the two imported";
  EXPECT_TRUE(made["communities"][0]["joined"].get<bool>());
  EXPECT_EQ(made["communities"][0]["name"], "Stars");

  // One more channel into it, and the cancels.
  EXPECT_TRUE(result("zephelext_requestImportDiscordChannel",
                     json::array({{{"name", "news"}, {"discordChannelId", "c2"}, {"communityId", id},
                                   {"description", ""}, {"color", ""}, {"emoji", ""},
                                   {"filesToImport", json::array({(m_export / "random.json").string()})}, {"from", 0}}}))
                  .is_null());
  const json channel = waitFor("community.discordChannelImportFinished");
  ASSERT_FALSE(channel.is_null());
  EXPECT_EQ(channel["communityId"], id);
  EXPECT_FALSE(channel["channelId"].get<std::string>().empty());
  EXPECT_FALSE(waitFor("community.discordChannelImportProgress", [](const json& e) {
                 return e["importProgress"]["channelId"] == "c2" && e["importProgress"]["progress"] == 1;
               }).is_null());
  result("zephelext_requestCancelDiscordCommunityImport", json::array({id}));
  EXPECT_EQ(waitFor("community.discordCommunityImportCancelled")["communityId"], id);
  result("zephelext_requestCancelDiscordChannelImport", json::array({"c2"}));
  EXPECT_EQ(waitFor("community.discordChannelImportCancelled")["channelId"], "c2");
}

TEST(DiscordExport, TimesAsTheExportsWriteThem) {
  const struct {
    const char* text;
    std::optional<std::int64_t> seconds;
  } cases[] = {
      {"1970-01-01T00:00:00Z", 0},
      {"2020-09-13T12:26:40.123+00:00", 1600000000},
      {"2020-09-13T14:26:40+02:00", 1600000000},
      {"2020-09-13T07:56:40-04:30", 1600000000},
      {"2020-09-13T12:26:40", 1600000000},
      {"2024-02-29T00:00:00Z", 1709164800},
      {"2023-02-29T00:00:00Z", std::nullopt},
      {"2020-13-01T00:00:00Z", std::nullopt},
      {"2020-09-13T12:26:40.Z", std::nullopt},
      {"2020-09-13T12:26:40+0200", std::nullopt},
      {"2020-09-13T12:26:40Z ", std::nullopt},
      {"2020-09-13", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(discord::secondsOf(c.text), c.seconds) << c.text;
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
  for (const char* text : {"", "[]", "{}", R"({"channel":[]})", R"({"channel":{"id":"c1"}})", R"({"channel":{"name":"x"}})"}) {
    const discord::Read refused = discord::read(text);
    EXPECT_FALSE(refused.channel) << text;
    EXPECT_FALSE(refused.error.empty()) << text;
  }
}

}  // namespace
