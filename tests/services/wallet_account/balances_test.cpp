// Token balances through the fake backend with the real token service: the build
// request, the merge of each answer into the per-account balances, the totals in the
// wallet currency, and what an answer that fails, a balance of an unknown token and
// a token that is no longer known change.
#include "tests/services/wallet_account/wallet_account_fixture.h"

#include <algorithm>
#include <map>
#include <random>

#include "services/currency/service.h"
#include "services/token/service.h"
#include "services/token/token_events.h"
#include "records/signals/signal_events.h"

namespace {

using namespace wallet_account_test;
using wallet_account::TokenBalanceGroups;
using wallet_account::TokensRebuiltArgs;

const std::string kZero = "0x0000000000000000000000000000000000000000";
const std::string kUsdx = "0xa0b8000000000000000000000000000000000001";
const std::string kUsdxOptimism = "0xa0b8000000000000000000000000000000000010";

std::string tokensJson(bool withUsdx) {
  std::string tokens = R"([{"crossChainId":"eth-native","address":")" + kZero +
                       R"(","name":"Ether","symbol":"ETH","decimals":18,"chainId":1},
                           {"crossChainId":"eth-native","address":")" + kZero +
                       R"(","name":"Ether","symbol":"ETH","decimals":18,"chainId":10})";
  if (withUsdx)
    tokens += R"(,{"crossChainId":"usdx","address":")" + kUsdx +
              R"(","name":"USD X","symbol":"USDX","decimals":6,"chainId":1},
                  {"crossChainId":"usdx","address":")" + kUsdxOptimism +
              R"(","name":"USD X","symbol":"USDX","decimals":6,"chainId":10})";
  return tokens + "]";
}

std::string balance(const std::string& address, std::int64_t chainId, const std::string& raw, bool hasError = false) {
  return R"({"tokenAddress":")" + address + R"(","tokenChainId":)" + std::to_string(chainId) + R"(,"rawBalance":")" +
         raw + R"(","hasError":)" + (hasError ? "true" : "false") + "}";
}

// The default account of the local backend's profile: 1.5 ETH on chain 1, 0.25 ETH on
// chain 10 and 250 USDX on chain 1.
std::string defaultBalances(const std::string& account) {
  return "\"" + account + "\":[" + balance(kZero, 1, "1500000000000000000") + "," +
         balance(kZero, 10, "250000000000000000") + "," + balance(kUsdx, 1, "250000000") + "]";
}

class BalancesTest : public WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    for (const char* method : {"wallet_getTokensOfInterestForActiveNetworksMode", "wallet_getAllTokens"})
      fake_backend::script(method, tokensJson(true));
    for (const char* method : {"accounts_getTokenPreferences", "wallet_getAllTokenLists", "wallet_getTokensByKeys"})
      fake_backend::script(method, "[]");
    fake_backend::script("wallet_isChainSupportedForSwapViaParaswap", "false");
    fake_backend::script("wallet_isChainSupportedForSwapViaLiFi", "false");
    fake_backend::script("wallet_fetchMarketValues", "{}");
    fake_backend::script("wallet_fetchTokenDetails", "{}");
    fake_backend::script("wallet_fetchPrices", R"({"1-)" + kZero + R"(":{"USD":2000},"10-)" + kZero +
                                                   R"(":{"USD":2000},"1-)" + kUsdx + R"(":{"USD":1.0}})");
    records::settings::SettingsDto dto;
    dto.currency = "usd";
    settings->setSettings(std::move(dto));
    tokens->init();
    ASSERT_TRUE(runEventsUntil([&] { return tokens->getTokenPrice("1-" + kUsdx) == 1.0; }));
    rebuilt = record<TokensRebuiltArgs>(wallet_account::kTokensRebuiltEvent);
    currency = std::make_shared<currency::Service>(events, pool, tokens, settings);
    service = std::make_shared<wallet_account::Service>(events, pool, settings, nullptr, tokens, networks, currency);
    service->init();
    ASSERT_TRUE(runEventsUntil([&] { return rebuilt->size() == 1; }));
  }
  void TearDown() override {
    tokens->destroy();
    WalletAccountTest::TearDown();
  }

  // Hands one answer text to the service as its build task would.
  void answer(const std::string& result) {
    const std::size_t before = rebuilt->size();
    QMetaObject::invokeMethod(service.get(), "onAllTokensBuilt", Q_ARG(QString, QString::fromStdString(
                                                                             R"({"result":)" + result + "}")));
    ASSERT_EQ(rebuilt->size(), before + 1);
  }

  // Account and raw amount of every balance, group by group.
  std::vector<std::string> balances() const {
    std::vector<std::string> out;
    for (const auto& group : service->groupedTokenBalances())
      for (const auto& b : group->balances) out.push_back(group->key + " " + b->account + " " + b->balance.toDecimal());
    return out;
  }

  std::shared_ptr<token::Service> tokens = std::make_shared<token::Service>(events, pool, networks, settings);
  std::shared_ptr<currency::Service> currency;
  std::shared_ptr<std::vector<TokensRebuiltArgs>> rebuilt;
};

