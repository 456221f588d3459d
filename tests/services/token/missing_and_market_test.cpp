// Missing tokens, swap support and the market data of the token service through the
// fake backend.
#include <algorithm>
#include <string_view>

#include "core/signals/signal.h"
#include "records/signals/wallet_signal.h"
#include "tests/services/token/token_fixture.h"
#include "records/settings/settings_events.h"
#include "records/signals/signal_events.h"

namespace {

// A token's key is its chain id, a dash and its address, with the letters in lower case. The
// answers below may spell the address in capitals and still be found under these keys. B sits on
// chain 10, so one request here spans two chains.
constexpr const char* kKeyA = "1-0xaaaa000000000000000000000000000000000001";
constexpr const char* kKeyB = "10-0xbbbb000000000000000000000000000000000002";
constexpr const char* kKeyC = "1-0xcccc000000000000000000000000000000000003";

// The tests below begin with a started service whose first list update and first market cycle are
// already over, so an event they count comes from their own steps. Requests made during the start
// stay in the fake backend's journal, which is why several tests take a baseline or expect one
// request more.
class TokenServiceStarted : public TokenServiceTest {
 protected:
  void SetUp() override {
    TokenServiceTest::SetUp();
    scriptEmptyBackend();
    networks->init();
    // Recording has to begin before init, because the wait below counts the events of the start
    // itself.
    record({"tokensListUpdated", "tokensMarketValuesUpdated", "tokensMarketValuesAboutToBeUpdated"});
    service->init();
    // Both ends are awaited: a start-up answer that came in later would be counted as the test's
    // own. A fatal failure here makes GoogleTest skip the test body.
    ASSERT_EVENTUALLY(seenCount("tokensListUpdated") == 1 && seenCount("tokensMarketValuesUpdated") == 1);
    // This clears the recorded events but not the backend's requests.
    seen.clear();
  }
};

TEST_F(TokenServiceStarted, LookupsOfUnknownKeysAreFetchedTogetherOnce) {
  // The answer differs from the question on purpose: A comes with capitals in its address, C is
  // left out, and a token nobody asked for is added.
  fake_backend::script("wallet_getTokensByKeys", R"([
      {"address":"0xAAAA000000000000000000000000000000000001","chainId":1,"symbol":"A","crossChainId":"usdx"},
      {"address":"0xbbbb000000000000000000000000000000000002","chainId":10,"symbol":"B"},
      {"address":"0x9999000000000000000000000000000000000009","chainId":1,"symbol":"unasked"}])");
  // A miss returns null at once and the fetch follows later. No events run between these five
  // lookups, so they gather into a single request, and the repeated A adds no second one.
  EXPECT_FALSE(service->getTokenByKey(kKeyA));
  EXPECT_FALSE(service->getTokenByKey(kKeyB));
  EXPECT_FALSE(service->getTokenByKey(kKeyC));
  EXPECT_FALSE(service->getTokenByKey(kKeyA));
  EXPECT_FALSE(service->getTokenByKey("usdx"));
  ASSERT_EVENTUALLY(seenCount("tokensListUpdated") == 1);
  const auto params = paramsOf("wallet_getTokensByKeys");
  ASSERT_EQ(params.size(), 1u);
  for (const char* key : {kKeyA, kKeyB, kKeyC}) EXPECT_NE(params[0].find(key), std::string::npos) << key;
  // The record said 0xAAAA, yet the item is found under 1-0xaaaa: the key is built from the
  // lowered address.
  EXPECT_EQ(service->getTokenByKey(kKeyA)->symbol(), "A");
  EXPECT_EQ(service->getTokensByGroupKey("usdx").size(), 1u);
  EXPECT_EQ(service->getTokenByKey(kKeyB)->symbol(), "B");
  // The unasked record was not taken in. This lookup is a miss too, and it is what sets off the
  // second request awaited below.
  EXPECT_FALSE(service->getTokenByKey("1-0x9999000000000000000000000000000000000009"));
  // The third key is known to be absent: no new request until the next refresh.
  EXPECT_FALSE(service->getTokenByKey(kKeyC));
  // The second request must really go out before its keys are read; its existence without C in it
  // proves that C was passed over.
  ASSERT_EVENTUALLY(fake_backend::requests("wallet_getTokensByKeys").size() == 2);
  const auto again = paramsOf("wallet_getTokensByKeys");
  EXPECT_EQ(again[1].find(kKeyC), std::string::npos);
  // A later fetch's group joins the list by key among the groups there before.
  const std::string early = "1-0x0001000000000000000000000000000000000001";
  fake_backend::script("wallet_getTokensByKeys",
                       R"([{"address":"0x0001000000000000000000000000000000000001","chainId":1,"symbol":"E"}])");
  // The first lookup only orders the fetch; the wait below repeats the lookup until the answer has
  // been taken in.
  EXPECT_FALSE(service->getTokenByKey(early));
  ASSERT_EVENTUALLY(service->getTokenByKey(early) != nullptr);
  const auto& groups = service->tokenGroups();
  // The comparison is strict, so it fails on a group appended out of order and also on two groups
  // with the same key.
  for (std::size_t i = 1; i < groups.size(); ++i) EXPECT_LT(groups[i - 1]->key(), groups[i]->key()) << i;
  for (const std::string& key : {std::string(kKeyA), std::string(kKeyB), early}) {
    const auto token = service->getTokenByKey(key);
    ASSERT_TRUE(token) << key;
    const std::string_view group = token->groupKey();
    // Exactly one: zero would mean a token whose group never reached the list, two a group added
    // again by the later fetch.
    EXPECT_EQ(std::count_if(groups.begin(), groups.end(), [&](const auto& g) { return g->key() == group; }), 1) << key;
  }
}

