// The local backend's wallet: the wallet service's questions and their empty
// answers, the reload tick, and the wallet actions through Echo's slash commands: a
// transfer to the default account, a watch-only account a paired device stores and
// removes, the chains' health and the market's state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/common/standin_action.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"
#include "tests/support/environment.h"

namespace {

using namespace local_backend_test;

// The default account of the profile (its wallet address setting), in mixed case as
// a client may write it.
const std::string kDefault = "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed";
const std::string kZero = "0x0000000000000000000000000000000000000000";

class LocalWallet : public MessagingProfile {
 protected:
  LocalWallet() : MessagingProfile("veltrix-wallet", "0x" + std::string(64, 'a')) {}
  void SetUp() override {
    MessagingProfile::SetUp();
    result("settings_saveSetting", json::array({"address", kDefault}));
  }
  void TearDown() override {
    test_env::set("VELTRIX_STANDIN_SPEED", "0");
    MessagingProfile::TearDown();
  }
  void sendToEcho(const std::string& text) {
    result("zephelext_sendChatMessage", json::array({{{"chatId", m_echo}, {"text", text}}}));
  }
  json balancesOf(const std::string& address) {
    return result("wallet_fetchOrGetCachedWalletBalances", json::array({json::array({address}), false}))[address];
  }
  // The router's answer to a transfer request from the default account: the event of
  // its routes signal, null when none came.
  json routeAnswer(const std::string& uuid, const std::string& recipient, const std::string& tokenKey,
                   std::int64_t chainId, const std::string& amountIn) {
    const json reply = call("wallet_getSuggestedRoutesAsync",
                            json::array({{{"uuid", uuid}, {"sendType", 0}, {"addrFrom", kDefault}, {"addrTo", recipient},
                                          {"amountIn", amountIn}, {"tokenKey", tokenKey}, {"fromChainID", chainId},
                                          {"toChainID", chainId}}}));
    EXPECT_EQ(reply.value("result", json("no result")), json()) << reply.dump();
    return waitFor("wallet.suggested.routes", [&](const json& e) { return e["Uuid"] == uuid; });
  }
  static std::string rawOf(const json& balances, std::int64_t chainId, const std::string& token) {
    for (const auto& entry : balances)
      if (entry["tokenChainId"] == chainId && entry["tokenAddress"] == token) return entry["rawBalance"];
    return "";
  }
};

TEST_F(LocalWallet, TheWalletServiceQuestions) {
  EXPECT_EQ(result("wallet_startWallet", json::array()), json());
  EXPECT_EQ(result("ens_getName", json::array({1, kDefault})), json());
  EXPECT_EQ(result("wallet_fetchChainIDForURL", json::array({"https://rpc.example"})), 1);
  EXPECT_EQ(result("accounts_remainingAccountCapacity", json::array()), 20);
  EXPECT_EQ(result("accounts_remainingKeypairCapacity", json::array()), 5);
  EXPECT_EQ(result("accounts_hasPairedDevices", json::array()), false);
  EXPECT_EQ(result("wallet_getUnsupportedCollectibleChainIds", json::array()), json::array());
  EXPECT_EQ(result("accounts_cleanKeystoreFiles", json::array({"0xhash"})), json());
  EXPECT_EQ(result("accounts_makePartiallyOperableAccoutsFullyOperable", json::array({"0xhash"})), json::array());
  EXPECT_EQ(result("rpcstats_getStats", json::array()), json::object());
  EXPECT_EQ(result("rpcstats_reset", json::array()), json());
  EXPECT_EQ(result("wallet_getMandatoryTokenKeys", json::array()), json::array());
  EXPECT_EQ(result("accounts_getCollectiblePreferences", json::array()), json::array());
  EXPECT_EQ(result("zephelext_connectionStatus", json::array()), (json{{"isOnline", true}}));
  // Checksums: EIP-55's own examples hold, the same addresses in one case or with a
  // letter flipped do not, and neither does a text that is no address.
  struct Case {
    std::string address;
    bool valid;
  };
  const Case cases[] = {{"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", true},
                        {"0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359", true},
                        {"0xdbF03B407c01E7cD3CBea99509d93f8DDDC8C6FB", true},
                        {"0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed", false},
                        {"0x5AAEB6053F3E94C9B9A09F33669435E7EF1BEAED", false},
                        {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAeD", false},
                        {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeA", false},
                        {"hello", false}};
  for (const Case& c : cases)
    EXPECT_EQ(result("wallet_isChecksumValidForAddress", json::array({c.address})), c.valid) << c.address;
  EXPECT_EQ(call("wallet_isChecksumValidForAddress", json::array({1}))["error"]["code"], -32602);
}

TEST_F(LocalWallet, AnIncomingTransferGrowsTheDefaultBalanceThenTicks) {
  EXPECT_EQ(rawOf(balancesOf(kDefault), 1, kZero), "1500000000000000000");
  result("chat_createOneToOneChat", json::array({"", m_echo, ""}));
  sendToEcho("/incomingTransfer 0.5 ETH");
  const json tick = waitFor("wallet", [](const json& e) { return e["type"] == "wallet-tick-reload"; });
  ASSERT_FALSE(tick.is_null());
  EXPECT_EQ(tick["chainId"], 1);
  EXPECT_EQ(tick["message"], "");
  EXPECT_EQ(rawOf(balancesOf(kDefault), 1, kZero), "2000000000000000000");
  // A named token and chain; an amount with more decimals than the token has changes nothing.
  runAction("incomingTransfer", json{{"amount", "1.25"}, {"token", "ETH"}, {"chainId", 10}});
  EXPECT_EQ(rawOf(balancesOf(kDefault), 10, kZero), "1500000000000000000");
  for (const json& refused : {json{{"amount", "0.0000001"}, {"token", "USDX"}}, json{{"amount", "1.5x"}},
                              json{{"amount", "1"}, {"token", "NOPE"}}})
    EXPECT_THROW(runAction("incomingTransfer", refused), std::exception) << refused.dump();
}

TEST_F(LocalWallet, APairedDeviceStoresAndRemovesAWatchOnlyAccount) {
  const std::string address = "0x1111111111111111111111111111111111111111";
  result("chat_createOneToOneChat", json::array({"", m_echo, ""}));
  sendToEcho("/syncAccount Savings " + address);
  const json stored = waitFor("messages.new", [](const json& e) { return e.contains("watchOnlyAccounts"); });
  ASSERT_EQ(stored["watchOnlyAccounts"].size(), 1u);
  EXPECT_EQ(stored["watchOnlyAccounts"][0]["name"], "Savings");
  EXPECT_EQ(stored["watchOnlyAccounts"][0]["removed"], false);
  const json listed = result("accounts_getWatchOnlyAccounts", json::array());
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["address"], address);
  EXPECT_EQ(listed[0]["type"], "watch");
  EXPECT_EQ(result("wallet_addressExists", json::array({address})), true);
  EXPECT_EQ(result("wallet_addressExists", json::array({"0x2222222222222222222222222222222222222222"})), false);
  // The device removes it again.
  const json removed = runAction("syncAccount", json{{"name", "Savings"}, {"address", address}, {"removed", true}});
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0]["event"]["watchOnlyAccounts"][0]["removed"], true);
  EXPECT_EQ(result("accounts_getWatchOnlyAccounts", json::array()), json::array());
  EXPECT_THROW(runAction("syncAccount", json{{"name", "x"}, {"address", "nope"}}), std::exception);
}

