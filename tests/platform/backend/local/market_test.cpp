// The local backend's market leaderboard and currency formats: pages in either sort
// order and currency, the checks of a page request, and the prices a peer moves, which
// reach the client only while it follows a page that holds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/standin_action.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

// Adds the market's requests to a logged-in messaging profile. A page or a price change comes as a
// "wallet" signal whose "message" is itself JSON text, so the helpers wait for the signal and
// parse that text.
class LocalMarket : public MessagingProfile {
 protected:
  // Sixty digits and the four of the ending make a key of 64 hex digits.
  LocalMarket() : MessagingProfile("veltrix-market", "0x" + std::string(60, 'c') + "beef") {}

  // The page the backend sends for that request.
  json fetchPage(std::int64_t page, std::int64_t size, std::int64_t sorting, const std::string& currency) {
    // Without this, the wait below could be met by the page of an earlier request.
    clearSignals();
    // The reply is null; the page itself follows as a signal.
    EXPECT_EQ(result("wallet_fetchMarketTokenPageAsync", json::array({page, size, sorting, currency})), json());
    const json event = waitFor("wallet", [](const json& e) { return e["type"] == "wallet-fetch-leaderboard-page-done"; });
    EXPECT_TRUE(event.is_object());
    // ASSERT cannot be used in a function that returns a value, so a missing event is reported
    // above and a null page returned.
    if (!event.is_object()) return json();
    EXPECT_EQ(event["accounts"], json::array());
    return json::parse(event["message"].get<std::string>());
  }
  static std::vector<std::string> ids(const json& page) {
    std::vector<std::string> out;
    for (const auto& entry : page["cryptocurrencies"]) out.push_back(entry["id"]);
    return out;
  }
  // Gives null when no update comes in time. Callers clear the signals before the change they wait
  // for, or an older update would be taken.
  static json pricesUpdate(std::chrono::milliseconds wait = std::chrono::seconds(5)) {
    const json event = waitFor(
        "wallet", [](const json& e) { return e["type"] == "wallet-leaderboard-page-prices-updated"; }, wait);
    return event.is_object() ? json::parse(event["message"].get<std::string>()) : json();
  }
};

TEST_F(LocalMarket, PagesRankByMarketCapOrByDayChangeInTheAskedCurrency) {
  const json first = fetchPage(1, 10, 0, "USD");
  // The count covers the whole market, not the ten entries of this page.
  EXPECT_EQ(first["all_cryptocurrency_count"], 30);
  EXPECT_EQ(first["page"], 1);
  EXPECT_EQ(first["page_size"], 10);
  EXPECT_EQ(first["sorting"], 0);
  EXPECT_EQ(first["currency"], "USD");
  ASSERT_EQ(first["cryptocurrencies"].size(), 10u);
  const json& eth = first["cryptocurrencies"][0];
  EXPECT_EQ(eth["id"], "eth-native");
  EXPECT_EQ(eth["symbol"], "ETH");
  EXPECT_EQ(eth["current_price"], 2000.0);
  // Each entry is compared with the one before it; equal values may stand in either order.
  for (std::size_t i = 1; i < first["cryptocurrencies"].size(); ++i)
    EXPECT_GE(first["cryptocurrencies"][i - 1]["market_cap"].get<double>(),
              first["cryptocurrencies"][i]["market_cap"].get<double>());

  // The last page holds what is left; one past it holds nothing.
  EXPECT_EQ(fetchPage(3, 12, 0, "USD")["cryptocurrencies"].size(), 6u);
  // Twelve to a page leave 30 - 24 = 6 for the third; ten to a page use up all 30 in three, so the
  // fourth is empty and still no error.
  EXPECT_TRUE(fetchPage(4, 10, 0, "USD")["cryptocurrencies"].empty());

  // The currency is accepted in lower case and reported in upper case. The price of 2000 dollars
  // becomes 1800 euros, a rate of 0.9.
  const json euro = fetchPage(1, 1, 0, "eur");
  EXPECT_EQ(euro["currency"], "EUR");
  EXPECT_DOUBLE_EQ(euro["cryptocurrencies"][0]["current_price"].get<double>(), 1800.0);

  // One page of 30 holds the whole market, so the order is checked from end to end.
  const json byChange = fetchPage(1, 30, 1, "USD");
  ASSERT_EQ(byChange["cryptocurrencies"].size(), 30u);
  for (std::size_t i = 1; i < 30; ++i)
    EXPECT_GE(byChange["cryptocurrencies"][i - 1]["price_change_percentage_24h"].get<double>(),
              byChange["cryptocurrencies"][i]["price_change_percentage_24h"].get<double>());
  // The leader by market cap must not lead here, which shows that the two sort orders differ.
  EXPECT_NE(ids(byChange).front(), "eth-native");
}

TEST_F(LocalMarket, ARequestOutsideTheRulesIsRefusedAsBadParameters) {
  // Each request breaks one rule: page 0, size 0, size 251, an unknown sort order, an unknown
  // currency, a page given as text, and a missing currency.
  const std::vector<json> refused{
      json::array({0, 10, 0, "USD"}),   json::array({1, 0, 0, "USD"}),    json::array({1, 251, 0, "USD"}),
      json::array({1, 10, 2, "USD"}),   json::array({1, 10, 0, "XYZ"}),   json::array({"1", 10, 0, "USD"}),
      json::array({1, 10, 0}),
  };
  for (const json& params : refused) {
    const json reply = call("wallet_fetchMarketTokenPageAsync", params);
    ASSERT_TRUE(reply.contains("error")) << params.dump();
    EXPECT_EQ(reply["error"]["code"], -32602) << params.dump();
  }
  // The largest size allowed is 250, one below the refused 251; it returns the 30 entries there
  // are.
  EXPECT_EQ(fetchPage(1, 250, 0, "USD")["cryptocurrencies"].size(), 30u);
}