// A fetched token is filed under its lower-case key, so a lookup in capitals sets off a request
// whose answer cannot satisfy it. A failed fetch, by contrast, tells nothing about the key, which
// must stay open to be asked again.
TEST_F(TokenServiceStarted, AKeyInOtherLetterCaseIsNotFoundAndAFailedFetchIsAskedAgain) {
  const std::string upper = "1-0xDDDD000000000000000000000000000000000004";
  fake_backend::script("wallet_getTokensByKeys", R"([{"address":"0xDDDD000000000000000000000000000000000004","chainId":1}])");
  EXPECT_FALSE(service->getTokenByKey(upper));
  ASSERT_EVENTUALLY(fake_backend::requests("wallet_getTokensByKeys").size() == 1);
  // This expects the wait to run out: the answer brings no token under the key that was asked, so
  // no list update may be announced.
  EXPECT_FALSE(runEventsUntil([&] { return seenCount("tokensListUpdated") > 0; }, 600));
  EXPECT_FALSE(service->getTokenByKey(upper));

  fake_backend::scriptError("wallet_getTokensByKeys", -32000, "offline");
  EXPECT_FALSE(service->getTokenByKey(kKeyC));
  ASSERT_EVENTUALLY(logged("async fetch missing tokens failed"));
  EXPECT_TRUE(logged("Error fetching missing tokens: getTokensByKeys failed: "));
  EXPECT_FALSE(service->getTokenByKey(kKeyC));
  // Three requests in all: one for the key in capitals and two for C, since the error did not mark
  // C as absent.
  ASSERT_EVENTUALLY(fake_backend::requests("wallet_getTokensByKeys").size() == 3);
  // The zero address in capitals still gives the chain's native item.
  EXPECT_EQ(service->findTokenByChainAndAddress(10, "0x0000000000000000000000000000000000000000")->symbol(), "ETH");
  EXPECT_EQ(service->getTokenByGroupKeyAndChainId("veltrix", 11155111)->symbol(), "VLY");
  // The group has an item on 11155111 but none on 137, and then the lookup gives null rather than
  // the item of another chain.
  EXPECT_FALSE(service->getTokenByGroupKeyAndChainId("veltrix", 137));
}

