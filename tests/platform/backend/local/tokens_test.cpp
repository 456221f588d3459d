// The local backend's token registry and figures: the seeded tokens by network mode,
// chain and key, prices and market values in USD and EUR, details and histories.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <set>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/token_store.h"
#include "platform/common/wallet_token_settings.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

constexpr const char* kEthOn1 = "1-0x0000000000000000000000000000000000000000";

class LocalTokens : public LoggedInProfile {
 protected:
  LocalTokens() : LoggedInProfile("veltrix-tokens", "0x" + std::string(64, 'e')) {}

  static std::set<std::string> symbolsOnChains(const json& tokens) {
    std::set<std::string> out;
    for (const auto& token : tokens)
      out.insert(token["symbol"].get<std::string>() + "@" + std::to_string(token["chainId"].get<std::int64_t>()));
    return out;
  }
};

TEST_F(LocalTokens, TheSeededTokensByModeChainAndKey) {
  const json interest = result("wallet_getTokensOfInterestForActiveNetworksMode", json::array());
  EXPECT_EQ(symbolsOnChains(interest),
            (std::set<std::string>{"ETH@1", "ETH@10", "USDX@1", "USDX@10", "VLX@1", "VLX@10"}));
  EXPECT_EQ(result("wallet_getTokensForActiveNetworksMode", json::array()), interest);
  const json all = result("wallet_getAllTokens", json::array());
  EXPECT_EQ(symbolsOnChains(all), (std::set<std::string>{"ETH@1", "ETH@10", "ETH@11155111", "ETH@11155420", "USDX@1",
                                                         "USDX@10", "VLX@1", "VLX@10", "VLY@11155111"}));
  for (const auto& token : all) {
    if (token["symbol"] == "USDX") EXPECT_EQ(token["decimals"], 6);
    if (token["symbol"] == "VLX" || token["symbol"] == "VLY")
      EXPECT_EQ(token["address"], std::string(wallet_token_settings::veltrixTokenAddress(token["chainId"])));
  }
  EXPECT_EQ(symbolsOnChains(result("wallet_getTokensByChain", json::array({11155111}))),
            (std::set<std::string>{"ETH@11155111", "VLY@11155111"}));
  const json byKeys = result("wallet_getTokensByKeys", json::array({json::array({kEthOn1, "1-0xnothing"})}));
  ASSERT_EQ(byKeys.size(), 1u);
  EXPECT_EQ(byKeys[0]["chainId"], 1);
  EXPECT_EQ(result("wallet_getTokensByKeys", json::array({json::array()})), json::array());
  EXPECT_EQ(result("wallet_getAllTokenLists", json::array()), json::array());
  EXPECT_EQ(result("wallet_isChainSupportedForSwapViaParaswap", json::array({1})), false);
  EXPECT_EQ(result("wallet_isChainSupportedForSwapViaLiFi", json::array({10})), false);
  EXPECT_EQ(call("wallet_getTokensByChain", json::array({"one"}))["error"]["code"], -32602);
}

