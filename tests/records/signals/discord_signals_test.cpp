/*
 * Decodes the signals of a Discord import: the extracted categories and channels, the progress of
 * a community or channel import, and its end. Events are wrapped and decoded through decodeAs, and
 * decodeError returns the message when decoding fails. Some container keys are required, and the
 * tests fix the order in which they are looked up, because the first missing one is named in the
 * error. Once such a key exists, a value of the wrong kind gives an empty container, and plain
 * fields fall back to their defaults.
 */
#include "records/signals/discord_signals.h"
#include "tests/records/signals/decode_signal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace signal_records;
using ::testing::IsEmpty;
using T = SignalType;

TEST(DiscordSignals, ExtractionReadsCategoriesChannelsAndErrors) {
  auto record = decodeAs<DiscordCategoriesAndChannelsExtractedSignal>(
      T::DiscordCategoriesAndChannelsExtracted,
      R"({"discordCategories":[{"id":"c1","name":"General"},5],
          "discordChannels":[{"id":"h1","categoryId":"c1","name":"chat","topic":"t","filePath":"/x.json"}],
          "oldestMessageTimestamp":1700000000,
          "errors":{"/bad.json":{"code":2,"message":"unreadable"}},"guildName":"Stars"})");
  ASSERT_EQ(record->discordCategories.size(), 2u);
  EXPECT_EQ(record->discordCategories[0].id, "c1");
  EXPECT_EQ(record->discordCategories[0].name, "General");
  // The number 5 in the list is no category. It becomes an empty entry and is not skipped, so the
  // list still has two members.
  EXPECT_EQ(record->discordCategories[1].id, "");
  EXPECT_EQ(record->discordCategories[1].name, "");
  ASSERT_EQ(record->discordChannels.size(), 1u);
  EXPECT_EQ(record->discordChannels[0].categoryId, "c1");
  EXPECT_EQ(record->discordChannels[0].topic, "t");
  EXPECT_EQ(record->discordChannels[0].filePath, "/x.json");
  EXPECT_EQ(record->oldestMessageTimestamp, 1700000000);
  // The errors are keyed by the path of the file they belong to.
  ASSERT_EQ(record->errors.count("/bad.json"), 1u);
  EXPECT_EQ(record->errors.at("/bad.json").code, 2);
  EXPECT_EQ(record->errors.at("/bad.json").message, "unreadable");
  // The event has no count of its own. The 1 comes from the single entry in the errors map, and
  // the empty map further down gives 0.
  EXPECT_EQ(record->errorsCount, 1);
  EXPECT_EQ(record->guildName, "Stars");

  // The three required keys are present but hold the wrong kind or nothing, which gives empty
  // containers. The timestamp and the guild name are left out altogether, and that is no error.
  auto sparse = decodeAs<DiscordCategoriesAndChannelsExtractedSignal>(
      T::DiscordCategoriesAndChannelsExtracted, R"({"discordCategories":null,"discordChannels":{},"errors":[]})");
  EXPECT_THAT(sparse->discordCategories, IsEmpty());
  EXPECT_THAT(sparse->discordChannels, IsEmpty());
  EXPECT_THAT(sparse->errors, IsEmpty());
  EXPECT_EQ(sparse->errorsCount, 0);
  EXPECT_EQ(sparse->oldestMessageTimestamp, 0);
  EXPECT_EQ(sparse->guildName, "") << "the server's name is optional";
}

TEST(DiscordSignals, ExtractionFailsAtTheFirstMissingKeyInReadingOrder) {
  struct Case {
    const char* event;
    const char* error;
  };
  // The lookup order is categories, channels, errors, and within an error entry the code before
  // the message. An entry that is null has no keys, so it fails at the code. Changing the order of
  // the reads would change which key these messages name.
  for (const Case& c : {
           Case{R"({"discordChannels":[],"errors":{}})", "key not found: discordCategories"},
           Case{R"({"discordCategories":[],"errors":{}})", "key not found: discordChannels"},
           Case{R"({"discordCategories":[],"discordChannels":[]})", "key not found: errors"},
           Case{R"({"discordCategories":[],"discordChannels":[],"errors":{"f":{"message":"m"}}})", "key not found: code"},
           Case{R"({"discordCategories":[],"discordChannels":[],"errors":{"f":{"code":1}}})", "key not found: message"},
           Case{R"({"discordCategories":[],"discordChannels":[],"errors":{"f":null}})", "key not found: code"},
           // A missing key of the record comes before a failing error entry read after it.
           Case{R"({"errors":{"f":{}},"discordChannels":[]})", "key not found: discordCategories"},
           Case{"null", "key not found: discordCategories"},
       })
    EXPECT_EQ(decodeError(T::DiscordCategoriesAndChannelsExtracted, c.event), c.error) << c.event;
  EXPECT_EQ(decodeError(T::DiscordCategoriesAndChannelsExtracted), "key not found: event");
}

