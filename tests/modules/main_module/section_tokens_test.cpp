// A community section's tokens follow the community tokens service's events: stored
// deployments add rows (owner before master), statuses edit rows in place and signal
// only what changed, a removal takes the first matching row, and a destroyed amount
// larger than the supply shows a supply of 0 instead of a wrapped-around number.
#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "modules/main_module/view.h"
#include "records/collectibles/collectible_owner.h"
#include "qml_bridge/community_token_item.h"
#include "qml_bridge/section_model.h"
#include "qml_bridge/token_model.h"
#include "records/community_tokens/community_token_event_args.h"
#include "records/community_tokens/community_token_events.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/community_tokens/service.h"
#include "services/network/service.h"
#include "window_links_fixture.h"

namespace {

using community_tokens::CommunityTokenDto;

// Every record belongs to community 0xc0 on chain 10, the section the fixture creates. The tests
// below pass privilege level 0 for an owner token and 1 for a master token; the default 2 is
// neither. The default supply of 100 is the base for the expected amounts further down.
CommunityTokenDto token(const std::string& address, std::uint8_t privileges = 2, std::uint64_t supply = 100) {
  CommunityTokenDto t;
  t.communityId = "0xc0";
  t.chainId = 10;
  t.address = address;
  t.name = "Token " + address;
  t.supply = supply;
  t.privilegesLevel = privileges;
  return t;
}

// Runs a real community tokens service on the window fixture's event emitter and watches the token
// list of one section. Tests emit an event or call the module, then read rows with value() and
// signals with changes(). The expectations directly after an emit rely on the handlers having run
// before emitEvent() returns.
class SectionTokensTest : public main_module_test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    main_module::Services s = services();
    // Scripted before init(), so the answer is in place whenever the service asks for its
    // networks. The chain names expected below come from this text.
    fake_backend::script("networks_getFlatEthereumChains",
                         R"([{"chainId":1,"chainName":"Mainnet","isTest":false,"isActive":true,"enabled":true},
                             {"chainId":10,"chainName":"Optimism","isTest":false,"isActive":true,"enabled":true}])");
    s.network = std::make_shared<network::Service>(m_events, s.settings);
    s.network->init();
    // Only the emitter, the settings and the wallet account service are supplied. The other
    // collaborators are null, so a test added here has to stay on paths that do not need them.
    s.communityTokens = std::make_shared<community_tokens::Service>(m_events, nullptr, nullptr, nullptr, nullptr,
                                                                    s.settings, s.walletAccount, nullptr, nullptr,
                                                                    nullptr);
    start(QString(), s);
    emitLoaded();
    // Both rows hold the same token on purpose: an event for 0xt1 matches twice, which lets the
    // tests see that just one row is edited or removed. Each starts with burn state 2, no
    // destructed addresses, a remaining supply of 40 and a destroyed amount of 0.
    model().addItem(bridge::initSectionItem(
        "0xc0", bridge::SectionType::Community, "Climbers", bridge::MemberRole::Owner, false, {}, {}, {}, {}, {}, {},
        {}, {}, false, 0, false, true, true, false, false, true, false, true, false, 0, false, false, {}, 0, false,
        false, false,
        {bridge::initCommunityTokenItem(token("0xt1"), nullptr, {}, {}, 2, {}, 40, 0),
         bridge::initCommunityTokenItem(token("0xt1"), nullptr, {}, {}, 2, {}, 40, 0)},
        0));
    // A borrowed pointer: the section item's communityTokens keeps the ownership. It stays usable
    // after a details event too, because the rows are replaced inside the same model object.
    m_tokens = model().getSectionItemById("0xc0").communityTokens.get();
    ASSERT_NE(m_tokens, nullptr);
    // Checks the model's signals and indexes during every later change. In Fatal mode an
    // inconsistency ends the test program instead of being reported as a failed expectation.
    m_tester = std::make_unique<QAbstractItemModelTester>(m_tokens,
                                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Attached after the two starting rows exist, so only changes made by the test itself are
    // recorded.
    m_changes = std::make_unique<QSignalSpy>(m_tokens, &QAbstractItemModel::dataChanged);
  }
  // Looks the role number up by its name and returns text, so numbers and booleans compare as "2"
  // or "false". QHash::key() gives 0 for an unknown name, which is Qt::DisplayRole, so a misspelt
  // role does not fail by itself.
  QString value(int row, const char* role) const {
    return m_tokens->data(m_tokens->index(row, 0), m_tokens->roleNames().key(role)).toString();
  }
  // The roles of every dataChanged since the last call.
  QList<QList<int>> changes() {
    QList<QList<int>> roles;
    // Argument 2 of dataChanged is the list of roles; the row range in arguments 0 and 1 is
    // dropped. A test that cares which row changed must also read the rows.
    for (const QList<QVariant>& change : *m_changes) roles << change.at(2).value<QList<int>>();
    m_changes->clear();
    return roles;
  }

  bridge::TokenModel* m_tokens = nullptr;
  std::unique_ptr<QAbstractItemModelTester> m_tester;
  std::unique_ptr<QSignalSpy> m_changes;
};