TEST_F(LocalMarket, AMovedPriceReachesTheClientOnlyWhileItFollowsAPageWithIt) {
  // Asking for a page also makes the client follow it, in the currency asked for.
  fetchPage(1, 5, 0, "EUR");
  clearSignals();
  // The signals queued here are dropped; the day change of -2.5 is read back from a later page.
  runAction("marketPrice", {{"id", "vlx"}, {"price", 1.0}, {"change24h", -2.5}});
  // Sent by the backend itself here, as a peer's action would be.
  const auto queued = runAction("marketPrice", {{"id", "eth-native"}, {"price", 2100}});
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0]["type"], "wallet");
  const json update = json::parse(queued[0]["event"]["message"].get<std::string>());
  EXPECT_EQ(update["page"], 1);
  EXPECT_EQ(update["currency"], "EUR");
  // Only the currency that moved is listed, not the page's five.
  ASSERT_EQ(update["prices"].size(), 1u);
  EXPECT_EQ(update["prices"][0]["id"], "eth-native");
  // The action gives dollars, and the followed page is in euros: 2100 times 0.9 is 1890.
  EXPECT_DOUBLE_EQ(update["prices"][0]["current_price"].get<double>(), 1890.0);
  EXPECT_EQ(update["prices"][0]["price_change_percentage_24h"], 1.8);  // kept when not given

  // The figure is stored: the next page shows it.
  const json page = fetchPage(1, 5, 0, "USD");
  EXPECT_EQ(page["cryptocurrencies"][0]["current_price"], 2100.0);
  EXPECT_EQ(page["cryptocurrencies"][2]["price_change_percentage_24h"], -2.5);

  // A currency off the followed page, and any price after unsubscribing, send nothing.
  EXPECT_TRUE(runAction("marketPrice", {{"id", "alder"}, {"price", 0.013}}).empty());
  EXPECT_EQ(result("wallet_unsubscribeFromLeaderboard", json::array()), json());
  EXPECT_TRUE(runAction("marketPrice", {{"id", "eth-native"}, {"price", 2200}}).empty());
  // The price set after unsubscribing sent no signal but was stored all the same.
  EXPECT_EQ(fetchPage(1, 1, 0, "USD")["cryptocurrencies"][0]["current_price"], 2200.0);
}

TEST_F(LocalMarket, AMarketPriceNeedsAKnownCurrencyAndANumber) {
  // An unknown currency, a price given as text, a negative price and no price at all.
  for (const json& args : {json{{"id", "nothing"}, {"price", 1}}, json{{"id", "eth-native"}, {"price", "high"}},
                           json{{"id", "eth-native"}, {"price", -1}}, json{{"id", "eth-native"}}}) {
    // runAction() calls the action directly, so the failure arrives as an exception and not as an
    // error reply.
    EXPECT_THROW(runAction("marketPrice", args), local_backend::RpcFailure) << args.dump();
  }
}

TEST_F(LocalMarket, EchosMarketPriceCommandMovesThePriceOfTheFollowedPage) {
  // Words that read as numbers become JSON numbers, the negative one included; the third argument
  // becomes the day change.
  const json words = platform::actionFromWords(platform::wordsOf("marketPrice eth-native 2100 -1.5"));
  EXPECT_EQ(words, json::parse(R"({"do":"marketPrice","id":"eth-native","price":2100,"change24h":-1.5})"));
  // The page must be followed before the command is sent, or the price would move without an
  // update.
  fetchPage(1, 10, 0, "USD");
  result("chat_createOneToOneChat", json::array({"", m_echo, ""}));
  // Drops the signals of the page and of the new chat, so that the wait sees only what the command
  // causes.
  clearSignals();
  result("zephelext_sendChatMessage", json::array({{{"chatId", m_echo}, {"text", "/marketPrice eth-native 2100"}}}));
  const json update = pricesUpdate();
  // A timeout gives null, and the test stops here before it reads the prices.
  ASSERT_TRUE(update.is_object());
  EXPECT_EQ(update["prices"][0]["current_price"], 2100.0);
}

TEST_F(LocalMarket, FormatsStandUnderEitherLetterCase) {
  for (const char* method : {"wallet_fetchAllCurrencyFormats", "wallet_getCachedCurrencyFormats"}) {
    const json formats = result(method, json::array());
    for (const char* key : {"usd", "USD", "eur", "EUR", "eth", "ETH"}) {
      ASSERT_TRUE(formats.contains(key)) << method << " " << key;
      // The entry repeats the key in the letter case it stands under, so "usd" and "USD" are two
      // entries and not one shared text.
      EXPECT_EQ(formats[key]["key"], key);
      EXPECT_TRUE(formats[key]["displayDecimals"].is_number_integer());
      EXPECT_TRUE(formats[key]["stripTrailingZeroes"].is_boolean());
    }
    EXPECT_EQ(formats["usd"]["symbol"], "$");
    EXPECT_EQ(formats["USD"]["displayDecimals"], 2);
  }
}

}  // namespace