TEST_F(LocalWallet, TheChainsHealthAndTheMarketsState) {
  const json health = runAction("chainHealth", platform::actionFromWords({"chainHealth", "10", "down"}));
  ASSERT_EQ(health.size(), 1u);
  EXPECT_EQ(health[0]["type"], "networks.blockchainHealthChanged");
  const json& event = health[0]["event"];
  EXPECT_EQ(event["statusPerChain"]["10"]["status"], "down");
  for (const char* other : {"1", "11155111", "11155420"}) EXPECT_EQ(event["statusPerChain"][other]["status"], "up") << other;
  EXPECT_EQ(event["statusPerChainPerProvider"]["10"]["local"]["status"], "down");
  EXPECT_EQ(event["status"]["status"], "up");
  for (const char* member : {"name", "last_success_at", "last_error_at", "last_error", "status", "total_duration_ms",
                             "total_requests", "total_timeout_count", "total_error_count"})
    EXPECT_TRUE(event["statusPerChain"]["10"].contains(member)) << member;
  EXPECT_THROW(runAction("chainHealth", json{{"chainId", 99}, {"status", "down"}}), std::exception);
  EXPECT_THROW(runAction("chainHealth", json{{"chainId", 10}, {"status", "sideways"}}), std::exception);

  const json market = runAction("marketStatus", platform::actionFromWords({"marketStatus", "down"}));
  ASSERT_EQ(market.size(), 1u);
  EXPECT_EQ(market[0]["type"], "wallet");
  EXPECT_EQ(market[0]["event"]["type"], "wallet-market-status-changed");
  EXPECT_EQ(market[0]["event"]["message"], "down");
  EXPECT_EQ(market[0]["event"]["accounts"], json::array());
}

