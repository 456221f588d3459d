#include "modules/authentication/card_dialog_controller.h"

#include <utility>

#include "modules/authentication/card_dialog_delegate.h"
#include "records/quillet/quillet_records.h"
#include "services/quillet/service.h"

namespace authentication {

CardDialogController::CardDialogController(CardDialogDelegate& delegate, std::shared_ptr<EventEmitter> events,
                                           std::shared_ptr<accounts::Service> accountsService,
                                           std::shared_ptr<wallet_account::Service> walletAccountService,
                                           std::shared_ptr<quillet::Service> quilletService)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_quilletService(std::move(quilletService)),
      m_frame(m_events, std::move(accountsService), std::move(walletAccountService)) {}

void CardDialogController::init() {
  if (!m_events) return;
  namespace rq = records::quillet;
  m_subscriptions.on(rq::kQuilletStateUpdatedEvent,
                     [this](const rq::QuilletStatusArgs& args) { m_delegate.onQuilletStateUpdated(args.status); });
  subscribeCardResult(m_subscriptions);
  // The card reports only its changes: one put in before the dialog was made has
  // reported itself already, so its last report is shown at once (the PIN attempts
  // among it).
  if (m_quilletService) {
    if (const auto status = m_quilletService->lastQuilletStatus()) m_delegate.onQuilletStateUpdated(*status);
  }
}

void CardDialogController::stopQuillet() {
  if (m_quilletService) m_quilletService->stop();
}

}  // namespace authentication
