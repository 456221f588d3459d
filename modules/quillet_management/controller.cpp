/*
 * Stands between the card management flows and the services. A request method passes its arguments
 * unchanged to the card service and returns no result; the outcome arrives later as an event,
 * which init() has tied to one handler of the delegate. No record of pending requests is kept
 * here, so matching an outcome to the step that asked for it is left to the delegate.
 */
#include "modules/quillet_management/controller.h"

#include <utility>

#include "modules/quillet_management/io_interface.h"
#include "records/accounts/account_events.h"
#include "records/quillet/quillet_args.h"
#include "records/quillet/quillet_records.h"
#include "services/quillet/service.h"
#include "services/wallet_account/token_balances.h"

namespace quillet_management {

// The card service must be given, as the request methods use it unchecked. m_events is set before
// m_subscriptions, which is initialised from it.
Controller::Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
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
  // The handlers capture the delegate, not this controller, so it must outlive the subscriptions
  // or disconnect() must come first. Call init() once: nothing here looks for subscriptions
  // already made.
  auto& d = m_delegate;
  m_subscriptions.on(rq::kQuilletStateUpdatedEvent, [&d](const rq::QuilletStatusArgs& a) { d.onQuilletStateUpdated(a); });
  m_subscriptions.on(rq::kQuilletGetQuilletMetadataFinishedEvent,
                     [&d](const rq::QuilletMetadataArgs& a) { d.onQuilletGetMetadataFinished(a); });
  // Several reports share an argument type: factory reset, PIN, PUK, metadata and unblock carry
  // QuilletArgs, while load, recover and login carry QuilletKeysArgs. The compiler therefore
  // cannot catch an event tied to the wrong handler.
  m_subscriptions.on(rq::kQuilletFactoryResetQuilletFinishedEvent,
                     [&d](const rq::QuilletArgs& a) { d.onQuilletFactoryResetFinished(a); });
  m_subscriptions.on(rq::kQuilletLoadFinishedEvent,
                     [&d](const rq::QuilletKeysArgs& a) { d.onQuilletLoadSeedPhraseFinished(a); });
  m_subscriptions.on(records::accounts::kConvertingProfileKeypairEvent,
                     [&d](const records::accounts::ConvertingProfileKeypairArgs& a) {
                       d.onConvertingProfileKeypairFinished(a);
                     });
  m_subscriptions.on(rq::kQuilletExportExtendedPublicKeysFinishedEvent,
                     [&d](const rq::QuilletExtendedPublicKeyArgs& a) { d.onQuilletExportExtendedPublicKeyFinished(a); });
  // This report and the next carry the same type and differ only by event: the deletion of all
  // cards ends the use of a card for a keypair, a newly set card ends a migration to one.
  m_subscriptions.on(wallet_account::kAllQuilletsDeletedEvent,
                     [&d](const wallet_account::QuilletMigrationArgs& a) { d.onStopUsingQuilletForKeyPairFinished(a); });
  m_subscriptions.on(wallet_account::kNewQuilletSetEvent, [&d](const wallet_account::QuilletMigrationArgs& a) {
    d.onNonProfileKeypairMigratedToColdWalletFinished(a);
  });
  m_subscriptions.on(rq::kQuilletChangePinFinishedEvent, [&d](const rq::QuilletArgs& a) { d.onChangeQuilletPINFinished(a); });
  m_subscriptions.on(rq::kQuilletChangePukFinishedEvent, [&d](const rq::QuilletArgs& a) { d.onChangeQuilletPUKFinished(a); });
  // Renaming a card is a metadata write, so the end of storeQuilletMetadata() is handled as a
  // finished rename.
  m_subscriptions.on(rq::kQuilletStoreQuilletMetadataFinishedEvent,
                     [&d](const rq::QuilletArgs& a) { d.onRenameQuilletFinished(a); });
  m_subscriptions.on(rq::kQuilletUnblockFinishedEvent, [&d](const rq::QuilletArgs& a) { d.onUnblockQuilletFinished(a); });
  m_subscriptions.on(rq::kQuilletRecoverFinishedEvent, [&d](const rq::QuilletKeysArgs& a) { d.onQuilletRecoverFinished(a); });
  m_subscriptions.on(rq::kQuilletLoginFinishedEvent, [&d](const rq::QuilletKeysArgs& a) { d.onQuilletAsyncLoginFinished(a); });
}

