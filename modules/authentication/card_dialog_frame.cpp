/*
 * Carries out the password and keypair operations for whichever card dialog module calls it, using
 * a shared event emitter and two shared services. Keypair lookups go through one helper that turns
 * a missing service or a failed read into null, so callers test a single pointer. Results leave as
 * a return value, as an emitted event, or through setters on the view passed in, which the frame
 * does not keep.
 */
#include "modules/authentication/card_dialog_frame.h"

#include <exception>
#include <utility>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "modules/authentication/card_dialog_view.h"
#include "modules/shared_models/keypairs.h"
#include "records/quillet/quillet_records.h"
#include "records/wallet/wallet_event_args.h"
#include "services/accounts/service.h"
#include "services/wallet_account/service.h"

namespace authentication {

namespace {

const vlog::Logger kLog("app-controller");

// The known keypair, none when there is no such keypair or the keypairs cannot be read.
std::shared_ptr<records::accounts::KeypairDto> knownKeypair(wallet_account::Service* service,
                                                            const std::string& keyUid) {
  if (!service) return nullptr;
  try {
    return service->getKnownKeypairByKeyUid(keyUid);
  } catch (const std::exception& error) {
    // To callers a failed read looks the same as an unknown key UID; this log line is the only
    // difference.
    kLog.warn("reading the known keypairs failed", {{"error", error.what()}});
    return nullptr;
  }
}

}  // namespace

CardDialogFrame::CardDialogFrame(std::shared_ptr<EventEmitter> events,
                                 std::shared_ptr<accounts::Service> accountsService,
                                 std::shared_ptr<wallet_account::Service> walletAccountService)
    : m_events(std::move(events)),
      m_accountsService(std::move(accountsService)),
      m_walletAccountService(std::move(walletAccountService)) {}

bool CardDialogFrame::verifyPassword(const std::string& password) {
  // Without an accounts service the password is refused rather than accepted unchecked.
  return m_accountsService && m_accountsService->verifyPassword(password);
}

void CardDialogFrame::passwordProvided(const std::string& keyUid, const std::string& password) {
  if (!m_events) return;
  records::wallet::PasswordProvidedArgs args;
  args.keyUid = keyUid;
  args.password = password;
  m_events->emitEvent(records::wallet::kPasswordProvidedEvent, args);
}

bool CardDialogFrame::isKeypairMigratedToColdWallet(const std::string& keyUid) const {
  const auto keypair = knownKeypair(m_walletAccountService.get(), keyUid);
  // False covers three cases: no such keypair, a failed read, and a keypair whose coldWallet is
  // empty.
  return keypair && !keypair->coldWallet.empty();
}

void CardDialogFrame::buildKeyPairForProcessing(CardDialogView& view, const std::string& keyUid) const {
  const auto keypair = knownKeypair(m_walletAccountService.get(), keyUid);
  if (!keypair) return;
  const auto item = shared_models::makeKeyPairItem(*keypair, false);
  if (!item) return;
  // The view copies from the item, so the local one may end with this call.
  view.showKeyPairForProcessing(*item);
}

void CardDialogFrame::mirrorCardState(CardDialogView& view, const records::quillet::QuilletStatusDto& status) {
  // Each setter compares its own value: if only the PIN attempts go from 3 to 2, one signal is
  // sent, not three.
  view.setQuilletState(QString::fromStdString(records::quillet::quilletStateText(status.state)));
  view.setQuilletUid(QString::fromStdString(status.quilletInfo.instanceUID));
  view.setRemainingPinAttempts(status.quilletStatus.remainingAttemptsPIN);
}

}  // namespace authentication