// A stored deployment's row names its chain as the network list does; a chain the list
// does not hold leaves the name empty.
TEST_F(SectionTokensTest, StoredRowsNameTheirChain) {
  // 10 and 1 are in the scripted network list, 999 is not.
  const std::vector<std::pair<std::int64_t, QString>> cases{{10, "Optimism"}, {1, "Mainnet"}, {999, ""}};
  for (const auto& [chainId, chainName] : cases) {
    community_tokens::CommunityTokenDeploymentArgs stored;
    stored.communityToken = token("0xc" + std::to_string(chainId));
    stored.communityToken.chainId = chainId;
    m_events->emitEvent(community_tokens::kTokenDeploymentStoredEvent, stored);
    // A stored token is appended, so its row is the last one. The address is compared first
    // because, had nothing been added, this index would point at the row of the previous case.
    const int row = m_tokens->rowCount() - 1;
    EXPECT_EQ(value(row, "tokenAddress").toStdString(), "0xc" + std::to_string(chainId));
    EXPECT_EQ(value(row, "chainName").toStdString(), chainName.toStdString()) << chainId;
  }
}

TEST_F(SectionTokensTest, StoredDeploymentsAddRows) {
  // Created after the setup, so the two starting rows are not counted.
  QSignalSpy count(m_tokens, &bridge::TokenModel::countChanged);
  community_tokens::CommunityTokenDeploymentArgs stored;
  stored.communityToken = token("0xt2");
  stored.error = "gas";
  m_events->emitEvent(community_tokens::kTokenDeploymentStoredEvent, stored);  // an error adds nothing
  stored.communityToken.communityId = "0xc9";
  stored.error.clear();
  m_events->emitEvent(community_tokens::kTokenDeploymentStoredEvent, stored);  // nor a community without section
  EXPECT_EQ(m_tokens->rowCount(), 2);
  // A fresh record brings the community id back to 0xc0; the error was already cleared above.
  stored.communityToken = token("0xt2");
  m_events->emitEvent(community_tokens::kTokenDeploymentStoredEvent, stored);
  ASSERT_EQ(m_tokens->rowCount(), 3);
  EXPECT_EQ(value(2, "tokenAddress"), "0xt2");

  community_tokens::OwnerTokenDeploymentArgs owners;
  // Until the deployment finishes, the two rows are known by the transaction hash plus "-owner" or
  // "-master".
  owners.ownerToken = token("0xhash-owner", 0, 1);
  owners.masterToken = token("0xhash-master", 1, 0);
  m_events->emitEvent(community_tokens::kOwnerTokenDeploymentStoredEvent, owners);
  ASSERT_EQ(m_tokens->rowCount(), 5);
  EXPECT_EQ(value(3, "tokenAddress"), "0xhash-owner");
  EXPECT_EQ(value(4, "tokenAddress"), "0xhash-master");
  EXPECT_EQ(count.count(), 2 + 1);  // one per appended row

  // The deployment finishes: the real addresses replace the temporary ones.
  community_tokens::OwnerTokenDeployedStatusArgs deployed;
  deployed.communityId = "0xc0";
  deployed.chainId = 10;
  deployed.ownerContractAddress = "0xowner";
  deployed.masterContractAddress = "0xmaster";
  // The only link to the waiting rows: "0xhash" with "-owner" and "-master" appended gives the
  // temporary addresses stored above.
  deployed.transactionHash = "0xhash";
  deployed.deployState = 2;
  // Drops the signals recorded so far, so the count below covers the status event alone.
  changes();
  m_events->emitEvent(community_tokens::kOwnerTokenDeployStatusEvent, deployed);
  EXPECT_EQ(value(3, "tokenAddress"), "0xowner");
  EXPECT_EQ(value(4, "tokenAddress"), "0xmaster");
  EXPECT_EQ(value(3, "deployState"), "2");
  // Address and state are signalled separately for each row, so two rows with two edits make 4.
  // Merging the edits into one signal per row would give 2.
  EXPECT_EQ(changes().size(), 4);  // two addresses, two deploy states
}