// Requests can still be sent afterwards, but their outcomes no longer reach the delegate.
void Controller::disconnect() { m_subscriptions.disconnectAll(); }

// The card service builds each request with the four keys every card request ends
// with (pairing file, pairing password, the library's log switched off, its log file).
void Controller::getQuilletMetadata(const std::string& pin, const std::string& pairingPassword) {
  m_quilletService->getQuilletMetadata(pin, pairingPassword);
}

void Controller::stopQuillet() { m_quilletService->stopAsync(); }

// Takes the card's uid but no PIN; the outcome goes to onQuilletFactoryResetFinished().
void Controller::factoryResetQuillet(const std::string& quilletUid, const std::string& pairingPassword) {
  m_quilletService->factoryResetQuillet(quilletUid, pairingPassword);
}

// Takes no card uid, unlike recoverQuillet(). PIN, PUK and mnemonic are all plain strings, so a
// swapped order would still compile.
void Controller::loadKeyPair(const std::string& pin, const std::string& puk, const std::string& mnemonic,
                             const std::string& metadataName, const std::vector<std::string>& metadataPaths,
                             const std::string& pairingPassword) {
  m_quilletService->loadKeyPair(pin, puk, mnemonic, metadataName, metadataPaths, pairingPassword);
}

void Controller::changeQuilletPin(const std::string& keyUid, const std::string& pin, const std::string& newPin,
                                  const std::string& quilletUid, const std::string& pairingPassword) {
  m_quilletService->changePin(keyUid, pin, newPin, quilletUid, pairingPassword);
}

// The current PIN goes along with the new PUK; the old PUK is not passed.
void Controller::changeQuilletPuk(const std::string& keyUid, const std::string& pin, const std::string& newPuk,
                                  const std::string& quilletUid, const std::string& pairingPassword) {
  m_quilletService->changePuk(keyUid, pin, newPuk, quilletUid, pairingPassword);
}

// Name and paths go in one request, so a caller that only renames has to supply the paths too.
void Controller::storeQuilletMetadata(const std::string& pin, const std::string& name,
                                      const std::vector<std::string>& paths, const std::string& pairingPassword) {
  m_quilletService->storeQuilletMetadata(pin, name, paths, pairingPassword);
}

// The PUK stands here where the PIN change has the current PIN.
void Controller::unblockQuilletUsingPuk(const std::string& keyUid, const std::string& puk, const std::string& newPin,
                                        const std::string& quilletUid, const std::string& pairingPassword) {
  m_quilletService->unblockUsingPuk(keyUid, puk, newPin, quilletUid, pairingPassword);
}

// Takes what loadKeyPair() takes plus the card's uid, placed just before the pairing password, and
// ends in onQuilletRecoverFinished() instead of onQuilletLoadSeedPhraseFinished().
void Controller::recoverQuillet(const std::string& pin, const std::string& puk, const std::string& mnemonic,
                                const std::string& metadataName, const std::vector<std::string>& metadataPaths,
                                const std::string& quilletUid, const std::string& pairingPassword) {
  m_quilletService->recover(pin, puk, mnemonic, metadataName, metadataPaths, quilletUid, pairingPassword);
}

// The key arrives with the report to onQuilletExportExtendedPublicKeyFinished(), not as a return
// value. The path comes before the PIN in the argument order.
void Controller::exportExtendedPublicKey(const std::string& keyUid, const std::string& path, const std::string& pin,
                                         const std::string& pairingPassword) {
  m_quilletService->exportExtendedPublicKey(keyUid, path, pin, pairingPassword);
}

}  // namespace quillet_management
