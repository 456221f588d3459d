/*
 * Decodes community signals from short JSON events and checks the typed records that come out. The
 * helpers decodeAs and decodeError wrap an event text in a signal of the given type and run it
 * through the default signal table. Across the tests, values of the wrong kind end in defaults,
 * while a signal without an event fails with a named key. The curated list is stricter and needs
 * both of its keys. Token actions use a log-capturing fixture because an unreadable action type is
 * reported on the console and does not fail the decoding.
 */
#include "records/signals/community_signals.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/records/signals/decode_signal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace signal_records;
using community_tokens::CommunityTokenActionType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using T = SignalType;

namespace {

// Keeps the list's order, so the tests can check order as well as content.
std::vector<std::string> idsOf(const std::vector<records::communities::CommunityDto>& list) {
  std::vector<std::string> ids;
  for (const auto& c : list) ids.push_back(c.id);
  return ids;
}

}  // namespace

TEST(CommunitySignals, TheFoundCommunityIsTheWholeEvent) {
  // The community's fields lie directly in the event with no key around them. An event that is
  // null or a list therefore reads as an empty community.
  EXPECT_EQ(decodeAs<CommunitySignal>(T::CommunityFound, R"({"id":"0x1","name":"n"})")->community.id, "0x1");
  for (const char* event : {"null", "[1]", R"({"id":5})"})
    EXPECT_EQ(decodeAs<CommunitySignal>(T::CommunityFound, event)->community.id, "") << event;
  // With no event text the helper leaves the key out entirely, which fails, unlike an event that
  // is null.
  EXPECT_EQ(decodeError(T::CommunityFound), "key not found: event");
}

TEST(CommunitySignals, CuratedListTakesMemberValuesAndNeedsBothKeys) {
  // The member names "b" and "a" are dropped and the values keep the order of the text, so B comes
  // before A and nothing is sorted. In the second list 5 is no string and becomes "", keeping its
  // place.
  auto curated = decodeAs<CuratedCommunitiesSignal>(
      T::CuratedCommunitiesUpdate,
      R"({"communities":{"b":{"id":"B"},"a":{"id":"A"}},"unknownCommunities":["x",5]})");
  EXPECT_THAT(idsOf(curated->communities), ElementsAre("B", "A"));
  EXPECT_THAT(curated->unknownCommunities, ElementsAre("x", ""));

  // The container kinds are swapped here: a list where the object belongs and the reverse. Both
  // keys exist, so the result is two empty lists and no error.
  auto odd = decodeAs<CuratedCommunitiesSignal>(T::CuratedCommunitiesUpdate,
                                                R"({"communities":[{"id":"A"}],"unknownCommunities":{"x":"y"}})");
  EXPECT_THAT(odd->communities, IsEmpty());
  EXPECT_THAT(odd->unknownCommunities, IsEmpty());

  struct Case {
    const char* event;
    const char* error;
  };
  // The communities key is looked up first, so it is the one named when both are missing. An event
  // that is null or a list has no keys and ends with the same message.
  for (const Case& c : {Case{R"({"communities":{}})", "key not found: unknownCommunities"},
                        Case{R"({"unknownCommunities":[]})", "key not found: communities"},
                        Case{"{}", "key not found: communities"}, Case{"null", "key not found: communities"},
                        Case{"[]", "key not found: communities"}})
    EXPECT_EQ(decodeError(T::CuratedCommunitiesUpdate, c.event), c.error) << c.event;
  EXPECT_EQ(decodeError(T::CuratedCommunitiesUpdate), "key not found: event");
}

