/*
 * Runs the popup: load picks the first state, the View's actions go through runAction to the
 * current state, and a state that needs the password asks for authentication, whose answer arrives
 * in onUserAuthenticated. That method picks the job by the state current at that moment. Typed
 * secrets live in the controller's key entry, while the selected keypair is held by the View, with
 * its key UID copied to the key entry. Once the close flag is set, actions and authentication
 * answers are ignored.
 */
#include "modules/keypair_import/module.h"

#include <utility>

#include "modules/keypair_import/controller.h"
#include "modules/keypair_import/states.h"
#include "modules/keypair_import/view.h"
#include "modules/shared_models/derived_address_item.h"
#include "modules/shared_models/keypairs.h"
#include "platform/common/secret_memory.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/wallet_account/service.h"

namespace keypair_import {

namespace {

constexpr const char* kNoState = "ki_cannot resolve current state";
constexpr const char* kNotOperable = "ki_unable to make a keypair operable";
constexpr popup_state::ActionLog kActionLog{
    kNoState,
    {"ki_back_action", "ki_back_action - set state"},
    {"ki_cancel_action", ""},
    {"ki_primary_action", "ki_primary_action - set state"},
    {"ki_secondary_action", "ki_secondary_action - set state"},
    {"ki_tertiary_action", ""},
    {"ki_quaternary_action", ""},
};

std::string ss(const QString& text) { return text.toStdString(); }
QString qs(const std::string& text) { return QString::fromStdString(text); }

// A profile on a card sends the card's password as it came.
bool doPasswordHashing() {
  // Hashing is off only for a profile that has migrated to a cold wallet; with no profile at all
  // it stays on.
  const global::UserProfile* profile = global::getUserProfile();
  return !(profile && profile->getMigratedToColdWallet());
}

}  // namespace

// Members are initialised in the order the class declares them, which this list relies on:
// walletAccountService is copied into its member before it is moved into the controller, and the
// View exists before the variant takes its pointer. The controller receives *this while the module
// is still being built.
Module::Module(Owner& owner, std::shared_ptr<EventEmitter> events, std::shared_ptr<accounts::Service> accountsService,
               std::shared_ptr<wallet_account::Service> walletAccountService,
               std::shared_ptr<devices::Service> devicesService, std::string_view ownerTopic)
    : m_owner(owner),
      m_walletAccountService(walletAccountService),
      m_log(ownerTopic),
      m_view(std::make_unique<View>(this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>(*this, std::move(events), std::move(accountsService),
                                                std::move(walletAccountService), std::move(devicesService),
                                                ownerTopic)) {}

Module::~Module() { destroy(); }

// The subscription ends first, so no answer arrives while the View is going away. The variant
// holds a plain pointer to the View, so it is emptied before the View is deleted. The null checks
// matter because the destructor runs this again after an explicit call.
void Module::destroy() {
  platform::wipeSecret(m_exportPassword);
  if (m_controller) m_controller->destroy();
  if (m_view) m_view->setDelegate(nullptr);
  m_viewVariant = QVariant();
  m_view.reset();
}

void Module::load(const QString& keyUid, ImportOption option) {
  m_controller->init();
  if (option == ImportOption::SelectKeypair) {
    const auto keypairs = m_walletAccountService ? m_walletAccountService->getKnownKeypairs()
                                                 : std::vector<wallet_account::KeypairRef>{};
    m_view->setKeypairModelItems(shared_models::makeKeyPairItems(keypairs, true, false));
    m_view->setCurrentState(std::make_shared<SelectKeypairState>());
    m_owner.onKeypairImportModuleLoaded();
    return;
  }
  // Resets the View's item and the key entry's UID together, so nothing from an earlier selection
  // takes part in this load.
  clearSelectedKeypair();
  wallet_account::KeypairRef keypair;
  if (m_walletAccountService && !keyUid.isEmpty()) keypair = m_walletAccountService->getKnownKeypairByKeyUid(ss(keyUid));
  // Sets the name alone, not the key UID, which is what transferKeyUids looks at.
  if (keypair) m_view->selectedKeypair().setName(qs(keypair->name));
  if (option == ImportOption::ImportQr || option == ImportOption::ExportKeypair) {
    // Only the keypair's name is shown: with no key UID selected the transfer covers
    // every keypair that may go.
    if (option == ImportOption::ImportQr) {
      m_view->setCurrentState(std::make_shared<ImportQrState>());
    } else {
      m_view->setCurrentState(std::make_shared<ExportKeypairState>());
    }
    m_owner.onKeypairImportModuleLoaded();
    return;
  }
  // The remaining options work on one particular keypair, so an empty or unknown key UID ends
  // here. The owner is then asked to close and is never told that the popup may be shown.
  if (!keypair) {
    m_log.error("ki_trying to import an unknown keypair");
    closeKeypairImportPopup();
    return;
  }
  const auto item = shared_models::makeKeyPairItem(*keypair);
  if (!item) {
    m_log.error("ki_cannot generate keypair item for provided keypair");
    closeKeypairImportPopup();
    return;
  }
  // Selected before the state is set, so the step already finds its keypair in the View and the
  // key entry.
  selectKeypair(*item);
  if (option == ImportOption::ImportPrivateKey) {
    m_view->setCurrentState(std::make_shared<ImportPrivateKeyState>());
  } else if (option == ImportOption::ImportSeedPhrase) {
    m_view->setCurrentState(std::make_shared<ImportSeedPhraseState>());
  } else {
    m_view->setCurrentState(std::make_shared<SelectImportMethodState>());
  }
  m_owner.onKeypairImportModuleLoaded();
}

void Module::closeKeypairImportPopup() {
  if (m_closed.isSet()) return;
  // Set before the owner is called, so a further close from within that call, or later in the same
  // handler, returns at once and the owner is asked a single time.
  m_closed.set();
  platform::wipeSecret(m_exportPassword);
  m_owner.destroyKeypairImportPopup();
}

QVariant Module::getModuleAsVariant() const { return m_viewVariant; }

// The flag and the close callback go along because an action may itself close the popup.
void Module::runAction(popup_state::Action action) {
  if (m_closed.isSet() || !m_view) return;
  popup_state::runAction(action, m_view->stateWrapper(), *m_controller, m_log, kActionLog, m_closed,
                         [this] { closeKeypairImportPopup(); });
}

void Module::onBackActionClicked() { runAction(popup_state::Action::Back); }
void Module::onPrimaryActionClicked() { runAction(popup_state::Action::Primary); }
void Module::onSecondaryActionClicked() { runAction(popup_state::Action::Secondary); }
void Module::onCancelActionClicked() { runAction(popup_state::Action::Cancel); }

void Module::onAuthenticationRequest() {
  const global::UserProfile* profile = global::getUserProfile();
  m_view->emitAuthenticationRequested(profile ? profile->getKeyUid() : QString());
}

// With a key UID "0x1" selected the result is {"0x1"}; with none it is an empty list, which stands
// for no restriction.
std::vector<std::string> Module::transferKeyUids() const {
  const QString selected = m_view->selectedKeypair().getKeyUid();
  if (!selected.isEmpty()) return {ss(selected)};
  return {};
}

void Module::onUserAuthenticated(const QString& passwordText) {
  if (m_closed.isSet() || !m_view) return;
  // An empty password means the authentication did not succeed; the step stays as it is and can
  // ask again.
  if (passwordText.isEmpty()) {
    m_log.info("ki_unsuccessful authentication");
    return;
  }
  const auto current = m_view->currentState();
  if (!current) {
    m_log.error(kNoState);
    return;
  }
  std::string password = ss(passwordText);
  const KeyEntry& entry = m_controller->keyEntry();
  std::string error;
  switch (current->stateType()) {
    case KeypairImportStateType::ExportKeypair:
      platform::wipeSecret(m_exportPassword);
      // Kept in the member because generateConnectionStringForExporting reads it there and can be
      // called again later. This branch returns without closing, since the connection string still
      // has to be shown; closing or destroying the module wipes the password.
      m_exportPassword = std::move(password);
      generateConnectionStringForExporting();
      m_owner.onKeypairImportModuleLoaded();
      return;
    case KeypairImportStateType::ImportQr:
      error = m_controller->inputConnectionStringForImportingKeystore(
          transferKeyUids(), ss(m_view->getConnectionString()), password);
      break;
    // The last secret entered goes as it is, for the keypair of the account made of it.
    case KeypairImportStateType::ImportPrivateKey:
      error = m_controller->makePrivateKeyKeypairFullyOperable(entry.generatedKeyUid(), entry.privateKey(), password,
                                                               doPasswordHashing());
      break;
    case KeypairImportStateType::ImportSeedPhrase:
      error = m_controller->makeSeedPhraseKeypairFullyOperable(entry.generatedKeyUid(), entry.seedPhrase(), password,
                                                               doPasswordHashing());
      break;
    // A step without a job leaves the error empty and so goes on to the close below.
    default:
      break;
  }
  // Wiped before the outcome is looked at, so the refused and the successful path both drop this
  // copy.
  platform::wipeSecret(password);
  if (!error.empty()) {
    m_log.error(kNotOperable, {{"errDesription", error}});
    // The popup stays open and says why: the user may try another password.
    m_view->setImportError(qs(error));
    return;
  }
  m_view->setImportError(QString());
  closeKeypairImportPopup();
}

void Module::changePrivateKey(const QString& privateKey) {
  // Clears the shown account before anything else, so the address of an earlier key does not stay
  // beside an empty, unresolvable or foreign one.
  m_view->setPrivateKeyAccAddress(*shared_models::newDerivedAddressItem());
  if (privateKey.isEmpty()) return;
  std::string key = ss(privateKey);
  const KeyEntry::PrivateKeyCheck check = m_controller->keyEntry().changePrivateKey(key);
  platform::wipeSecret(key);
  // Unchecked input leaves the match mark as it was; only a key that gave an account changes it.
  if (!check.checked) return;
  m_view->setEnteredPrivateKeyMatchTheKeypair(check.matches);
  if (!check.matches) return;
  // The address must be in the View before the details are requested, because
  // onAddressDetailsFetched accepts an answer only if it is for the address shown there.
  m_view->setPrivateKeyAccAddress(*shared_models::newDerivedAddressItem(0, qs(check.address), qs(check.publicKey)));
  m_controller->fetchDetailsForAddresses({check.address});
}

// The key entry keeps its own copy of the phrase, so the local one is wiped straight after the
// call.
void Module::changeSeedPhrase(const QString& seedPhrase) {
  std::string phrase = ss(seedPhrase);
  m_controller->keyEntry().changeSeedPhrase(phrase);
  platform::wipeSecret(phrase);
}

bool Module::validSeedPhrase(const QString& seedPhrase) {
  std::string phrase = ss(seedPhrase);
  const bool valid = m_controller->keyEntry().validSeedPhrase(phrase);
  platform::wipeSecret(phrase);
  return valid;
}

// Completes the account shown for a private key. The answer comes later, when the user may have
// moved to another step or typed another key, so it is applied only in the private key step and
// only for the address still shown.
void Module::onAddressDetailsFetched(const std::vector<wallet_account::DerivedAddressDto>& records,
                                     const std::string& error) {
  if (!error.empty()) {
    m_log.error("ki_fetching address details error", {{"err", error}});
    return;
  }
  const auto current = m_view->currentState();
  if (!current) {
    m_log.error(kNoState);
    return;
  }
  // changePrivateKey asks for one address at a time, so any count but one cannot be matched to the
  // request.
  if (records.size() != 1) {
    m_log.error("ki_unknown error, since the length of the response is not expected",
                {{"length", static_cast<std::int64_t>(records.size())}});
    return;
  }
  const auto& record = records.front();
  if (current->stateType() != KeypairImportStateType::ImportPrivateKey) return;
  const QString address = qs(record.address);
  // Letter case is ignored, as the same hex address can be written in different cases: "0xAB" and
  // "0xab" count as equal.
  if (m_view->privateKeyAccAddress().getAddress().compare(address, Qt::CaseInsensitive) != 0) return;
  m_view->setPrivateKeyAccAddress(*shared_models::newDerivedAddressItem(
      0, address, qs(record.publicKey), qs(record.path), record.alreadyCreated, record.hasActivity, true, true, false));
}

const shared_models::KeyPairItem& Module::getSelectedKeypair() const { return m_view->selectedKeypair(); }

// Each change of selection goes through here, so the View's item and the UID that typed secrets
// are checked against stay the same keypair. Setting only one would compare a key with a keypair
// other than the one shown.
void Module::selectKeypair(const shared_models::KeyPairItem& item) {
  m_view->setSelectedKeypairItem(item);
  m_controller->keyEntry().setKeypairKeyUid(ss(item.getKeyUid()));
}

void Module::clearSelectedKeypair() { selectKeypair(*shared_models::newEmptyKeyPairItem()); }

void Module::setConnectionString(const QString& connectionString) { m_view->setConnectionString(connectionString); }

void Module::setSelectedKeyPairByKeyUid(const QString& keyUid) {
  // Looks in the View's own keypairs, which load fills for the SelectKeypair option; a key UID not
  // found there closes the popup.
  const auto item = m_view->findKeypairByKeyUid(keyUid);
  if (!item) {
    m_log.error("ki_cannot generate keypair item for provided keypair");
    closeKeypairImportPopup();
    return;
  }
  selectKeypair(*item);
}

// Both texts are cleared first, so a repeated export shows either a new string or a new error,
// never one left from the previous attempt. Without a state, or outside the export step, both stay
// empty.
void Module::generateConnectionStringForExporting() {
  m_view->setConnectionString(QString());
  m_view->setConnectionStringError(QString());
  const auto current = m_view->currentState();
  if (!current) {
    m_log.error(kNoState);
    return;
  }
  if (current->stateType() != KeypairImportStateType::ExportKeypair) return;
  const auto exported = m_controller->getConnectionStringForExportingKeypairsKeystores(transferKeyUids(), m_exportPassword);
  if (!exported.error.empty()) {
    m_view->setConnectionStringError(qs(exported.error));
  } else {
    m_view->setConnectionString(qs(exported.connectionString));
  }
}

QString Module::validateConnectionString(const QString& connectionString) const {
  return qs(m_controller->validateConnectionString(ss(connectionString)));
}

}  // namespace keypair_import
