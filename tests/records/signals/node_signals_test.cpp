/*
 * Sends JSON signal texts through the signals manager and checks the node, filter, update, status
 * and backup records that come out on the event bus. The tests call decode, which forgets earlier
 * emissions, handles the text and returns the emitted record, or null when the signal was dropped.
 * decode leaves the captured log alone, so a check on the log sees earlier texts too unless
 * clearConsole runs first. The cases tell apart input where a member falls back to its default
 * from input that ends the signal.
 */
#include "records/signals/node_signals.h"
#include "tests/records/signals/signal_record_fixture.h"

#include <nlohmann/json.hpp>

namespace {

using namespace signal_records;

using NodeSignalsTest = SignalRecordTest;

// Goes from a full event down to none. A missing or null event and members of the wrong kind still
// give a record with defaults, while an event that is a string gives no record.
TEST_F(NodeSignalsTest, NodeSignalsCarryErrorAccountAndSettings) {
  auto login = decode<NodeSignal>(
      R"({"type":"node.login","event":{"error":"","account":{"name":"Alice","key-uid":"0xabc","timestamp":5},)"
      R"("settings":{"public-key":"0x04aa","display-name":"Al"}}})");
  ASSERT_TRUE(login);
  EXPECT_EQ(lastName(), "signal:node.login");
  EXPECT_EQ(login->signalType, SignalType::NodeLogin);
  EXPECT_EQ(login->account.name, "Alice");
  EXPECT_EQ(login->account.keyUid, "0xabc");
  EXPECT_EQ(login->settings.publicKey, "0x04aa");
  EXPECT_EQ(login->settings.displayName, "Al");

  struct Case {
    const char* text;
    SignalType type;
    std::string error;
  };
  // The last two rows show that members fail on their own: the number 7 is not turned into text,
  // so error stays empty, and settings given as a list leave publicKey empty while the error "x"
  // is kept.
  const Case cases[] = {
      {R"({"type":"node.login","event":{"error":"wrong password"}})", SignalType::NodeLogin, "wrong password"},
      {R"({"type":"node.started"})", SignalType::NodeStarted, ""},                   // no event at all
      {R"({"type":"node.stopped","event":null})", SignalType::NodeStopped, ""},
      {R"({"type":"node.crashed","event":{"error":7,"account":null}})", SignalType::NodeCrashed, ""},
      {R"({"type":"node.login","event":{"error":"x","settings":[1]}})", SignalType::NodeLogin, "x"},
  };
  for (const Case& c : cases) {
    auto record = decode<NodeSignal>(c.text);
    ASSERT_TRUE(record) << c.text;
    EXPECT_EQ(record->signalType, c.type) << c.text;
    EXPECT_EQ(record->error, c.error) << c.text;
    EXPECT_TRUE(record->account.name.empty()) << c.text;
    EXPECT_TRUE(record->settings.publicKey.empty()) << c.text;
  }
  // An event that is not an object cannot be asked for its members.
  EXPECT_FALSE(decode<NodeSignal>(R"({"type":"node.login","event":"oops"})"));
  EXPECT_NE(console().find("Error decoding signal"), std::string::npos);
}

// Leniency covers the entries of the list, not its frame: a missing event or a filters member that
// is an object drops the signal.
TEST_F(NodeSignalsTest, WhisperFiltersAreReadLeniently) {
  auto record = decode<WhisperFilterSignal>(
      R"({"type":"whisper.filter.added","event":{"filters":[)"
      R"({"chatId":"c1","symKeyId":"k","listen":true,"filterId":"f","identity":"i","topic":"t"},)"
      R"({"chatId":1,"listen":"true"},"not an object"]}})");
  ASSERT_TRUE(record);
  // The string in the list still takes a place as an empty filter, so positions in filters match
  // positions in the input: 3 entries in, 3 out. The size is asserted before the indexing below.
  ASSERT_EQ(record->filters.size(), 3u);
  EXPECT_EQ(record->filters[0].chatId, "c1");
  EXPECT_EQ(record->filters[0].symKeyId, "k");
  EXPECT_TRUE(record->filters[0].listen);
  EXPECT_EQ(record->filters[0].filterId, "f");
  EXPECT_EQ(record->filters[0].identity, "i");
  EXPECT_EQ(record->filters[0].topic, "t");
  // Nothing is converted: the number 1 does not become the chatId "1", and the string "true" does
  // not count as the boolean.
  EXPECT_EQ(record->filters[1].chatId, "");
  EXPECT_FALSE(record->filters[1].listen);
  EXPECT_EQ(record->filters[2].chatId, "");

  for (const char* text : {R"({"type":"whisper.filter.added","event":{}})",
                           R"({"type":"whisper.filter.added","event":[1,2]})",
                           R"({"type":"whisper.filter.added","event":null})"}) {
    auto empty = decode<WhisperFilterSignal>(text);
    ASSERT_TRUE(empty) << text;
    EXPECT_TRUE(empty->filters.empty()) << text;
  }
  EXPECT_FALSE(decode<WhisperFilterSignal>(R"({"type":"whisper.filter.added"})"));
  EXPECT_NE(console().find("key not found: event"), std::string::npos);
  EXPECT_FALSE(decode<WhisperFilterSignal>(R"({"type":"whisper.filter.added","event":{"filters":{}}})"));
}

// Presence and kind are judged apart: in an object event each of the three members must be there,
// but a value of the wrong kind just gives the default.
TEST_F(NodeSignalsTest, UpdateAvailableNeedsAllThreeMembersOfAnObjectEvent) {
  auto record = decode<UpdateAvailableSignal>(
      R"({"type":"update.available","event":{"available":true,"version":"2.1.0","url":"https://x/y"}})");
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->available);
  EXPECT_EQ(record->version, "2.1.0");
  EXPECT_EQ(record->url, "https://x/y");

  auto wrongKinds =
      decode<UpdateAvailableSignal>(R"({"type":"update.available","event":{"available":1,"version":2,"url":null}})");
  ASSERT_TRUE(wrongKinds);
  EXPECT_FALSE(wrongKinds->available);
  EXPECT_EQ(wrongKinds->version, "");

  // A null event skips the demand for the three members and gives a record of defaults.
  auto null = decode<UpdateAvailableSignal>(R"({"type":"update.available","event":null})");
  ASSERT_TRUE(null);
  EXPECT_FALSE(null->available);

  struct Dropped {
    const char* text;
    const char* err;
  };
  for (const Dropped& d : {Dropped{R"({"type":"update.available","event":{"available":true,"version":"1"}})",
                                   "key not found: url"},
                           Dropped{R"({"type":"update.available","event":{"url":"u","version":"1"}})",
                                   "key not found: available"},
                           Dropped{R"({"type":"update.available"})", "key not found: event"}}) {
    clearConsole();
    EXPECT_FALSE(decode<UpdateAvailableSignal>(d.text)) << d.text;
    EXPECT_NE(console().find(d.err), std::string::npos) << console();
  }
}

// An object event or a missing one does not drop this signal: it is emitted with no updates, and
// the failure only shows in the log.
TEST_F(NodeSignalsTest, StatusUpdatesTimedOutIsAlwaysEmitted) {
  auto record = decode<StatusUpdatesTimedOutSignal>(
      R"({"type":"status.updates.timedout","event":[{"publicKey":"0x1","statusType":1,"clock":9,"text":"hi"},7]})");
  ASSERT_TRUE(record);
  ASSERT_EQ(record->updates.size(), 2u);
  EXPECT_EQ(record->updates[0].publicKey, "0x1");
  EXPECT_EQ(record->updates[0].statusType, 1);
  EXPECT_EQ(record->updates[0].clock, 9);
  EXPECT_EQ(record->updates[0].text, "hi");
  EXPECT_EQ(record->updates[1].publicKey, "");  // not an object: an empty update

  for (const char* text : {R"({"type":"status.updates.timedout","event":{"a":1}})",
                           R"({"type":"status.updates.timedout"})"}) {
    // Both rows expect the same log text, so without this the line from the first would satisfy
    // the check for the second.
    clearConsole();
    auto empty = decode<StatusUpdatesTimedOutSignal>(text);
    ASSERT_TRUE(empty) << text;
    EXPECT_TRUE(empty->updates.empty());
    EXPECT_NE(console().find("error from event: "), std::string::npos) << text;
  }
}

TEST_F(NodeSignalsTest, BackupRecords) {
  auto profile = decode<BackedUpProfileSignal>(
      R"({"type":"backedup.profile","event":{"backedUpProfile":{"displayName":12,"images":[)"
      R"({"type":"thumbnail","localUrl":"t1"},{"type":"large","localUrl":"l1"},{"type":"thumbnail","localUrl":"t2"},)"
      R"({"type":7,"localUrl":"x"},"junk"]}}})");
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->backedUpProfile.displayName, "");
  // The list of images is folded into the fields thumbnail and large, and a later entry replaces
  // an earlier one: t1, then t2. The entry with type 7 and the string leave both fields as they
  // were.
  EXPECT_EQ(profile->backedUpProfile.images.thumbnail, "t2");
  EXPECT_EQ(profile->backedUpProfile.images.large, "l1");
  auto named = decode<BackedUpProfileSignal>(
      R"({"type":"backedup.profile","event":{"backedUpProfile":{"displayName":"Bob","images":{}}}})");
  ASSERT_TRUE(named);
  EXPECT_EQ(named->backedUpProfile.displayName, "Bob");
  ASSERT_TRUE(decode<BackedUpProfileSignal>(R"({"type":"backedup.profile","event":{"backedUpProfile":"x"}})"));
  EXPECT_FALSE(decode<BackedUpProfileSignal>(R"({"type":"backedup.profile","event":[]})"));

