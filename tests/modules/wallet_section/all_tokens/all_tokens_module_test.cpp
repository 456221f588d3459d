// The all-tokens module and its view over the real token, currency and settings
// services on the fake backend: what QML's calls send, signal and answer.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

#include "modules/wallet_section/all_tokens/module.h"
#include "modules/wallet_section/all_tokens/view.h"
#include "modules/wallet_section/io_interface.h"
#include "qml_bridge/token_groups_model.h"
#include "services/currency/service.h"
#include "services/wallet_common/currency_amount.h"
#include "tests/services/token/token_fixture.h"

namespace {

using all_tokens::View;

class SectionStub : public wallet_section::AccessInterface {
 public:
  void allTokensModuleDidLoad() override { ++didLoad; }
  int didLoad = 0;
};

class AllTokensModuleTest : public TokenServiceTest {
 protected:
  void SetUp() override {
    TokenServiceTest::SetUp();
    scriptEmptyBackend();
    fake_backend::script("settings_saveSetting", "null");
    fake_backend::script("accounts_updateTokenPreferences", "null");
    module = std::make_unique<all_tokens::Module>(section, events, service, currency, settings, nullptr);
  }
  void TearDown() override {
    module.reset();
    TokenServiceTest::TearDown();
  }
  View& view() { return *module->view(); }
  std::size_t saves() { return fake_backend::requests("settings_saveSetting").size(); }

  SectionStub section;
  std::shared_ptr<currency::Service> currency = std::make_shared<currency::Service>(events, pool, service, settings);
  std::unique_ptr<all_tokens::Module> module;
};

// The view's signals are its sixteen, in their order; the token preferences text is
// read again by QML when it wants it and has no notify signal.
TEST(AllTokensView, SignalsAndTheNotifyLessPreferences) {
  const QMetaObject& meta = View::staticMetaObject;
  QStringList signalList;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).methodType() == QMetaMethod::Signal) signalList << QString(meta.method(i).methodSignature());
  EXPECT_EQ(signalList,
            (QStringList{"marketHistoryIsLoadingChanged()", "tokenListUpdatedAtChanged()",
                         "tokenHistoricalDataReady(QString)", "tokenListsModelChanged()",
                         "tokenGroupsForChainModelChanged()", "tokenGroupsForChainToModelChanged()",
                         "searchResultModelChanged()", "tokenGroupsModelChanged()", "groupsForChainLoadingChanged()",
                         "groupsForChainToLoadingChanged()", "tokenGroupByCommunityChanged()",
                         "showCommunityAssetWhenSendingTokensChanged()", "displayAssetsBelowBalanceChanged()",
                         "displayAssetsBelowBalanceThresholdChanged()", "autoRefreshTokensListsChanged()",
                         "tokenListsLoadingChanged()"}));
  const QMetaProperty preferences = meta.property(meta.indexOfProperty("tokenPreferencesJson"));
  ASSERT_TRUE(preferences.isValid());
  EXPECT_FALSE(preferences.hasNotifySignal());
  EXPECT_FALSE(preferences.isWritable());
}

TEST_F(AllTokensModuleTest, LoadFillsTheGroupsAndReportsOnce) {
  fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode", kTokensOfInterest);
  service->refreshTokens(false);
  ASSERT_EVENTUALLY(service->tokenGroups().size() == 2);
  QAbstractItemModelTester tester(&module->groupsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  module->load();
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(section.didLoad, 1);
  ASSERT_EQ(module->groupsModel().rowCount(), 2);
  EXPECT_EQ(module->groupsModel().data(module->groupsModel().index(0), bridge::TokenGroupsModel::Key).toString(),
            "eth-native");
  // The same model object on every read; its notify signal never comes.
  EXPECT_EQ(view().getTokenGroupsModel().value<QObject*>(), &module->groupsModel());
  EXPECT_EQ(view().getSearchResultModel().value<QObject*>(), &module->searchGroupsModel());

  // A new refresh with the same tokens changes no row; only the preferences and details
  // that come with it are announced.
  QList<int> changedRoles;
  QObject::connect(&module->groupsModel(), &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex&, const QModelIndex&, const QList<int>& roles) { changedRoles << roles; });
  QSignalSpy reset(&module->groupsModel(), &QAbstractItemModel::modelReset);
  QSignalSpy updatedAt(&view(), &View::tokenListUpdatedAtChanged);
  service->refreshTokens(false);
  ASSERT_EVENTUALLY(updatedAt.count() == 1);
  for (int role : changedRoles) EXPECT_GE(role, int(bridge::TokenGroupsModel::WebsiteUrl)) << role;
  EXPECT_FALSE(changedRoles.contains(int(bridge::TokenGroupsModel::MarketDetails)));
  EXPECT_EQ(reset.count(), 0);
}