TEST_F(SectionTokensTest, StatusesEditRowsAndSignalOnlyWhatChanged) {
  community_tokens::CommunityTokenDeployedStatusArgs status;
  status.communityId = "0xc0";
  status.chainId = 10;
  status.contractAddress = "0xT1";  // another letter case is another token
  status.deployState = 2;
  m_events->emitEvent(community_tokens::kTokenDeployStatusEvent, status);
  EXPECT_TRUE(changes().isEmpty());
  status.contractAddress = "0xt1";
  m_events->emitEvent(community_tokens::kTokenDeployStatusEvent, status);
  // One signal with one role: the state of row 0 went from 0 to 2 and nothing else was touched.
  EXPECT_EQ(changes(), (QList<QList<int>>{{bridge::TokenModel::DeployState}}));
  EXPECT_EQ(value(1, "deployState"), "0");  // the first matching row only

  // Supply and destroyed amount grow alike: the shown supply stays, the remaining one moves.
  m_module->onCommunityTokenSupplyChanged("0xc0", 10, "0xt1", 150, 30, 50);
  // The shown supply is the supply minus the destroyed amount: 150 - 50 is 100, the same as 100 -
  // 0 before, so it sends no signal. The remaining supply drops from 40 to 30 and does.
  EXPECT_EQ(changes(), (QList<QList<int>>{{bridge::TokenModel::RemainingSupply}}));
  EXPECT_EQ(value(0, "supply"), "100");
  // More destroyed than supplied shows nothing left, not a wrapped-around amount.
  m_module->onCommunityTokenSupplyChanged("0xc0", 10, "0xt1", 10, 30, 50);
  EXPECT_EQ(value(0, "supply"), "0");

  community_tokens::RemoteDestructArgs burn;
  burn.communityToken = token("0xt1");
  // Completed maps to burn state 2, the value the row has had since the setup.
  burn.status = community_tokens::ContractTransactionState::Completed;
  changes();
  m_events->emitEvent(community_tokens::kTokenBurnStatusEvent, burn);  // burn state 2 already
  // Looks for the one role instead of expecting no signals, so the event may still report other
  // roles.
  for (const QList<int>& roles : changes()) EXPECT_FALSE(roles.contains(bridge::TokenModel::BurnState));
  burn.status = community_tokens::ContractTransactionState::Failed;
  m_events->emitEvent(community_tokens::kTokenBurnStatusEvent, burn);
  EXPECT_TRUE(changes().contains(QList<int>{bridge::TokenModel::BurnState}));

  community_tokens::RemoteDestructArgs destruct;
  destruct.communityToken = token("0xt1");
  // The address list decides the state shown: with an address in it the row reads 1, and once the
  // list is emptied it reads 2.
  destruct.remoteDestructAddresses = {"0xholder"};
  m_events->emitEvent(community_tokens::kTokenRemoteDestructStatusEvent, destruct);
  EXPECT_EQ(value(0, "remotelyDestructState"), "1");
  changes();
  m_events->emitEvent(community_tokens::kTokenRemoteDestructStatusEvent, destruct);  // the same list: nothing more
  for (const QList<int>& roles : changes()) EXPECT_FALSE(roles.contains(bridge::TokenModel::RemotelyDestructState));
  destruct.remoteDestructAddresses.clear();
  m_events->emitEvent(community_tokens::kTokenRemoteDestructStatusEvent, destruct);
  EXPECT_EQ(value(0, "remotelyDestructState"), "2");
}

