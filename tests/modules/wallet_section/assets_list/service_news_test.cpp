// The assets list on the real token and settings services over the fake backend: a group
// hidden in the token catalogue leaves the list and comes back when shown again, and the
// threshold switch and its value take effect at once, whether the user saved them here
// or another device synced them. Balances and prices are the test's own.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modules/wallet_section/assets_list/module.h"
#include "modules/wallet_section/assets_list/view.h"
#include "qml_bridge/assets_adaptor_model.h"
#include "records/settings/settings_dto.h"
#include "services/global/qml_engine.h"
#include "tests/services/token/token_fixture.h"

namespace {

using bridge::AssetsAdaptorModel;

const std::string kAccount = "0xa";

// The account is fixed to kAccount, so every balance made here passes the account filter that
// SetUp sets. The amount is in the token's smallest unit.
std::shared_ptr<wallet_account::AccountTokenBalance> balance(std::int64_t chainId, UInt256 amount) {
  auto b = std::make_shared<wallet_account::AccountTokenBalance>();
  b->account = kAccount;
  b->chainId = chainId;
  b->balance = amount;
  return b;
}

// The list names only usdx. The group eth-native has no entry, and the tests expect it to stay
// shown whichever way the flag is set.
std::string preferences(bool usdxVisible) {
  return std::string(R"([{"key":"usdx","position":1000000,"groupPosition":1000000,"visible":)") +
         (usdxVisible ? "true" : "false") + R"(,"communityId":""}])";
}

// Each test changes the token service or the settings and then reads the rows back from the
// module's model. The module's source calls back into this fixture for balances and prices, so
// both members must outlive the module.
class AssetsListServiceNews : public TokenServiceTest {
 protected:
  void SetUp() override {
    TokenServiceTest::SetUp();
    scriptEmptyBackend();
    // Both save calls need a scripted answer before a test makes them.
    fake_backend::script("settings_saveSetting", "null");
    fake_backend::script("accounts_updateTokenPreferences", "null");
    fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode", kTokensOfInterest);
    service->refreshTokens(false);
    // The groups have to be there before going on: the price loop below walks them, and with none
    // loaded every price lookup would give 0.
    ASSERT_EVENTUALLY(service->tokenGroups().size() == 2);

    // 1.75 ETH at 2,000 and 250 USDX at 1: 3,500 and 250 in the currency.
    auto eth = std::make_shared<wallet_account::TokenBalanceGroup>();
    eth->key = "eth-native";
    eth->balances = {balance(1, UInt256(1'750'000'000'000'000'000ULL))};
    auto usdx = std::make_shared<wallet_account::TokenBalanceGroup>();
    usdx->key = "usdx";
    // USDX counts in millionths, so 250'000'000 is 250; ETH above counts in 10^18 parts.
    usdx->balances = {balance(1, UInt256(250'000'000ULL))};
    balances = {eth, usdx};

    wallet_section::assets_list::DataSource s =
        wallet_section::assets_list::serviceDataSource(service, nullptr, nullptr, settings, nullptr);
    // The written return type makes the lambda hand out the member itself; without it, it would
    // return a copy.
    s.groupedAccountAssets = [this]() -> const wallet_account::TokenBalanceGroups& { return balances; };
    for (const token::TokenGroup& group : service->tokenGroups())
      for (const token::TokenItem& t : group->tokens) prices[std::string(t->key())] = group->key() == "usdx" ? 1.0 : 2000.0;
    // An unknown key is priced at 0, where at() alone would throw.
    s.tokenPrice = [this](const std::string& key) { return prices.contains(key) ? prices.at(key) : 0.0; };
    s.currentNetworks = [] { return std::vector<wallet_section::assets_list::NetworkSymbol>{{1, "ETH"}}; };
    module = std::make_unique<wallet_section::assets_list::Module>(events, s);
    // The tester is attached before load(), so the first rows put in are checked too.
    tester = std::make_unique<QAbstractItemModelTester>(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    module->load();
    module->filterChanged({kAccount}, {1});
  }
  // The tester watches a model owned by the module's view, and the module uses the base fixture's
  // services, so they go in this order.
  void TearDown() override {
    tester.reset();
    module.reset();
    global::destroyEngine();
    TokenServiceTest::TearDown();
  }
  AssetsAdaptorModel& model() { return module->view().model(); }
  // Sorting makes the comparison about which groups are shown, not about their order in the list.
  std::vector<std::string> shownKeys() {
    std::vector<std::string> out;
    for (int row = 0; row < model().rowCount(); ++row)
      out.push_back(model().data(model().index(row), AssetsAdaptorModel::Key).toString().toStdString());
    std::sort(out.begin(), out.end());
    return out;
  }
  // The value is JSON text, so a switch comes as "false" and a threshold as plain digits.
  static records::settings::SettingsFieldDto synced(const std::string& name, const std::string& valueJson) {
    records::settings::SettingsFieldDto setting;
    setting.name = name;
    setting.value = valueJson;
    return setting;
  }

  wallet_account::TokenBalanceGroups balances;
  std::map<std::string, double> prices;
  std::unique_ptr<wallet_section::assets_list::Module> module;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

// Both lists are written in sorted order, as shownKeys returns them.
const std::vector<std::string> kBoth{"eth-native", "usdx"};
const std::vector<std::string> kEthOnly{"eth-native"};

TEST_F(AssetsListServiceNews, AGroupHiddenInTheCatalogueLeavesTheListAndComesBackWhenShown) {
  ASSERT_EQ(shownKeys(), kBoth);
  // The catalogue writes the whole list; the token service reads it back and announces it.
  fake_backend::script("accounts_getTokenPreferences", preferences(false));
  service->updateTokenPreferences(preferences(false));
  // There is no wait here: the row must be gone by the time updateTokenPreferences returns.
  EXPECT_EQ(shownKeys(), kEthOnly);
  fake_backend::script("accounts_getTokenPreferences", preferences(true));
  service->updateTokenPreferences(preferences(true));
  EXPECT_EQ(shownKeys(), kBoth);
}

TEST_F(AssetsListServiceNews, TheThresholdTakesEffectAtOnceWhetherSavedHereOrSynced) {
  struct Step {
    const char* what;
    std::function<void()> run;
    std::vector<std::string> shown;
  };
  // The steps build on each other. The threshold of 300 outlives the synced switch off, so
  // switching on again hides USDX with no new save. At 200 it returns, since 250 is enough, and
  // 4,000 is above even ETH's 3,500, so the last step leaves nothing.
  const Step steps[] = {
      // The switch on with no threshold yet: every counted row still shows (250 >= 0).
      {"own switch on", [&] { ASSERT_TRUE(settings->saveDisplayAssetsBelowBalance(true)); }, kBoth},
      // 300 in the currency, kept in billionths: USDX's 250 is below it.
      {"own threshold 300", [&] { ASSERT_TRUE(settings->saveDisplayAssetsBelowBalanceThreshold(300'000'000'000)); },
       kEthOnly},
      {"synced switch off", [&] { settings->onSettingChanged(synced("display-assets-below-balance?", "false")); }, kBoth},
      {"synced switch on", [&] { settings->onSettingChanged(synced("display-assets-below-balance?", "true")); },
       kEthOnly},
      {"synced threshold 200",
       [&] { settings->onSettingChanged(synced("display-assets-below-balance-threshold", "200000000000")); }, kBoth},
      {"own switch off", [&] { ASSERT_TRUE(settings->saveDisplayAssetsBelowBalance(false)); }, kBoth},
      {"own threshold 4,000 with the switch off",
       [&] { ASSERT_TRUE(settings->saveDisplayAssetsBelowBalanceThreshold(4'000'000'000'000)); }, kBoth},
      {"own switch on above both", [&] { ASSERT_TRUE(settings->saveDisplayAssetsBelowBalance(true)); }, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // A failed ASSERT inside a step leaves only its lambda, so the rows are still compared
    // afterwards.
    step.run();
    EXPECT_EQ(shownKeys(), step.shown);
  }
}

}  // namespace
