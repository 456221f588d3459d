// The texts QML hands to the fees of a community token transaction: any text is read
// as a list of holders and amounts (taken as given) without raising, as an airdrop
// list (none here, as no token is stored), and passed as wallets and as an image crop
// to the computations, each of which answers with a fee report of its uuid and never
// raises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/events/event_emitter.h"
#include "services/community_tokens/service.h"
#include "services/transaction/route_suggestion.h"
#include "services/transaction/transaction_args.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)community_tokens::Service::parseWalletAndAmounts(text);

  static const auto events = std::make_shared<EventEmitter>();
  static const auto service = std::make_shared<community_tokens::Service>(
      events, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (!service->getTokenAndAmountList(text).empty()) std::abort();

  int answers = 0;
  const auto id = events->onWithUUID(std::string(transaction::kSuggestedRoutesReadyEvent.name()), [&](const Args& args) {
    if (static_cast<const transaction::RoutesReadyArgs&>(args).uuid != "u") std::abort();
    ++answers;
  });
  service->computeAirdropFee("u", "", text, text, "0x1");
  service->computeSelfDestructFee("u", text, text, "0x1");
  service->computeBurnFee("u", text, text, "0x1");
  service->computeDeployTokenOwnerFee("u", text, "0x1", "", "", text, "", "", text, 1, text, text);
  events->disconnect(id);
  if (answers != 4) std::abort();
  return 0;
}
