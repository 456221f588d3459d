// The answers of the connector's and the wallet-connect estimate tasks on any text:
// every result slot takes it in or logs it and goes on; what reaches an event keeps its
// form (a WalletConnect payload is compact JSON, a connector-call payload the text itself).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <QString>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "fuzz_inputs.h"
#include "services/connector/connector_events.h"
#include "services/connector/service.h"
#include "services/wallet_connect/service.h"
#include "services/wallet_connect/wallet_connect_events.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"answer-wide", "{" + fuzz::repeated(R"("requestId":"r",)", fuzz::kWideCount) + R"("ok":true})"},
      {"answer-deep", R"({"topic":"t","chainId":1,"suggestedFees":)" + fuzz::deepArray() + "}"},
  };
}

namespace {

struct Services {
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  connector::Service connectorService{events, nullptr};
  wallet_connect::Service walletConnect{events, nullptr, nullptr, nullptr};
  std::string lastText;
  Services() {
    for (auto event : {connector::kWCPairResult, connector::kWCApproveSessionResult, connector::kWCRejectSessionResult,
                       connector::kWCSessionRequestAnswerResult, connector::kWCEmitEventResult,
                       connector::kWCGetActiveSessionsResult, connector::kWCDisconnectSessionResult})
      events->on(event, [](const connector::WCResultArgs& args) {
        if (nlohmann::ordered_json::parse(args.payload).dump() != args.payload) std::abort();
      });
    events->on(connector::kConnectorCallRPCResult, [this](const connector::ConnectorCallRPCResultArgs& args) {
      if (args.payload != lastText) std::abort();
    });
  }
};

Services& services() {
  static Services instance;
  return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Services& s = services();
  s.lastText.assign(reinterpret_cast<const char*>(data), size);
  const QString answer = QString::fromStdString(s.lastText);
  // A text that is not UTF-8 reaches the slots changed; the pass-through compares the
  // text the slot received.
  s.lastText = answer.toStdString();
  s.connectorService.onConnectorCallRPCResolved(answer);
  s.connectorService.onPairWalletConnectResolved(answer);
  s.connectorService.onApproveWCSessionResolved(answer);
  s.connectorService.onRejectWCSessionResolved(answer);
  s.connectorService.onApproveWCSessionRequestResolved(answer);
  s.connectorService.onRejectWCSessionRequestResolved(answer);
  s.connectorService.onEmitWCSessionEventResolved(answer);
  s.connectorService.onGetWCActiveSessionsResolved(answer);
  s.connectorService.onDisconnectWCSessionResolved(answer);
  s.walletConnect.estimatedTimeResponse(answer);
  s.walletConnect.suggestedFeesResponse(answer);
  s.walletConnect.estimatedGasResponse(answer);
  return 0;
}
