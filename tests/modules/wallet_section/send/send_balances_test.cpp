// The first send form's route rows and their balances over the real token, currency and
// wallet account services on the fake backend: the rows an asset of several tokens
// builds, the balances a change of sender or asset brings into the rows that are there
// (each announced with the balance role alone, nothing when equal), an account's entries
// found by its exact address, and the assets that leave the rows alone or show zero.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/send/module.h"
#include "modules/wallet_section/send/send_view.h"
#include "records/wallet/network_events.h"
#include "services/global/qml_engine.h"
#include "services/wallet_account/service.h"
#include "services/wallet_common/currency_amount.h"
#include "tests/services/transaction/transaction_fixture.h"

namespace {

class SectionStub : public wallet_section::AccessInterface {
 public:
  void sendModuleDidLoad() override {}
};

const std::string kUsdx1 = "0xa0b8000000000000000000000000000000000001";
const std::string kUsdx10 = "0xa0b8000000000000000000000000000000000010";
const std::string kZero = "0x0000000000000000000000000000000000000000";

std::string entry(const std::string& address, std::int64_t chainId, const std::string& raw) {
  return R"({"tokenAddress":")" + address + R"(","tokenChainId":)" + std::to_string(chainId) + R"(,"rawBalance":")" +
         raw + R"(","hasError":false})";
}

