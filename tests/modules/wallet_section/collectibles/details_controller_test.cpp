// The collectible details controller and its entry on the fake backend: the request
// texts, the entry built from the id and then from the details, loading, stale and
// foreign replies, data updates, socials, and bad messages.
#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "modules/wallet_section/collectibles/collectibles_entry.h"
#include "modules/wallet_section/collectibles/details_controller.h"
#include "modules/wallet_section/collectibles/entry_models.h"
#include "records/signals/wallet_signal.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"
#include "records/signals/signal_events.h"

namespace {

using namespace wallet_account_test;
using wallet_collectibles::CollectiblesEntry;
using wallet_collectibles::DetailsController;

// Plays the backend's part against the details controller: a request is made with
// getDetailedCollectible, and its answer is delivered later as a wallet signal through the shared
// event emitter. The controller first shows an entry made from the id alone and replaces it when a
// fitting reply comes, so most tests tell the two apart by name, "#255" against "Ape". The entry
// tests need no controller and build entries straight from an id or from a record. Delivery is
// immediate, so results are checked right after each signal.
Json collectibleJson(const std::string& address, const std::string& tokenId, const std::string& name = "Ape",
            const std::string& extra = "") {
  // The arguments are pasted into the JSON text as they are, so they must not hold quotes or
  // backslashes.
  Json r = Json::parse(R"({"data_type":2,"id":{"contractID":{"chainID":1,"address":")" + address +
                       R"("},"tokenID":")" + tokenId + R"("},
      "collectible_data":{"name":")" + name + R"(","image_url":"https://img.test/a.png","background_color":"ff0000",
        "traits":[{"trait_type":"Eyes","value":"blue","display_type":"","max_value":""}]},
      "collection_data":{"name":"Apes","slug":"apes","image_url":"","socials":{"website":"https://apes.test","twitter_handle":"apes"}},
      "ownership":[{"address":"0xA1","balance":"1","txTimestamp":7}],"contract_type":2})");
  // Top-level members are replaced whole: a "collectible_data" given here would drop the name and
  // traits above and not merge with them.
  if (!extra.empty()) r.update(Json::parse("{" + extra + "}"));
  return r;
}

class DetailsControllerTest : public WalletAccountTest {
 protected:
  // "null" only accepts the two requests; what they ask for comes as a signal when a test sends
  // it.
  void SetUp() override {
    WalletAccountTest::SetUp();
    fake_backend::script("wallet_getCollectiblesByUniqueIDAsync", "null");
    fake_backend::script("wallet_fetchCollectionSocialsAsync", "null");
    networks->fetchNetworks();
  }

  // Without a request id the signal is one the details controller may take; an id given marks it
  // as meant for another receiver.
  void wallet(const std::string& type, const std::string& message, std::optional<std::int64_t> requestId = {}) {
    auto signal = std::make_shared<signal_records::WalletSignal>(SignalType::Wallet);
    signal->eventType = type;
    signal->message = message;
    signal->requestId = requestId;
    events->emitEvent(signal_records::kWalletSignal, *signal);
  }
  // Code 1 is the one under which the records are accepted; the other codes used below keep the
  // entry as it is.
  void details(const std::vector<Json>& records, int code = 1, std::optional<std::int64_t> requestId = {}) {
    wallet("wallet-get-collectibles-details-done",
           Json{{"collectibles", Json(records)}, {"errorCode", code}}.dump(), requestId);
  }
  // Ask for this again after a reply and do not keep the reference, since the controller may then
  // show another entry.
  CollectiblesEntry& entry() { return controller.detailedEntry(); }

  std::vector<std::string> linesWith(const std::string& needle) const {
    std::vector<std::string> out;
    for (const auto& line : consoleLines())
      if (line.find(needle) != std::string::npos) out.push_back(line);
    return out;
  }

  // Built with the fixture, before the test body runs, so any handler a test adds is subscribed
  // after the controller's.
  DetailsController controller{networks, events};
};