TEST_F(SectionTokensTest, ARemovalTakesTheFirstMatchingRowAndOwnershipMarksTheSection) {
  community_tokens::CommunityTokenRemovedArgs removed;
  removed.communityId = "0xc0";
  removed.chainId = 10;
  removed.contractAddress = "0xt1";
  m_events->emitEvent(community_tokens::kTokenRemovedEvent, removed);
  // Both rows match the event. Removing every match would leave 0 rows.
  EXPECT_EQ(m_tokens->rowCount(), 1);

  community_tokens::FinaliseOwnershipStatusArgs pending;
  pending.isPending = true;
  pending.communityId = "0xc0";
  m_events->emitEvent(community_tokens::kFinaliseOwnershipStatusEvent, pending);
  EXPECT_TRUE(model().getSectionItemById("0xc0").isPendingOwnershipRequest);
}

// The records are fixed as 0xa1 then 0xa2, and only the JSON details vary. Text that is not valid
// JSON would throw here, before any event is emitted.
community_tokens::CommunityTokensDetailsArgs details(const std::string& json) {
  community_tokens::CommunityTokensDetailsArgs args;
  args.communityId = "0xc0";
  args.communityTokens = {token("0xa1"), token("0xa2")};
  args.communityTokenJsonItems = nlohmann::ordered_json::parse(json);
  return args;
}

TEST_F(SectionTokensTest, DetailsReplaceTheTokenListInRecordOrder) {
  // Set by hand, so the last expectation can show that the event cleared it.
  model().setTokensLoading("0xc0", true);
  m_events->emitEvent(community_tokens::kTokenDetailsLoadedEvent, details(R"([
      {"address":"0xa2","remainingSupply":"7","burnState":1,"remoteDestructedAddresses":["0xh"],"destructedAmount":"3"},
      {"address":"0xa1","remainingSupply":5,"burnState":"2","remoteDestructedAddresses":null,"destructedAmount":""}])"));
  ASSERT_EQ(m_tokens->rowCount(), 2);
  // The JSON lists 0xa2 first, but the rows follow communityTokens, and each detail entry is found
  // by its address.
  EXPECT_EQ(value(0, "tokenAddress"), "0xa1");
  EXPECT_EQ(value(0, "remainingSupply"), "0");  // a number is no amount text
  EXPECT_EQ(value(0, "burnState"), "0");        // nor is a text a burn state
  EXPECT_EQ(value(1, "remainingSupply"), "7");
  // The supply of 100 less the destructed amount "3".
  EXPECT_EQ(value(1, "supply"), "97");
  EXPECT_EQ(value(1, "remotelyDestructState"), "1");
  EXPECT_FALSE(model().getSectionItemById("0xc0").tokensLoading);
}

TEST_F(SectionTokensTest, ATokenWithoutDetailsIsShownFromItsRecord) {
  m_events->emitEvent(community_tokens::kTokenDetailsLoadedEvent,
                      details(R"([{"address":"0xA1","remainingSupply":"1","burnState":1,
                                   "remoteDestructedAddresses":[],"destructedAmount":"0"}])"));
  ASSERT_EQ(m_tokens->rowCount(), 2);  // "0xA1" is not "0xa1": neither token has details
  // Without an entry of its own a token gets remaining supply 0 and burn state 2, not the "1" and
  // 1 of the unmatched entry.
  EXPECT_EQ(value(0, "remainingSupply"), "0");
  EXPECT_EQ(value(0, "burnState"), "2");
}

TEST_F(SectionTokensTest, MalformedDetailsChangeNothing) {
  model().setTokensLoading("0xc0", true);
  // In turn: an object instead of an array, an entry without an address, a burn state of 3, a
  // negative amount, and an entry lacking remainingSupply. A value of the wrong type is tolerated,
  // as the test of the replaced list shows, but a missing key is not.
  for (const char* json : {R"({"address":"0xa1"})", R"([{"remainingSupply":"1"}])",
                           R"([{"address":"0xa1","remainingSupply":"1","burnState":3,
                                "remoteDestructedAddresses":[],"destructedAmount":"0"}])",
                           R"([{"address":"0xa1","remainingSupply":"-1","burnState":0,
                                "remoteDestructedAddresses":[],"destructedAmount":"0"}])",
                           R"([{"address":"0xa1","burnState":0,"remoteDestructedAddresses":[],
                                "destructedAmount":"0"}])"}) {
    // All five texts are valid JSON, so details() succeeds and the exception comes from handling
    // the event, passing out through emitEvent().
    EXPECT_THROW(m_events->emitEvent(community_tokens::kTokenDetailsLoadedEvent, details(json)), std::exception)
        << json;
  }
  // The old rows survive only if all details are converted before the model is touched, so that
  // order has to be kept.
  EXPECT_EQ(m_tokens->rowCount(), 2);
  EXPECT_EQ(value(0, "tokenAddress"), "0xt1");
  EXPECT_TRUE(model().getSectionItemById("0xc0").tokensLoading);
  // Details the service could not read end the loading; the list stays as it was.
  community_tokens::CommunityTokensDetailsFailedArgs failed;
  failed.communityId = "0xc0";
  failed.error = "no details";
  m_events->emitEvent(community_tokens::kTokenDetailsLoadingFailedEvent, failed);
  EXPECT_FALSE(model().getSectionItemById("0xc0").tokensLoading);
  EXPECT_EQ(m_tokens->rowCount(), 2);
}

