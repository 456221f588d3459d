#include "modules/quillet_management/module.h"

#include <utility>

#include "modules/quillet_management/controller.h"
#include "modules/quillet_management/view.h"
#include "records/quillet/quillet_records.h"

namespace quillet_management {

Module::Module(std::shared_ptr<EventEmitter> events, std::shared_ptr<quillet::Service> quilletService,
               std::shared_ptr<accounts::Service> accountsService,
               std::shared_ptr<wallet_account::Service> walletAccountService,
               std::shared_ptr<privacy::Service> privacyService)
    : m_view(std::make_unique<View>()),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>(*this, std::move(events), std::move(quilletService),
                                                std::move(accountsService), std::move(walletAccountService),
                                                std::move(privacyService))) {
  m_controller->init();
}

Module::~Module() { destroy(); }

void Module::destroy() {
  m_view.reset();
  m_viewVariant = QVariant();
  if (m_controller) m_controller->disconnect();
  m_controller.reset();
}

void Module::onQuilletStateUpdated(const records::quillet::QuilletStatusDto& status) {
  if (!m_view) return;
  m_view->setQuilletState(QString::fromStdString(records::quillet::quilletStateText(status.state)));
  m_view->setQuilletStatusAvailable(status.quilletStatus.keyInitialized);
  m_view->setRemainingPinAttempts(status.quilletStatus.remainingAttemptsPIN);
  m_view->setRemainingPukAttempts(status.quilletStatus.remainingAttemptsPUK);
  m_view->setAvailableSlots(status.quilletInfo.availableSlots);
  m_view->setKeyUid(QString::fromStdString(status.quilletInfo.keyUID));
  m_view->setQuilletUid(QString::fromStdString(status.quilletInfo.instanceUID));
  m_view->setCardMetadataName(QString::fromStdString(status.metadata.name));
  m_view->setCardMetadataWalletAccountsJson(
      QString::fromStdString(records::quillet::metadataWalletAccountsJson(status.metadata.wallets)));
}

}  // namespace quillet_management