TEST_F(TokenServiceStarted, AFailedSwapQueryAnswersFalseAndStoresFalse) {
  // The count includes the checks made during the start, so it is compared with a value taken
  // later and not with a fixed number.
  const auto asked = [] { return fake_backend::requests("wallet_isChainSupportedForSwapViaParaswap").size(); };
  fake_backend::scriptError("wallet_isChainSupportedForSwapViaParaswap", -32000, "offline");
  // The call returns its answer directly, without a wait: a chain with no stored answer is asked
  // on the spot. 8453 has none, as the start checks other chains.
  EXPECT_FALSE(service->isChainSupportedForSwapViaParaswap(8453));
  EXPECT_TRUE(logged("error: "));
  EXPECT_TRUE(logged(R"(errDesription="failed)"));
  EXPECT_EQ(paramsOf("wallet_isChainSupportedForSwapViaParaswap").back(), "[8453]");
  // The failure was stored as false: the chain is not asked again, though the backend
  // would now say true.
  fake_backend::script("wallet_isChainSupportedForSwapViaParaswap", "true");
  const auto afterFailure = asked();
  EXPECT_FALSE(service->isChainSupportedForSwapViaParaswap(8453));
  EXPECT_EQ(asked(), afterFailure);
  // A good answer is stored the same way.
  EXPECT_TRUE(service->isChainSupportedForSwapViaParaswap(137));
  EXPECT_EQ(paramsOf("wallet_isChainSupportedForSwapViaParaswap").back(), "[137]");
  EXPECT_TRUE(service->isChainSupportedForSwapViaParaswap(137));
  // Two calls for 137 added one request, so the second was read from the store.
  EXPECT_EQ(asked(), afterFailure + 1);
  // A later prefetch answer replaces the stored false.
  service->prefetchParaswapSupportRetrieved(R"({"chainId":8453,"supported":true})");
  EXPECT_TRUE(service->isChainSupportedForSwapViaParaswap(8453));
  EXPECT_EQ(asked(), afterFailure + 1);
  EXPECT_FALSE(service->isChainSupportedForSwapViaLiFi(0));
  EXPECT_TRUE(logged("invalid chainId"));
  EXPECT_TRUE(logged("chainId=0"));
  // Prefetch answers: an error or a non-integer chain id change nothing, a non-bool is false.
  service->prefetchParaswapSupportRetrieved(R"({"chainId":77,"error":"down"})");
  service->prefetchParaswapSupportRetrieved(R"({"chainId":"78","supported":true})");
  service->prefetchParaswapSupportRetrieved(R"({"chainId":79,"supported":"yes"})");
  fake_backend::script("wallet_isChainSupportedForSwapViaParaswap", "true");
  // For 77 and 78 true can only come from the backend asked now, as their prefetch answers stored
  // nothing. 79 reads false although the backend says true, because "yes" was stored as false.
  EXPECT_TRUE(service->isChainSupportedForSwapViaParaswap(77));
  EXPECT_TRUE(service->isChainSupportedForSwapViaParaswap(78));
  EXPECT_FALSE(service->isChainSupportedForSwapViaParaswap(79));
}

TEST_F(TokenServiceStarted, PricesAndMarketValuesReadAsAbsentInAnotherCurrency) {
  const std::string key = "1-0xa0b8000000000000000000000000000000000001";
  // An error text of blanks and line breaks counts as no error, so the price is taken in. The
  // record's EUR member is ignored, since the answer was asked in USD.
  service->tokensPricesRetrieved(QString::fromStdString(
      R"({"tokensPrices":{"result":{")" + key + R"(":{"usd":2.5,"EUR":9}}},"error":" \n","currency":"USD"})"));
  service->tokensMarketValuesRetrieved(QString::fromStdString(
      R"({"tokenMarketValues":{"result":{")" + key + R"(":{"MKTCAP":100,"CHANGE24HOUR":-1.5}}},"error":"","currency":"USD"})"));
  EXPECT_DOUBLE_EQ(service->getTokenPrice(key), 2.5);
  EXPECT_DOUBLE_EQ(service->getTokenMarketValues(key).marketCap, 100);
  setCurrency("EUR");
  // Zero stands for absent here. Neither the 2.5 in USD nor the 9 from the USD answer may show up
  // as a price in EUR.
  EXPECT_DOUBLE_EQ(service->getTokenPrice(key), 0.0);
  EXPECT_DOUBLE_EQ(service->getTokenMarketValues(key).marketCap, 0.0);
  // An answer asked in USD that arrives after the change is kept as USD.
  service->tokensMarketValuesRetrieved(QString::fromStdString(
      R"({"tokenMarketValues":{"result":{")" + key + R"(":{"MKTCAP":7}}},"error":"","currency":"USD"})"));
  EXPECT_DOUBLE_EQ(service->getTokenMarketValues(key).marketCap, 0.0);
  service->tokensPricesRetrieved(QString::fromStdString(
      R"({"tokensPrices":{"result":{")" + key + R"(":{"eur":"2"}}},"error":"","currency":"EUR"})"));
  // The price "2" is a string and not a number, so it is not read as 2.
  EXPECT_DOUBLE_EQ(service->getTokenPrice(key), 0.0);
  service->tokensPricesRetrieved(QString::fromStdString(
      R"({"tokensPrices":{"result":{")" + key + R"(":{"eur":3}}},"error":"","currency":"EUR"})"));
  EXPECT_DOUBLE_EQ(service->getTokenPrice(key), 3.0);
  setCurrency("usd");
  // The late USD answer replaced 100 with 7 while EUR was chosen, and the lower-case "usd" finds
  // the values stored for "USD".
  EXPECT_DOUBLE_EQ(service->getTokenMarketValues(key).marketCap, 7.0);
  // A currency never chosen reads as USD, and the settings service keeps it so.
  setCurrency("");
  EXPECT_EQ(service->getCurrency(), "USD");
  EXPECT_EQ(settings->settings().currency, "USD");
  EXPECT_DOUBLE_EQ(service->getTokenMarketValues(key).marketCap, 7.0);
}

TEST_F(TokenServiceStarted, MarketAnswersTable) {
  struct Case {
    const char* name;
    const char* answer;
    bool stored;
    bool logsError;
  };
  // The rows share one service, and the last is the one that stores a value. A row put after it
  // could still read that 5 for 1-0x1.
  const std::vector<Case> cases = {
      {"error text", R"({"tokenMarketValues":null,"error":"Error fetching market values: x"})", false, true},
      {"empty result", R"({"tokenMarketValues":{"result":{}},"error":""})", false, false},
      {"no result", R"({"tokenMarketValues":{"result":null},"error":""})", false, false},
      {"result not an object", R"({"tokenMarketValues":{"result":[1]},"error":""})", false, true},
      {"member not an object stops there",
       R"({"tokenMarketValues":{"result":{"1-0x1":{"MKTCAP":5},"1-0x2":3,"1-0x3":{"MKTCAP":6}}},"error":""})", true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, an error logged by an earlier row would satisfy the log check of the next.
    clearConsole();
    service->tokensMarketValuesRetrieved(c.answer);
    EXPECT_EQ(service->getTokenMarketValues("1-0x1").marketCap == 5, c.stored);
    EXPECT_EQ(logged("errDesription="), c.logsError);
    // In the last row the walk meets the number 3 at 1-0x2 and stops, so the 6 behind it is never
    // stored, while the 5 before it stays.
    EXPECT_DOUBLE_EQ(service->getTokenMarketValues("1-0x3").marketCap, 0.0);
  }
}

TEST_F(TokenServiceStarted, ThreeCurrencyChangesInHalfASecondMakeOneCycle) {
  // The events are emitted in a row with no event loop run between them, so the service sees all
  // three before a delayed cycle can start.
  for (int i = 0; i < 3; ++i) events->emitEvent(records::settings::kCurrencyUpdated, records::settings::SettingsTextValueArgs());
  ASSERT_EVENTUALLY(seenCount("tokensMarketValuesUpdated") == 1);
  EXPECT_EQ(seenCount("tokensMarketValuesAboutToBeUpdated"), 1u);
  // Two requests: one from the start in SetUp and one for the three changes together.
  EXPECT_EQ(fake_backend::requests("wallet_fetchMarketValues").size(), 2u);
  EXPECT_EQ(fake_backend::requests("wallet_fetchPrices").size(), 2u);
}

}  // namespace

namespace {

// The four events the service follows, and what each sets going.
TEST_F(TokenServiceStarted, EachFollowedEventSetsGoingItsOwnWork) {
  // The start has already made some of these calls, so the checks below compare with counts taken
  // now.
  const auto count = [](const char* method) { return fake_backend::requests(method).size(); };
  const std::size_t interest = count("wallet_getTokensOfInterestForActiveNetworksMode");
  const std::size_t all = count("wallet_getAllTokens");
  const std::size_t paraswap = count("wallet_isChainSupportedForSwapViaParaswap");
  const std::size_t cycles = count("wallet_fetchPrices");

  // This signal has the same kind as the tick and differs in its event type. It goes first, and
  // the two together may cause one price request.
  signal_records::WalletSignal other(SignalType::Wallet);
  other.eventType = "wallet-watch-only-account-retrieved";
  events->emitEvent(signal_records::kWalletSignal, other);
  signal_records::WalletSignal tick(SignalType::Wallet);
  tick.eventType = "wallet-tick-reload";
  events->emitEvent(signal_records::kWalletSignal, tick);
  ASSERT_EVENTUALLY(seenCount("tokensMarketValuesUpdated") == 1);
  EXPECT_EQ(count("wallet_fetchPrices"), cycles + 1);
  // A tick renews the market data for the tokens already held; the token list is not read again.
  EXPECT_EQ(count("wallet_getTokensOfInterestForActiveNetworksMode"), interest);

  events->emitEvent(records::settings::kNetworkModeUpdated, records::settings::SettingsBoolValueArgs());
  ASSERT_EVENTUALLY(seenCount("tokensListUpdated") == 1);
  // A change of network mode refreshes the tokens of interest but does not load all tokens anew.
  // It also repeats the swap check, one request for each of the two main chains.
  EXPECT_EQ(count("wallet_getAllTokens"), all);
  ASSERT_EVENTUALLY(count("wallet_isChainSupportedForSwapViaParaswap") == paraswap + 2);

  events->emitEvent(signal_records::kWalletTokenListsUpdatedSignal, Signal(SignalType::WalletTokenListsUpdated));
  // Two, because the update from the network mode is still counted.
  ASSERT_EVENTUALLY(seenCount("tokensListUpdated") == 2);
  EXPECT_EQ(count("wallet_getAllTokens"), all + 1);
  // A plain number is enough here: nothing before this signal asked for the token lists.
  ASSERT_EVENTUALLY(count("wallet_getAllTokenLists") == 1);
}

}  // namespace