TEST_F(LocalTokens, FiguresComeInTheAskedCurrency) {
  const json prices = result("wallet_fetchPrices", json::array({json::array(), json::array({"usd", "eur", "xyz"})}));
  ASSERT_TRUE(prices.contains(kEthOn1));
  EXPECT_EQ(prices[kEthOn1]["USD"], 2000.0);
  EXPECT_DOUBLE_EQ(prices[kEthOn1]["EUR"].get<double>(), 1800.0);
  EXPECT_FALSE(prices[kEthOn1].contains("XYZ"));
  const std::string usdx = "1-0x5d1a4c8e2b7f9a0c3e6d8b1f4a7c0e3d6b9f2a58";
  EXPECT_EQ(prices[usdx]["USD"], 1.0);
  const json one = result("wallet_fetchPrices", json::array({json::array({usdx}), json::array({"USD"})}));
  EXPECT_EQ(one.size(), 1u);

  const json usd = result("wallet_fetchMarketValues", json::array({json::array(), "USD"}));
  const json eur = result("wallet_fetchMarketValues", json::array({json::array(), "eur"}));
  EXPECT_DOUBLE_EQ(eur[kEthOn1]["MKTCAP"].get<double>(), 0.9 * usd[kEthOn1]["MKTCAP"].get<double>());
  EXPECT_EQ(eur[kEthOn1]["CHANGEPCT24HOUR"], usd[kEthOn1]["CHANGEPCT24HOUR"]);
  EXPECT_EQ(result("wallet_fetchMarketValues", json::array({json::array(), "XYZ"})), json::object());

  const json details = result("wallet_fetchTokenDetails", json::array({json::array()}));
  EXPECT_FALSE(details[kEthOn1]["Description"].get<std::string>().empty());
  EXPECT_EQ(details[kEthOn1]["AssetWebsiteUrl"], "https://ethereum.org");

  const json week = result("wallet_getHourlyMarketValues", json::array({kEthOn1, "USD", 168, 1}));
  EXPECT_EQ(week.size(), 168u);
  const json allTime = result("wallet_getDailyMarketValues", json::array({kEthOn1, "usd", 1, true, 12}));
  EXPECT_FALSE(allTime.empty());
  EXPECT_EQ(result("wallet_getDailyMarketValues", json::array({"1-0xnothing", "USD", 30, false, 1})), json::array());
  // The figures stay with the profile.
  reopen();
  EXPECT_EQ(result("wallet_fetchPrices", json::array({json::array(), json::array({"usd", "eur", "xyz"})})), prices);
  // One source for each figure: the wallet's price and 24 h change of Ether are the
  // Market page's (its seed says +1.8 %), also after the market moves.
  EXPECT_DOUBLE_EQ(usd[kEthOn1]["CHANGEPCT24HOUR"].get<double>(), 1.8);
  runAction("marketPrice", {{"id", "eth-native"}, {"price", 2100}, {"change24h", -3.0}});
  const json moved = result("wallet_fetchMarketValues", json::array({json::array({kEthOn1}), "USD"}));
  EXPECT_DOUBLE_EQ(moved[kEthOn1]["CHANGEPCT24HOUR"].get<double>(), -3.0);
  EXPECT_EQ(result("wallet_fetchPrices", json::array({json::array({kEthOn1}), json::array({"USD"})}))[kEthOn1]["USD"],
            2100.0);
}

// Asked for every token (an empty key list) the figures are read at once; each key's
// figures are the ones it gets asked alone, in every currency, after the market moved too.
TEST_F(LocalTokens, TheFiguresOfEveryTokenAreEachTokensOwn) {
  runAction("marketPrice", {{"id", "eth-native"}, {"price", 2100}, {"change24h", -3.0}});
  const json keys = [&] {
    json out = json::array();
    for (const auto& token : result("wallet_getAllTokens", json::array()))
      out.push_back(std::to_string(token["chainId"].get<std::int64_t>()) + "-" + token["address"].get<std::string>());
    return out;
  }();
  for (const char* currency : {"USD", "eur", "XYZ"}) {
    SCOPED_TRACE(currency);
    const json prices = result("wallet_fetchPrices", json::array({json::array(), json::array({currency})}));
    const json values = result("wallet_fetchMarketValues", json::array({json::array(), currency}));
    std::size_t priced = 0;
    for (const auto& key : keys) {
      SCOPED_TRACE(key.get<std::string>());
      const json alone = result("wallet_fetchPrices", json::array({json::array({key}), json::array({currency})}));
      EXPECT_EQ(prices.value(key.get<std::string>(), json()), alone.value(key.get<std::string>(), json()));
      const json valuesAlone = result("wallet_fetchMarketValues", json::array({json::array({key}), currency}));
      EXPECT_EQ(values.value(key.get<std::string>(), json()), valuesAlone.value(key.get<std::string>(), json()));
      priced += alone.contains(key.get<std::string>()) ? 1 : 0;
    }
    EXPECT_EQ(prices.size(), priced);
  }
  const json details = result("wallet_fetchTokenDetails", json::array({json::array()}));
  EXPECT_EQ(details[kEthOn1]["AssetWebsiteUrl"], "https://ethereum.org");
  json detailsOneByOne = json::object();
  for (const auto& key : keys) {
    const json alone = result("wallet_fetchTokenDetails", json::array({json::array({key})}));
    EXPECT_EQ(details.value(key.get<std::string>(), json()), alone.value(key.get<std::string>(), json()));
    if (alone.contains(key.get<std::string>())) detailsOneByOne[key.get<std::string>()] = alone[key.get<std::string>()];
  }
  // The same members in the same (seed) order: the answer's text is what the client reads.
  EXPECT_EQ(details.dump(), detailsOneByOne.dump());
  const json usd = result("wallet_fetchPrices", json::array({json::array(), json::array({"USD"})}));
  EXPECT_EQ(usd[kEthOn1]["USD"], 2100.0);
}