TEST_F(SectionTokensTest, TheOwnerTokenSummary) {
  // A community without a section gives an empty string, while a section without an owner token
  // gives the full object with empty fields. Its key is then "0_": chain 0, an underscore and no
  // address.
  EXPECT_EQ(m_module->getOwnerTokenAsJson("0xc9"), "");
  EXPECT_EQ(m_module->getOwnerTokenAsJson("0xc0"),
            R"({"symbol":"","chainName":"","accountName":"","accountAddress":"","contractUniqueKey":"0_"})");
  // Privilege level 0 is what makes this row the owner token; the two 0xt1 rows before it have
  // level 2 and are passed over.
  CommunityTokenDto owner = token("0xAbC", 0);
  owner.chainId = 1;
  owner.symbol = "OWN";
  owner.deployer = "0xdeployer";
  // The chain name is left empty here and stays empty in the summary although chain 1 is in the
  // network list, so the summary uses the row's own name. The key joins chain and lower-cased
  // address: 1 and 0xAbC become "1_0xabc".
  m_tokens->appendItem(bridge::initCommunityTokenItem(owner, nullptr, {}, "Main", 2, {}, 1, 0));
  EXPECT_EQ(m_module->getOwnerTokenAsJson("0xc0"),
            R"({"symbol":"OWN","chainName":"","accountName":"Main","accountAddress":"0xdeployer","contractUniqueKey":"1_0xabc"})");
}

TEST_F(SectionTokensTest, HoldersFillTheTokenAndEndItsLoading) {
  // The service refuses a token it does not keep: no loading mark that nothing would clear.
  m_module->view()->startTokenHoldersManagement("0xc0", 10, "0xt1");
  EXPECT_EQ(value(0, "tokenHoldersLoading"), "false");

  // Marked directly on the model, because the service would refuse this token.
  m_tokens->setTokenHoldersLoading(10, "0xt1", true);
  changes();
  community_tokens::CommunityTokenOwnersArgs fetched;
  fetched.communityId = "0xc0";
  fetched.chainId = 10;
  fetched.contractAddress = "0xt1";
  auto holder = std::make_shared<collectibles::CollectibleOwner>();
  holder->ownerAddress = "0xh";
  fetched.owners = {{"0x04bb", "Bob", "img", holder}};
  m_events->emitEvent(community_tokens::kTokenOwnersFetchedEvent, fetched);
  // Holders and loading mark arrive in one signal, as the mark went from true to false. On the
  // repeat below it is already false, so only the holders are reported, even though the list is
  // the same.
  EXPECT_EQ(changes(), (QList<QList<int>>{{bridge::TokenModel::TokenOwnersModelRole,
                                           bridge::TokenModel::TokenHoldersLoading}}));
  EXPECT_EQ(value(0, "tokenHoldersLoading"), "false");
  m_events->emitEvent(community_tokens::kTokenOwnersFetchedEvent, fetched);
  EXPECT_EQ(changes(), (QList<QList<int>>{{bridge::TokenModel::TokenOwnersModelRole}}));

  // The first fetch cleared the mark, so it must be set again for the failure event to have
  // something to end. The arguments are reused; the event name alone makes this a failure.
  m_tokens->setTokenHoldersLoading(10, "0xt1", true);
  m_events->emitEvent(community_tokens::kTokenOwnersLoadingFailedEvent, fetched);
  EXPECT_EQ(value(0, "tokenHoldersLoading"), "false");
}

}  // namespace