TEST_F(BalancesTest, TheTotalsOfTheDefaultAccount) {
  answer("{" + defaultBalances(kDefault) + "}");
  EXPECT_DOUBLE_EQ(service->getTotalCurrencyBalance({kDefault}, {1, 10}), 3750.0);
  EXPECT_DOUBLE_EQ(service->getTotalCurrencyBalance({kDefault}, {1}), 3250.0);
  EXPECT_DOUBLE_EQ(service->getTotalCurrencyBalance({kDefault}, {1, 1}), 3250.0);  // each balance once
  std::string lower = kDefault;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(service->getTotalCurrencyBalance({lower}, {1, 10}), 0.0);  // addresses: exact text
  EXPECT_EQ(service->getTotalCurrencyBalance({}, {1, 10}), 0.0);
  EXPECT_EQ(service->getTotalCurrencyBalance({kDefault}, {}), 0.0);
  EXPECT_TRUE(service->hasBalanceCache());
  const TokensRebuiltArgs& last = rebuilt->back();
  EXPECT_EQ(last.accounts, std::vector<std::string>{kDefault});
  EXPECT_EQ(last.groupedTokenBalances, service->groupedTokenBalances());
  // A balance carries the token's own address and keys.
  const auto& usdx = *std::find_if(last.groupedTokenBalances.begin(), last.groupedTokenBalances.end(),
                                   [](const auto& group) { return group->key == "usdx"; });
  ASSERT_EQ(usdx->balances.size(), 1u);
  EXPECT_EQ(usdx->balances[0]->tokenKey, "1-" + kUsdx);
  EXPECT_EQ(usdx->balances[0]->chainId, 1);
  EXPECT_EQ(usdx->balances[0]->groupKey, "usdx");
}

TEST_F(BalancesTest, TheBuildAsksOnceForTheUnionOfABurst) {
  const std::size_t before = fake_backend::requests("wallet_fetchOrGetCachedWalletBalances").size();
  service->buildAllTokens({kSeedA}, true);
  service->buildAllTokens({kWatch, kSeedA}, false);
  service->buildAllTokens({"0xnotstored"}, false);
  ASSERT_TRUE(runEventsUntil([&] { return rebuilt->size() == 2; }));
  const auto sent = fake_backend::requests("wallet_fetchOrGetCachedWalletBalances");
  ASSERT_EQ(sent.size(), before + 1);
  EXPECT_EQ(params(sent.back()), Json::array({Json::array({kSeedA, kWatch, "0xnotstored"}), true}));
  // Marked while the build ran, cleared by its answer (which names none of them here).
  EXPECT_TRUE(service->getAccountByAddress(kSeedA)->assetsLoading);
  answer("{\"" + kSeedA + "\":[]}");
  EXPECT_FALSE(service->getAccountByAddress(kSeedA)->assetsLoading);
  EXPECT_TRUE(service->getAccountByAddress(kWatch)->assetsLoading);
}

