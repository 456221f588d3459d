// The currency format service over the token service and the fake backend: the start-
// up loads in either order (fetched formats win, cached ones fill gaps), the formats
// derived for keys without one, the answers that change nothing, the format tick, and
// raw amounts over the full 256 bits.
#include "services/currency/service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "records/signals/wallet_signal.h"
#include "tests/services/token/token_fixture.h"
#include "records/signals/signal_events.h"

namespace {

using records::wallet::CurrencyFormatDto;

constexpr const char* kUsdx1 = "1-0xa0b8000000000000000000000000000000000001";
constexpr const char* kEth1 = "1-0x0000000000000000000000000000000000000000";

std::string formatText(const CurrencyFormatDto& f) {
  return f.key + "|" + f.symbol + "|" + std::to_string(f.displayDecimals) + "|" + (f.stripTrailingZeroes ? "strip" : "keep");
}

class CurrencyServiceTest : public TokenServiceTest {
 protected:
  void SetUp() override {
    TokenServiceTest::SetUp();
    scriptEmptyBackend();
    fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode", kTokensOfInterest);
    networks->init();
    record({"tokensListUpdated", "currencyFormatsUpdated"});
    service->init();
    ASSERT_EVENTUALLY(seenCount("tokensListUpdated") == 1);
    seen.clear();
  }
  void TearDown() override {
    currencies.destroy();
    TokenServiceTest::TearDown();
  }
  std::string format(const std::string& key) { return formatText(currencies.getCurrencyFormat(key)); }
  void cached(const std::string& formats) { currencies.onCachedCurrencyFormatsLoaded(answer(formats)); }
  void fetched(const std::string& formats) { currencies.onAllCurrencyFormatsFetched(answer(formats)); }
  static QString answer(const std::string& formats) {
    return QString::fromStdString(R"({"formats":)" + formats + "}");
  }

  currency::Service currencies{events, pool, service, settings};
};

TEST_F(CurrencyServiceTest, StartUpLoadsBothAndFetchedFormatsWinWhicheverComesFirst) {
  fake_backend::script("wallet_getCachedCurrencyFormats",
                       R"({"usd":{"key":"usd","symbol":"old $","displayDecimals":5,"stripTrailingZeroes":true},
                           "gbp":{"key":"gbp","symbol":"£","displayDecimals":2,"stripTrailingZeroes":false}})");
  fake_backend::script("wallet_fetchAllCurrencyFormats",
                       R"({"usd":{"key":"usd","symbol":"$","displayDecimals":2,"stripTrailingZeroes":false}})");
  currencies.init();
  ASSERT_EVENTUALLY(seenCount("currencyFormatsUpdated") == 2);
  EXPECT_EQ(format("usd"), "usd|$|2|keep");
  EXPECT_EQ(format("gbp"), "gbp|£|2|keep");
  EXPECT_EQ(fake_backend::requests("wallet_getCachedCurrencyFormats").size(), 1u);
  EXPECT_EQ(fake_backend::requests("wallet_fetchAllCurrencyFormats").size(), 1u);

  // The same two answers the other way round, straight to the slots.
  currency::Service other(events, pool, service, settings);
  other.onAllCurrencyFormatsFetched(answer(R"({"usd":{"key":"usd","symbol":"$","displayDecimals":2}})"));
  other.onCachedCurrencyFormatsLoaded(
      answer(R"({"usd":{"key":"usd","symbol":"old $","displayDecimals":5},"eur":{"key":"eur","symbol":"€"}})"));
  EXPECT_EQ(formatText(other.getCurrencyFormat("usd")), "usd|$|2|keep");
  EXPECT_EQ(formatText(other.getCurrencyFormat("eur")), "eur|€|0|keep");
  // A later fetch replaces every key it carries.
  other.onAllCurrencyFormatsFetched(answer(R"({"eur":{"key":"eur","symbol":"EUR","displayDecimals":3}})"));
  EXPECT_EQ(formatText(other.getCurrencyFormat("eur")), "eur|EUR|3|keep");
}

TEST_F(CurrencyServiceTest, KeysWithoutAFormatGetOneDerivedAndNotStored) {
  fetched(R"({"usd":{"key":"usd","symbol":"$","displayDecimals":2,"stripTrailingZeroes":false},
              "":{"key":"x","symbol":"x","displayDecimals":4}})");
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "||0|strip"},                // the empty key, whatever the table holds under it
      {"USD", "USD|USD|8|strip"},       // lookups are exact: "usd" is another key
      {"usdx", std::string(kUsdx1) + "|USDX|8|strip"},  // a group: its first token, 8 decimals
      {kEth1, std::string(kEth1) + "|ETH|8|strip"},     // a token key
      {"doge", "doge|doge|8|strip"},    // nothing known: the key is the symbol
  };
  for (const auto& [key, expected] : cases) EXPECT_EQ(format(key), expected) << key;
  EXPECT_EQ(currencies.currencyFormats().size(), 2u);
}

