// The networks submodule's two list models: every role of a network and of a provider
// with the value and type QML reads, the kinds of a provider as their texts (an unknown
// kind as the empty text), nothing for an index or role outside the table, and rows read
// from the source's current list at each call, so a reset is all a new list needs.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include <memory>
#include <vector>

#include "qml_bridge/networks_model.h"
#include "qml_bridge/rpc_providers_model.h"

namespace {

using records::wallet::NetworkDto;
using records::wallet::RpcProviderAuthType;
using records::wallet::RpcProviderDto;
using records::wallet::RpcProviderType;

// Values are chosen so that a role reading the wrong field shows: the three numbers differ (10, 2,
// 18), and so do the texts, while isDeactivatable is true between two false flags.
NetworkDto optimism() {
  NetworkDto n;
  n.chainId = 10;
  n.layer = 2;
  n.chainName = "Optimism";
  n.blockExplorerUrl = "https://explorer.example/10";
  n.nativeCurrencyName = "Ether";
  n.nativeCurrencySymbol = "ETH";
  n.nativeCurrencyDecimals = 18;
  n.isTest = false;
  n.enabled = true;
  n.iconUrl = "network/optimism";
  n.chainColor = "#E90101";
  n.shortName = "oeth";
  n.isActive = false;
  n.isDeactivatable = true;
  n.communitiesSupported = false;
  return n;
}

// Both models read the vectors below through a callback that returns a reference, so a test
// changes what they serve by assigning to networkList or providerList. Member order matters: the
// lists come before the models that read them, and the testers come last so that they are
// destroyed before the models they watch.
class NetworksModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The testers attach while both lists are still empty, so they follow each later reset. In
    // Fatal mode a broken model rule ends the run instead of only logging a warning.
    networksTester = std::make_unique<QAbstractItemModelTester>(
        &networks, QAbstractItemModelTester::FailureReportingMode::Fatal);
    providersTester = std::make_unique<QAbstractItemModelTester>(
        &providers, QAbstractItemModelTester::FailureReportingMode::Fatal);
  }

  std::vector<NetworkDto> networkList;
  std::vector<RpcProviderDto> providerList;
  // The return type is spelled out because a deduced one would drop the reference and hand back a
  // copy of the list at each call.
  bridge::networks::Model networks{[this]() -> const std::vector<NetworkDto>& { return networkList; }};
  bridge::RpcProvidersModel providers{[this]() -> const std::vector<RpcProviderDto>& { return providerList; },
                                      bridge::rpcProviderRoles()};
  std::unique_ptr<QAbstractItemModelTester> networksTester;
  std::unique_ptr<QAbstractItemModelTester> providersTester;
};

TEST_F(NetworksModelsTest, ANetworkRowGivesEveryRoleWithItsType) {
  // Under moc the networks' list is the submodule's Model; the providers' list keeps its name.
  EXPECT_STREQ(networks.metaObject()->className(), "bridge::networks::Model");
  EXPECT_STREQ(providers.metaObject()->className(), "bridge::RpcProvidersModel");
  EXPECT_EQ(networks.rowCount(), 0);
  NetworkDto mainnet;
  mainnet.chainId = 1;
  mainnet.layer = 1;
  mainnet.isActive = true;
  mainnet.communitiesSupported = true;
  networkList = {mainnet, optimism()};
  networks.resetModel();
  ASSERT_EQ(networks.rowCount(), 2);
  // Row 1 is read rather than row 0, so a model that ignored the row would give mainnet's values
  // and fail.
  const QModelIndex row = networks.index(1);
  // Numbers are wrapped in qlonglong because the type is compared too: a bare 10 would make an int
  // variant.
  const QVariantList expected{qlonglong(10), qlonglong(2), "Optimism", "https://explorer.example/10", "Ether", "ETH",
                              qlonglong(18), false, true, "network/optimism", "#E90101", "oeth", false, true, false};
  const QList<QByteArray> names{"chainId", "layer", "chainName", "blockExplorerURL", "nativeCurrencyName",
                                "nativeCurrencySymbol", "nativeCurrencyDecimals", "isTest", "isEnabled", "iconUrl",
                                "chainColor", "shortName", "isActive", "isDeactivatable", "communitiesSupported"};
  const QHash<int, QByteArray> roleNames = networks.roleNames();
  EXPECT_EQ(roleNames.size(), 15);
  // Roles are numbered from 257, which is Qt::UserRole + 1, in the order of names: i = 0 is
  // chainId at 257 and i = 14 is communitiesSupported at 271.
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(names[i].toStdString());
    EXPECT_EQ(roleNames.value(257 + i), names[i]);
    const QVariant value = networks.data(row, 257 + i);
    EXPECT_EQ(value, expected[i]);
    // Equality of variants is not enough here, since QVariant compares numbers across types and an
    // int 10 equals a qlonglong 10.
    EXPECT_EQ(value.metaType(), expected[i].metaType());
  }
  // Roles 269 (257 + 12, isActive) and 271 (257 + 14, communitiesSupported) are true for mainnet
  // and were false for the other row, so the values follow the row.
  EXPECT_EQ(networks.data(networks.index(0), 257), qlonglong(1));
  EXPECT_EQ(networks.data(networks.index(0), 269), true);
  EXPECT_EQ(networks.data(networks.index(0), 271), true);
}