TEST_F(AllTokensModuleTest, NoEventReachesTheViewAfterDelete) {
  module->load();
  QPointer<View> gone = module->view();
  module->destroy();
  EXPECT_TRUE(gone.isNull());
  // Each of these would reach the deleted view or its models.
  for (const char* event : {"tokensListUpdated", "tokenListsLoaded", "groupsForChainLoaded", "allTokenGroupsLoaded",
                            "autoRefreshTokensUpdated", "displayAssetsBelowBalanceUpdated"})
    events->emitEvent(event, Args());
  SUCCEED();
}

TEST_F(AllTokensModuleTest, TogglesSignalOnlyASavedChange) {
  QSignalSpy grouped(&view(), &View::tokenGroupByCommunityChanged);
  QSignalSpy autoRefresh(&view(), &View::autoRefreshTokensListsChanged);

  // QML learns of the change from the signal; the slot's result is false either way.
  EXPECT_FALSE(view().toggleTokenGroupByCommunity());
  EXPECT_TRUE(view().getTokenGroupByCommunity());
  EXPECT_EQ(grouped.count(), 1);
  // The module announces the saved change, then the view once more.
  view().toggleAutoRefreshTokensLists();
  EXPECT_TRUE(view().getAutoRefreshTokensLists());
  EXPECT_EQ(autoRefresh.count(), 2);
  EXPECT_EQ(paramsOf("settings_saveSetting").back(), R"(["auto-refresh-tokens-enabled",true])");

  fake_backend::scriptError("settings_saveSetting", -32000, "disk full");
  EXPECT_FALSE(view().toggleTokenGroupByCommunity());
  EXPECT_TRUE(view().getTokenGroupByCommunity());
  EXPECT_EQ(grouped.count(), 1);
  // A failed save: only the view's announcement, and the flag as it was.
  view().toggleAutoRefreshTokensLists();
  EXPECT_TRUE(view().getAutoRefreshTokensLists());
  EXPECT_EQ(autoRefresh.count(), 3);
  EXPECT_TRUE(logged("Failed to toggle autoRefreshTokensLists"));
  EXPECT_TRUE(logged("Failed to toggle tokenGroupByCommunity"));
  // A second try asks for the same new value again.
  view().toggleAutoRefreshTokensLists();
  EXPECT_EQ(paramsOf("settings_saveSetting").back(), R"(["auto-refresh-tokens-enabled",false])");

  // A saved switch is announced by the view, and again as the settings service's
  // announcement of the kept change; a failed one not at all.
  module->load();
  QSignalSpy below(&view(), &View::displayAssetsBelowBalanceChanged);
  view().toggleDisplayAssetsBelowBalance();
  EXPECT_FALSE(view().getDisplayAssetsBelowBalance());
  EXPECT_EQ(below.count(), 0);
  EXPECT_TRUE(logged("Failed to toggle displayAssetsBelowBalance"));
  fake_backend::script("settings_saveSetting", "null");
  view().toggleDisplayAssetsBelowBalance();
  view().toggleShowCommunityAssetWhenSendingTokens();
  EXPECT_TRUE(view().getDisplayAssetsBelowBalance());
  EXPECT_TRUE(view().getShowCommunityAssetWhenSendingTokens());
  EXPECT_EQ(below.count(), 2);
}

TEST_F(AllTokensModuleTest, ThresholdTextMustBeAnInteger) {
  module->load();
  QSignalSpy threshold(&view(), &View::displayAssetsBelowBalanceThresholdChanged);
  struct Case {
    const char* text;
    bool saved;
  };
  for (const Case& c : {Case{"", false}, Case{"12.5", false}, Case{"12abc", false}, Case{"-1", true},
                        Case{"300", true}}) {
    SCOPED_TRACE(c.text);
    const std::size_t before = saves();
    view().setDisplayAssetsBelowBalanceThreshold(c.text);
    EXPECT_EQ(saves(), before + (c.saved ? 1 : 0));
  }
  // Each saved value is announced by the view and by the settings service's news of it.
  EXPECT_EQ(threshold.count(), 4);
  EXPECT_EQ(paramsOf("settings_saveSetting").back(), R"(["display-assets-below-balance-threshold",300])");
  EXPECT_TRUE(logged("Failed to parse displayAssetsBelowBalanceThreshold"));

  setCurrency("eur");
  auto* amount = qobject_cast<wallet_common::CurrencyAmount*>(view().getDisplayAssetsBelowBalanceThreshold().value<QObject*>());
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->symbol(), "EUR");
  EXPECT_EQ(amount->displayDecimals(), 9);
  EXPECT_TRUE(amount->stripTrailingZeroes());
}

