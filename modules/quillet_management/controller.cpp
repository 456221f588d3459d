#include "modules/quillet_management/controller.h"

#include <utility>

#include "modules/quillet_management/module.h"
#include "records/quillet/quillet_records.h"

namespace quillet_management {

Controller::Controller(Module& delegate, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<quillet::Service> quilletService,
                       std::shared_ptr<accounts::Service> accountsService,
                       std::shared_ptr<wallet_account::Service> walletAccountService,
                       std::shared_ptr<privacy::Service> privacyService)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_quilletService(std::move(quilletService)),
      m_accountsService(std::move(accountsService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_privacyService(std::move(privacyService)) {}

void Controller::init() {
  namespace rq = records::quillet;
  m_subscriptions.on<rq::QuilletStatusArgs>(rq::kQuilletStateUpdatedEvent, [this](const rq::QuilletStatusArgs& args) {
    m_delegate.onQuilletStateUpdated(args.status);
  });
}

void Controller::disconnect() { m_subscriptions.disconnectAll(); }

}  // namespace quillet_management
