// The second half of every card flow: the answer of the card or of a service task
// ends the flow with one success or error signal, or starts its next step.
#include <exception>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "modules/quillet_management/controller.h"
#include "modules/quillet_management/module.h"
#include "modules/quillet_management/view.h"
#include "records/accounts/account_events.h"
#include "records/accounts/generated_account_dto.h"
#include "records/quillet/quillet_args.h"
#include "records/quillet/quillet_records.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/wallet_account/token_balances.h"

namespace quillet_management {

namespace {

using Json = nlohmann::ordered_json;
const vlog::Logger kLog{"app-controller"};

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The result carries the private key as readable text, so it belongs in no log line. The nested
// braces become a JSON object because each inner pair starts with a string.
Json keyJson(const records::quillet::QuilletKeyDto& key) {
  return {{"address", key.address}, {"publicKey", key.publicKey}, {"privateKey", key.privateKey}};
}

Json exportedKeysJson(const records::quillet::QuilletExportedKeysDto& keys) {
  const auto& xpub = keys.extendedPublicKey;
  return {{"eip1581Key", keyJson(keys.eip1581Key)},
          {"encryptionKey", keyJson(keys.encryptionKey)},
          {"masterKey", keyJson(keys.masterKey)},
          {"walletKey", keyJson(keys.walletKey)},
          {"walletRootKey", keyJson(keys.walletRootKey)},
          {"whisperKey", keyJson(keys.whisperKey)},
          {"masterKeyAddress", keys.masterKeyAddress},
          {"extendedPublicKey",
           {{"address", xpub.address}, {"publicKey", xpub.publicKey}, {"chainCode", xpub.chainCode}, {"xpub", xpub.xpub}}}};
}

// No profile, as during onboarding, counts as not on a card; the migration below then gets true as
// its last argument.
bool profileOnCard() {
  const auto* profile = global::getUserProfile();
  return profile && profile->getMigratedToColdWallet();
}

}  // namespace

void Module::onQuilletStateUpdated(const records::quillet::QuilletStatusArgs& args) {
  // destroy() deletes the view before it drops the subscriptions, so a report can still find the
  // view gone.
  if (!m_view) return;
  const auto& status = args.status;
  m_view->setQuilletState(qs(records::quillet::quilletStateText(status.state)));
  m_view->setQuilletStatusAvailable(status.quilletStatus.keyInitialized);
  m_view->setRemainingPinAttempts(status.quilletStatus.remainingAttemptsPIN);
  m_view->setRemainingPukAttempts(status.quilletStatus.remainingAttemptsPUK);
  m_view->setAvailableSlots(status.quilletInfo.availableSlots);
  // The PIN, PUK and unblock requests read this uid and the card uid back from the view, so they
  // act on the card of the latest report.
  m_view->setKeyUid(qs(status.quilletInfo.keyUID));
  // Comes after the new key uid is in the view, so that a look-up made from it concerns this card
  // and not the one before.
  refreshCardKeypair();
  m_view->setQuilletUid(qs(status.quilletInfo.instanceUID));
  m_view->setCardMetadataName(qs(status.metadata.name));
  // The text has the array shape parseMetadataAccountsPaths reads, so a dialog can hand it back
  // for a rename or a recovery.
  m_view->setCardMetadataWalletAccountsJson(qs(buildMetadataWalletAccountsJson(status.metadata.wallets)));
}

void Module::onQuilletGetMetadataFinished(const records::quillet::QuilletMetadataArgs& args) {
  if (!m_view) return;
  if (!args.error.empty()) {
    kLog.error("quillet get metadata error", {{"error", args.error}});
    // Uses its own signal instead of emitError, which would report the failure under whatever flow
    // m_flow names. The metadata already in the view stays as it was.
    emit m_view->quilletGetMetadataError(qs(args.error));
    return;
  }
  // Both values are set before the success signal, so a slot reading the view sees the new
  // metadata.
  m_view->setCardMetadataName(qs(args.metadata.name));
  m_view->setCardMetadataWalletAccountsJson(qs(buildMetadataWalletAccountsJson(args.metadata.wallets)));
  emit m_view->quilletGetMetadataSuccess();
}

void Module::onQuilletFactoryResetFinished(const records::quillet::QuilletArgs& args) {
  if (!m_view) return;
  // Runs before the error check, so the view's knowledge of the keypair is renewed after a failed
  // reset too.
  refreshCardKeypair();
  if (!args.error.empty()) {
    kLog.error("quillet factory reset error", {{"error", args.error}});
    emit m_view->quilletFactoryResetError(qs(args.error));
    return;
  }
  emit m_view->quilletFactoryResetSuccess();
}

namespace {

// The plain card answers: each ends its own flow, and is ignored while another runs.
struct PlainAnswer {
  Flow flow;
  // Put directly before the card's error text, hence the colon and space at its end.
  const char* prefix;
  // A pointer to the signal lets one handler body serve every entry; endFlow calls it on the view.
  void (View::*success)();
};

constexpr PlainAnswer kChangePin{Flow::ChangingQuilletPIN, "quillet change PIN error: ", &View::quilletChangePinSuccess};
constexpr PlainAnswer kChangePuk{Flow::ChangingQuilletPUK, "quillet change PUK error: ", &View::quilletChangePukSuccess};
constexpr PlainAnswer kRename{Flow::RenamingQuillet, "quillet rename error: ", &View::quilletRenameSuccess};
constexpr PlainAnswer kUnblock{Flow::UnblockingQuillet, "quillet unblock error: ", &View::quilletUnblockSuccess};
// Shares its success signal with the PUK unblock, so the dialog sees one outcome for both ways.
// The separate flow value keeps their answers apart.
constexpr PlainAnswer kRecover{Flow::UnblockingQuilletWithRecoveryPhrase, "quillet recover error: ",
                               &View::quilletUnblockSuccess};

}  // namespace

// Generates one handler per table entry. The flow test comes first, so an answer for another flow
// neither ends the current one nor shows an error in it. The record type is a parameter because
// recovery answers with keys, though only the error is read. With m_flow at ChangingQuilletPIN,
// the error "wrong PIN" becomes "quillet change PIN error: wrong PIN", while a rename answer is
// dropped.
#define PLAIN_ANSWER(handler, answer, Record)                          \
  void Module::handler(const Record& args) {                           \
    if (m_flow != answer.flow) return;                                 \
    if (!args.error.empty()) return emitError(answer.prefix + args.error); \
    endFlow(answer.success);                                           \
  }
PLAIN_ANSWER(onChangeQuilletPINFinished, kChangePin, records::quillet::QuilletArgs)
PLAIN_ANSWER(onChangeQuilletPUKFinished, kChangePuk, records::quillet::QuilletArgs)
PLAIN_ANSWER(onRenameQuilletFinished, kRename, records::quillet::QuilletArgs)
PLAIN_ANSWER(onUnblockQuilletFinished, kUnblock, records::quillet::QuilletArgs)
PLAIN_ANSWER(onQuilletRecoverFinished, kRecover, records::quillet::QuilletKeysArgs)
#undef PLAIN_ANSWER

void Module::onQuilletLoadSeedPhraseFinished(const records::quillet::QuilletKeysArgs& args) {
  if (!args.error.empty()) return emitError("quillet load key pair error: " + args.error);
  // Tells the dialog that the card's part is done. The app's part follows and can still fail, so
  // this is not yet the flow's success.
  if (m_view) emit m_view->quilletInteractionSuccessfullyCompleted();
  switch (m_flow) {
    case Flow::ImportingKeyPair: {
      // Three cases: an unknown keypair is added to the app; one already known as kept on a card
      // succeeds without a second record; one known but still held by the app is an error, as
      // moving it is the job of the migration flows.
      if (!isKnownKeyUid(m_keyUid)) {
        // Has to be set before the next call, which writes it into the stored keypair. The
        // accounts and the extended public key were prepared before the phrase was loaded.
        m_masterKeyAddress = args.keys.masterKey.address;
        const std::string error = addKeyPairStoredOnQuillet();
        if (!error.empty()) return emitError("failed to add new quillet stored keypair: " + error);
        return endFlow(&View::quilletImportKeyPairSuccess);
      }
      if (isKeypairMigratedToColdWallet(m_keyUid)) return endFlow(&View::quilletImportKeyPairSuccess);
      return emitError("key pair is not migrated to quillet, cannot be imported to quillet, keyUid: " + m_keyUid);
    }
    // The card holds the keypair now, but the app's record still has to change. The flow stays
    // open until onNonProfileKeypairMigratedToColdWalletFinished gets the matching key uid.
    case Flow::MigratingNonProfileKeypairToQuillet:
      // The answer comes as "newQuilletSet".
      m_controller->migrateNonProfileKeypairToColdWallet(m_keyUid, m_password, "veltrix-quillet", !profileOnCard());
      return;
    case Flow::MigratingProfileKeypairToQuillet:
      return convertProfileKeypairToQuillet();
    default:
      kLog.error("invalid flow type", {{"flowType", flowText(m_flow)}});
  }
}

// An error out of the conversion (an unreadable pairings file, say) ends the flow
// with it instead of leaving the dialog waiting for an answer that never comes.
void Module::convertProfileKeypairToQuillet() {
  try {
    // Works from the phrase and password held since the start, so no caller may end the flow or
    // forget its secrets before this point.
    const auto generated = m_controller->createAccountFromMnemonic(m_seedPhrase);
    const std::string encryptionPublicKey = generated.derivedAccounts.encryption.publicKey;
    if (encryptionPublicKey.empty()) return emitError("failed to derive encryption public key from seed phrase");
    m_controller->setStoreToKeychainValueNotNow();
    // The card uid is the one from the latest status report, or empty if the view is gone.
    m_controller->convertRegularProfileKeypairToQuillet(m_view ? m_view->getQuilletUid().toStdString() : std::string(),
                                                        m_password, encryptionPublicKey);
  } catch (const std::exception& error) {
    emitError(std::string("failed to convert profile keypair to quillet: ") + error.what());
  }
}

void Module::onConvertingProfileKeypairFinished(const records::accounts::ConvertingProfileKeypairArgs& args) {
  // The service reports both directions with the same success flag, so m_flow alone decides which
  // signal the dialog gets.
  switch (m_flow) {
    case Flow::MigratingProfileKeypairToQuillet:
    case Flow::MigratingProfileKeypairUsingExistingQuillet:
      if (args.success) return endFlow(&View::quilletMoveProfileKeyPairSuccess);
      return emitError("failed to convert profile keypair to quillet");
    case Flow::StoppingQuilletForProfileKeyPair:
      if (args.success) return endFlow(&View::stopUsingQuilletForProfileKeyPairSuccess);
      return emitError("failed to convert profile keypair to the app");
    default:
      kLog.error("unexpected flow type on converting profile keypair finished", {{"flowType", flowText(m_flow)}});
  }
}

void Module::onQuilletExportExtendedPublicKeyFinished(const records::quillet::QuilletExtendedPublicKeyArgs& args) {
  if (m_flow != Flow::AddingKeyPairFromQuillet) return;
  if (!args.error.empty()) return emitError("quillet export extended public key error: " + args.error);
  if (args.extendedPublicKey.xpub.empty()) return emitError("quillet export extended public key returned empty xpub");
  // Checked before anything is prepared or stored, so a keypair the app already has is not added
  // twice.
  if (isKnownKeyUid(m_keyUid)) return emitError("key pair already exists in db, cannot be added, keyUid: " + m_keyUid);
  m_extendedPublicKey = args.extendedPublicKey.xpub;
  m_masterKeyAddress = args.masterKeyAddress;
  // Uses the metadata text kept at the start. An account at m/44'/60'/0'/0/1 is derived as "0/1"
  // and gets its address and public key from that answer; a path without a match fails the whole
  // step.
  if (!prepareAccountsData(m_extendedPublicKey, m_metadataAccounts)) return emitError("failed to prepare accounts data");
  if (m_view) emit m_view->quilletInteractionSuccessfullyCompleted();
  // An empty text means success here, the reverse of a true/false result.
  const std::string error = addKeyPairStoredOnQuillet();
  if (!error.empty()) return emitError("failed to add new quillet stored keypair: " + error);
  endFlow(&View::quilletAddKeyPairSuccess);
}

void Module::onStopUsingQuilletForKeyPairFinished(const wallet_account::QuilletMigrationArgs& args) {
  if (m_flow != Flow::StoppingQuilletForKeyPair) return;
  // Success for a different keypair is reported as a failure: with m_keyUid "0xa", an answer of
  // success for "0xb" ends in the error below.
  if (args.success && args.keyUid == m_keyUid) return endFlow(&View::stopUsingQuilletForKeyPairSuccess);
  emitError("failed to stop using Quillet for key pair");
}

void Module::onNonProfileKeypairMigratedToColdWalletFinished(const wallet_account::QuilletMigrationArgs& args) {
  if (m_flow != Flow::MigratingNonProfileKeypairToQuillet) return;
  // As above, the answer must name the keypair whose phrase was loaded onto the card.
  if (args.success && args.keyUid == m_keyUid) return endFlow(&View::quilletMoveKeyPairSuccess);
  emitError("failed to migrate key pair to quillet");
}

void Module::onQuilletAsyncLoginFinished(const records::quillet::QuilletKeysArgs& args) {
  // One login answer serves two flows: here it only proves that the card can be used, and the
  // exported keys are ignored.
  if (m_flow == Flow::MigratingProfileKeypairUsingExistingQuillet) {
    if (!args.error.empty()) return emitError("quillet login error: " + args.error);
    // The start matched the phrase to the profile; this matches the card to it. Without it the
    // profile could be converted to a card that holds another keypair.
    if (m_view && m_view->getKeyUid().toStdString() != m_keyUid)
      return emitError("the quillet doesn't hold the profile key pair");
    if (m_view) emit m_view->quilletInteractionSuccessfullyCompleted();
    return convertProfileKeypairToQuillet();
  }
  if (m_flow != Flow::AsyncLogin || !m_view) return;
  if (!args.error.empty()) {
    // Forgetting comes before the signal because a directly connected slot may start a new flow at
    // once, and a later cleanup would wipe that flow's values.
    forgetFlowSecrets();
    emit m_view->quilletAsyncLoginError(qs(args.error));
    return;
  }
  try {
    // A copy, since the wallet key is replaced below and the arguments are const.
    auto keys = args.keys;
    // Without an extended public key the wallet key stays as the card returned it.
    if (!keys.extendedPublicKey.xpub.empty()) {
      // Gives [{"path":"m/44'/60'/0'/0/0"}], the first wallet account. It is derived as "0/0" and
      // becomes the only entry of m_accountsData.
      const std::string defaultAccount = records::dumpText(Json::array({{{"path", "m/44'/60'/0'/0/0"}}}));
      // The emptiness test guards the [0] access that follows.
      if (!prepareAccountsData(keys.extendedPublicKey.xpub, defaultAccount) || m_accountsData.empty()) {
        forgetFlowSecrets();
        emit m_view->quilletAsyncLoginError(QStringLiteral("failed to prepare accounts data"));
        return;
      }
      // Only the address and public key are replaced; the private key field keeps what the card
      // sent.
      keys.walletKey.address = m_accountsData[0].address;
      keys.walletKey.publicKey = m_accountsData[0].publicKey;
    }
    const Json data{{"flow", "onboarding-login-with-quillet"},
                    {"keyUid", m_keyUid},
                    {"quilletUid", m_view->getQuilletUid().toStdString()},
                    {"exportedKeys", exportedKeysJson(keys)}};
    // The derived values were copied into the JSON above, so clearing the accounts here does not
    // affect the text sent next.
    forgetFlowSecrets();
    emit m_view->quilletAsyncLoginSuccess(qs(records::dumpText(data)));
  } catch (const std::exception& error) {
    // A failure while building the answer still produces an error signal, so the login does not
    // wait without a result.
    kLog.error("failed to parse exported keys", {{"err", error.what()}});
    forgetFlowSecrets();
    emit m_view->quilletAsyncLoginError(qs(error.what()));
  }
}

}  // namespace quillet_management
