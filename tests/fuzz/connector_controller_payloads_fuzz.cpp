// The connector controller's reads of outside text on any input: a chain id text reads
// to a number or fails with one of its two messages, and every WalletConnect result
// payload is taken in or logged; nothing escapes either.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "modules/wallet_section/dapp_connection/controller.h"
#include "services/connector/connector_events.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    dapps_connector::Controller::parseSingleUInt(text);
  } catch (const ValueError& error) {
    const std::string_view message = error.what();
    if (message != "Failed to parse JSON" && message != "Invalid JSON array format") std::abort();
  }

  static const auto events = std::make_shared<EventEmitter>();
  static dapps_connector::Controller controller(nullptr, events);
  controller.getWCActiveSessions(1);
  connector::WCResultArgs args;
  args.requestId = controller.pendingSessionsRequestId();
  args.payload = text;
  for (const auto& event : {connector::kWCPairResult, connector::kWCApproveSessionResult,
                            connector::kWCRejectSessionResult, connector::kWCSessionRequestAnswerResult,
                            connector::kWCEmitEventResult, connector::kWCGetActiveSessionsResult,
                            connector::kWCDisconnectSessionResult})
    events->emitEvent(event, args);
  return 0;
}
