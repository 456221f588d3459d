#include "modules/onboarding/module.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "modules/onboarding/controller.h"
#include "modules/onboarding/delegate.h"
#include "modules/onboarding/login_accounts_model.h"
#include "modules/onboarding/sync_failure.h"
#include "modules/onboarding/view.h"
#include "modules/quillet_management/module.h"
#include "platform/common/secret_memory.h"
#include "records/devices/local_pairing_status.h"
#include "records/quillet/quillet_records.h"
#include "records/signals/signal_reading.h"
#include "services/accounts/service.h"
#include "services/general/service.h"
#include "services/keychain_credential/biometric_credential.h"
#include "services/global/local_account_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"

namespace onboarding {

namespace {

const vlog::Logger kLog{"app-controller"};
// The post-login task steps log without a topic of their own.
const vlog::Logger kTaskLog{""};

using Tree = nlohmann::ordered_json;

// The data JSON of a flow or a login: an unreadable text is refused by byte
// position alone, since it holds passwords and phrases.
Tree parseData(const std::string& text) {
  try {
    return Tree::parse(text);
  } catch (const Tree::parse_error& error) {
    throw ValueError("invalid data JSON at byte " + std::to_string(error.byte));
  }
}

// A missing member fails with the readers' own key-not-found text, which names the
// member and nothing the user typed.
Tree::const_iterator requiredMember(const Tree& data, const char* name) {
  if (!data.is_object() || !data.contains(name)) signal_records::failKeyNotFound(name);
  return data.find(name);
}

std::string requiredString(const Tree& data, const char* name) {
  const auto it = requiredMember(data, name);
  if (!it->is_string()) throw ValueError(std::string("member '") + name + "' is not a string");
  return it->get<std::string>();
}

bool requiredFlag(const Tree& data, const char* name) {
  const auto it = requiredMember(data, name);
  return it->is_boolean() && it->get<bool>();
}

std::string optionalString(const Tree& data, const char* name) {
  if (!data.is_object()) return {};
  const auto it = data.find(name);
  return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

Module::Module(Delegate& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<general::Service> generalService,
               std::shared_ptr<accounts::Service> accountsService,
               std::shared_ptr<wallet_account::Service> walletAccountService,
               std::shared_ptr<devices::Service> devicesService,
               std::shared_ptr<quillet::Service> quilletService)
    : m_delegate(delegate),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_accountsService(accountsService),
      m_generalService(generalService),
      m_events(events),
      m_quilletService(quilletService) {
  m_controller = std::make_unique<Controller>(*this, std::move(events), std::move(generalService),
                                              std::move(accountsService), std::move(walletAccountService),
                                              std::move(devicesService), std::move(quilletService));
}

Module::~Module() {
  for (const auto& task : m_postLoginTasks) task->wipe();
  forgetReceivedSecrets();
}

void Module::forgetReceivedSecrets() {
  platform::wipeSecret(m_receivedPassword);
  platform::wipeSecret(m_receivedChatKey);
}

void Module::load() {
  const auto self = shared_from_this();
  global::setContextProperty("onboardingModule", m_viewVariant);
  m_controller->init();

  const records::accounts::AccountDto account = m_accountsService->fetchLoggedInAccount();
  if (account.isLoggedIn()) {
    m_accountLoggedIn = true;
    m_controller->setLoggedInAccount(account);
    // The logged-in window needs the interface loaded, as on the controller's
    // own path for an account that was logged in from the start.
    m_delegate.onboardingDidLoad();
    finishAppLoading();
    return;
  }
  m_accountLoggedIn = false;
  const bool failed = loadLoginAccounts();
  m_delegate.onboardingDidLoad();
  if (failed) emit m_view->accountLoginError("Failed to load accounts. Please restart the app and try again.", false);
}

bool Module::loadLoginAccounts() {
  std::vector<records::accounts::AccountDto> accounts;
  try {
    accounts = m_controller->getOpenedAccounts();
  } catch (const std::exception& error) {
    kLog.error("failed to load opened accounts", {{"msg", error.what()}});
    return true;
  }
  if (accounts.empty()) return false;
  std::vector<LoginAccountItem> items;
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    const auto& a = accounts[i];
    items.push_back({qlonglong(i), qs(a.name), QString(), qs(a.image("thumbnail")), qs(a.image("large")),
                     qs(a.keyUid), qlonglong(a.colorId), qs(a.quilletPairing)});
  }
  m_view->model().setItems(items);
  return false;
}

void Module::finishAppLoading() {
  const auto self = shared_from_this();
  m_delegate.load();
  if (m_controller) m_controller->keepMainLoadAnswersOnly();
  if (m_view) emit m_view->appShellReady();
  m_delegate.activatePendingUrl();
}

void Module::onAppLoaded() {
  if (m_onboardingFlow == OnboardingFlow::Unknown) return;
  global::getLocalAccountSettings()->setFreshProfile(true);
}

void Module::onAppLoaded(const records::accounts::AccountDto&) { onAppLoaded(); }

void Module::onMainLoaded() {
  if (m_view) emit m_view->appLoaded();
}

void Module::onMainFailedToLoad() {
  if (m_view) emit m_view->accountLoginError("Failed to load main module, please restart the app and try again.", false);
}

void Module::onNodeLogin(const std::string& error, const records::accounts::AccountDto& account,
                         const records::settings::SettingsDto&) {
  if (!error.empty()) {
    onAccountLoginError(error);
    return;
  }
  kLog.info("account logged in", {{"keyUid", account.keyUid}});
  m_controller->setLoggedInAccount(account);
  const std::string failure = m_delegate.startMessenger();
  // A start that could not even be queued ends the login like a failed start.
  if (!failure.empty()) onAccountLoginError(failure);
}

void Module::onMessengerStarted(const std::string& error) {
  const auto self = shared_from_this();
  if (!error.empty()) {
    kLog.error("error starting messenger", {{"err", error}});
    onAccountLoginError(error);
    return;
  }
  if (runPostLoginTasks()) return;
  finishAppLoading();
}

bool Module::runPostLoginTasks() {
  // A sync with the other device that ended in an error is paired now that the
  // profile is in through its recovery phrase.
  if (m_localPairingStatus && !m_localPairingStatus->installationId().empty() &&
      m_localPairingStatus->state == devices::LocalPairingState::Error) {
    m_controller->finishPairingThroughSeedPhraseProcess(m_localPairingStatus->installationId());
  }
  const PostLoginTasks tasks = m_postLoginTasks;
  bool waitForConversion = false;
  for (const auto& task : tasks) {
    switch (task->kind) {
      case PostLoginTaskKind::SaveBiometricsTask: {
        kTaskLog.debug("running post-onboarding SaveBiometricsTask");
        const auto& save = static_cast<const SaveBiometricsTask&>(*task);
        const records::accounts::AccountDto account = m_accountsService->loggedInAccount();
        if (!save.keyUid.empty() && save.keyUid != account.keyUid) {
          kTaskLog.warn("skipping biometric save, the logged-in account does not match the task's account");
          break;
        }
        std::string credential = save.credentialIsPin
                                           ? save.credential
                                           : keychain_credential::prepareBiometricCredential(account.keyUid, save.credential);
        if (credential.empty()) {
          kTaskLog.error("failed to prepare biometric credential, biometrics will not be enabled");
          break;
        }
        requestSaveBiometrics(account.keyUid, credential);
        platform::wipeSecret(credential);
        break;
      }
      case PostLoginTaskKind::LocalBackupTask:
        kTaskLog.debug("running post-onboarding LocalBackupTask");
        requestLocalBackup(static_cast<const LocalBackupTask&>(*task).backupImportFileUrl);
        break;
      case PostLoginTaskKind::kConvertQuilletAccountToRegular:
        kTaskLog.debug("running post-onboarding kConvertQuilletAccountToRegular");
      {
        const auto& convert = static_cast<const ConvertQuilletAccountToRegularTask&>(*task);
        requestDeleteBiometrics(convert.keyUid);
        // The card profile's database is keyed with the public key on the encryption path.
        const auto generated = m_accountsService->createAccountFromMnemonic(convert.mnemonic, true);
        m_accountsService->convertQuilletProfileKeypairToRegular(
            convert.mnemonic, generated.derivedAccounts.encryption.publicKey, convert.newPassword);
        waitForConversion = true;
        break;
      }
      default:
        kLog.error("unknown post login task");
        break;
    }
  }
  // Each task runs once: the list goes, and with it every secret the tasks held.
  for (const auto& task : tasks) task->wipe();
  m_postLoginTasks.clear();
  return waitForConversion;
}

std::int64_t Module::getPasswordStrengthScore(const std::string& password, const std::string& userName) {
  return m_generalService->getPasswordStrengthScore(password, {userName});
}

bool Module::isProfileMigratedToDEKEncryption(const std::string& keyUid) {
  return m_accountsService->isProfileMigratedToDEKEncryption(keyUid);
}

bool Module::validMnemonic(const std::string& mnemonic) {
  const accounts::MnemonicValidation result = m_accountsService->validateMnemonic(mnemonic);
  // A check that failed as a whole leaves both texts empty: that is no valid phrase.
  return !result.keyUid.empty() && result.error.empty();
}

bool Module::isMnemonicDuplicate(const std::string& mnemonic) {
  const accounts::MnemonicValidation result = m_accountsService->validateMnemonic(mnemonic);
  if (result.keyUid.empty()) return false;
  return m_accountsService->openedAccountsContainsKeyUid(result.keyUid);
}

bool Module::validateLocalPairingConnectionString(const std::string& connectionString) {
  return m_controller->validateLocalPairingConnectionString(connectionString);
}

void Module::inputConnectionStringForBootstrapping(const std::string& connectionString) {
  // A new pairing has no state yet: the last one's must not stand for it, or a second
  // failure in a row would change nothing a screen could follow, and a finished one
  // could be logged into while the new one still runs.
  m_localPairingStatus.reset();
  forgetReceivedSecrets();
  if (m_view) {
    m_view->setSyncFailure(0);
    m_view->setSyncState(0);
  }
  m_controller->inputConnectionStringForBootstrapping(connectionString);
}

std::string Module::finishOnboardingFlow(std::int64_t flowInt, const std::string& dataJson) {
  std::string result;
  for (const auto& task : m_postLoginTasks) task->wipe();
  m_postOnboardingTasks.clear();
  m_postLoginTasks.clear();
  m_onboardingFlow = flowFromInt(flowInt);
  try {
    const Tree data = parseData(dataJson);
    const std::string password = requiredString(data, "password");
    const std::string seedphrase = requiredString(data, "seedphrase");
    const std::string quilletPin = requiredString(data, "quilletPin");
    const std::string keyUid = requiredString(data, "keyUid");
    const bool enableBiometrics = requiredFlag(data, "enableBiometrics");
    requiredMember(data, "backupImportFileUrl");
    const std::string backupImportFileUrl = optionalString(data, "backupImportFileUrl");
    const bool thirdpartyServicesEnabled = requiredFlag(data, "thirdpartyServicesEnabled");

    switch (m_onboardingFlow) {
      case OnboardingFlow::CreateProfileWithPassword: {
        // The name chosen on the create screen, without the spaces around it; none (or
        // only spaces) keeps the name the profile is given from its keys.
        const std::string displayName = qs(optionalString(data, "displayName")).trimmed().toStdString();
        result = m_controller->createAccountAndLogin(password, displayName, thirdpartyServicesEnabled);
        break;
      }
      case OnboardingFlow::CreateProfileWithSeedphrase:
      case OnboardingFlow::LoginWithSeedphrase:
        result = m_controller->restoreAccountAndLogin(password, seedphrase, "", thirdpartyServicesEnabled);
        break;
      case OnboardingFlow::LoginWithSyncing:
        // The other device sent the profile, its password and its chat key.
        if (!m_localPairingStatus || m_localPairingStatus->account.keyUid.empty()) {
          result = "LoginWithSyncing: no profile was received from another device";
          break;
        }
        m_controller->loginLocalPairingAccount(m_localPairingStatus->account, m_receivedPassword, m_receivedChatKey);
        forgetReceivedSecrets();
        break;
      case OnboardingFlow::LoginWithLostQuilletSeedphrase:
        m_postLoginTasks.push_back(std::make_shared<ConvertQuilletAccountToRegularTask>(keyUid, seedphrase, password));
        m_view->setConvertQuilletAccountState(qlonglong(ConvertQuilletAccountState::InProgress));
        loginRequested(keyUid, std::int64_t(LoginMethod::Mnemonic), Tree{{"mnemonic", seedphrase}}.dump());
        break;
      case OnboardingFlow::OnboardingLoginWithQuillet: {
        const auto payload = data.find("quilletPayload");
        if (payload == data.end() || !payload->is_object()) {
          throw ValueError("OnboardingLoginWithQuillet: missing quilletPayload");
        }
        m_loginKeyUid = optionalString(*payload, "keyUid");
        const auto exported = payload->find("exportedKeys");
        const auto keys = records::quillet::toQuilletExportedKeysDto(exported != payload->end() ? *exported : Tree());
        result = m_controller->restoreQuilletAccountAndLogin(m_loginKeyUid, optionalString(*payload, "quilletUid"), keys,
                                                             thirdpartyServicesEnabled);
        break;
      }
      case OnboardingFlow::OnboardingImportNewKeyPair:
      case OnboardingFlow::OnboardingImportSeedPhrase: {
        const std::string selected = optionalString(data, "selectedProfileKeyUid");
        const auto payload = data.find("quilletPayload");
        if (payload == data.end() || !payload->is_object()) {
          throw ValueError("Onboarding import flow: missing quilletPayload");
        }
        const std::string cardPhrase = optionalString(*payload, "seedPhrase");
        m_loginKeyUid = optionalString(*payload, "keyUid");
        const std::string instanceUid = optionalString(*payload, "quilletUid");
        if (!selected.empty() && selected == m_loginKeyUid) {
          const auto generated = m_accountsService->createAccountFromMnemonicAndDeriveAccountsForPaths(
              cardPhrase, {records::accounts::kEncryptionPath, records::accounts::kWhisperPath});
          const auto& keys = generated.derivedAccounts;
          if (!keys.encryption.publicKey.empty() && !keys.whisper.privateKey.empty()) {
            m_controller->login(m_controller->getOpenedAccountByKeyUid(m_loginKeyUid), "", true,
                                keys.encryption.publicKey, keys.whisper.privateKey, "", "");
          } else {
            result = "failed to derive encryption public key or whisper private key from seed phrase";
          }
        } else {
          result = m_controller->restoreAccountAndLogin("", cardPhrase, instanceUid, thirdpartyServicesEnabled);
        }
        break;
      }
      case OnboardingFlow::Unknown:
        throw ValueError("Unknown onboarding flow: " + std::string(flowText(OnboardingFlow::Unknown)));
      default:
        break;
    }
    if (enableBiometrics) {
      const bool isPin = !quilletPin.empty();
      m_postLoginTasks.push_back(std::make_shared<SaveBiometricsTask>(isPin ? quilletPin : password, isPin, ""));
    }
    if (!backupImportFileUrl.empty()) m_postLoginTasks.push_back(std::make_shared<LocalBackupTask>(backupImportFileUrl));
    return result;
  } catch (const std::exception& error) {
    kLog.error("Error finishing Onboarding Flow", {{"msg", error.what()}});
    return error.what();
  }
}

void Module::loginRequested(const std::string& keyUid, std::int64_t loginFlow, const std::string& dataJson) {
  m_loginKeyUid = keyUid;
  m_loginFlow = loginMethodFromInt(loginFlow);
  // A card login asked for earlier is overtaken by this one.
  m_quilletLoginPending = false;
  std::erase_if(m_postLoginTasks, [](const std::shared_ptr<PostLoginTask>& task) {
    if (task->kind != PostLoginTaskKind::SaveBiometricsTask) return false;
    task->wipe();
    return true;
  });
  try {
    const Tree data = parseData(dataJson);
    const records::accounts::AccountDto account = m_controller->getOpenedAccountByKeyUid(keyUid);
    switch (m_loginFlow) {
      case LoginMethod::Mnemonic:
        m_controller->login(account, "", false, "", "", requiredString(data, "mnemonic"), "");
        break;
      case LoginMethod::Quillet: {
        const std::string pin = requiredString(data, "pin");
        if (!m_quilletService) throw ValueError("no card service to log in with");
        m_quilletLoginPending = true;
        m_controller->loginQuillet(keyUid, pin, optionalString(data, "pairingPassword"));
        break;
      }
      case LoginMethod::Password: {
        const std::string dek = optionalString(data, "dek");
        if (!dek.empty()) {
          m_controller->loginAccountWithDek(account, dek);
          break;
        }
        const auto update = data.find("updateBiometrics");
        if (update != data.end() && update->is_boolean() && update->get<bool>()) {
          m_postLoginTasks.push_back(std::make_shared<SaveBiometricsTask>(requiredString(data, "password"), false, keyUid));
        }
        m_controller->login(account, requiredString(data, "password"), false, "", "", "", "");
        break;
      }
      case LoginMethod::Unknown:
        throw ValueError("Unknown login flow: " + std::string(loginMethodText(LoginMethod::Unknown)));
    }
  } catch (const std::exception& error) {
    kLog.error("Error finishing Login Flow", {{"msg", error.what()}});
    if (m_view) emit m_view->accountLoginError(qs(error.what()), false);
  }
}

void Module::onAccountLoginError(const std::string& error) {
  bool wrongPassword = false;
  for (const char* text : {"file is not a database", "incorrect password provided", "envelope: invalid key-encryption key"}) {
    if (error.find(text) != std::string::npos) {
      wrongPassword = true;
      break;
    }
  }
  kLog.warn("failed to login", {{"wrongPassword", wrongPassword}, {"error", error}});
  if (m_view) emit m_view->accountLoginError(qs(error), wrongPassword);
}

void Module::onLocalPairingStatusUpdate(const devices::LocalPairingStatus& status) {
  // The devices service's own status, which goes on changing with the pairing; a
  // status that no one shares is kept as a copy.
  auto shared = std::dynamic_pointer_cast<const devices::LocalPairingStatus>(status.weak_from_this().lock());
  m_localPairingStatus = shared ? std::move(shared) : std::make_shared<const devices::LocalPairingStatus>(status);
  // The secrets come with the profile, and the service lets go of them once the
  // pairing has ended: what the login needs is taken now; a failure takes it back.
  if (status.state == devices::LocalPairingState::Error) {
    forgetReceivedSecrets();
  } else if (!status.password.empty()) {
    m_receivedPassword = status.password;
    m_receivedChatKey = status.chatKey;
  }
  // The receiving call's reply, which finishes the pairing, and the signal carrying the
  // other device's profile come by different roads, in either order. The screen logs in
  // once it hears "finished": until the profile is in, it hears that the transfer goes on.
  devices::LocalPairingState shown = status.state;
  if (shown == devices::LocalPairingState::Finished && status.mode == devices::LocalPairingMode::Receiver &&
      status.pairingType == devices::PairingType::AppSync && status.account.keyUid.empty())
    shown = devices::LocalPairingState::Transferring;
  if (!m_view) return;
  // The screen reads why when it hears of the error, so the reason comes first.
  m_view->setSyncFailure(shown == devices::LocalPairingState::Error ? qlonglong(syncFailureOf(status.error)) : 0);
  m_view->setSyncState(qlonglong(shown));
}

void Module::onQuilletStateUpdated(const records::quillet::QuilletStatusDto& status) {
  if (m_view) m_view->setQuilletEvent(status);
}

void Module::onQuilletExportLoginKeysFailure(const std::string& error) {
  if (!std::exchange(m_quilletLoginPending, false)) return;
  // Only the card's refusal of the PIN is a wrong password: a card that was not there,
  // a wait for it given up or a blocked PIN is told as what it is, never as "wrong PIN".
  const bool wrongPin = error.find("wrong pin") != std::string::npos;
  if (m_view) emit m_view->accountLoginError(qs(error), wrongPin);
}

void Module::onQuilletExportLoginKeysSuccess(const records::quillet::QuilletExportedKeysDto& keys) {
  if (m_loginFlow != LoginMethod::Quillet) {
    kLog.info("login flow is not quillet, skipping further processing", {{"loginFlow", loginMethodText(m_loginFlow)}});
    return;
  }
  if (!std::exchange(m_quilletLoginPending, false)) {
    kLog.info("card keys arrived for a login the onboarding did not ask for, skipping");
    return;
  }
  m_controller->login(m_controller->getOpenedAccountByKeyUid(m_loginKeyUid), "", true, keys.encryptionKey.publicKey,
                      keys.whisperKey.privateKey, "", keys.extendedPublicKey.xpub);
}

void Module::onQuilletAccountConverted(bool success) {
  // A conversion on a database not yet under its own key blocked every backend call.
  const bool restartRequired = dbBlockedByMigration();
  kLog.debug("quillet account converted", {{"success", success}, {"restartRequired", restartRequired}});
  if (!m_view) return;
  m_view->setConvertQuilletAccountRestartRequired(restartRequired);
  m_view->setConvertQuilletAccountState(
      qlonglong(success ? ConvertQuilletAccountState::Succeeded : ConvertQuilletAccountState::Failed));
  m_generalService->logout();
  if (!success || restartRequired) return;
  for (const auto& task : m_postLoginTasks) task->wipe();
  m_postLoginTasks.clear();
  m_accountsService->clearOpenedAccounts();
  loadLoginAccounts();
}

void Module::requestSaveBiometrics(const std::string& account, const std::string& credential) {
  if (m_view) emit m_view->saveBiometricsRequested(qs(account), qs(credential));
}

void Module::requestDeleteBiometrics(const std::string& account) {
  if (m_view) emit m_view->deleteBiometricsRequested(qs(account));
}

void Module::requestLocalBackup(const std::string& url) { m_controller->importLocalBackupFile(url); }

void Module::prepareQuilletModule() {
  if (m_quilletModule) return;
  // Before a profile is open there is neither a wallet nor a privacy service.
  m_quilletModule = std::make_unique<quillet_management::Module>(quillet_management::Owner::Onboarding, m_events, m_quilletService, m_accountsService,
                                                                  nullptr, nullptr);
  // The card already in the reader is taken by the card module itself from the card
  // service's last report: its key UID and instance UID go with a login.
  if (m_view) m_view->setQuilletModuleVariant(m_quilletModule->getModuleAsVariant());
}

void Module::destroyQuilletModule() {
  if (!m_quilletModule) return;
  dropQuilletModule();
  if (m_view) m_view->setQuilletModuleVariant(QVariant());
}

void Module::dropQuilletModule() {
  if (!m_quilletModule) return;
  m_quilletModule->destroy();
  m_quilletModule.reset();
}

std::string Module::requestDeleteMultiaccount(const std::string& keyUid) {
  const std::string error = m_accountsService->deleteMultiaccount(keyUid);
  if (!error.empty()) return error;
  if (m_view) m_view->model().removeItemByKeyUid(qs(keyUid));
  return {};
}

void Module::cleanupAfterMainTransition() {
  if (!m_view) return;
  global::setContextProperty("onboardingModule", QVariant());
  // The view goes next: its card module variant is left as it is.
  dropQuilletModule();
  // QML calls this through the view itself: the view goes once that call returns.
  m_view.release()->deleteLater();
  m_viewVariant = QVariant();
  if (m_controller) m_controller->disconnect();
}

void Module::destroy() {
  dropQuilletModule();
  if (m_controller) m_controller->disconnect();
  m_viewVariant = QVariant();
  m_view.reset();
}

}  // namespace onboarding