TEST(CommunitySignals, HistoryArchiveTypesReadTheKeysOfTheirType) {
  const char* event = R"({"communityId":"c","from":5,"to":9})";
  for (T type : {T::HistoryArchivesProtocolEnabled, T::HistoryArchivesProtocolDisabled, T::CreatingHistoryArchives,
                 T::HistoryArchivesCreated, T::NoHistoryArchivesCreated, T::HistoryArchivesSeeding,
                 T::HistoryArchivesUnseeded, T::HistoryArchiveDownloaded}) {
    auto record = decodeAs<HistoryArchivesSignal>(type, event);
    EXPECT_EQ(record->communityId, "c");
    EXPECT_EQ(record->from, 5) << enumText(type);
    EXPECT_EQ(record->to, 9) << enumText(type);
  }
  // The event still holds 5 and 9, yet both fields stay 0: the signal's type decides which keys
  // are read, not their presence.
  for (T type : {T::DownloadingHistoryArchivesStarted, T::DownloadingHistoryArchivesFinished,
                 T::ImportingHistoryArchiveMessages}) {
    auto record = decodeAs<HistoryArchivesSignal>(type, event);
    EXPECT_EQ(record->communityId, "c");
    EXPECT_EQ(record->from, 0) << enumText(type);
    EXPECT_EQ(record->to, 0) << enumText(type);
    EXPECT_EQ(decodeError(type), "key not found: event");
  }
  // A floating-point 5.0 is not taken as the integer 5, so the start stays 0.
  EXPECT_EQ(decodeAs<HistoryArchivesSignal>(T::HistoryArchivesCreated, R"({"from":5.0})")->from, 0);
  EXPECT_EQ(decodeAs<HistoryArchivesSignal>(T::HistoryArchivesCreated, "null")->communityId, "");
}

TEST(CommunitySignals, ReevaluationStatusKeepsOnlyKnownValues) {
  struct Case {
    const char* event;
    int status;
  };
  // 1 and 2 are kept, while 3, -1 and 256 fall back to 0. The quoted "1" is text and is not
  // converted either.
  for (const Case& c : {Case{R"({"communityId":"c","status":2})", 2}, Case{R"({"status":1})", 1},
                        Case{R"({"status":3})", 0}, Case{R"({"status":-1})", 0}, Case{R"({"status":256})", 0},
                        Case{R"({"status":"1"})", 0}, Case{"null", 0}})
    EXPECT_EQ(decodeAs<CommunityMemberReevaluationStatusSignal>(T::MemberReevaluationStatus, c.event)->status, c.status)
        << c.event;
  EXPECT_EQ(decodeAs<CommunityMemberReevaluationStatusSignal>(T::MemberReevaluationStatus, R"({"communityId":"c"})")
                ->communityId,
            "c");
  EXPECT_EQ(decodeError(T::MemberReevaluationStatus), "key not found: event");
}

TEST(CommunitySignals, TokenTransactionStatusReadsEveryField) {
  // The three token keys hold an object, null and a number. The last two read as empty tokens and
  // leave the rest of the record alone.
  auto record = decodeAs<CommunityTokenTransactionStatusChangedSignal>(
      T::CommunityTokenTransactionStatusChanged,
      R"({"sendType":3,"success":true,"hash":"0xh","communityToken":{"name":"t"},"ownerToken":null,"masterToken":7,"errorString":"e"})");
  EXPECT_EQ(record->sendType, 3);
  EXPECT_TRUE(record->success);
  EXPECT_EQ(record->hash, "0xh");
  EXPECT_EQ(record->errorString, "e");
  EXPECT_EQ(record->communityToken.name, "t");
  EXPECT_EQ(record->ownerToken.name, "");
  EXPECT_EQ(record->masterToken.name, "");
  // Numbers and text are not exchanged: "3" gives 0, and 1 does not count as true.
  auto odd = decodeAs<CommunityTokenTransactionStatusChangedSignal>(
      T::CommunityTokenTransactionStatusChanged, R"({"sendType":"3","success":1,"hash":null})");
  EXPECT_EQ(odd->sendType, 0);
  EXPECT_FALSE(odd->success);
  EXPECT_EQ(odd->hash, "");
  EXPECT_EQ(decodeError(T::CommunityTokenTransactionStatusChanged), "key not found: event");
}

