/*
 * Turns three wallet events into calls on the networks module, through subscriptions that init
 * makes and m_subscriptions holds. Two of the events mean "show the lists again" and pass no data
 * on; the third hands over the answer to a chain id request.
 */
#include "modules/wallet_section/networks/controller.h"

#include <QString>

#include <utility>

#include "modules/wallet_section/networks/io_interface.h"
#include "records/wallet/network_events.h"
#include "records/wallet/wallet_event_args.h"
#include "services/wallet_account/token_balances.h"

namespace wallet_networks {

// The emitter is copied into m_events and moved into m_subscriptions last; m_events is declared
// first, so it takes its copy before the move empties the parameter.
Controller::Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<network::Service> networkService,
                       std::shared_ptr<wallet_account::Service> walletAccountService,
                       std::shared_ptr<settings::Service> settingsService)
    : m_delegate(delegate),
      m_events(events),
      m_networkService(std::move(networkService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_settingsService(std::move(settingsService)),
      m_subscriptions(std::move(events)) {}

void Controller::init() {
  m_subscriptions.on(records::wallet::kNetworkEnabledUpdated, [this](const Args&) { m_delegate.refreshNetworks(); });
  m_subscriptions.on<wallet_account::ChainIdForUrlArgs>(
      wallet_account::kChainIdForUrlFetchedEvent, [this](const wallet_account::ChainIdForUrlArgs& args) {
        m_delegate.chainIdFetchedForUrl(QString::fromStdString(args.url), args.chainId, args.success, args.isMainUrl);
      });
  m_subscriptions.on(records::wallet::kNetworkEndPointUpdatedEvent, [this](const Args&) { m_delegate.refreshNetworks(); });
}

}  // namespace wallet_networks