TEST_F(NetworksModelsTest, AProviderRowGivesEveryRoleAndItsKindsAsTexts) {
  RpcProviderDto user;
  user.id = 1;
  user.chainId = 10;
  user.name = "user-rpc-provider-1";
  user.url = "https://rpc.example";
  user.enableRpsLimiter = true;
  user.type = RpcProviderType::User;
  user.enabled = true;
  user.authType = RpcProviderAuthType::TokenAuth;
  user.authLogin = "login";
  user.authPassword = "pass";
  user.authToken = "token";
  RpcProviderDto odd;  // kinds no text stands for
  // The casts give values without a text, as a number stored by other code could; role 262 (257 +
  // 5) and role 264 (257 + 7) must then still answer.
  odd.type = static_cast<RpcProviderType>(7);
  odd.authType = static_cast<RpcProviderAuthType>(4);
  RpcProviderDto embedded;
  embedded.type = RpcProviderType::EmbeddedDirect;
  embedded.authType = RpcProviderAuthType::BasicAuth;
  providerList = {user, odd, embedded};
  providers.resetModel();
  ASSERT_EQ(providers.rowCount(), 3);
  // The order is that of the roles, not of the assignments above: chainId comes before id. The two
  // kinds are expected as texts, not as enum numbers.
  const QVariantList expected{qlonglong(10), qlonglong(1), "user-rpc-provider-1", "https://rpc.example", true,
                              "user", true, "token-auth", "login", "pass", "token"};
  const QList<QByteArray> names{"chainId", "id", "name", "url", "isRpsLimiterEnabled", "providerType",
                                "isEnabled", "authType", "authLogin", "authPassword", "authToken"};
  EXPECT_EQ(providers.roleNames().size(), 11);
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(names[i].toStdString());
    EXPECT_EQ(providers.roleNames().value(257 + i), names[i]);
    EXPECT_EQ(providers.data(providers.index(0), 257 + i), expected[i]);
    EXPECT_EQ(providers.data(providers.index(0), 257 + i).metaType(), expected[i].metaType());
  }
  EXPECT_EQ(providers.data(providers.index(1), 262), QString());
  EXPECT_EQ(providers.data(providers.index(1), 264), QString());
  // The type is checked as well, so an unknown kind reads as a string that is empty and not as an
  // undefined value.
  EXPECT_EQ(providers.data(providers.index(1), 262).metaType(), QMetaType::fromType<QString>());
  EXPECT_EQ(providers.data(providers.index(2), 262), "embedded-direct");
  EXPECT_EQ(providers.data(providers.index(2), 264), "basic-auth");
  // Only authType is set, so the provider type read below is the record's default, which has the
  // text "embedded-eth-rpc-proxy".
  RpcProviderDto proxy;
  proxy.authType = RpcProviderAuthType::PuzzleAuth;
  providerList = {proxy};
  providers.resetModel();
  EXPECT_EQ(providers.data(providers.index(0), 262), "embedded-eth-rpc-proxy");
  EXPECT_EQ(providers.data(providers.index(0), 264), "puzzle-auth");
}

// Each case lies one step outside the table. Networks have roles 257 to 271, so 256 and 272 miss;
// providers have 257 to 267, so 256 and 268 miss. With one row loaded, index(1) is past the last
// row, and index(0, 1) is past the only column.
TEST_F(NetworksModelsTest, NothingOutsideTheRowsOrTheRoles) {
  networkList = {optimism()};
  providerList = {RpcProviderDto()};
  networks.resetModel();
  providers.resetModel();
  const struct {
    const QAbstractItemModel* model;
    QModelIndex index;
    int role;
  } cases[] = {
      {&networks, networks.index(0), 256},         {&networks, networks.index(0), 272},
      {&networks, networks.index(1), 257},         {&networks, QModelIndex(), 257},
      {&networks, networks.index(0, 1), 257},      {&providers, providers.index(0), 256},
      {&providers, providers.index(0), 268},       {&providers, providers.index(1), 257},
      {&providers, QModelIndex(), 257},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    EXPECT_FALSE(c.model->data(c.index, c.role).isValid());
  }
}

TEST_F(NetworksModelsTest, ANewListIsReadBeforeTheResetAndTheResetTellsTheViews) {
  networkList = {optimism()};
  networks.resetModel();
  int resets = 0;
  // Connected after the first reset, so the counter sees only the resets that follow.
  QObject::connect(&networks, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
  NetworkDto sepolia;
  sepolia.chainId = 11155111;
  sepolia.isTest = true;
  // The model keeps no copy: the two rows and the new first chain are readable right after this
  // assignment, with no signal sent yet. The reset is still needed, since views refresh on
  // modelReset alone.
  networkList = {sepolia, optimism()};  // as a re-fetch replaces the service's list
  EXPECT_EQ(networks.rowCount(), 2);
  EXPECT_EQ(networks.data(networks.index(0), 257), qlonglong(11155111));
  EXPECT_EQ(networks.data(networks.index(0), 264), true);
  networks.resetModel();
  EXPECT_EQ(resets, 1);
  networkList.clear();
  networks.resetModel();
  EXPECT_EQ(networks.rowCount(), 0);
}

}  // namespace
