#include "modules/onboarding/controller.h"

#include <utility>

#include "core/log/log.h"
#include "core/utils/keccak.h"
#include "modules/main_module/main_module_events.h"
#include "modules/onboarding/module_interface.h"
#include "records/accounts/account_events.h"
#include "records/chat/chat_events.h"
#include "records/signals/node_signals.h"
#include "services/accounts/account_requests.h"
#include "services/accounts/service.h"
#include "services/general/service.h"
#include "services/devices/service.h"
#include "records/devices/local_pairing_status.h"
#include "services/quillet/service.h"
#include "records/quillet/quillet_args.h"
#include "records/quillet/quillet_records.h"
#include "records/signals/signal_events.h"

namespace onboarding {

namespace {
const vlog::Logger kLog{"onboarding-controller"};
}

Controller::Controller(ModuleInterface& delegate, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<general::Service> generalService,
                       std::shared_ptr<accounts::Service> accountsService,
                       std::shared_ptr<wallet_account::Service> walletAccountService,
                       std::shared_ptr<devices::Service> devicesService,
                       std::shared_ptr<quillet::Service> quilletService)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_generalService(std::move(generalService)),
      m_accountsService(std::move(accountsService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_devicesService(std::move(devicesService)),
      m_quilletService(std::move(quilletService)) {}

void Controller::init() {
  namespace ra = records::accounts;
  m_subscriptions.on(signal_records::kNodeLoginSignal, [this](const signal_records::NodeSignal& s) {
    m_delegate.onNodeLogin(s.error, s.account, s.settings);
  });
  m_subscriptions.on<devices::LocalPairingStatus>(devices::kLocalPairingStatusUpdateEvent,
                                                  [this](const devices::LocalPairingStatus& status) {
                                                    // Keypair syncs belong to the keypair screens.
                                                    if (status.pairingType != devices::PairingType::AppSync) return;
                                                    m_delegate.onLocalPairingStatusUpdate(status);
                                                  });
  namespace rq = records::quillet;
  m_subscriptions.on<rq::QuilletStatusArgs>(rq::kQuilletStateUpdatedEvent, [this](const rq::QuilletStatusArgs& a) {
    m_delegate.onQuilletStateUpdated(a.status);
  });
  // The card reports only its changes: a card put in before this onboarding was made
  // (before a logout, say) reported itself already, so its last report is shown at once.
  if (m_quilletService) {
    if (const auto status = m_quilletService->lastQuilletStatus()) m_delegate.onQuilletStateUpdated(*status);
  }
  m_subscriptions.on<rq::QuilletKeysArgs>(rq::kQuilletLoginFinishedEvent, [this](const rq::QuilletKeysArgs& a) {
    if (!a.error.empty()) {
      m_delegate.onQuilletExportLoginKeysFailure(a.error);
      return;
    }
    m_delegate.onQuilletExportLoginKeysSuccess(a.keys);
  });
  m_subscriptions.on<ra::LoginErrorArgs>(ra::kErrorWhileLoginEvent,
                                         [this](const ra::LoginErrorArgs& a) { m_delegate.onAccountLoginError(a.error); });
  m_subscriptions.on(signal_records::kDbReEncryptionStartedSignal,
                     [](const Args&) { kLog.debug("reencryption process started"); });
  m_subscriptions.on(signal_records::kDbReEncryptionFinishedSignal,
                     [](const Args&) { kLog.debug("reencryption process finished"); });
  m_subscriptions.on<ra::ConvertingProfileKeypairArgs>(
      ra::kConvertingProfileKeypairEvent,
      [this](const ra::ConvertingProfileKeypairArgs& a) { m_delegate.onQuilletAccountConverted(a.success); });
  subscribeMainLoadAnswers();
  m_subscriptions.on<ra::MessengerStartedArgs>(
      ra::kMessengerStartedEvent, [this](const ra::MessengerStartedArgs& a) { m_delegate.onMessengerStarted(a.error); });
}

void Controller::subscribeMainLoadAnswers() {
  m_subscriptions.on(main_module::kMainLoaded, [this](const Args&) { m_delegate.onMainLoaded(); });
  m_subscriptions.on(records::chat::kChatsLoadingFailed, [this](const Args&) { m_delegate.onMainFailedToLoad(); });
}

void Controller::disconnect() { m_subscriptions.disconnectAll(); }

void Controller::keepMainLoadAnswersOnly() {
  m_subscriptions.disconnectAll();
  subscribeMainLoadAnswers();
}

void Controller::setLoggedInAccount(const records::accounts::AccountDto& account) {
  // The accounts service opens the profile's settings file, and only for an account
  // with both a name and a key UID: no file is ever named after an empty name.
  m_accountsService->setLoggedInAccount(account);
}

std::vector<records::accounts::AccountDto> Controller::getOpenedAccounts() {
  return m_accountsService->openedAccounts();
}

records::accounts::AccountDto Controller::getOpenedAccountByKeyUid(const std::string& keyUid) {
  for (const auto& account : m_accountsService->openedAccounts()) {
    if (account.keyUid == keyUid) return account;
  }
  return {};
}

std::string Controller::createAccountAndLogin(const std::string& password, const std::string& displayName,
                                              bool thirdpartyServicesEnabled) {
  return m_accountsService->createAccountAndLogin(
      accounts::buildCreateAccountRequest(password, displayName, "", {}, thirdpartyServicesEnabled));
}

std::string Controller::restoreAccountAndLogin(const std::string& password, const std::string& mnemonic,
                                               const std::string& quilletInstanceUid,
                                               bool thirdpartyServicesEnabled) {
  records::accounts::RestoreAccountRequest request;
  request.mnemonic = mnemonic;
  request.request = accounts::buildCreateAccountRequest(password, "", "", {}, thirdpartyServicesEnabled);
  request.request.quilletInstanceUID = quilletInstanceUid;
  return m_accountsService->restoreAccountAndLogin(request);
}

void Controller::login(const records::accounts::AccountDto& account, const std::string& password,
                       bool isQuilletLogin, const std::string& quilletPassword, const std::string& chatPrivateKey,
                       const std::string& mnemonic, const std::string& walletXPub) {
  if (isQuilletLogin) {
    m_accountsService->loginAccount(account, quilletPassword, chatPrivateKey, mnemonic, walletXPub, "");
  } else {
    m_accountsService->loginAccount(account, hashPassword(password), "", mnemonic, walletXPub, "");
  }
}

void Controller::loginAccountWithDek(const records::accounts::AccountDto& account, const std::string& dek) {
  m_accountsService->loginAccount(account, "", "", "", "", dek);
}

std::string Controller::restoreQuilletAccountAndLogin(const std::string& keyUid, const std::string& instanceUid,
                                                      const records::quillet::QuilletExportedKeysDto& keys,
                                                      bool thirdpartyServicesEnabled) {
  records::accounts::RestoreAccountRequest request;
  request.request = accounts::buildCreateAccountRequest("", "", "", {}, thirdpartyServicesEnabled);
  request.request.quilletInstanceUID = instanceUid;
  auto card = std::make_shared<records::accounts::QuilletAccountData>();
  card->keyUID = keyUid;
  card->address = keys.masterKey.address;
  card->whisperPrivateKey = keys.whisperKey.privateKey;
  card->whisperPublicKey = keys.whisperKey.publicKey;
  card->whisperAddress = keys.whisperKey.address;
  card->walletPublicKey = keys.walletKey.publicKey;
  card->walletAddress = keys.walletKey.address;
  card->walletRootAddress = keys.walletRootKey.address;
  card->eip1581Address = keys.eip1581Key.address;
  card->encryptionPublicKey = keys.encryptionKey.publicKey;
  card->walletXPub = keys.extendedPublicKey.xpub;
  card->coldWallet = "veltrix-quillet";
  request.quillet = std::move(card);
  return m_accountsService->restoreAccountAndLogin(request);
}

void Controller::loginQuillet(const std::string& keyUid, const std::string& pin, const std::string& pairingPassword) {
  // The wallet's extended key comes with the login keys; nothing beyond them.
  m_quilletService->login(keyUid, pin, "m/44'/60'/0'", false, pairingPassword);
}

void Controller::loginLocalPairingAccount(const records::accounts::AccountDto& account, const std::string& password,
                                          const std::string& chatKey) {
  m_accountsService->loginAccount(account, password, chatKey, "", "", "");
  // Read once: the received secrets are not kept after the login they were sent for.
  if (m_devicesService) m_devicesService->forgetReceivedCredentials();
}

void Controller::inputConnectionStringForBootstrapping(const std::string& connectionString) {
  if (m_devicesService) m_devicesService->inputConnectionStringForBootstrapping(connectionString);
}

bool Controller::validateLocalPairingConnectionString(const std::string& connectionString) {
  return m_devicesService && m_devicesService->validateConnectionString(connectionString).empty();
}

void Controller::finishPairingThroughSeedPhraseProcess(const std::string& installationId) {
  if (m_devicesService) m_devicesService->finishPairingThroughSeedPhraseProcess(installationId);
}

void Controller::importLocalBackupFile(const std::string& url) { m_generalService->importLocalBackupFile(url); }

}  // namespace onboarding