TEST_F(CurrencyServiceTest, AnswersWithoutFormatsChangeNothingAndAnnounceNothing) {
  fetched(R"({"usd":{"key":"usd","symbol":"$","displayDecimals":2}})");
  seen.clear();
  for (const char* formats : {"null", R"("")", "[]", "7"}) {
    fetched(formats);
    cached(formats);
  }
  currencies.onAllCurrencyFormatsFetched(QStringLiteral(R"({"other":1})"));
  currencies.onAllCurrencyFormatsFetched(QStringLiteral("not json"));
  currencies.onCachedCurrencyFormatsLoaded(QStringLiteral(R"({"formats":{"usd":)"));
  EXPECT_EQ(seenCount("currencyFormatsUpdated"), 0u);
  EXPECT_EQ(format("usd"), "usd|$|2|keep");
  EXPECT_TRUE(logged("error onAllCurrencyFormatsFetched: "));
  EXPECT_TRUE(logged("error onCachedCurrencyFormatsLoaded: "));
  // An empty object announces without changing the table.
  fetched("{}");
  EXPECT_EQ(seenCount("currencyFormatsUpdated"), 1u);
  EXPECT_EQ(currencies.currencyFormats().size(), 1u);
}

TEST_F(CurrencyServiceTest, EntriesTakeOnlyMembersOfTheirKind) {
  fetched(R"({"a":{"key":1,"symbol":"A","displayDecimals":"12","stripTrailingZeroes":"true"},
              "b":{"key":"b","symbol":null,"displayDecimals":3.5},
              "c":"not an object",
              "d":{"key":"d","symbol":"D","displayDecimals":-2,"stripTrailingZeroes":true}})");
  EXPECT_EQ(format("a"), "|A|0|keep");
  EXPECT_EQ(format("b"), "b||0|keep");
  EXPECT_EQ(format("c"), "||0|keep");
  EXPECT_EQ(format("d"), "d|D|-2|strip");
}

TEST_F(CurrencyServiceTest, TheFormatTickFetchesAgainAndFailuresKeepTheFormats) {
  fake_backend::script("wallet_getCachedCurrencyFormats", "{}");
  fake_backend::script("wallet_fetchAllCurrencyFormats", R"({"usd":{"key":"usd","symbol":"$","displayDecimals":2}})");
  currencies.init();
  ASSERT_EVENTUALLY(seenCount("currencyFormatsUpdated") == 2);
  auto tick = [this](const char* type) {
    signal_records::WalletSignal signal(SignalType::Wallet);
    signal.eventType = type;
    events->emitEvent(signal_records::kWalletSignal, signal);
  };
  tick("wallet-tick-reload");  // another event type starts nothing
  fake_backend::scriptError("wallet_fetchAllCurrencyFormats", -32000, "offline");
  tick("wallet-currency-tick-update-format");
  ASSERT_EVENTUALLY(fake_backend::requests("wallet_fetchAllCurrencyFormats").size() == 2u);
  ASSERT_EVENTUALLY(logged("error fetchAllCurrencyFormatsTaskArg: "));
  runEventsFor(50);
  EXPECT_EQ(seenCount("currencyFormatsUpdated"), 2u);  // the failed answer changes nothing
  EXPECT_EQ(format("usd"), "usd|$|2|keep");
}

TEST_F(CurrencyServiceTest, AmountsConvertOverTheFullWidth) {
  EXPECT_EQ(currencies.amountToFloat("no token", UInt256(5)), 5.0);
  EXPECT_DOUBLE_EQ(currencies.amountToFloat(kUsdx1, UInt256(1234567)), 1.234567);
  EXPECT_DOUBLE_EQ(currencies.amountToFloat(kEth1, UInt256(1500000000000000000ULL)), 1.5);
  // Beyond 64 bits: 2^200 wei of ETH, and 2^255 raw units without decimals.
  const UInt256 big = UInt256::fromLimbs({0, 0, 0, 1ULL << 8});  // 2^200
  EXPECT_DOUBLE_EQ(currencies.amountToFloat(kEth1, big), std::ldexp(1.0, 200) / 1e18);
  const UInt256 top = UInt256::fromLimbs({0, 0, 0, 1ULL << 63});  // 2^255
  EXPECT_DOUBLE_EQ(currencies.amountToFloat("no token", top), std::ldexp(1.0, 255));
  // A quotient beyond 64 bits: 2^70 USDX in its smallest unit; and a fraction kept.
  const UInt256 wide = UInt256::fromLimbs({0, 1ULL << 6, 0, 0}) * UInt256(1000000);
  EXPECT_DOUBLE_EQ(currencies.amountToFloat(kUsdx1, wide), std::ldexp(1.0, 70));
  EXPECT_DOUBLE_EQ(currencies.amountToFloat(kUsdx1, UInt256(7000250000ULL)), 7000.25);
}

}  // namespace
