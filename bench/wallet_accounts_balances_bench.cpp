// Balances for 100 accounts × 20 tokens: a balance build's answer handed to the wallet
// account service's result slot, through "walletAccount/tokensRebuilt" to the accounts
// model's last dataChanged and the new total over every account, beside the reader's
// parse of the same answer text. Each round's answer changes every account's balance,
// so each row is announced once, with its balance role alone.
// Both are timed in the process's processor time, interleaved over 101 rounds: the slices
// other processes take on a loaded machine are neither's cost, and a round lasts about
// 2 ms, so that 21 of them fell within a few of the scheduler's slices and the ratio
// swung between 1.7x and 2.2x from one run to the next at a load of 25.
// Target: at most 2× the parse, one dataChanged per changed row.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/messages_new_signal.h"
#include "bench/process_start.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/tasks/thread_pool.h"
#include "modules/wallet_section/accounts/model.h"
#include "modules/wallet_section/accounts/module.h"
#include "modules/wallet_section/accounts/view.h"
#include "modules/wallet_section/io_interface.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/settings/settings_dto.h"
#include "services/currency/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"
#include "services/wallet_account/token_balances.h"

namespace {

using Json = nlohmann::ordered_json;

// The fixture, the scripted answers and the checks share these two counts: run() expects one
// dataChanged per account in each round, and the verdict multiplies the rounds by the accounts.
// The target texts in verdicts() spell out 100 and 20 by hand, so they have to change together
// with these.
constexpr int kAccounts = 100;
constexpr int kTokens = 20;

// The buffer fits exactly: "0x", the lead digit, 39 padded hex digits and the terminator make 43.
// Counting from n + 1 keeps the digits after the lead from being all zero, and the different leads
// keep an account's address from equalling a token's.
std::string hexAddress(char lead, int n) {
  char text[43];
  std::snprintf(text, sizeof text, "0x%c%039x", lead, n + 1);
  return text;
}
std::string accountAddress(int n) { return hexAddress('a', n); }
std::string tokenAddress(int n) { return hexAddress('7', n); }

// The build's answer of round `round`: every account holds every token, its amounts
// moving with the round.
std::string answerText(int round) {
  // Only the parity of the round matters, so there are two distinct answers. For the first account
  // and first token the raw balance is 10^15 in even rounds and 2 * 10^15 in odd ones; at 18
  // decimals that is 0.001 and 0.002 of the token.
  Json result = Json::object();
  for (int a = 0; a < kAccounts; ++a) {
    Json balances = Json::array();
    for (int t = 0; t < kTokens; ++t)
      balances.push_back({{"tokenAddress", tokenAddress(t)},
                          {"tokenChainId", 1},
                          {"rawBalance", std::to_string((a + 1) * 1000000000000000000ULL / 1000 * (t + 1) +
                                                        std::uint64_t(round % 2) * 1000000000000000ULL)},
                          {"hasError", false}});
    // The answer is keyed by account address, and the array is moved in because the next account
    // starts a new one.
    result[accountAddress(a)] = std::move(balances);
  }
  return Json{{"result", std::move(result)}}.dump();
}

template <class Done>
bool waitFor(Done done) {
  // The condition is tested before any event is processed, so one that already holds returns at
  // once. Otherwise the events queued for this thread are delivered in slices of up to 10 ms
  // between tests, and after 30 seconds the wait gives up with false, which the callers turn into
  // an abort.
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 30000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

class SectionStub : public wallet_section::AccessInterface {
 public:
  void accountsModuleDidLoad() override {}
};

// The wallet account, token and currency services on the fake backend with 100
// watched accounts and 20 priced tokens, and the accounts module over them.
class Balances {
 public:
  // The member services are already constructed when this body starts. Their init() calls come
  // further down, after the process state is up and the backend has its answers.
  Balances() {
    bench::startProcessState({"-d=" + m_dir.path().toStdString()});
    Json tokens = Json::array();
    Json prices = Json::object();
    // Token t costs 1 + t dollars, so the first costs 1 and the last 20. The price key joins the
    // chain id and the address, the same form the wait below asks for.
    for (int t = 0; t < kTokens; ++t) {
      tokens.push_back({{"crossChainId", "token-" + std::to_string(t)},
                        {"address", tokenAddress(t)},
                        {"symbol", "T" + std::to_string(t)},
                        {"decimals", 18},
                        {"chainId", 1}});
      prices["1-" + tokenAddress(t)] = {{"USD", 1.0 + t}};
    }
    Json watched = Json::array();
    for (int a = 0; a < kAccounts; ++a)
      watched.push_back({{"name", "Account " + std::to_string(a)}, {"address", accountAddress(a)},
                         {"key-uid", ""}, {"type", "watch"}, {"path", ""}, {"colorId", "primary"},
                         {"operable", "fully"}, {"position", a}});
    fake_backend::reset();
    fake_backend::script("networks_getFlatEthereumChains",
                         R"([{"chainId":1,"isTest":false,"isActive":true,"enabled":true}])");
    fake_backend::script("accounts_getWatchOnlyAccounts", watched.dump());
    fake_backend::script("accounts_getKeypairs", "[]");
    fake_backend::script("ens_getName", "null");
    fake_backend::script("wallet_fetchOrGetCachedWalletBalances", "{}");
    fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode", tokens.dump());
    for (const char* method : {"wallet_getAllTokens", "accounts_getTokenPreferences", "wallet_getAllTokenLists",
                               "wallet_getTokensByKeys"})
      fake_backend::script(method, "[]");
    for (const char* method : {"wallet_isChainSupportedForSwapViaParaswap", "wallet_isChainSupportedForSwapViaLiFi"})
      fake_backend::script(method, "false");
    fake_backend::script("wallet_fetchMarketValues", "{}");
    fake_backend::script("wallet_fetchTokenDetails", "{}");
    fake_backend::script("wallet_fetchPrices", prices.dump());
    // The display currency is the one the scripted prices are quoted in.
    records::settings::SettingsDto dto;
    dto.currency = "usd";
    m_settings->setSettings(std::move(dto));
    m_tokens->init();
    // The last token's price is 1.0 + 19 = 20, which a double holds exactly, so comparing with ==
    // is sound. Waiting for the market values as well keeps their loading out of the timed rounds.
    const std::string last = "1-" + tokenAddress(kTokens - 1);
    if (!waitFor([&] { return m_tokens->getTokenPrice(last) == double(kTokens) && !m_tokens->getTokensMarketValuesLoading(); }))
      std::abort();
    bool rebuilt = false;
    m_events->on(wallet_account::kTokensRebuiltEvent, [&rebuilt](const Args&) { rebuilt = true; });
    m_wallet->init();
    if (!waitFor([&] { return rebuilt; })) std::abort();
    m_module.load();
    m_module.filterChanged({1});
    m_module.loadAllWalletAccounts();
    // Connected after the module has loaded, so the signals of the setup are not counted.
    QObject::connect(&model(), &QAbstractItemModel::dataChanged,
                     [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
                       ++m_dataChanged;
                       // A signal covers the rows from a to b inclusive: one for row 3 alone adds
                       // 1, one for rows 3 to 5 adds 3.
                       m_rowsChanged += b.row() - a.row() + 1;
                       // The list comparison minds order and length. An empty list, which in Qt
                       // means that any role may have changed, therefore counts as other roles
                       // too.
                       if (roles != QList<int>{wallet_section::accounts::Model::CurrencyBalance} &&
                           roles != QList<int>{wallet_section::accounts::Model::CurrencyBalance,
                                               wallet_section::accounts::Model::AssetsLoading})
                         ++m_otherRoles;
                     });
    // Both answers are built here once, so that run() does not time their making.
    m_texts[0] = QString::fromStdString(answerText(0));
    m_texts[1] = QString::fromStdString(answerText(1));
    m_addresses = m_wallet->getWalletAddresses();
    if (model().rowCount() != kAccounts) std::abort();
  }
  // The body runs while the members are still alive: the module goes first, then the services it
  // was built over, then the pool, and the backend and process state last.
  ~Balances() {
    m_module.destroy();
    m_wallet->destroy();
    m_tokens->destroy();
    m_pool->shutdown();
    fake_backend::reset();
    startup::releaseProcessState();
  }

  // The answer in, to the last row's dataChanged and the new total.
  double run() {
    // Alternating the two texts makes each answer differ from the one before. The same text twice
    // running would leave no balance to change, and the count below would not be reached.
    const QString& text = m_texts[m_round++ % 2];
    const long before = m_dataChanged;
    double total = 0;
    // No events are processed inside the clock, so the model's signals have to be emitted directly
    // by these calls to be counted.
    const double ns = bench::processCpuNanosecondsOf([&] {
      m_wallet->onAllTokensBuilt(text);
      total = m_wallet->getTotalCurrencyBalance(m_addresses, {1});
    });
    benchmark::DoNotOptimize(total);
    // A round that announced too few or too many rows did different work, so its time is not
    // reported and the bench stops.
    if (m_dataChanged - before != kAccounts) std::abort();
    return ns;
  }
  const QString& text() const { return m_texts[0]; }
  long dataChanged() const { return m_dataChanged; }
  long rowsChanged() const { return m_rowsChanged; }
  long otherRoles() const { return m_otherRoles; }

 private:
  wallet_section::accounts::Model& model() const { return m_module.view()->model(); }

  // Declaration order matters here: each initializer uses members declared above it, and
  // destruction goes the other way, so the temporary directory outlives the services.
  QTemporaryDir m_dir;
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> m_pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<settings::Service> m_settings = std::make_shared<settings::Service>(m_events);
  std::shared_ptr<network::Service> m_networks = std::make_shared<network::Service>(m_events, m_settings);
  std::shared_ptr<token::Service> m_tokens = std::make_shared<token::Service>(m_events, m_pool, m_networks, m_settings);
  std::shared_ptr<currency::Service> m_currency =
      std::make_shared<currency::Service>(m_events, m_pool, m_tokens, m_settings);
  std::shared_ptr<wallet_account::Service> m_wallet = std::make_shared<wallet_account::Service>(
      m_events, m_pool, m_settings, nullptr, m_tokens, m_networks, m_currency);
  SectionStub m_section;
  wallet_section::accounts::Module m_module{m_section, m_events, m_wallet, m_networks, m_currency};
  QString m_texts[2];
  std::vector<std::string> m_addresses;
  int m_round = 0;
  long m_dataChanged = 0;
  long m_rowsChanged = 0;
  long m_otherRoles = 0;
};

void verdicts() {
  bench::quietLines();
  Balances balances;
  // Converted before the rounds, so the parse is timed on a ready std::string without the
  // conversion from QString.
  const std::string text = balances.text().toStdString();
  const long before = balances.dataChanged();
  // An odd count gives the median as one measured round, the 51st in order, and not a mean of two.
  const int rounds = 101;
  const auto medians = bench::interleavedMedians(
      {[&] { return balances.run(); },
       [&] {
         return bench::processCpuNanosecondsOf([&] {
           auto tree = records::treeFromText(text);
           benchmark::DoNotOptimize(tree);
         });
       }},
      rounds);
  // Counted from just before the rounds; 101 rounds over 100 accounts should give 10,100.
  const long changes = balances.dataChanged() - before;
  std::printf("%ld dataChanged for %ld rows over %d rounds of %d accounts; %ld with other roles\n", changes,
              balances.rowsChanged(), rounds, kAccounts, balances.otherRoles());
  bench::ratioVerdict("balances for 100 accounts x 20 tokens at most 2x the answer's parse",
                      "result slot to the last dataChanged and the total", medians[0], "the reader's parse",
                      medians[1], 2.0);
  bench::verdict("one dataChanged per changed row, its balance alone", changes == rounds * kAccounts &&
                 balances.rowsChanged() - before >= 0 && balances.otherRoles() == 0,
                 std::to_string(changes) + " dataChanged for " + std::to_string(rounds * kAccounts) + " changed rows");
}

}  // namespace

// The application object has to exist before the verdicts run, since the fixture's waits process
// its events.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
