// A Discord import through the fake backend: the five requests byte for byte (a
// failure only logged), and each of the seven signals passed on as its one event.
#include <gtest/gtest.h>

#include "records/communities/community_event_args.h"
#include "records/communities/discord_event_args.h"
#include "tests/services/community/community_signal_fixture.h"

namespace {

using namespace records::communities;

// Checks the Discord import from both ends. The first test calls the service's request methods and
// compares the JSON parameters the fake backend received; it needs no loaded communities. The
// second calls initService first, so that the service's handlers are subscribed, then has the
// backend emit each signal through deliver and compares the event that comes out, rendered as one
// line of text.
class DiscordImport : public CommunitySignalTest {};

// Each request is made within the call itself, so its parameters and any console line can be
// checked straight after, without running events.
TEST_F(DiscordImport, TheRequestsGoOutAsTheBackendReadsThem) {
  // An empty file list still goes out as one parameter, hence [[]] and not [].
  service->requestExtractDiscordChannelsAndCategories({});
  service->requestExtractDiscordChannelsAndCategories({"/a/1.json", "/a/2.json"});
  EXPECT_EQ(paramsOf("zephelext_requestExtractDiscordChannelsAndCategories"),
            (std::vector<std::string>{"[[]]", R"([["/a/1.json","/a/2.json"]])"}));
  // Not scripted: the fake's "method not found" is logged.
  EXPECT_TRUE(logged("Error extracting discord channels and categories"));

  fake_backend::script("zephelext_requestImportDiscordCommunity", "null");
  service->requestImportDiscordCommunity("Club", "d", "i", "o", 2, "#fff", "", "file:///tmp/my%20logo.png", 1, 2, 3,
                                         4, true, false, 1700000000, {"/a/1.json"});
  // The two flags are the reverse of the first call's, which tells them apart. The tags text is
  // placed in the request as a JSON array, not as a quoted string.
  service->requestImportDiscordCommunity("Club", "d", "i", "o", 1, "#fff", R"(["gaming"])", "", 0, 0, 0, 0, false,
                                         true, 0, {});
  // The comparison is of text, so the order of the keys counts too. ensOnly is no argument of the
  // call and goes out as false both times.
  EXPECT_EQ(paramsOf("zephelext_requestImportDiscordCommunity"),
            (std::vector<std::string>{
                R"([{"Membership":2,"name":"Club","description":"d","introMessage":"i","outroMessage":"o","ensOnly":false,)"
                R"("color":"#fff","tags":[],"image":"/tmp/my logo.png","imageAx":1,"imageAy":2,"imageBx":3,"imageBy":4,)"
                R"("historyArchiveSupportEnabled":true,"pinMessageAllMembersEnabled":false,"from":1700000000,)"
                R"("filesToImport":["/a/1.json"]}])",
                R"([{"Membership":1,"name":"Club","description":"d","introMessage":"i","outroMessage":"o","ensOnly":false,)"
                R"("color":"#fff","tags":["gaming"],"image":"","imageAx":0,"imageAy":0,"imageBx":0,"imageBy":0,)"
                R"("historyArchiveSupportEnabled":false,"pinMessageAllMembersEnabled":true,"from":0,"filesToImport":[]}])"}));
  // Tags that are not JSON: nothing goes out.
  service->requestImportDiscordCommunity("Club", "", "", "", 1, "", "[gaming", "", 0, 0, 0, 0, false, false, 0, {});
  // Still the two requests from above: the tags are parsed before anything is sent, so the failure
  // shows only in the console.
  EXPECT_EQ(fake_backend::requests("zephelext_requestImportDiscordCommunity").size(), 2u);
  EXPECT_TRUE(logged("Error importing discord community"));

  fake_backend::script("zephelext_requestImportDiscordChannel", "null");
  // The start time 17 is passed before the files but written after them, as the key "from".
  service->requestImportDiscordChannel("general", "d1", "0xc", "talk", "#000", "x", 17, {"/a/1.json"});
  EXPECT_EQ(paramsOf("zephelext_requestImportDiscordChannel").at(0),
            R"([{"name":"general","discordChannelId":"d1","communityId":"0xc","description":"talk","color":"#000",)"
            R"("emoji":"x","filesToImport":["/a/1.json"],"from":17}])");

  // One cancel fails and the other succeeds, which shows that each logs under its own text.
  fake_backend::scriptError("zephelext_requestCancelDiscordCommunityImport", -32000, "nothing to cancel");
  fake_backend::script("zephelext_requestCancelDiscordChannelImport", "null");
  // Drops the lines logged so far, so that the two console checks below see only the cancels.
  clearConsole();
  service->requestCancelDiscordCommunityImport("0xc");
  service->requestCancelDiscordChannelImport("d1");
  EXPECT_EQ(paramsOf("zephelext_requestCancelDiscordCommunityImport").at(0), R"(["0xc"])");
  EXPECT_EQ(paramsOf("zephelext_requestCancelDiscordChannelImport").at(0), R"(["d1"])");
  EXPECT_TRUE(logged("Error canceling discord community import"));
  EXPECT_FALSE(logged("Error canceling discord channel import"));
}

// Comparing the whole list of rendered events catches a missing event as well as a second one, as
// long as its name is among those recorded. communityLeft is recorded because the cleaned-up
// signal comes out under that name.
TEST_F(DiscordImport, EachSignalIsPassedOnAsItsOneEvent) {
  initService();
  std::vector<std::string> got;
  record({"discordCategoriesAndChannelsExtracted", "discordCommunityImportFinished", "discordCommunityImportCanceled",
          "discordChannelImportFinished", "discordChannelImportCanceled", "discordCommunityImportProgress",
          "discordChannelImportProgress", "communityLeft"});
  // The text depends on the type of the arguments really sent: a pointer dynamic_cast gives null
  // on a mismatch and the next type is tried. An event with none of these types would leave just
  // its name and fail the comparison.
  onEvent = [&](const std::string& name, const Args& args) {
    std::string text = name;
    if (const auto* a = dynamic_cast<const DiscordCategoriesAndChannelsArgs*>(&args)) {
      for (const auto& c : a->categories) text += " cat " + c.id + ":" + c.name;
      for (const auto& c : a->channels)
        text += " chan " + c.id + ":" + c.categoryId + ":" + c.name + ":" + c.topic + ":" + c.filePath;
      // Errors are keyed by file, so {"/a/2.json":{"code":2,"message":"bad file"}} reads " err
      // /a/2.json:2:bad file".
      for (const auto& [file, error] : a->errors) text += " err " + file + ":" + std::to_string(error.code) + ":" + error.message;
      // The signal carries no error count of its own; the expected 1 matches its single entry
      // under errors.
      text += " oldest " + std::to_string(a->oldestMessageTimestamp) + " count " + std::to_string(a->errorsCount) +
              " guild " + a->guildName;
    } else if (const auto* a = dynamic_cast<const DiscordImportProgressArgs*>(&args)) {
      // std::to_string writes six decimals, so a progress of 0.5 reads 0.500000. Of the two images
      // sent, the thumbnail is the one expected, and with no images the field stays blank, as in
      // "0xj::".
      text += " " + a->communityId + ":" + a->communityName + ":" + a->communityImage + " " + std::to_string(a->progress) +
              " e" + std::to_string(a->errorsCount) + " w" + std::to_string(a->warningsCount) +
              (a->stopped ? " stopped" : "") + " " + std::to_string(a->currentChunk) + "/" +
              std::to_string(a->totalChunksCount);
      for (const auto& t : a->tasks) text += " task " + t.type + ":" + t.state + ":" + std::to_string(t.errors.size());
    } else if (const auto* a = dynamic_cast<const DiscordChannelImportProgressArgs*>(&args)) {
      text += " " + a->channelId + ":" + a->channelName + " " + std::to_string(a->progress) + " " +
              std::to_string(a->currentChunk) + "/" + std::to_string(a->totalChunksCount);
      // The task in the channel signal has only a type, so this also shows that its other fields
      // may be absent.
      for (const auto& t : a->tasks) text += " task " + t.type;
    } else if (const auto* a = dynamic_cast<const CommunityChatIdArgs*>(&args)) {
      text += " " + a->communityId + " " + a->chatId;
    } else if (const auto* a = dynamic_cast<const DiscordChannelIdArgs*>(&args)) {
      text += " " + a->channelId;
    } else if (const auto* a = dynamic_cast<const CommunityIdArgs*>(&args)) {
      text += " " + a->communityId;
    }
    got.push_back(text);
  };
  // Signal and event names differ in places: a signal ending in Cancelled comes out as an event
  // ending in Canceled. The types stand without the "signal:" prefix, which deliver adds when it
  // subscribes.
  const struct {
    const char* type;
    const char* event;
    const char* expected;
  } sent[] = {
      {"community.discordCategoriesAndChannelsExtracted",
       R"({"discordCategories":[{"id":"c1","name":"Talk"}],
           "discordChannels":[{"id":"h1","categoryId":"c1","name":"general","topic":"hi","filePath":"/a/1.json"}],
           "oldestMessageTimestamp":1600000000,"errors":{"/a/2.json":{"code":2,"message":"bad file"}},
           "guildName":"Stars"})",
       "discordCategoriesAndChannelsExtracted cat c1:Talk chan h1:c1:general:hi:/a/1.json err /a/2.json:2:bad file "
       "oldest 1600000000 count 1 guild Stars"},
      {"community.discordCommunityImportFinished", R"({"communityId":"0xi"})", "discordCommunityImportFinished 0xi"},
      {"community.discordCommunityImportCancelled", R"({"communityId":"0xi"})", "discordCommunityImportCanceled 0xi"},
      {"community.discordCommunityImportCleanedUp", R"({"communityId":"0xi"})", "communityLeft 0xi"},
      {"community.discordChannelImportFinished", R"({"communityId":"0xc","channelId":"0xch"})",
       "discordChannelImportFinished 0xc 0xch"},
      {"community.discordChannelImportCancelled", R"({"channelId":"0xch"})", "discordChannelImportCanceled 0xch"},
      {"community.discordCommunityImportProgress",
       R"({"importProgress":{"communityId":"0xi","communityName":"Imp","progress":0.5,"errorsCount":1,"warningsCount":2,
           "stopped":true,"totalChunksCount":4,"currentChunk":2,
           "communityImages":{"thumbnail":{"uri":"file:///t.png"},"large":{"uri":"file:///l.png"}},
           "tasks":[{"type":"import.communityCreation","progress":1,"state":"completed",
                     "errors":[{"code":1,"message":"x"}],"errorsCount":1,"warningsCount":0,"stopped":false}]}})",
       "discordCommunityImportProgress 0xi:Imp:file:///t.png 0.500000 e1 w2 stopped 2/4 task import.communityCreation:completed:1"},
      {"community.discordCommunityImportProgress", R"({"importProgress":{"communityId":"0xj","communityName":"","progress":0,"errorsCount":0,
           "warningsCount":0,"stopped":false,"totalChunksCount":0,"currentChunk":0,"communityImages":{},"tasks":[]}})",
       "discordCommunityImportProgress 0xj:: 0.000000 e0 w0 0/0"},
      {"community.discordChannelImportProgress",
       R"({"importProgress":{"channelId":"0xch","channelName":"general","progress":1,"totalChunksCount":1,
           "currentChunk":1,"tasks":[{"type":"import.channelsCreation"}]}})",
       "discordChannelImportProgress 0xch:general 1.000000 1/1 task import.channelsCreation"},
  };
  for (const auto& s : sent) {
    SCOPED_TRACE(s.type);
    got.clear();
    // Returns only after the service's handler has run, so got is complete here. The community
    // progress type occurs twice, which works because deliver subscribes its counter once per type
    // and waits for the count to rise.
    deliver(s.type, s.event);
    EXPECT_EQ(got, std::vector<std::string>{s.expected});
  }
}

}  // namespace