// Words fill each wallet action's fields in its own order.
TEST_F(LocalWallet, WordsFillTheWalletActions) {
  EXPECT_EQ(platform::actionFromWords({"incomingTransfer", "0.5", "ETH", "10"}),
            (json{{"do", "incomingTransfer"}, {"amount", "0.5"}, {"token", "ETH"}, {"chainId", 10}}));
  EXPECT_EQ(platform::actionFromWords({"incomingTransfer", "0.5", "ETH", "1", "6"}),
            (json{{"do", "incomingTransfer"}, {"amount", "0.5"}, {"token", "ETH"}, {"chainId", 1}, {"activityType", 6}}));
  EXPECT_EQ(platform::actionFromWords({"syncAccount", "Savings", "0xabc", "true"}),
            (json{{"do", "syncAccount"}, {"name", "Savings"}, {"address", "0xabc"}, {"removed", true}}));
  EXPECT_EQ(platform::actionFromWords({"chainHealth", "10", "up"}), (json{{"do", "chainHealth"}, {"chainId", 10}, {"status", "up"}}));
  EXPECT_EQ(platform::actionFromWords({"marketStatus", "up"}), (json{{"do", "marketStatus"}, {"status", "up"}}));
  EXPECT_EQ(platform::actionFromWords({"addNetwork", "137", "POL", "0.5", "Polygon", "PoS"}),
            (json{{"do", "addNetwork"}, {"chainId", 137}, {"symbol", "POL"}, {"priceUsd", 0.5}, {"name", "Polygon PoS"}}));
}

// A main chain of another currency, added: the networks list it with its currency, its
// currency is a token of the chain at its price, and a transfer of it arrives.
TEST_F(LocalWallet, AnAddedNetworkComesWithItsCurrency) {
  runAction("addNetwork", json{{"chainId", 137}, {"name", "Polygon"}, {"symbol", "POL"}, {"currencyName", "Polygon"},
                               {"priceUsd", 0.5}});
  json polygon;
  for (const json& network : result("networks_getFlatEthereumChains", json::array()))
    if (network["chainId"] == 137) polygon = network;
  ASSERT_TRUE(polygon.is_object());
  EXPECT_EQ(polygon["chainName"], "Polygon");
  EXPECT_EQ(polygon["nativeCurrencySymbol"], "POL");
  EXPECT_EQ(polygon["nativeCurrencyName"], "Polygon");
  EXPECT_EQ(polygon["isTest"], false);
  const json tokens = result("wallet_getTokensByChain", json::array({137}));
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0]["symbol"], "POL");
  EXPECT_EQ(tokens[0]["address"], "0x0000000000000000000000000000000000000000");
  const json prices = result("wallet_fetchPrices", json::array({json::array({"137-0x0000000000000000000000000000000000000000"}),
                                                                json::array({"usd"})}));
  EXPECT_EQ(prices["137-0x0000000000000000000000000000000000000000"]["USD"], 0.5);
  EXPECT_EQ(runAction("incomingTransfer", json{{"amount", "10"}, {"token", "POL"}, {"chainId", 137}}).size(), 1u);
  EXPECT_THROW(runAction("addNetwork", json{{"chainId", 137}, {"name", ""}, {"symbol", "POL"}}), std::exception);
}