  auto setting = decode<BackedUpSettingsSignal>(
      R"({"type":"backedup.settings","event":{"backedUpSettings":{"name":"currency","value":{"code":"eur"}}}})");
  ASSERT_TRUE(setting);
  EXPECT_EQ(setting->backedUpSettings.name, "currency");
  ASSERT_TRUE(setting->backedUpSettings.value);
  EXPECT_EQ(*setting->backedUpSettings.value, R"({"code":"eur"})");
  auto nullValue =
      decode<BackedUpSettingsSignal>(R"({"type":"backedup.settings","event":{"backedUpSettings":{"value":null}}})");
  // A value that is null counts as present and is kept as the text null; further down, an event
  // without a value leaves it unset.
  ASSERT_TRUE(nullValue && nullValue->backedUpSettings.value);
  EXPECT_EQ(*nullValue->backedUpSettings.value, "null");
  // A value that is not UTF-8 keeps the signal, with a replacement character.
  auto notUtf8 = decode<BackedUpSettingsSignal>(
      R"({"type":"backedup.settings","event":{"backedUpSettings":{"name":"n","value":["\udc00","a)" "\xff" R"("]}}})");
  ASSERT_TRUE(notUtf8 && notUtf8->backedUpSettings.value);
  // EF BF BD is the replacement character U+FFFD in UTF-8. The value holds two bad spots, a lone
  // surrogate escape and a raw 0xff byte, and the search asks for at least one replacement.
  EXPECT_NE(notUtf8->backedUpSettings.value->find("\xEF\xBF\xBD"), std::string::npos);
  // The entry is read whole as a JSON value: a member name repeated in it ends the signal.
  EXPECT_FALSE(decode<BackedUpSettingsSignal>(
      R"({"type":"backedup.settings","event":{"backedUpSettings":{"name":"a","name":"b","value":1}}})"));
  auto noValue = decode<BackedUpSettingsSignal>(R"({"type":"backedup.settings","event":{}})");
  ASSERT_TRUE(noValue);
  EXPECT_FALSE(noValue->backedUpSettings.value);

