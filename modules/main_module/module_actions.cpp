// The main module's app-wide actions the interface asks for.
#include "modules/main_module/module.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <exception>
#include <utility>

#include "core/config/feature_flags.h"
#include "core/config/process_state.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/foundation/app_quitting.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/chat_key_checks.h"
#include "modules/authentication/module.h"
#include "modules/chat_section/module.h"
#include "modules/main_module/chat_section_adapter.h"
#include "modules/main_module/chat_section_port.h"
#include "modules/main_module/controller.h"
#include "modules/main_module/deep_link.h"
#include "modules/main_module/delegate.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/transaction_toast.h"
#include "modules/main_module/view.h"
#include "modules/profile_section/module.h"
#include "modules/quillet_management/view.h"
#include "modules/signing/module.h"
#include "qml_bridge/member_model.h"
#include "qml_bridge/section_details.h"
#include "qml_bridge/section_model.h"
#include "records/accounts/keychain_args.h"
#include "records/messages/link_preview.h"
#include "records/wallet/connection_update_args.h"
#include "records/wallet/transaction_event_args.h"
#include "records/wallet/wallet_event_args.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/contacts/service.h"
#include "services/general/service.h"
#include "services/global/global_events.h"
#include "services/global/key_conversions.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "services/network/service.h"
#include "services/network_connection/service.h"
#include "services/settings/service.h"
#include "services/shared_urls/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"

#include "modules/main_module/module_helpers.h"

