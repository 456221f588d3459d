/*
 * Sends key export requests to the card service and hands the finished event back to the module.
 * Only that event joins the two halves: exportPublicKeys returns nothing, and the answer arrives
 * in the handler that subscribeCardResult registers.
 */
#include "modules/authentication/controller.h"

#include <utility>

#include "modules/authentication/io_interface.h"
#include "records/quillet/quillet_args.h"
#include "services/quillet/service.h"

namespace authentication {

Controller::Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<accounts::Service> accountsService,
                       std::shared_ptr<wallet_account::Service> walletAccountService,
                       std::shared_ptr<quillet::Service> quilletService)
    : CardDialogController(delegate, std::move(events), std::move(accountsService), std::move(walletAccountService),
                           std::move(quilletService)),
      m_module(delegate) {}

void Controller::subscribeCardResult(EventSubscriptions& subscriptions) {
  namespace rq = records::quillet;
  // The handler captures this, so the subscription has to be dropped before the controller is
  // destroyed.
  subscriptions.on(rq::kQuilletExportPublicKeysFinishedEvent, [this](const rq::QuilletPublicKeysArgs& args) {
    m_module.onQuilletExportPublicKeysFinished(args);
  });
}

void Controller::exportPublicKeys(const std::string& keyUid, const std::vector<std::string>& paths,
                                  const std::string& pin, const std::string& pairingPassword) {
  // With no card service the request ends here, and the caller gets no sign of it.
  if (auto* service = quilletService()) service->exportPublicKeys(keyUid, paths, pin, pairingPassword);
}

}  // namespace authentication