TEST(DiscordSignals, CommunityProgressReadsImportProgress) {
  // The fields sit one level deeper than in the extraction signal, under importProgress. The
  // progress is sent as the integer 50 and must still arrive as a floating-point 50.0.
  auto record = decodeAs<DiscordCommunityImportProgressSignal>(
      T::DiscordCommunityImportProgress,
      R"({"importProgress":{"communityId":"c","communityName":"N","progress":50,"errorsCount":1,"warningsCount":2,
          "stopped":true,"totalChunksCount":8,"currentChunk":3,
          "communityImages":{"thumbnail":{"uri":"t"},"large":{"uri":"l"},"banner":{"uri":7}},
          "tasks":[{"type":"import.messages","progress":0.5,"errors":[{"code":3,"message":"m"}],"errorsCount":1,
                    "warningsCount":0,"stopped":false,"state":"running"},null]}})");
  EXPECT_EQ(record->communityId, "c");
  EXPECT_EQ(record->communityName, "N");
  EXPECT_DOUBLE_EQ(record->progress, 50.0);
  EXPECT_EQ(record->errorsCount, 1);
  EXPECT_EQ(record->warningsCount, 2);
  EXPECT_TRUE(record->stopped);
  EXPECT_EQ(record->totalChunksCount, 8);
  EXPECT_EQ(record->currentChunk, 3);
  EXPECT_EQ(record->communityImages.thumbnail, "t");
  EXPECT_EQ(record->communityImages.large, "l");
  // The banner entry exists but its uri is a number, so that one image is empty while the other
  // two are kept.
  EXPECT_EQ(record->communityImages.banner, "");
  ASSERT_EQ(record->tasks.size(), 2u);
  EXPECT_EQ(record->tasks[0].type, "import.messages");
  EXPECT_DOUBLE_EQ(record->tasks[0].progress, 0.5);
  ASSERT_EQ(record->tasks[0].errors.size(), 1u);
  EXPECT_EQ(record->tasks[0].errors[0].code, 3);
  EXPECT_EQ(record->tasks[0].state, "running");
  // The null in the task list becomes an empty task. It does not fail for its missing keys,
  // although an empty object in the place of importProgress would.
  EXPECT_EQ(record->tasks[1].type, "");

  // The text "50" is not converted, so the progress is 0. Null images and an object for the tasks
  // satisfy the key lookup and read as empty.
  auto odd = decodeAs<DiscordCommunityImportProgressSignal>(
      T::DiscordCommunityImportProgress,
      R"({"importProgress":{"progress":"50","communityImages":null,"tasks":{}}})");
  EXPECT_DOUBLE_EQ(odd->progress, 0.0);
  EXPECT_EQ(odd->communityImages.thumbnail, "");
  EXPECT_THAT(odd->tasks, IsEmpty());
  // Not an object: nothing inside is looked up, so nothing is missing.
  EXPECT_EQ(decodeAs<DiscordCommunityImportProgressSignal>(T::DiscordCommunityImportProgress, R"({"importProgress":null})")
                ->communityId,
            "");
}

TEST(DiscordSignals, ProgressRecordsNameTheirFirstMissingKey) {
  struct Case {
    T type;
    const char* event;
    const char* error;
  };
  // The community record asks for its images before its tasks, so an empty object names the
  // images. The channel record names its tasks at once. The empty event text in the last row makes
  // the helper leave out the event key, which gives a different message from an event that is
  // null.
  for (const Case& c : {
           Case{T::DiscordCommunityImportProgress, R"({"importProgress":{}})", "key not found: communityImages"},
           Case{T::DiscordCommunityImportProgress, R"({"importProgress":{"communityImages":{}}})", "key not found: tasks"},
           Case{T::DiscordChannelImportProgress, R"({"importProgress":{}})", "key not found: tasks"},
           Case{T::DiscordCommunityImportProgress, "{}", "key not found: importProgress"},
           Case{T::DiscordChannelImportProgress, "null", "key not found: importProgress"},
           Case{T::DiscordChannelImportProgress, "", "key not found: event"},
       })
    EXPECT_EQ(decodeError(c.type, c.event), c.error) << c.event;

  auto channel = decodeAs<DiscordChannelImportProgressSignal>(
      T::DiscordChannelImportProgress,
      R"({"importProgress":{"channelId":"h","channelName":"chat","tasks":[],"currentChunk":2,"stopped":"yes"}})");
  EXPECT_EQ(channel->channelId, "h");
  EXPECT_EQ(channel->channelName, "chat");
  EXPECT_EQ(channel->currentChunk, 2);
  // The text "yes" is no boolean, so the import does not count as stopped.
  EXPECT_FALSE(channel->stopped);
}

TEST(DiscordSignals, EndOfImportRecordsAreTypesOfTheirOwn) {
  // Naming the type here is itself a check: decodeAs throws when the decoded record cannot be cast
  // to it, so a signal type tied to an unrelated record would end the test.
  EXPECT_EQ(decodeAs<DiscordCommunityImportSignal>(T::DiscordCommunityImportFinished, R"({"communityId":"c"})")
                ->communityId,
            "c");
  EXPECT_EQ(decodeAs<DiscordCommunityImportCancelledSignal>(T::DiscordCommunityImportCancelled, R"({"communityId":"c"})")
                ->communityId,
            "c");
  // A null event is accepted and leaves the id empty, unlike the missing event at the end of this
  // test.
  EXPECT_EQ(decodeAs<DiscordCommunityImportCleanedUpSignal>(T::DiscordCommunityImportCleanedUp, "null")->communityId,
            "");
  auto finished = decodeAs<DiscordChannelImportFinishedSignal>(T::DiscordChannelImportFinished,
                                                               R"({"communityId":"c","channelId":"h"})");
  EXPECT_EQ(finished->communityId, "c");
  EXPECT_EQ(finished->channelId, "h");
  // A channel id sent as a number is not turned into "5" but left empty.
  EXPECT_EQ(decodeAs<DiscordChannelImportCancelledSignal>(T::DiscordChannelImportCancelled, R"({"channelId":5})")
                ->channelId,
            "");
  // These records have few fields and accept odd values in them, but the event key itself is still
  // required for the five types.
  for (T type : {T::DiscordCommunityImportFinished, T::DiscordCommunityImportCancelled,
                 T::DiscordCommunityImportCleanedUp, T::DiscordChannelImportFinished, T::DiscordChannelImportCancelled})
    EXPECT_EQ(decodeError(type), "key not found: event");
}
