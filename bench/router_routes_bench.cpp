// A route answer of 20 paths: the "wallet.suggested.routes" signal text decoded and
// handed to the transaction service, whose handler merges its prices, reads the paths,
// converts, orders and totals them and emits "suggestedRoutesReady", beside decoding
// that signal and its 20 paths alone (the signal record and the path records). And the
// same answer on into the first send form: its module builds the TransactionRoutes with
// its suggestion, gas estimate and route-row models and updates the form's per-chain
// rows of four chains, the routes it replaced released, beside the same decoding.
// Targets: the intake within 1.5x of the decoding alone; into the form within 2x.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "bench/messages_new_signal.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/send/module.h"
#include "modules/wallet_section/send/send_view.h"
#include "modules/wallet_section/send/transaction_routes.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/router/router_path_dto.h"
#include "records/settings/settings_dto.h"
#include "records/signals/signal_events.h"
#include "records/signals/wallet_signal.h"
#include "services/currency/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/transaction/route_suggestion.h"
#include "services/transaction/service.h"
#include "services/transaction/transaction_args.h"

namespace {

using nlohmann::ordered_json;

constexpr int kPaths = 20;

std::string hexOf(std::uint64_t value) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  do text.insert(text.begin(), digits[value % 16]); while (value /= 16);
  return "0x" + text;
}

