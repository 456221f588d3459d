// The connector controller's reads of outside text on any input: a chain id text reads
// to a number or fails with one of its two messages, every WalletConnect result
// payload is taken in or logged, nothing escapes either; and the text written into a
// payload, or widened alone, is the text the record writer and Qt make of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <QString>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_writer.h"
#include "modules/wallet_section/dapp_connection/controller.h"
#include "modules/wallet_section/dapp_connection/payload.h"
#include "services/connector/connector_events.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    dapps_connector::Controller::parseSingleUInt(text);
  } catch (const ValueError& error) {
    const std::string_view message = error.what();
    if (message != "Failed to parse JSON" && message != "Invalid JSON array format") std::abort();
  }

  // A dapp's text as a payload member, among plain ones, reads as the record writer
  // writes it, converted as QString::fromStdString converts it.
  std::string expected = R"({"url":"u","name":)";
  records::JsonWriter::appendQuoted(expected, text);
  expected += R"(,"chainId":-7})";
  if (dapps_connector::payloadOf(dapps_connector::TextMember<"url">("u"), dapps_connector::TextMember<"name">(text),
                                 dapps_connector::IntegerMember<"chainId">(-7)) != QString::fromStdString(expected))
    std::abort();
  if (dapps_connector::widenedText(text) != QString::fromStdString(text)) std::abort();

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