// With the delays on, the started wallet ticks by itself; the tick ends with its login.
TEST_F(LocalWallet, TheStartedWalletTicks) {
  test_env::set("VELTRIX_STANDIN_SPEED", "0.001");  // 60 ms
  clearSignals();
  result("wallet_startWallet", json::array());
  const json tick = waitFor("wallet", [](const json& e) { return e["type"] == "wallet-tick-reload"; });
  ASSERT_FALSE(tick.is_null());
  EXPECT_EQ(tick["accounts"], json::array());
  EXPECT_TRUE(tick.contains("at"));
  EXPECT_EQ(result("wallet_restartWalletReloadTimer", json::array()), json());
}

// A route needs a recipient that is an address, in either case; any other text gets no
// path and an error response that the send form shows.
TEST_F(LocalWallet, ARouteToARecipientThatIsNoAddressFailsWithAnErrorResponse) {
  struct Case {
    std::string recipient;
    bool routed;
  };
  const Case cases[] = {
      {"0x6fac4d18c912343bf86fa7049364dd4e424ab9c0", true},
      {"0x6FAC4D18c912343BF86fa7049364dd4e424ab9C0", true},
      {"", false},
      {"bob", false},
      {"alice.eth", false},
      {"0x6fac4d18c912343bf86fa7049364dd4e424ab9c", false},    // 39 digits
      {"0x6fac4d18c912343bf86fa7049364dd4e424ab9c00", false},  // 41 digits
      {"0x6fac4d18c912343bf86fa7049364dd4e424ab9cg", false},   // not hexadecimal
      {"6fac4d18c912343bf86fa7049364dd4e424ab9c000", false},   // no 0x
      {" 0x6fac4d18c912343bf86fa7049364dd4e424ab9c0", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string uuid = "recipient-" + std::to_string(++n);
    const json answer = routeAnswer(uuid, c.recipient, "eth-native", 1, "0x2386f26fc10000");
    ASSERT_FALSE(answer.is_null()) << c.recipient;
    if (c.routed) {
      EXPECT_EQ(answer["Route"].size(), 1u) << c.recipient;
      EXPECT_FALSE(answer.contains("ErrorResponse")) << c.recipient << answer.dump();
    } else {
      EXPECT_EQ(answer["Route"], json::array()) << c.recipient;
      EXPECT_EQ(answer["ErrorResponse"], (json{{"code", "WR-004"}, {"details", "the recipient is not an address"}}))
          << c.recipient;
    }
  }
}

// A sender who cannot pay: without the chain's currency for the fee the answer names
// that currency and chain as JSON (the send form marks the chain as one without gas);
// with the fee but not the amount it says the balance is short. The default account
// holds 1.5 ETH and 250 USDX on chain 1 and nothing on chain 11155111.
TEST_F(LocalWallet, ARouteTheSenderCannotPaySaysWhetherGasOrBalanceIsShort) {
  struct Case {
    const char* what;
    const char* tokenKey;
    std::int64_t chainId;
    const char* amountIn;
    json error;  // null for a route
  };
  const Case cases[] = {
      {"0.01 ETH on chain 1", "eth-native", 1, "0x2386f26fc10000", json()},
      {"2 ETH on chain 1", "eth-native", 1, "0x1bc16d674ec80000", {{"code", "WR-005"}, {"details", "insufficient balance"}}},
      {"1.5 ETH on chain 1, no fee left", "eth-native", 1, "0x14d1120d7b160000",
       {{"code", "WR-005"}, {"details", "insufficient balance"}}},
      {"300 USDX on chain 1", "usdx", 1, "0x11e1a300", {{"code", "WR-005"}, {"details", "insufficient balance"}}},
      {"1 wei on chain 11155111", "eth-native", 11155111, "0x1",
       {{"code", "WR-002"}, {"details", R"({"token":"ETH","chainId":11155111})"}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string uuid = "short-" + std::to_string(++n);
    const json answer = routeAnswer(uuid, "0x6fac4d18c912343bf86fa7049364dd4e424ab9c0", c.tokenKey, c.chainId, c.amountIn);
    ASSERT_FALSE(answer.is_null()) << c.what;
    EXPECT_EQ(answer.value("ErrorResponse", json()), c.error) << c.what;
    EXPECT_EQ(answer["Route"].size(), c.error.is_null() ? 1u : 0u) << c.what;
  }
}

}  // namespace
