// The onboarding module's link to the services and the event bus: it follows the
// events that matter before a profile is open and offers the module the account
// operations of the login and creation flows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "records/accounts/account_dto.h"

class EventEmitter;
namespace accounts { class Service; }
namespace records::quillet { struct QuilletExportedKeysDto; }
namespace devices { class Service; }
namespace general { class Service; }
namespace quillet { class Service; }
namespace wallet_account { class Service; }

namespace onboarding {

class ModuleInterface;

class Controller {
 public:
  Controller(ModuleInterface& delegate, std::shared_ptr<EventEmitter> events,
             std::shared_ptr<general::Service> generalService, std::shared_ptr<accounts::Service> accountsService,
             std::shared_ptr<wallet_account::Service> walletAccountService,
             std::shared_ptr<devices::Service> devicesService, std::shared_ptr<quillet::Service> quilletService);

  // Follows the onboarding events and takes the card's last report at once;
  // disconnect() (and the destructor) drops them.
  void init();
  void disconnect();
  // After the hand-over only the main module's outcome matters: the login road's
  // events are dropped, so that nothing logs in or hands over a second time.
  void keepMainLoadAnswersOnly();

  void setLoggedInAccount(const records::accounts::AccountDto& account);
  std::vector<records::accounts::AccountDto> getOpenedAccounts();
  // The first stored profile of the key UID, or an empty record.
  records::accounts::AccountDto getOpenedAccountByKeyUid(const std::string& keyUid);

  // The password as typed; empty when the backend accepted, else the error text.
  // An empty display name leaves the profile its generated name.
  std::string createAccountAndLogin(const std::string& password, const std::string& displayName,
                                    bool thirdpartyServicesEnabled);
  std::string restoreAccountAndLogin(const std::string& password, const std::string& mnemonic,
                                     const std::string& quilletInstanceUid, bool thirdpartyServicesEnabled);

  // The outcome of a login arrives as "node.login" or "errorWhileLogin". Without the
  // card the typed password is hashed; with it the card's key goes out unchanged.
  void login(const records::accounts::AccountDto& account, const std::string& password, bool isQuilletLogin,
             const std::string& quilletPassword, const std::string& chatPrivateKey, const std::string& mnemonic,
             const std::string& walletXPub);
  void loginAccountWithDek(const records::accounts::AccountDto& account, const std::string& dek);
  // Restores the card's profile from the keys it exported; the empty password is
  // hashed like any other. Empty when the backend accepted, else the error text.
  std::string restoreQuilletAccountAndLogin(const std::string& keyUid, const std::string& instanceUid,
                                            const records::quillet::QuilletExportedKeysDto& keys,
                                            bool thirdpartyServicesEnabled);
  // Asks the card to export the login keys; the answer arrives as "quilletLoginFinished".
  void loginQuillet(const std::string& keyUid, const std::string& pin, const std::string& pairingPassword);
  void importLocalBackupFile(const std::string& url);
  // A login with what another device sent: its password goes unchanged.
  void loginLocalPairingAccount(const records::accounts::AccountDto& account, const std::string& password,
                                const std::string& chatKey);
  bool validateLocalPairingConnectionString(const std::string& connectionString);
  // Starts receiving the profile of the device that shows the connection string.
  void inputConnectionStringForBootstrapping(const std::string& connectionString);
  void finishPairingThroughSeedPhraseProcess(const std::string& installationId);

  const std::shared_ptr<general::Service>& generalService() const { return m_generalService; }
  const std::shared_ptr<accounts::Service>& accountsService() const { return m_accountsService; }

 private:
  void subscribeMainLoadAnswers();

  ModuleInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<general::Service> m_generalService;
  std::shared_ptr<accounts::Service> m_accountsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<devices::Service> m_devicesService;
  std::shared_ptr<quillet::Service> m_quilletService;
  EventSubscriptions m_subscriptions{m_events};
};

}  // namespace onboarding
