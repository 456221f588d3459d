/*
 * Decodes the network signals one type at a time and checks which odd events are tolerated and
 * which fail. Most records accept an event of the wrong kind, null included, and fall back to
 * empty texts, empty lists or 0. An event that is missing altogether is an error, except for the
 * records without fields. The discovery summary is the strict one, since each peer in its list
 * must have an enode key.
 */
#include "records/signals/network_signals.h"
#include "tests/records/signals/decode_signal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace signal_records;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using T = SignalType;

TEST(NetworkSignals, DiscoverySummaryReadsTheEnodeOfEveryPeer) {
  // The second peer's enode is the number 7: the key is there, so the peer is accepted and its
  // entry reads as empty.
  EXPECT_THAT(decodeAs<DiscoverySummarySignal>(T::DiscoverySummary, R"([{"enode":"a","ip":"x"},{"enode":7}])")->enodes,
              ElementsAre("a", ""));
  for (const char* none : {"null", "{}", "\"x\"", "[]"})
    EXPECT_THAT(decodeAs<DiscoverySummarySignal>(T::DiscoverySummary, none)->enodes, IsEmpty()) << none;
  // A peer without an enode (a value that is not an object included) fails the whole list.
  EXPECT_EQ(decodeError(T::DiscoverySummary, R"([{"enode":"a"},{}])"), "key not found: enode");
  EXPECT_EQ(decodeError(T::DiscoverySummary, R"([{"enode":"a"},5])"), "key not found: enode");
  EXPECT_EQ(decodeError(T::DiscoverySummary), "key not found: event");
}

// Sent and expired envelopes have the same shape and are put through the same odd events, so that
// the two types keep to the same rules. An object under ids gives no ids; its values are not
// collected.
TEST(NetworkSignals, EnvelopeRecordsReadTheirIdsAndAreTypesOfTheirOwn) {
  EXPECT_THAT(decodeAs<EnvelopeSentSignal>(T::EnvelopeSent, R"({"ids":["x","y"]})")->ids, ElementsAre("x", "y"));
  EXPECT_THAT(decodeAs<EnvelopeExpiredSignal>(T::EnvelopeExpired, R"({"ids":["x",3]})")->ids, ElementsAre("x", ""));
  for (const char* none : {"{}", R"({"ids":null})", R"({"ids":{"a":"b"}})", "null", "[1]"}) {
    EXPECT_THAT(decodeAs<EnvelopeSentSignal>(T::EnvelopeSent, none)->ids, IsEmpty()) << none;
    EXPECT_THAT(decodeAs<EnvelopeExpiredSignal>(T::EnvelopeExpired, none)->ids, IsEmpty()) << none;
  }
  EXPECT_EQ(decodeError(T::EnvelopeSent), "key not found: event");
  EXPECT_EQ(decodeError(T::EnvelopeExpired), "key not found: event");
}

TEST(NetworkSignals, MailserverRequestCompletedSetsErrorFromItsMessage) {
  auto full = decodeAs<MailserverRequestCompletedSignal>(
      T::MailserverRequestCompleted,
      R"({"requestID":"r","lastEnvelopeHash":"h","cursor":"c","errorMessage":"timeout"})");
  EXPECT_EQ(full->requestID, "r");
  EXPECT_EQ(full->lastEnvelopeHash, "h");
  EXPECT_EQ(full->cursor, "c");
  EXPECT_EQ(full->errorMessage, "timeout");
  // The event has no error key: the flag is derived from the message, and any text in it, here
  // "timeout", sets it.
  EXPECT_TRUE(full->error);
  // The message 5 is no text, so it reads as empty and leaves the flag unset. An odd message must
  // not pass for a failed request.
  for (const char* quiet : {R"({"errorMessage":""})", R"({"errorMessage":5,"cursor":1})", "null", "7"}) {
    auto record = decodeAs<MailserverRequestCompletedSignal>(T::MailserverRequestCompleted, quiet);
    EXPECT_FALSE(record->error) << quiet;
    EXPECT_EQ(record->errorMessage, "") << quiet;
    EXPECT_EQ(record->cursor, "") << quiet;
  }
  EXPECT_EQ(decodeError(T::MailserverRequestCompleted), "key not found: event");
}

TEST(NetworkSignals, NumbersAndTextsFollowTheValueRules) {
  struct Case {
    const char* event;
    std::int64_t numBatches;
  };
  // Only a JSON integer that fits into 64 signed bits is taken. 3.0 and 3e2 are whole in value but
  // written as floating point, so they read as 0. 9223372036854775808 is one more than the largest
  // value and also gives 0; it is neither wrapped nor clamped.
  for (const Case& c : {Case{R"({"numBatches":3})", 3}, Case{R"({"numBatches":-2})", -2},
                        Case{R"({"numBatches":"3"})", 0}, Case{R"({"numBatches":3.0})", 0},
                        Case{R"({"numBatches":3e2})", 0}, Case{R"({"numBatches":9223372036854775808})", 0},
                        Case{R"({"numBatches":true})", 0}, Case{"null", 0}, Case{"[3]", 0}})
    EXPECT_EQ(decodeAs<HistoryRequestStartedSignal>(T::HistoryRequestStarted, c.event)->numBatches, c.numBatches)
        << c.event;
  EXPECT_EQ(decodeAs<MailserverAvailableSignal>(T::MailserverAvailable, R"({"address":"enode://x"})")->address,
            "enode://x");
  EXPECT_EQ(decodeAs<MailserverAvailableSignal>(T::MailserverAvailable, R"({"address":5})")->address, "");
  EXPECT_EQ(decodeAs<MediaServerStartedSignal>(T::MediaServerStarted, R"({"port":8080})")->port, 8080);
  EXPECT_EQ(decodeAs<MediaServerStartedSignal>(T::MediaServerStarted, "{}")->port, 0);
  EXPECT_EQ(decodeAs<MediaServerStartedSignal>(T::MediaServerStarted, "null")->port, 0);
  // The null event was accepted above with default values, but leaving the event out fails for
  // each of these types.
  for (T type : {T::HistoryRequestStarted, T::MailserverAvailable, T::MediaServerStarted})
    EXPECT_EQ(decodeError(type), "key not found: event");
}

// With no field to fill, there is nothing to look up in the event: it may be missing, null or hold
// unknown keys, and the record is still created.
TEST(NetworkSignals, FieldlessRecordsNeedNoEvent) {
  EXPECT_TRUE(decodeAs<MailserverNotWorkingSignal>(T::MailserverNotWorking));
  EXPECT_TRUE(decodeAs<MailserverNotWorkingSignal>(T::MailserverNotWorking, R"({"x":1})"));
  EXPECT_TRUE(decodeAs<MailserverRequestExpiredSignal>(T::MailserverRequestExpired));
  EXPECT_TRUE(decodeAs<HistoryRequestCompletedSignal>(T::HistoryRequestCompleted, "null"));
}