// Twenty paths over four chains, listed out of chain order, each with fees of its own.
std::string routesText() {
  ordered_json route = ordered_json::array();
  const std::int64_t chains[] = {10, 1, 42161, 8453};
  for (int i = 0; i < kPaths; ++i) {
    const std::int64_t chain = chains[i % 4];
    const ordered_json network{{"chainId", chain}, {"chainName", "Chain " + std::to_string(chain)},
                               {"iconUrl", "network/" + std::to_string(chain)}, {"layer", chain == 1 ? 1 : 2},
                               {"nativeCurrencySymbol", "ETH"}, {"isTest", false}, {"enabled", true}};
    const ordered_json token{{"address", "0x0000000000000000000000000000000000000000"}, {"name", "Ether"},
                             {"symbol", "ETH"}, {"decimals", 18}, {"chainId", chain}};
    route.push_back({{"RouterInputParamsUuid", "u1"}, {"ProcessorName", i % 3 ? "Hop" : "Transfer"},
                     {"FromChain", network}, {"ToChain", network}, {"FromToken", token}, {"ToToken", token},
                     {"AmountIn", hexOf(1'000'000'000'000'000ULL * (i + 1))},
                     {"AmountOut", hexOf(990'000'000'000'000ULL * (i + 1))},
                     {"SuggestedNonEIP1559Fees", {{"gasPrice", "0x0"}, {"estimatedTime", 0}}},
                     {"SuggestedLevelsForMaxFeesPerGas",
                      {{"low", hexOf(1'500'000'000 + i)}, {"lowPriority", "0x3b9aca00"}, {"lowEstimatedTime", 60},
                       {"medium", hexOf(2'000'000'000 + i)}, {"mediumPriority", "0x3b9aca00"}, {"mediumEstimatedTime", 15},
                       {"high", hexOf(3'000'000'000 + i)}, {"highPriority", "0x3b9aca00"}, {"highEstimatedTime", 5}}},
                     {"TxBaseFee", "0x3b9aca00"}, {"TxPriorityFee", "0x3b9aca00"}, {"TxGasAmount", 21000 + i},
                     {"TxFee", hexOf(42'000'000'000'000ULL + i)}, {"TxL1Fee", hexOf(1000 * i)},
                     {"TxTokenFees", hexOf(100 * i)}, {"TxBonderFees", hexOf(10 * i)}, {"TxEstimatedTime", 15 * i},
                     {"ApprovalRequired", i % 5 == 0}, {"ApprovalGasAmount", 45000}, {"ApprovalL1Fee", "0x10"},
                     {"TxGasFeeMode", 1}, {"TxTotalFee", hexOf(42'000'000'000'000ULL + i)},
                     {"UsedContractAddress", "0xcontract"}});
  }
  return ordered_json{{"type", "wallet.suggested.routes"},
                      {"event", {{"Uuid", "u1"}, {"Route", route}, {"UpdatedPrices", {{"ETH", 2000.5}}}}}}
      .dump();
}

class SectionStub : public wallet_section::AccessInterface {
 public:
  void sendModuleDidLoad() override {}
};

class RouteIntake {
 public:
  // With `sendForm`, the first send form asks for the route and takes its answer.
  explicit RouteIntake(bool sendForm = false) {
    fake_backend::script("wallet_getSuggestedRoutesAsync", "null");
    records::settings::SettingsDto dto;
    dto.currency = "usd";
    m_settings->setSettings(std::move(dto));
    m_transactions->init();
    m_events->on(transaction::kSuggestedRoutesReadyEvent, [this](const transaction::RoutesReadyArgs&) { ++m_ready; });
    if (!sendForm) {
      m_transactions->suggestedRoutes("u1", records::wallet::SendType::Transfer, "0xa", "0xb", "eth-native", false,
                                      "1000000000000000000", "", "", 1, 1, 0, "", {});
      return;
    }
    // The form's rows: one per chain the paths use.
    fake_backend::script("networks_getFlatEthereumChains",
                         R"([{"chainId":1,"layer":1,"isTest":false,"isActive":true,"enabled":true},
                             {"chainId":10,"layer":2,"isTest":false,"isActive":true,"enabled":true},
                             {"chainId":42161,"layer":2,"isTest":false,"isActive":true,"enabled":true},
                             {"chainId":8453,"layer":2,"isTest":false,"isActive":true,"enabled":true}])");
    m_network->fetchNetworks();
    m_form = std::make_unique<wallet_send::Module>(m_section, m_events, m_transactions, m_network);
    m_form->load();
    QObject::connect(m_form->view(), &send::View::suggestedRoutesReady, [this] { ++m_shown; });
    wallet_send::SuggestedRoutesRequest request;
    request.uuid = "u1";
    request.senderAddress = "0xa";
    request.receiverAddress = "0xb";
    request.tokenGroupKey = "eth-native";
    request.amountIn = "1000000000000000000";
    request.fromChainId = 1;
    request.toChainId = 1;
    m_form->suggestedRoutes(request);
  }
  ~RouteIntake() {
    m_form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_transactions->destroy();
    m_pool->shutdown();
  }

  void run() {
    const auto signal = signal_records::decodeWalletSignal(SignalType::WalletSuggestedRoutes, m_text);
    m_events->emitEvent(signal_records::kWalletSuggestedRoutesSignal,
                        static_cast<const signal_records::WalletSignal&>(*signal));
    // The form's earlier routes go as QML would see them go.
    if (m_form) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void decode() const {
    const auto signal = signal_records::decodeWalletSignal(SignalType::WalletSuggestedRoutes, m_text);
    const auto& wallet = static_cast<const signal_records::WalletSignal&>(*signal);
    records::router::RouterPaths paths;
    for (const auto& path : wallet.bestRoute) paths.push_back(records::router::toRouterPathDto(*path->json));
    benchmark::DoNotOptimize(paths);
  }
  long ready() const { return m_ready; }
  long shown() const { return m_shown; }
  // The route rows the form's last answer filled, of the four chains' to rows.
  int rowsWithRoutes() const {
    int rows = 0;
    if (m_form)
      for (const auto& row : m_form->view()->toNetworksModel().items()) rows += row->amountOut.empty() ? 0 : 1;
    return rows;
  }

 private:
  std::string m_text = routesText();
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> m_pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<settings::Service> m_settings = std::make_shared<settings::Service>(m_events);
  std::shared_ptr<network::Service> m_network = std::make_shared<network::Service>(m_events, m_settings);
  std::shared_ptr<token::Service> m_tokens = std::make_shared<token::Service>(m_events, m_pool, m_network, m_settings);
  std::shared_ptr<currency::Service> m_currency = std::make_shared<currency::Service>(m_events, m_pool, m_tokens, m_settings);
  std::shared_ptr<transaction::Service> m_transactions =
      std::make_shared<transaction::Service>(m_events, m_pool, m_currency, m_network, m_settings, m_tokens);
  long m_ready = 0;
  long m_shown = 0;
  SectionStub m_section;
  std::unique_ptr<wallet_send::Module> m_form;
};

// The intake's road beside its decoding in interleaved rounds, judged against `maxRatio`;
// then whether every run reached its end, counted by `reached`.
void judge(RouteIntake& intake, const std::string& target, const std::string& name, double maxRatio,
           long (RouteIntake::*reached)() const, const std::string& reachedTarget) {
  bench::Run road = bench::repeatedInProcessorTime([&] { intake.run(); }, 0.02);
  bench::Run decoder = bench::repeatedInProcessorTime([&] { intake.decode(); }, 0.02);
  const long before = (intake.*reached)();
  const auto medians = bench::interleavedMedians({road, decoder}, 21);
  bench::ratioVerdict(target, name, medians[0], "decoding", medians[1], maxRatio);
  bench::verdict(reachedTarget, (intake.*reached)() > before,
                 std::to_string((intake.*reached)() - before) + " reports");
}

void verdicts() {
  bench::quietLines();
  RouteIntake intake;
  judge(intake,
        "a suggested-routes signal of 20 paths, intake to \"suggestedRoutesReady\": at most 1.5x decoding the "
        "signal and its paths alone",
        "intake", 1.5, &RouteIntake::ready, "every intake ends in one \"suggestedRoutesReady\"");

  RouteIntake form(true);
  form.run();
  if (!bench::verdict("the first send form shows the answer", form.shown() == 1 && form.rowsWithRoutes() == 4,
                      std::to_string(form.shown()) + " answers, " + std::to_string(form.rowsWithRoutes()) +
                          " of 4 chains' rows with a route"))
    return;
  judge(form,
        "a suggested-routes signal of 20 paths into the first send form's TransactionRoutes and its models: at most "
        "2x decoding the signal and its paths alone",
        "into the form", 2.0, &RouteIntake::shown, "every answer reaches the form's suggestedRoutesReady");
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