  auto completed = decode<LocalBackupCompletedSignal>(R"({"type":"backup.local.completed","event":{}})");
  ASSERT_TRUE(completed);
  EXPECT_EQ(completed->fileName, "");
  auto file =
      decode<LocalBackupCompletedSignal>(R"({"type":"backup.local.completed","event":{"fileName":"/b/x.bak"}})");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->fileName, "/b/x.bak");
  EXPECT_FALSE(decode<LocalBackupCompletedSignal>(R"({"type":"backup.local.completed"})"));
}

}  // namespace

namespace {

// A failed login and a crashed node get an error line each and are still emitted;
// the crash line never carries the signal text, which can hold account data.
TEST_F(NodeSignalsTest, FailedLoginAndCrashAreLoggedAndStillEmitted) {
  ASSERT_TRUE(decode<NodeSignal>(R"({"type":"node.login","event":{"error":"incorrect password provided"}})"));
  EXPECT_EQ(lastName(), "signal:node.login");
  EXPECT_NE(console().find("node.login"), std::string::npos);
  EXPECT_NE(console().find("incorrect password provided"), std::string::npos);

  // The line from the failed login is still in the log, so a search for node.login would find it;
  // counting lines before and after shows whether this text added one.
  const std::size_t before = consoleLines().size();
  ASSERT_TRUE(decode<NodeSignal>(R"({"type":"node.login","event":{"error":""}})"));
  EXPECT_EQ(consoleLines().size(), before);  // a successful login adds no error line

  ASSERT_TRUE(decode<NodeSignal>(
      R"({"type":"node.crashed","event":{"error":"out of memory","account":{"name":"SecretAlice"}}})"));
  EXPECT_EQ(lastName(), "signal:node.crashed");
  EXPECT_NE(console().find("node.crashed"), std::string::npos);
  EXPECT_NE(console().find("out of memory"), std::string::npos);
  // Searches the log of the whole test, since nothing cleared it, so the name must be in none of
  // its lines.
  EXPECT_EQ(console().find("SecretAlice"), std::string::npos);
}

TEST_F(NodeSignalsTest, NodeReadyIsDecoded) {
  auto ready = decode<NodeSignal>(R"({"type":"node.ready","event":{}})");
  ASSERT_TRUE(ready);
  EXPECT_EQ(lastName(), "signal:node.ready");
}

}  // namespace
