// The transaction service over the fake backend with the token, currency, network and
// settings services it reads; backend signals go through the real wallet signal
// decoder and reach the service on the event bus, and the events it emits are kept.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "records/signals/wallet_signal.h"
#include "records/wallet/transaction_decoded_args.h"
#include "records/wallet/wallet_event_args.h"
#include "services/currency/service.h"
#include "services/transaction/route_suggestion.h"
#include "services/transaction/service.h"
#include "services/transaction/transaction_args.h"
#include "tests/services/token/token_fixture.h"

// SetUp starts the services in dependency order and then subscribes to the events the transaction
// service emits. A test feeds backend JSON to signal(), which decodes it and emits it on the same
// bus the service was built with. Each kept event adds its name to the inherited list seen and a
// copy of its argument to kept, so emission order and payload can be checked separately, the
// payloads through emitted().
inline constexpr const char* kAccountA = "0xaa00000000000000000000000000000000000001";
inline constexpr const char* kAccountB = "0xbb00000000000000000000000000000000000002";

class TransactionServiceTest : public TokenServiceTest {
 protected:
  void SetUp() override {
    TokenServiceTest::SetUp();
    scriptEmptyBackend();
    fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode", kTokensOfInterest);
    fake_backend::script("wallet_getSuggestedRoutesAsync", "null");
    networks->init();
    record({"tokensListUpdated"});
    service->init();
    // The token list has to have arrived before the clear below; otherwise its event could land
    // among the names a test checks.
    ASSERT_EVENTUALLY(seenCount("tokensListUpdated") == 1);
    seen.clear();
    transactions->init();
    // These subscriptions follow init(), so nothing emitted during it is kept.
    keep<transaction::RoutesReadyArgs>("suggestedRoutesReady");
    keep<transaction::SigningRequestArgs>("signRouterTransactions");
    keep<records::wallet::WalletAddressesArgs>("markWalletAddressesAsShown");
    keep<records::wallet::TransactionDecodedArgs>("transactionDecoded");
    for (const char* name : {"sendingTransactionsStarted", "transactionSent", "transactionStatusChanged"})
      keep<transaction::RouterTransactionArgs>(name);
    // Only the base Args part is copied here, so emitted() with a derived type would yield null
    // pointers for these names.
    for (const char* name : {"tokensMarketValuesUpdated", "historyError", "historyNonArchivalNode"}) keep<Args>(name);
  }
  void TearDown() override {
    transactions->destroy();
    currencies->destroy();
    TokenServiceTest::TearDown();
  }

  // Every emission of the name, a copy of its argument kept.
  template <class T>
  void keep(const char* name) {
    // The lambda holds the name as a bare pointer, so pass a string literal or other text that
    // outlives the subscription.
    events->on(name, [this, name](const Args& args) {
      seen.emplace_back(name);
      kept.emplace_back(name, std::make_shared<T>(argsAs<T>(args)));
    });
  }
  template <class T>
  std::vector<std::shared_ptr<const T>> emitted(const std::string& name) const {
    std::vector<std::shared_ptr<const T>> out;
    // An entry whose stored type is not T stays in the result as a null pointer, so the size still
    // counts the emissions.
    for (const auto& [n, args] : kept)
      if (n == name) out.push_back(std::dynamic_pointer_cast<const T>(args));
    return out;
  }

  // The backend's signal text through the decoder, onto the bus.
  void signal(const std::string& type, const std::string& event) {
    // Both parts are pasted in unescaped, so event must itself be JSON: type wallet with event {}
    // becomes {"type":"wallet","event":{}}.
    const std::string text = R"({"type":")" + type + R"(","event":)" + event + "}";
    const auto decoded = signal_records::decodeWalletSignal(signalTypeOf(type), text);
    auto* wallet = static_cast<signal_records::WalletSignal*>(decoded.get());
    // The status change is the one type whose bus name is spelled out; wallet.suggested.routes,
    // for example, becomes signal:wallet.suggested.routes.
    const std::string name = wallet->signalType == SignalType::WalletTransactionStatusChanged
                                 ? "signal:wallet.transaction.status-changed"
                                 : "signal:" + type;
    events->emitEvent(name, *decoded);
  }
  static SignalType signalTypeOf(const std::string& type);

  std::shared_ptr<currency::Service> currencies = std::make_shared<currency::Service>(events, pool, service, settings);
  // Declared after currencies because members are initialized in declaration order and this one
  // takes that pointer.
  std::shared_ptr<transaction::Service> transactions =
      std::make_shared<transaction::Service>(events, pool, currencies, networks, settings, service);
  std::vector<std::pair<std::string, std::shared_ptr<const Args>>> kept;
};

inline SignalType TransactionServiceTest::signalTypeOf(const std::string& type) {
  if (type == "wallet") return SignalType::Wallet;
  if (type == "wallet.suggested.routes") return SignalType::WalletSuggestedRoutes;
  if (type == "wallet.router.sending-transactions-started") return SignalType::WalletRouterSendingTransactionsStarted;
  if (type == "wallet.router.sign-transactions") return SignalType::WalletRouterSignTransactions;
  if (type == "wallet.router.transactions-sent") return SignalType::WalletRouterTransactionsSent;
  // Any text not matched above, a misspelled type included, ends up as a status change.
  return SignalType::WalletTransactionStatusChanged;
}

// A router path from chain `from` to chain `to` with the given fees; the rest zero.
inline nlohmann::ordered_json routerPath(std::int64_t from, std::int64_t to, const std::string& processor,
                                         const std::string& amount, const std::string& txFee) {
  // The amount serves as both input and output, and txFee as both fee and total. The fee levels
  // are 1, 2 and 3 gwei in hex, but txFee is not derived from them: for medium at 21000 gas the
  // caller passes 42000000000000.
  return nlohmann::ordered_json::parse(R"({"ProcessorName":")" + processor + R"(","FromChain":{"chainId":)" +
                                       std::to_string(from) + R"(,"chainName":"c)" + std::to_string(from) +
                                       R"("},"ToChain":{"chainId":)" + std::to_string(to) + R"(,"chainName":"c)" +
                                       std::to_string(to) + R"(","iconUrl":"i"},"FromToken":{"symbol":"ETH","decimals":18},
    "ToToken":{"symbol":"ETH","decimals":18},"AmountIn":")" + amount + R"(","AmountOut":")" + amount + R"(",
    "SuggestedNonEIP1559Fees":{},"SuggestedLevelsForMaxFeesPerGas":{"low":"0x3b9aca00","medium":"0x77359400","high":"0xb2d05e00"},
    "TxGasAmount":21000,"TxEstimatedTime":15,"TxFee":")" + txFee + R"(","TxTotalFee":")" + txFee + R"("})");
}
