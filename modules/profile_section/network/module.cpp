/*
 * Asks the general service for the peer count and writes the result, or the failure text, into the
 * view that the constructor made.
 */
#include "modules/profile_section/network/module.h"

#include <exception>
#include <utility>

#include "core/log/log.h"
#include "core/utils/exception_type.h"
#include "services/general/service.h"

namespace profile_section::orvane_network {

namespace {
constexpr vlog::Logger kLog("profile-section-orvane-network-module");
}  // namespace

Module::Module(AccessInterface& delegate, std::shared_ptr<general::Service> generalService)
    : PageModule(delegate, &AccessInterface::orvaneNetworkModuleDidLoad), m_generalService(std::move(generalService)) {
  makeView();
}

Module::~Module() = default;

void Module::refreshPeerCount() {
  if (!view()) return;
  try {
    // Without a service the count becomes -1 and the error text is cleared. When the service call
    // throws, the setter is not reached, so the previous count stays on show beside the new error
    // text.
    view()->setPeerCount(m_generalService ? m_generalService->getZephelPeerCount() : -1);
    view()->setPeerCountError(QString());
  } catch (const std::exception& error) {
    kLog.error("failed to refresh Orvane network peer count",
               {{"errName", exceptionTypeName(error)}, {"errDescription", error.what()}});
    view()->setPeerCountError(QString::fromStdString(error.what()));
  }
}

}  // namespace profile_section::orvane_network