namespace main_module {

using namespace module_detail;

// --- app-wide actions -----------------------------------------------------------------

void Module::resolveENS(const QString& ensName, const QString& uuid, const QString& reason) {
  // An empty name ends here with only a log entry, so no answer follows for its uuid. For other
  // names the uuid and reason travel with the request; resolvedENS takes the same pair and chooses
  // its path by the reason.
  if (ensName.isEmpty()) {
    kLog.error("error: cannot do a lookup for empty ens name");
    return;
  }
  if (m_services.contacts)
    m_services.contacts->resolveENS(ensName.toStdString(), uuid.toStdString(), reason.toStdString());
}

// Takes one of three paths. A reason with an empty key means the lookup failed, and the user gets
// a notification; the profile reason opens the profile; anything else goes to the view as a
// signal, with the uuid to match it to its request. An empty key without a reason is not treated
// as a failure here.
void Module::resolvedENS(const QString& pubkey, const QString& address, const QString& uuid, const QString& reason) {
  if (!reason.isEmpty() && pubkey.isEmpty()) {
    displayEphemeralNotification(QStringLiteral("Unexisting contact"), QStringLiteral("Wrong public key or ens name"),
                                 {}, {}, {}, false, 0, 0, {}, {}, {});
    return;
  }
  // Tested after the failure case, so a failed lookup made for a profile shows the notification
  // instead of asking for the profile of an empty key.
  if (reason == kDisplayUserProfileReason) {
    displayUserProfile(pubkey);
    return;
  }
  if (m_view) emit m_view->resolvedENS(pubkey, address, uuid);
}

bool Module::isEnsVerified(const QString& publicKey) const { return m_controller->getContact(publicKey).ensVerified; }

void Module::setCurrentUserStatus(qlonglong status) { m_controller->setCurrentUserStatus(status); }

// The archive import gives way while the window is active; windowDeactivated speeds it up again,
// so the two calls work as a pair.
void Module::windowActivated() { m_controller->slowdownArchivesImport(); }

void Module::windowDeactivated() { m_controller->speedupArchivesImport(); }

// Back online, the wallet's data sources that the network connection service holds
// as completely down are reloaded and the collectibles fetched again; offline, the
// sources start over, since nothing said about them holds without a connection.
void Module::connectionChange(const QString& connectionType, bool isExpensive, bool isOnline) {
  if (m_view) m_view->setConnected(isOnline);
  const auto& connections = m_services.networkConnection;
  if (isOnline) {
    // A missing service or a source without a record counts as not completely down, so neither
    // leads to a refresh. The wallet and market reloads are decided separately: with only the
    // market source down, the wallet data is left alone.
    const auto completelyDown = [&](const char* source) {
      const auto record = connections ? connections->connection(source) : nullptr;
      return record && record->completelyDown;
    };
    if (completelyDown(records::wallet::kBlockchainsSource) && m_services.walletAccount)
      m_services.walletAccount->refreshWalletData();
    if (completelyDown(records::wallet::kMarketSource) && m_services.token) m_services.token->refreshMarketData();
    // The collectibles are fetched on every online report, whatever the state of the two sources
    // above.
    try {
      callPrivateRPC("wallet_refetchOwnedCollectibles", nlohmann::ordered_json::array());
    } catch (const std::exception& error) {
      // A failed refresh must not keep the backend from hearing of the new connection.
      kLog.error("error refreshing after a connection change", {{"errDescription", std::string(error.what())}});
    }
  } else if (connections) {
    connections->resetConnections();
  }
  // Runs for online and offline reports alike, after the refreshes or the reset. It passes on the
  // connection type and its cost, not the online flag.
  if (m_services.general) m_services.general->connectionChange(connectionType.toStdString(), isExpensive);
}

void Module::addressWasShown(const QString& address) {
  if (address.isEmpty() || !m_services.walletAccount) return;
  m_services.walletAccount->addressWasShown(address.toStdString());
}

// The keypair is looked up before the migration flag is acted on, so a profile without a keypair
// quits the app even when no migration is due. Later steps can rely on keypair being set.
void Module::checkAndPerformProfileMigrationIfNeeded() {
  const QString keyUid = global::getUserProfile()->getKeyUid();
  // Without a settings service the migration counts as not needed.
  const bool needed = m_services.settings && m_services.settings->settings().profileMigrationNeeded;
  std::shared_ptr<records::accounts::KeypairDto> keypair;
  if (m_services.walletAccount) {
    try {
      keypair = m_services.walletAccount->getKnownKeypairByKeyUid(keyUid.toStdString());
    } catch (const std::exception& error) {
      // Keypairs that could not be read say nothing about the profile keypair: the
      // check waits for its next run instead of ending the program.
      kLog.error("cannot read the keypairs for the profile migration check",
                 {{"errDescription", std::string(error.what())}});
      // A failed read returns before the null test below, which would otherwise take it for a
      // missing keypair and quit the app.
      return;
    }
  }
  if (!keypair) {
    kLog.error("quit the app because of unresolved profile keypair", {{"keyUid", keyUid}});
    m_delegate.quitWithFailure(QStringLiteral("The profile's keypair cannot be found, so the profile cannot be "
                                              "opened."));
    return;
  }
  if (!needed) return;
  // Before the chats are loaded the check only notes that it is still owed; the flow is not
  // requested on this run.
  if (!m_chatsLoaded) {
    m_profileMigrationCheckPending = true;
    return;
  }
  // While a flow is open no second request is sent, so repeated checks do not stack flows.
  if (m_profileMigrationFlowOpen || !m_view) return;
  // The direction follows from the keypair: a non-empty coldWallet emits false, to stop using the
  // Quillet, and an empty one emits true, to migrate to it.
  if (!keypair->coldWallet.empty()) {
    kLog.info("run stop using quillet flow for the profile, cause profile was migrated on paired device");
    emit m_view->profileMigrationFlowRequested(false);
  } else {
    kLog.info("run migrate to a Quillet flow for the profile, cause profile was migrated on paired device");
    emit m_view->profileMigrationFlowRequested(true);
  }
}

// Turns the keychain's answer into an event for whoever listens. The secret is passed on only with
// success; on failure it is ignored and the error event carries default arguments.
void Module::requestGetCredentialFromKeychainResult(bool success, const QString& secret) {
  if (!m_events) return;
  if (success) {
    records::accounts::KeychainSuccessArgs args;
    args.data = secret.toStdString();
    m_events->emitEvent(records::accounts::kKeychainServiceSuccessEvent, args);
  } else {
    m_events->emitEvent(records::accounts::kKeychainServiceErrorEvent, records::accounts::KeychainErrorArgs());
  }
}

// Storing reports through the same two events as reading. A successful store therefore arrives as
// a success event with empty data, and listeners must not take that for a credential that was
// read.
void Module::credentialStoredToKeychainResult(bool success) { requestGetCredentialFromKeychainResult(success, {}); }

void Module::signOutAndQuit() {
  kLog.info("signOutAndQuit: logging out and quitting");
  // Marked before the logout, so code that runs during the logout and asks whether the app is
  // quitting already gets yes. The quit comes last, once the logout call has returned.
  setAppQuitting();
  if (m_services.general) m_services.general->logout();
  global::quitApp(global::getGlobalHolder());
}

}  // namespace main_module