TEST_F(BalancesTest, AnAnswerReplacesTheBalancesOfTheAccountsItNames) {
  answer("{" + defaultBalances(kDefault) + "," + "\"" + kSeedA + "\":[" + balance(kZero, 1, "1") + "]," + "\"" +
         kWatch + "\":[" + balance(kUsdx, 1, "5") + "]}");
  answer("{\"" + kDefault + "\":[" + balance(kZero, 1, "7") + "],\"" + kWatch + "\":\"not a list\"}");
  // The default account's USDX and the watched account's only balance are gone (and
  // the group with them); the seed account's balance stays ahead of the new one.
  EXPECT_EQ(balances(), (std::vector<std::string>{"eth-native " + kSeedA + " 1", "eth-native " + kDefault + " 7"}));
  EXPECT_EQ(rebuilt->back().accounts, (std::vector<std::string>{kDefault, kWatch}));
}

TEST_F(BalancesTest, NilBalancesErrorsAndAnEmptyResult) {
  answer("{\"" + kSeedA + "\":[" + balance(kZero, 1, "nil", true) + "," + balance(kZero, 10, "", true) + "]}");
  EXPECT_EQ(balances(), (std::vector<std::string>{"eth-native " + kSeedA + " 0", "eth-native " + kSeedA + " 0"}));
  EXPECT_TRUE(service->groupedTokenBalances()[0]->balances[0]->loading);
  EXPECT_FALSE(service->hasBalanceCache());  // every balance came with an error
  const auto before = service->groupedTokenBalances();
  answer(R"("")");
  EXPECT_EQ(service->groupedTokenBalances(), before);
  EXPECT_TRUE(rebuilt->back().accounts.empty());
  EXPECT_EQ(rebuilt->back().groupedTokenBalances, before);
}

// Mended: an answer used to change the groups as it went, so one failing halfway
// left some accounts' balances removed or half replaced.
TEST_F(BalancesTest, AnAnswerThatFailsHalfwayChangesNoBalance) {
  answer("{" + defaultBalances(kDefault) + ",\"" + kSeedA + "\":[" + balance(kZero, 1, "1") + "]}");
  const std::vector<std::string> before = balances();
  for (const std::string& broken : {balance(kZero, 1, "0x10"), balance(kZero, 0, "1"), balance("  ", 1, "1"),
                                    balance(kZero, 1, "1" + std::string(78, '0'))}) {
    answer("{\"" + kDefault + "\":[" + balance(kZero, 1, "9") + "],\"" + kSeedA + "\":[" + broken + "]}");
    EXPECT_EQ(balances(), before) << broken;
    EXPECT_EQ(rebuilt->back().accounts, (std::vector<std::string>{kDefault, kSeedA})) << broken;
    EXPECT_TRUE(rebuilt->back().groupedTokenBalances.empty()) << broken;
  }
  EXPECT_NE(console().find("onAllTokensBuilt"), std::string::npos);
  EXPECT_DOUBLE_EQ(service->getTotalCurrencyBalance({kDefault}, {1, 10}), 3750.0);
}

// Mended: an account whose balance was skipped for a token the token service did
// not know yet stayed without it until some other rebuild named it.
TEST_F(BalancesTest, AccountsWithBalancesOfUnknownTokensAreBuiltAgainWithTheTokenList) {
  const std::string stranger = "0x57a4000000000000000000000000000000000000";
  answer("{\"" + stranger + "\":[" + balance("0x1234000000000000000000000000000000000000", 1, "5") + "]}");
  EXPECT_TRUE(balances().empty());
  EXPECT_FALSE(service->hasBalanceCache());
  EXPECT_NE(console().find("received balance for an unknown token"), std::string::npos);
  const std::size_t before = fake_backend::requests("wallet_fetchOrGetCachedWalletBalances").size();
  events->emitEvent(token::kTokensListUpdated, Args());
  ASSERT_TRUE(runEventsUntil(
      [&] { return fake_backend::requests("wallet_fetchOrGetCachedWalletBalances").size() == before + 1; }));
  const Json sent = params(fake_backend::requests("wallet_fetchOrGetCachedWalletBalances").back());
  EXPECT_EQ(sent[0].back(), stranger);
  EXPECT_EQ(sent[0].size(), service->getWalletAddresses().size() + 1);
  EXPECT_EQ(sent[1], false);
}