TEST_F(AllTokensModuleTest, PreferencesMustBeAListAndNullsAreLeftOut) {
  // The backend's preferences are read leniently: a member of its own is skipped.
  fake_backend::script("accounts_getTokenPreferences",
                       R"([{"key":"eth-native","position":0,"groupPosition":1,"visible":true,"communityId":"","pinnedAt":5}])");
  // No list, or a preference with a member it does not have: nothing is sent.
  for (const char* refused : {R"({"key":"eth-native"})", "null", "7", "not json",
                              R"([{"key":"usdx","visible":true,"pinned":true}])"}) {
    view().updateTokenPreferences(refused);
    EXPECT_TRUE(fake_backend::requests("accounts_updateTokenPreferences").empty()) << refused;
  }
  QSignalSpy rows(&module->groupsModel(), &QAbstractItemModel::dataChanged);
  module->load();
  view().updateTokenPreferences(
      R"([null,{"key":"usdx","position":3,"groupPosition":2,"visible":false,"communityId":"c"},{"key":"dai"}])");
  EXPECT_EQ(paramsOf("accounts_updateTokenPreferences"),
            (std::vector<std::string>{R"([[{"key":"usdx","position":3,"groupPosition":2,"visible":false,"communityId":"c"},)"
                                      R"({"key":"dai","position":0,"groupPosition":0,"visible":false,"communityId":""}]])"}));
  // Read back at once.
  EXPECT_EQ(view().getTokenPreferencesJson().toStdString(),
            R"([{"key":"eth-native","position":0,"groupPosition":1,"visible":true,"communityId":"","pinnedAt":5}])");
  EXPECT_EQ(service->getTokenPreferences("eth-native")->groupPosition, 1);
  view().updateTokenPreferences("[]");
  EXPECT_EQ(paramsOf("accounts_updateTokenPreferences").back(), "[[]]");
}

TEST_F(AllTokensModuleTest, AChainBelowOneIsRefusedBeforeTheLoadingFlag) {
  fake_backend::script("wallet_getMandatoryTokenKeys", R"(["eth-1"])");
  fake_backend::script("wallet_getTokensByChain", "[]");
  fake_backend::script("wallet_getTokensByKeys", R"([])");
  QSignalSpy loading(&view(), &View::groupsForChainLoadingChanged);
  QSignalSpy loadingTo(&view(), &View::groupsForChainToLoadingChanged);
  view().buildGroupsForChain(0, "");
  view().buildGroupsForChainTo(-3, "a$$b");
  EXPECT_FALSE(view().getGroupsForChainLoading());
  EXPECT_FALSE(view().getGroupsForChainToLoading());
  EXPECT_EQ(loading.count() + loadingTo.count(), 0);
  EXPECT_TRUE(fake_backend::requests("wallet_getTokensByChain").empty());
  EXPECT_TRUE(logged("invalid chainId"));
  // The keys are pinned all the same.
  EXPECT_EQ(view().pinnedGroupKeysForChainTo(), (QStringList{"a", "b"}));

  // A valid chain: pinned keys split at "$$", the flag set once, cleared by the answer.
  module->load();
  view().buildGroupsForChain(1, "a$$");
  view().buildGroupsForChain(1, "a$$b");
  EXPECT_EQ(loading.count(), 1);
  EXPECT_EQ(view().pinnedGroupKeysForChain(), (QStringList{"a", "b"}));
  ASSERT_EVENTUALLY(!view().getGroupsForChainLoading());
  EXPECT_EQ(loading.count(), 2);
}

TEST_F(AllTokensModuleTest, LastTokensUpdateIsReadEveryTime) {
  fake_backend::script("settings_lastTokensUpdate", "null");
  EXPECT_EQ(view().getTokenListUpdatedAt().toLongLong(), 0);
  fake_backend::script("settings_lastTokensUpdate", R"("2024-05-01T10:00:00Z")");
  EXPECT_EQ(view().getTokenListUpdatedAt().toLongLong(), 1714557600);
  fake_backend::scriptError("settings_lastTokensUpdate", -32000, "offline");
  EXPECT_EQ(view().getTokenListUpdatedAt().toLongLong(), 1714557600);
  EXPECT_TRUE(logged("fetching lastTokensUpdate: "));
}

TEST_F(AllTokensModuleTest, TokenLookupAsJson) {
  fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode", kTokensOfInterest);
  service->refreshTokens(false);
  ASSERT_EVENTUALLY(service->tokenGroups().size() == 2);
  const std::string json = view().getTokenByKeyOrGroupKeyFromAllTokens("eth-native").toStdString();
  EXPECT_NE(json.find(R"("symbol":"ETH","decimals":18,"chainId":1)"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("communityId":"","type":"Native"})"), std::string::npos) << json;
  fake_backend::script("wallet_getAllTokens", "[]");
  EXPECT_EQ(view().getTokenByKeyOrGroupKeyFromAllTokens(""), QString());
}

TEST_F(AllTokensModuleTest, InterfaceBaseNamesTheMissingOperation) {
  all_tokens::AccessInterface base;
  try {
    base.toggleAutoRefreshTokensLists();
    FAIL();
  } catch (const ValueError& error) {
    EXPECT_NE(std::string(error.what()).find("toggleAutoRefreshTokensLists"), std::string::npos);
  }
  EXPECT_THROW(base.getMandatoryTokenGroupKeys(), ValueError);
}

}  // namespace