TEST(CollectiblesEntryTest, AnEntryFromAnIdShowsItsFallBacks) {
  const auto id = std::make_shared<collectibles::CollectibleUniqueID>(collectibles::CollectibleUniqueID{{1, "0xAbC"}, 42});
  CollectiblesEntry entry(id, {"eth", "#627EEA", "network/eth"});
  // Without details the token number stands in for the name and the contract address for the
  // collection name.
  EXPECT_EQ(entry.getName(), "#42");
  EXPECT_EQ(entry.getCollectionName(), "0xAbC");
  EXPECT_EQ(entry.getBackgroundColor(), "transparent");
  EXPECT_EQ(entry.getMediaType(), "image");
  EXPECT_EQ(entry.getMediaURL(), "");
  EXPECT_EQ(entry.getCommunityPrivilegesLevel(), 2);
  EXPECT_EQ(entry.getTokenType(), 0);
  EXPECT_FALSE(entry.getSoulbound());
  EXPECT_FALSE(entry.getIsMetaDataValid());
  EXPECT_EQ(entry.traitModel().getCount(), 0);
  // The uid joins chain, address and token with "-" and keeps the address's letter case; the
  // collection's is the same without the token.
  EXPECT_EQ(entry.uid(), "1-0xAbC-42");
  EXPECT_EQ(entry.collectionUid(), "1-0xAbC");
  EXPECT_EQ(entry.getNetworkShortName(), "eth");
  const auto empty = CollectiblesEntry::empty();
  EXPECT_EQ(empty->getChainID(), 0);
  EXPECT_EQ(empty->getTokenIDAsString(), "0");
  // Token 0 gives the name "#0", by which the reset test recognises this entry.
  EXPECT_EQ(empty->getName(), "#0");
  EXPECT_EQ(empty->getCollectionName(), "");
}