// Mended: a balance whose token the token service no longer knows was added as its
// raw amount (no decimals) times the price still kept for its key.
TEST_F(BalancesTest, ABalanceOfATokenNoLongerKnownAddsNothing) {
  answer("{" + defaultBalances(kDefault) + "}");
  // The token list loses USDX; the rebuild that follows fails and keeps the balances.
  for (const char* method : {"wallet_getTokensOfInterestForActiveNetworksMode", "wallet_getAllTokens"})
    fake_backend::script(method, tokensJson(false));
  fake_backend::scriptError("wallet_fetchOrGetCachedWalletBalances", -32000, "offline");
  const std::size_t before = rebuilt->size();
  events->emitEvent(signal_records::kWalletTokenListsUpdatedSignal, Signal(SignalType::WalletTokenListsUpdated));
  ASSERT_TRUE(runEventsUntil([&] { return rebuilt->size() == before + 1; }));
  ASSERT_EQ(balances().size(), 3u);
  EXPECT_DOUBLE_EQ(service->getTotalCurrencyBalance({kDefault}, {1, 10}), 3500.0);
}

// Answers one after another, each merged into what the earlier ones left: an account
// named by an answer loses all its balances first, a group left empty leaves the list
// (and comes back at its end), and the new balances join their groups. Checked against
// that rule written out plainly, over answers drawn at random, together with the totals.
TEST_F(BalancesTest, AnswersInARowMergeAsEachReplacesItsAccountsInTurn) {
  struct Choice {
    std::string group, address;
    std::int64_t chain;
    double worth;  // USD per raw unit
  };
  const std::vector<Choice> choices = {{"eth-native", kZero, 1, 2000e-18},
                                       {"eth-native", kZero, 10, 2000e-18},
                                       {"usdx", kUsdx, 1, 1e-6}};
  const std::vector<std::string> accounts = {kDefault, kSeedA, kWatch};
  std::vector<std::pair<std::string, std::vector<std::string>>> expected;  // group, "account amount"
  std::map<std::string, double> worth;
  std::mt19937 random(7);
  for (int round = 0; round < 150; ++round) {
    std::vector<std::string> named = accounts;
    std::shuffle(named.begin(), named.end(), random);
    named.resize(1 + random() % accounts.size());
    std::string text = "{";
    for (const std::string& account : named) {
      for (auto& [group, entries] : expected)
        std::erase_if(entries, [&](const std::string& e) { return e.starts_with(account + " "); });
      std::erase_if(expected, [](const auto& group) { return group.second.empty(); });
      worth[account] = 0;
      text += (text.size() > 1 ? ",\"" : "\"") + account + "\":[";
      const int count = int(random() % 4);
      for (int i = 0; i < count; ++i) {
        const Choice& choice = choices[random() % choices.size()];
        const std::uint64_t raw = 1 + random() % 1000000;
        text += (i ? "," : "") + balance(choice.address, choice.chain, std::to_string(raw));
        auto group = std::find_if(expected.begin(), expected.end(), [&](const auto& g) { return g.first == choice.group; });
        if (group == expected.end()) group = expected.insert(expected.end(), {choice.group, {}});
        group->second.push_back(account + " " + std::to_string(raw));
        worth[account] += double(raw) * choice.worth;
      }
      text += "]";
    }
    answer(text + "}");
    std::vector<std::string> flat;
    for (const auto& [group, entries] : expected)
      for (const std::string& entry : entries) flat.push_back(group + " " + entry);
    ASSERT_EQ(balances(), flat) << "round " << round << ": " << text;
    for (const std::string& account : accounts)
      EXPECT_NEAR(service->getTotalCurrencyBalance({account}, {1, 10}), worth[account], 1e-9) << account;
    EXPECT_NEAR(service->getTotalCurrencyBalance(accounts, {1, 10}), worth[kDefault] + worth[kSeedA] + worth[kWatch],
                1e-9);
  }
}

}  // namespace