// The token records inside the signals are read by the token record's own rules.
TEST(CommunitySignals, TokenSignalsCarryTheirTokenRecords) {
  auto status = decodeAs<CommunityTokenTransactionStatusChangedSignal>(
      T::CommunityTokenTransactionStatusChanged,
      R"({"sendType":12,"success":true,"hash":"0xh",
          "ownerToken":{"tokenType":2,"communityId":"0xc","address":"0xO","name":"Owner","symbol":"OWN",
                        "supply":"1","chainId":11155111,"deployState":2,"privilegesLevel":0,"deployer":"0xd"},
          "masterToken":{"tokenType":9,"address":"0xM","supply":"1_000","infiniteSupply":true,
                         "transferable":true,"remoteSelfDestruct":true,"privilegesLevel":1,"decimals":0}})");
  const auto& owner = status->ownerToken;
  EXPECT_EQ(owner.tokenType, community_tokens::TokenType::ERC721);
  EXPECT_EQ(owner.communityId, "0xc");
  EXPECT_EQ(owner.address, "0xO");
  EXPECT_EQ(owner.name, "Owner");
  EXPECT_EQ(owner.symbol, "OWN");
  // The supply arrives as text and is turned into a 256-bit number.
  EXPECT_EQ(owner.supply, UInt256(1));
  EXPECT_EQ(owner.chainId, 11155111);
  EXPECT_EQ(owner.deployState, 2);
  EXPECT_EQ(owner.privilegesLevel, 0);
  EXPECT_EQ(owner.deployer, "0xd");
  const auto& master = status->masterToken;
  // The number 9 ends as ERC721 too, the same kind that 2 gives for the owner token above.
  EXPECT_EQ(master.tokenType, community_tokens::TokenType::ERC721);
  EXPECT_EQ(master.address, "0xM");
  // Underscores between digits are accepted, so "1_000" is one thousand.
  EXPECT_EQ(master.supply, UInt256(1000));
  EXPECT_TRUE(master.infiniteSupply);
  EXPECT_TRUE(master.transferable);
  EXPECT_TRUE(master.remoteSelfDestruct);
  EXPECT_EQ(master.privilegesLevel, 1);
  // The event has no communityToken key, which leaves an empty token and is no error.
  EXPECT_EQ(status->communityToken.address, "");

  auto action = decodeAs<CommunityTokenActionSignal>(
      T::CommunityTokenAction, R"({"communityToken":{"chainId":1,"address":"0x2","deployState":1},"actionType":2})");
  EXPECT_EQ(action->communityToken.chainId, 1);
  EXPECT_EQ(action->communityToken.address, "0x2");
  EXPECT_EQ(action->communityToken.deployState, 1);
}

// The fixture supplies the captured console text that the test below reads and clears.
class CommunityTokenActionTest : public LogCapture {};

TEST_F(CommunityTokenActionTest, AnUnknownActionTypeIsLoggedAndReadAsUnknown) {
  EXPECT_EQ(decodeAs<CommunityTokenActionSignal>(T::CommunityTokenAction, R"({"actionType":2})")->actionType,
            CommunityTokenActionType::Burn);
  EXPECT_EQ(decodeAs<CommunityTokenActionSignal>(T::CommunityTokenAction, R"({"communityToken":{}})")->actionType,
            CommunityTokenActionType::Unknown);
  // Neither a known number nor an absent key may log anything. This one check covers both
  // decodings above.
  EXPECT_EQ(console(), "");
  for (const char* event : {R"({"actionType":7})", R"({"actionType":-1})"}) {
    // Cleared for each event, so the count of one line below belongs to this event alone.
    clearConsole();
    EXPECT_EQ(decodeAs<CommunityTokenActionSignal>(T::CommunityTokenAction, event)->actionType,
              CommunityTokenActionType::Unknown);
    ASSERT_EQ(consoleLines().size(), 1u) << console();
    // The line has to name both the record and the key it could not read, besides the conversion
    // error checked next.
    EXPECT_NE(console().find("CommunityTokenActionSignal: can't read actionType:"), std::string::npos) << console();
    EXPECT_NE(console().find("Can't convert int to enum"), std::string::npos) << console();
  }
  EXPECT_EQ(decodeError(T::CommunityTokenAction), "key not found: event");
}