// The backend's colour with "#" in front, whatever it starts with.
TEST(CollectiblesEntryTest, BackgroundColoursGetAHashInFront) {
  const std::vector<std::pair<std::string, QString>> cases{
      {R"("background_color":"ff0000")", "#ff0000"},
      {R"("background_color":"#00ff00")", "##00ff00"},
      {R"("background_color":"")", "transparent"},
      {R"("background_color":null)", "transparent"}};
  for (const auto& [member, expected] : cases) {
    auto json = collectibleJson("0xa", "1");
    // Merged one level down, so only the colour changes and the record stays readable.
    json["collectible_data"].update(Json::parse("{" + member + "}"));
    CollectiblesEntry entry(collectibles::toCollectibleDto(json), {});
    EXPECT_EQ(entry.getBackgroundColor(), expected) << member;
  }
}

TEST(CollectiblesEntryTest, UpdateEmitsOnlyWhatChanged) {
  CollectiblesEntry entry(collectibles::toCollectibleDto(collectibleJson("0xa", "1")), {});
  QAbstractItemModelTester traitsTester(&entry.traitModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester ownersTester(&entry.ownershipModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(entry.getTokenType(), 2);
  // 258 is the second ownership role, the balance, counted from 257.
  EXPECT_EQ(entry.ownershipModel().data(entry.ownershipModel().index(0), 258).toString(), "1");
  EXPECT_FALSE(entry.traitModel().data(entry.traitModel().index(0), 261).isValid());
  // There is one trait, so row 1 does not exist and even a valid role answers nothing.
  EXPECT_FALSE(entry.traitModel().data(entry.traitModel().index(1), 257).isValid());

  QSignalSpy name(&entry, &CollectiblesEntry::nameChanged);
  QSignalSpy image(&entry, &CollectiblesEntry::imageURLChanged);
  QSignalSpy traits(&entry, &CollectiblesEntry::traitsChanged);
  QSignalSpy tokenType(&entry, &CollectiblesEntry::tokenTypeChanged);
  // True means that the record is for this collectible, not that anything changed: the same data
  // again is accepted and sends no signal.
  EXPECT_TRUE(entry.updateCollectible(collectibles::toCollectibleDto(collectibleJson("0xa", "1"))));
  EXPECT_EQ(name.count() + image.count() + traits.count() + tokenType.count(), 0);

  auto changed = collectibleJson("0xa", "1", "Ape 2");
  changed["collectible_data"]["traits"] = Json::array();
  // Without a contract type the token type falls from 2 to 4, which counts as a change.
  changed.erase("contract_type");
  EXPECT_TRUE(entry.updateCollectible(collectibles::toCollectibleDto(changed)));
  EXPECT_EQ(name.count(), 1);
  EXPECT_EQ(image.count(), 0);
  EXPECT_EQ(traits.count(), 1);
  EXPECT_EQ(tokenType.count(), 1);
  EXPECT_EQ(entry.getTokenType(), 4);
  EXPECT_EQ(entry.traitModel().getCount(), 0);

  // Another token of the same contract, and the same address in another case, are others.
  EXPECT_FALSE(entry.updateCollectible(collectibles::toCollectibleDto(collectibleJson("0xa", "2"))));
  EXPECT_FALSE(entry.updateCollectible(collectibles::toCollectibleDto(collectibleJson("0xA", "1"))));
  // Both refused records carry the name "Ape", so the kept "Ape 2" shows that nothing of them was
  // taken over.
  EXPECT_EQ(entry.getName(), "Ape 2");
}

TEST_F(DetailsControllerTest, AsksForTheDetailsAndTheSocialsAndShowsTheReply) {
  QSignalSpy loading(&controller, &DetailsController::isDetailedEntryLoadingChanged);
  QSignalSpy entryChanged(&controller, &DetailsController::detailedEntryChanged);
  controller.getDetailedCollectible(1, "0xAbC", "255");
  EXPECT_TRUE(controller.getIsDetailedEntryLoading());
  EXPECT_EQ(entryChanged.count(), 1);
  EXPECT_EQ(entry().getName(), "#255");
  const auto asked = fake_backend::requests("wallet_getCollectiblesByUniqueIDAsync");
  ASSERT_EQ(asked.size(), 1u);
  // The token id travels as decimal text and the address in the letter case given.
  EXPECT_EQ(params(asked[0]).dump(), R"([0,[{"contractID":{"chainID":1,"address":"0xAbC"},"tokenID":"255"}],2])");
  const auto socials = fake_backend::requests("wallet_fetchCollectionSocialsAsync");
  ASSERT_EQ(socials.size(), 1u);
  EXPECT_EQ(params(socials[0]).dump(), R"([{"chainID":1,"address":"0xAbC"}])");

  // Replies to the owned-collectibles controllers are not this controller's.
  details({collectibleJson("0xAbC", "255")}, 1, 2);
  EXPECT_TRUE(controller.getIsDetailedEntryLoading());
  details({collectibleJson("0xAbC", "255")});
  EXPECT_FALSE(controller.getIsDetailedEntryLoading());
  // Two changes each: loading on and off, the entry from the id and then the one from the reply.
  EXPECT_EQ(loading.count(), 2);
  EXPECT_EQ(entryChanged.count(), 2);
  EXPECT_EQ(entry().getName(), "Ape");
  EXPECT_EQ(entry().getWebsite(), "https://apes.test");
  EXPECT_EQ(entry().traitModel().getCount(), 1);

  // The spies are set only now, because they have to watch the entry shown after the reply.
  QSignalSpy website(&entry(), &CollectiblesEntry::websiteChanged);
  QSignalSpy twitter(&entry(), &CollectiblesEntry::twitterHandleChanged);
  // The same address on chain 10 is another collection, so the website stays.
  wallet("wallet-get-collection-socials-done", R"({"socials":null,"id":{"chainID":10,"address":"0xAbC"}})");
  EXPECT_EQ(website.count(), 0);
  // Null socials for the right collection clear what the details had brought, and each emptied
  // field is announced.
  wallet("wallet-get-collection-socials-done", R"({"socials":null,"id":{"chainID":1,"address":"0xAbC"}})");
  EXPECT_EQ(twitter.count(), 1);
  EXPECT_EQ(website.count(), 1);
  EXPECT_EQ(entry().getWebsite(), "");

  // A data update of another collectible and then of the shown one.
  QSignalSpy name(&entry(), &CollectiblesEntry::nameChanged);
  // The unreadable string comes after the matching record, which is still taken over.
  wallet("wallet-collectibles-data-updated",
         Json::array({collectibleJson("0xAbC", "1", "Other"), collectibleJson("0xAbC", "255", "Renamed"), Json("not read")}).dump());
  EXPECT_EQ(name.count(), 1);
  EXPECT_EQ(entry().getName(), "Renamed");
}

TEST_F(DetailsControllerTest, FailedAndCountedRepliesKeepTheEntryAndEndLoading) {
  const std::vector<std::pair<std::vector<Json>, int>> cases{
      {{collectibleJson("0xAbC", "255")}, 3}, {{collectibleJson("0xAbC", "255")}, 2}, {{}, 1},
      {{collectibleJson("0xAbC", "255"), collectibleJson("0xAbC", "255")}, 1}};
  for (const auto& [records, code] : cases) {
    // Asking again in each pass puts back the entry made from the id and turns loading on, so no
    // case leans on the one before.
    controller.getDetailedCollectible(1, "0xAbC", "255");
    details(records, code);
    EXPECT_FALSE(controller.getIsDetailedEntryLoading());
    EXPECT_EQ(entry().getName(), "#255");
  }
  // Codes 3 and 2 give the two error lines, although their record is a good one. The empty and the
  // doubled reply, both with code 1, give the two lines about the number of items.
  EXPECT_EQ(linesWith("error fetching collectible details: ").size(), 2u);
  EXPECT_EQ(linesWith("ErrorCodeFailed").size(), 1u);
  EXPECT_EQ(linesWith("unexpected number of items fetching collectible details: ").size(), 2u);
}

// The details of a collectible asked for before the current one do not replace it.
TEST_F(DetailsControllerTest, ADetailsReplyForAnEarlierCollectibleIsDropped) {
  controller.getDetailedCollectible(1, "0xAbC", "1");
  controller.getDetailedCollectible(1, "0xAbC", "2");
  // Neither reply has a request id, so the controller can tell them apart only by the collectible
  // inside. Loading goes on, because the awaited reply is still to come.
  details({collectibleJson("0xAbC", "1", "First")});
  EXPECT_EQ(entry().getName(), "#2");
  EXPECT_TRUE(controller.getIsDetailedEntryLoading());
  details({collectibleJson("0xAbC", "2", "Second")});
  EXPECT_EQ(entry().getName(), "Second");
  EXPECT_FALSE(controller.getIsDetailedEntryLoading());
}

// A reset shows the empty entry and cancels nothing: loading goes on, and the reply
// asked for replaces the empty entry and ends it.
TEST_F(DetailsControllerTest, AResetShowsTheEmptyEntryWhileTheReplyIsStillToCome) {
  controller.getDetailedCollectible(1, "0xAbC", "1");
  // Both spies start after the request, so they count only what the reset and the reply cause.
  QSignalSpy loading(&controller, &DetailsController::isDetailedEntryLoadingChanged);
  QSignalSpy entryChanged(&controller, &DetailsController::detailedEntryChanged);
  controller.resetDetailedCollectible();
  EXPECT_EQ(entry().getName(), "#0");
  EXPECT_EQ(entryChanged.count(), 1);
  EXPECT_TRUE(controller.getIsDetailedEntryLoading());
  EXPECT_EQ(loading.count(), 0);
  // The shown entry is now the empty one, so the reply must be matched against the collectible
  // asked for and not against the entry on display.
  details({collectibleJson("0xAbC", "1", "Late")});
  EXPECT_EQ(entry().getName(), "Late");
  EXPECT_FALSE(controller.getIsDetailedEntryLoading());
  EXPECT_EQ(loading.count(), 1);
}

// One unreadable message is logged and the wallet signal still reaches the handlers
// subscribed after the controller.
TEST_F(DetailsControllerTest, ABadMessageStopsOnlyItsOwnDelivery) {
  int later = 0;
  events->on(signal_records::kWalletSignal, [&](const Args&) { ++later; });
  controller.getDetailedCollectible(1, "0xAbC", "1");
  // A reply with code 0 and no records ends loading like any other failure, before the unreadable
  // messages start.
  wallet("wallet-get-collectibles-details-done", R"({"collectibles":[],"errorCode":0})");
  EXPECT_FALSE(controller.getIsDetailedEntryLoading());
  wallet("wallet-get-collectibles-details-done", "{not json");
  wallet("wallet-collectibles-data-updated", R"([{"data_type":1}])");
  wallet("wallet-get-collection-socials-done", "null");
  wallet("wallet-collectibles-data-updated", R"({"a":1})");
  // Five signals were sent and all five arrive here, although four of them carry a message the
  // controller cannot use.
  EXPECT_EQ(later, 5);
  EXPECT_EQ(linesWith("error handling wallet event").size(), 3u);
  EXPECT_EQ(linesWith("message is not json string").size(), 1u);
  EXPECT_EQ(linesWith("onCollectiblesDataUpdate expected an array").size(), 1u);
}

TEST_F(DetailsControllerTest, AFailedDetailsRequestEndsLoading) {
  // Replaces the accepting script from SetUp. The request itself fails, so no signal will follow,
  // and the call has to end loading on its own while the entry made from the id stays.
  fake_backend::scriptError("wallet_getCollectiblesByUniqueIDAsync", -32000, "no route");
  controller.getDetailedCollectible(1, "0xAbC", "1");
  EXPECT_FALSE(controller.getIsDetailedEntryLoading());
  EXPECT_EQ(entry().getName(), "#1");
  EXPECT_EQ(linesWith("error fetching collectible details: ").size(), 1u);
}

}  // namespace