// The token lists, which the wallet reads at every login (a registry of many thousand
// tokens takes a while), answer while another call holds the store in an open
// transaction, with what was committed before it, in the network mode then saved: the
// token and the mode it writes count once it has committed.
TEST_F(LocalTokens, TheTokenListsAnswerBesideAnOpenTransactionWithWhatWasCommitted) {
  const std::string address = "0x00000000000000000000000000000000000000b7";
  const json added = {{"address", address}, {"name", "Pending"}, {"symbol", "PND"}, {"decimals", 18}, {"chainId", 1}};
  const json interestBefore = result("wallet_getTokensOfInterestForActiveNetworksMode", json::array());
  const json allBefore = result("wallet_getAllTokens", json::array());
  std::future<json> interest;
  std::future<json> mode;
  std::future<json> all;
  local_backend::Backend::instance().runLocked([&](local_backend::MethodContext& c) {
    c.profile().db().run("INSERT INTO tokens (key, chain_id, test, record) VALUES (?, ?, 0, ?)",
                         {local_backend::tokenKeyOf(1, address), 1LL, added.dump()});
    c.profile().saveSetting("test-networks-enabled?", true);
    interest = std::async(std::launch::async,
                          [] { return result("wallet_getTokensOfInterestForActiveNetworksMode", json::array()); });
    mode = std::async(std::launch::async, [] { return result("wallet_getTokensForActiveNetworksMode", json::array()); });
    all = std::async(std::launch::async, [] { return result("wallet_getAllTokens", json::array()); });
    // A read that waited for the store would answer only once this body has returned.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    EXPECT_EQ(interest.wait_until(deadline), std::future_status::ready);
    EXPECT_EQ(mode.wait_until(deadline), std::future_status::ready);
    EXPECT_EQ(all.wait_until(deadline), std::future_status::ready);
    return json();
  });
  EXPECT_EQ(interest.get(), interestBefore);
  EXPECT_EQ(mode.get(), interestBefore);
  EXPECT_EQ(all.get(), allBefore);
  // Committed: the test chains' tokens, the new one among all of them, in seed order.
  const json testMode = result("wallet_getTokensOfInterestForActiveNetworksMode", json::array());
  EXPECT_EQ(symbolsOnChains(testMode), (std::set<std::string>{"ETH@11155111", "ETH@11155420", "VLY@11155111"}));
  EXPECT_EQ(result("wallet_getTokensForActiveNetworksMode", json::array()), testMode);
  json allAfter = allBefore;
  allAfter.push_back(added);
  EXPECT_EQ(result("wallet_getAllTokens", json::array()), allAfter);
}

}  // namespace

namespace {

using namespace local_backend_test;

class LocalTokenPreferences : public LoggedInProfile {
 protected:
  LocalTokenPreferences() : LoggedInProfile("veltrix-token-preferences", "0x" + std::string(64, 'f')) {}
};

TEST_F(LocalTokenPreferences, AreKeptInTheirOrderAcrossALogin) {
  EXPECT_EQ(result("accounts_getTokenPreferences", json::array()), json::array());
  const json list = json::parse(R"([{"key":"usdx","position":3,"groupPosition":2,"visible":false,"communityId":""},
                                     {"key":"eth-native","position":0,"groupPosition":0,"visible":true,"communityId":""}])");
  EXPECT_EQ(result("accounts_updateTokenPreferences", json::array({list})), nullptr);
  reopen();
  EXPECT_EQ(result("accounts_getTokenPreferences", json::array()), list);
  // A new list replaces the old one as a whole.
  json second = json::array();
  second.push_back(list[1]);
  EXPECT_EQ(result("accounts_updateTokenPreferences", json::array({second})), nullptr);
  EXPECT_EQ(result("accounts_getTokenPreferences", json::array()), json::array({list[1]}));
  // Neither a list that is no array nor an element without a key is stored.
  EXPECT_EQ(call("accounts_updateTokenPreferences", json::array({json::object()}))["error"]["code"], -32602);
  EXPECT_EQ(call("accounts_updateTokenPreferences", json::array({json::array({nullptr})}))["error"]["code"], -32602);
  EXPECT_EQ(result("accounts_getTokenPreferences", json::array()), json::array({list[1]}));
}

TEST_F(LocalTokenPreferences, LastTokensUpdateIsATimeText) {
  const json at = result("settings_lastTokensUpdate", json::array());
  ASSERT_TRUE(at.is_string());
  EXPECT_EQ(at.get<std::string>().back(), 'Z');
}

}  // namespace
