#include "modules/network_connection/controller.h"

#include <QString>

#include <utility>

#include "modules/network_connection/io_interface.h"
#include "records/wallet/connection_update_args.h"
#include "services/network_connection/service.h"

namespace network_connection_module {

Controller::Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<network_connection::Service> networkConnectionService)
    : m_delegate(delegate),
      m_networkConnectionService(std::move(networkConnectionService)),
      m_subscriptions(std::move(events)) {}

void Controller::init() {
  using records::wallet::ConnectionUpdateArgs;
  m_subscriptions.on<ConnectionUpdateArgs>(records::wallet::kConnectionUpdateEvent,
                                           [this](const ConnectionUpdateArgs& args) {
                                             m_delegate.networkConnectionStatusUpdate(
                                                 QString::fromStdString(args.website), args.completelyDown,
                                                 args.connectionState, QString::fromStdString(args.chainIds),
                                                 args.lastCheckedAt);
                                           });
}

std::vector<std::int64_t> Controller::getUnsupportedCollectibleChainIds() {
  return m_networkConnectionService ? m_networkConnectionService->getUnsupportedCollectibleChainIds()
                                    : std::vector<std::int64_t>{};
}

void Controller::blockchainsRetry() {
  if (m_networkConnectionService) m_networkConnectionService->blockchainsRetry();
}

void Controller::marketRetry() {
  if (m_networkConnectionService) m_networkConnectionService->marketRetry();
}

void Controller::collectiblesRetry() {
  if (m_networkConnectionService) m_networkConnectionService->collectiblesRetry();
}

}  // namespace network_connection_module