class SendBalancesTest : public TransactionServiceTest {
 protected:
  void SetUp() override {
    TransactionServiceTest::SetUp();
    // A: 250 USDX on chain 1, 1.5 USDX on chain 10, 2 ETH on chain 1. B: 7 USDX on chain 1.
    const std::string answer = R"({"result":{")" + std::string(kAccountA) + R"(":[)" + entry(kUsdx1, 1, "250000000") +
                               "," + entry(kUsdx10, 10, "1500000") + "," + entry(kZero, 1, "2000000000000000000") +
                               R"(],")" + kAccountB + R"(":[)" + entry(kUsdx1, 1, "7000000") + "]}}";
    // Chains 1 and 10 are the current ones; 42161 is off and 11155111 a test chain.
    fake_backend::script("networks_getFlatEthereumChains",
                         R"([{"chainId":1,"layer":1,"isTest":false,"isActive":true,"enabled":true},
                             {"chainId":10,"layer":2,"isTest":false,"isActive":true,"enabled":true},
                             {"chainId":42161,"layer":2,"isTest":false,"isActive":false,"enabled":false},
                             {"chainId":11155111,"layer":1,"isTest":true,"isActive":true,"enabled":true}])");
    networks->fetchNetworks();
    QMetaObject::invokeMethod(wallets.get(), "onAllTokensBuilt", Q_ARG(QString, QString::fromStdString(answer)));
    ASSERT_FALSE(wallets->groupedTokenBalances().empty());
    module = std::make_unique<wallet_send::Module>(section, events, transactions, networks, service, wallets,
                                                   currencies);
    module->load();
    from = std::make_unique<QAbstractItemModelTester>(&view().fromNetworksModel(),
                                                      QAbstractItemModelTester::FailureReportingMode::Fatal);
    to = std::make_unique<QAbstractItemModelTester>(&view().toNetworksModel(),
                                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  void TearDown() override {
    from.reset();
    to.reset();
    module.reset();
    wallets->destroy();
    global::destroyEngine();
    TransactionServiceTest::TearDown();
  }

  send::View& view() { return *module->view(); }
  // Each row as "chain:amount symbol".
  static std::vector<std::string> rows(const send::NetworkRouteModel& model) {
    std::vector<std::string> out;
    for (const auto& row : model.items()) {
      const auto& b = row->tokenBalance;
      out.push_back(std::to_string(row->chainId) + ":" +
                    (b ? QString::number(b->amount()).toStdString() + " " + b->symbol() : std::string("none")));
    }
    return out;
  }
  // Every dataChanged as "row:roles".
  static std::vector<std::string> changes(QSignalSpy& spy) {
    std::vector<std::string> out;
    for (const auto& args : spy) {
      std::string roles;
      for (int role : args.at(2).value<QList<int>>()) roles += std::to_string(role) + ",";
      out.push_back(std::to_string(args.at(0).toModelIndex().row()) + ":" + roles);
    }
    spy.clear();
    return out;
  }
  void networksSwitched() { events->emitEvent(records::wallet::kNetworkEnabledUpdated, Args{}); }

  SectionStub section;
  std::shared_ptr<wallet_account::Service> wallets =
      std::make_shared<wallet_account::Service>(events, pool, settings, nullptr, service, networks, currencies);
  std::unique_ptr<wallet_send::Module> module;
  std::unique_ptr<QAbstractItemModelTester> from;
  std::unique_ptr<QAbstractItemModelTester> to;
};

TEST_F(SendBalancesTest, ASenderAndAnAssetBringTheirBalancesIntoTheRowsThatAreThere) {
  // No asset: one pair of rows per current network, all sharing the empty key's balance.
  const auto chains = networks->getCurrentChainIds();
  ASSERT_EQ(chains, (std::vector<std::int64_t>{1, 10}));
  EXPECT_EQ(rows(view().fromNetworksModel()), (std::vector<std::string>{"1:0 ", "10:0 "}));
  const auto& first = view().toNetworksModel().items();
  EXPECT_EQ(first[0]->tokenBalance, first[1]->tokenBalance);
  EXPECT_EQ(first[0]->tokenBalance, view().fromNetworksModel().items()[0]->tokenBalance);

  QSignalSpy fromChanged(&view().fromNetworksModel(), &QAbstractItemModel::dataChanged);
  QSignalSpy toChanged(&view().toNetworksModel(), &QAbstractItemModel::dataChanged);
  QSignalSpy reset(&view().toNetworksModel(), &QAbstractItemModel::modelReset);
  // The empty key's balance is the same for every sender: nothing is announced.
  view().setSelectedSenderAccountAddress(QString::fromStdString(kAccountA));
  EXPECT_TRUE(changes(fromChanged).empty());

  view().setSelectedAssetKey("usdx");
  EXPECT_EQ(rows(view().fromNetworksModel()), (std::vector<std::string>{"1:250 USDX", "10:1.5 USDX"}));
  EXPECT_EQ(rows(view().toNetworksModel()), (std::vector<std::string>{"1:250 USDX", "10:1.5 USDX"}));
  EXPECT_EQ(changes(fromChanged), (std::vector<std::string>{"0:261,", "1:261,"}));
  EXPECT_EQ(changes(toChanged), (std::vector<std::string>{"0:261,", "1:261,"}));
  EXPECT_EQ(view().toNetworksModel().items()[0]->tokenBalance->tokenKey(), "1-" + kUsdx1);

  // The same asset chosen again takes the balances as they now are, and says so.
  QSignalSpy assetChanged(&view(), &send::View::selectedAssetKeyChanged);
  const std::string newer = R"({"result":{")" + std::string(kAccountA) + R"(":[)" + entry(kUsdx1, 1, "300000000") +
                            "," + entry(kUsdx10, 10, "1500000") + R"(],")" + kAccountB + R"(":[)" +
                            entry(kUsdx1, 1, "7000000") + "]}}";
  QMetaObject::invokeMethod(wallets.get(), "onAllTokensBuilt", Q_ARG(QString, QString::fromStdString(newer)));
  view().setSelectedAssetKey("usdx");
  EXPECT_EQ(assetChanged.count(), 1);
  EXPECT_EQ(rows(view().toNetworksModel()), (std::vector<std::string>{"1:300 USDX", "10:1.5 USDX"}));
  EXPECT_EQ(changes(toChanged), (std::vector<std::string>{"0:261,"}));
  EXPECT_EQ(changes(fromChanged), (std::vector<std::string>{"0:261,"}));

  // The other account's entries, and none for an address in other letters.
  view().setSelectedSenderAccountAddress(kAccountB);
  EXPECT_EQ(rows(view().toNetworksModel()), (std::vector<std::string>{"1:7 USDX", "10:0 USDX"}));
  EXPECT_EQ(changes(toChanged), (std::vector<std::string>{"0:261,", "1:261,"}));
  view().setSelectedSenderAccountAddress(QString::fromStdString(kAccountA).toUpper().replace("0X", "0x"));
  EXPECT_EQ(rows(view().toNetworksModel()), (std::vector<std::string>{"1:0 USDX", "10:0 USDX"}));
  EXPECT_EQ(changes(toChanged), (std::vector<std::string>{"0:261,"}));

  // The receive account is no sender: nothing moves.
  view().setSelectedReceiveAccountAddress(QString::fromStdString(kAccountA));
  EXPECT_TRUE(changes(toChanged).empty());
  // An asset the token service does not know: a zero amount without symbol on every row.
  view().setSelectedSenderAccountAddress(QString::fromStdString(kAccountA));
  changes(toChanged);
  view().setSelectedAssetKey("nothing-known");
  EXPECT_EQ(rows(view().toNetworksModel()), (std::vector<std::string>{"1:0 ", "10:0 "}));
  EXPECT_EQ(view().toNetworksModel().items()[1]->tokenBalance->tokenKey(), "");
  EXPECT_EQ(consoleLinesWith("no token found for group key and chain id").size(), 2u);
  EXPECT_EQ(reset.count(), 0) << "a change of sender or asset keeps the rows";
}

TEST_F(SendBalancesTest, NetworksSwitchedRebuildTheRowsOfAnAssetOfSeveralTokensOnly) {
  view().setSelectedSenderAccountAddress(QString::fromStdString(kAccountA));
  view().setSelectedAssetKey("usdx");
  QSignalSpy reset(&view().toNetworksModel(), &QAbstractItemModel::modelReset);
  networksSwitched();
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(rows(view().fromNetworksModel()), (std::vector<std::string>{"1:250 USDX", "10:1.5 USDX"}));
  EXPECT_EQ(rows(view().toNetworksModel()), (std::vector<std::string>{"1:250 USDX", "10:1.5 USDX"}));
  EXPECT_NE(view().toNetworksModel().items()[0]->tokenBalance, view().toNetworksModel().items()[1]->tokenBalance);

  // One token: nothing to bridge, the rows stay as they were.
  view().setSelectedAssetKey("eth-native");
  const auto before = rows(view().toNetworksModel());
  networksSwitched();
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(rows(view().toNetworksModel()), before);
  EXPECT_EQ(consoleLinesWith("cannot bridge - only one token found for group key").size(), 1u);
  // No token: the same.
  view().setSelectedAssetKey("nothing-known");
  networksSwitched();
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(consoleLinesWith("no tokens found for group key").size(), 1u);
}

// Unpreferred destination rows follow the flag: the toggle enables them, the next one
// disables them again; preferred rows are never touched, and only changed rows are
// signalled, with their route flag alone.
TEST_F(SendBalancesTest, UnpreferredChainsTurnOnAndOffWithTheFlag) {
  fake_backend::script("networks_getFlatEthereumChains",
                       R"([{"chainId":1,"layer":1,"isTest":false,"isActive":true,"enabled":true},
                           {"chainId":10,"layer":2,"isTest":false,"isActive":true,"enabled":true},
                           {"chainId":42161,"layer":2,"isTest":false,"isActive":true,"enabled":true}])");
  networks->fetchNetworks();
  networksSwitched();
  auto& to = view().toNetworksModel();
  ASSERT_EQ(to.items().size(), 3u);
  const auto enabled = [&] {
    std::vector<bool> out;
    for (const auto& row : to.items()) out.push_back(row->isRouteEnabled);
    return out;
  };
  const auto preferred = [&] {
    std::vector<bool> out;
    for (const auto& row : to.items()) out.push_back(row->isRoutePreferred);
    return out;
  };
  struct Case {
    const char* chains;
    std::vector<bool> preferred;
    std::vector<std::string> shownChanges;
  };
  const std::vector<Case> cases = {
      {"1", {true, false, false}, {"1:258,", "2:258,"}},
      {"", {true, false, false}, {"1:258,", "2:258,"}},
      {"10:42161", {false, true, true}, {"0:258,"}},
      {" 10", {false, false, false}, {"0:258,", "1:258,", "2:258,"}},
      {"1:10:42161", {true, true, true}, {}},
  };
  QSignalSpy rowsChanged(&to, &QAbstractItemModel::dataChanged);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("preferred: '") + c.chains + "'");
    view().updateRoutePreferredChains(c.chains);
    ASSERT_FALSE(view().getShowUnPreferredChains());
    ASSERT_EQ(preferred(), c.preferred);
    ASSERT_EQ(enabled(), c.preferred);
    rowsChanged.clear();

    view().toggleShowUnPreferredChains();
    EXPECT_TRUE(view().getShowUnPreferredChains());
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(preferred(), c.preferred);
    EXPECT_EQ(changes(rowsChanged), c.shownChanges);

    view().toggleShowUnPreferredChains();
    EXPECT_FALSE(view().getShowUnPreferredChains());
    EXPECT_EQ(enabled(), c.preferred);
    EXPECT_EQ(changes(rowsChanged), c.shownChanges);
  }
}

}  // namespace
