// The onboarding module: the login and profile-creation flows shown before a
// profile is open. It owns the view (QML: onboardingModule), its login accounts
// model and the controller, and hands over to the application controller once the
// messenger of the logged-in profile runs.
#pragma once

#include <QVariant>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/onboarding/flows.h"
#include "modules/onboarding/module_interface.h"
#include "modules/onboarding/post_login_tasks.h"
#include "records/accounts/account_dto.h"

class EventEmitter;
namespace accounts { class Service; }
namespace devices {
class Service;
struct LocalPairingStatus;
}
namespace general { class Service; }
namespace quillet { class Service; }
namespace quillet_management { class Module; }
namespace wallet_account { class Service; }

namespace onboarding {

class Controller;
class Delegate;
class View;

// Work left for after the logged-in window has loaded; the onboarding adds none.
struct PostOnboardingTask {
  std::uint8_t kind = 0;
};

// Shared: the controller releases it during its own load, which the module's
// calls into the controller trigger, so the module keeps itself alive for the
// length of such a call.
class Module final : public ModuleInterface, public std::enable_shared_from_this<Module> {
 public:
  Module(Delegate& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<general::Service> generalService, std::shared_ptr<accounts::Service> accountsService,
         std::shared_ptr<wallet_account::Service> walletAccountService,
         std::shared_ptr<devices::Service> devicesService, std::shared_ptr<quillet::Service> quilletService);
  ~Module() override;

  // Shows the onboarding view, follows the login events, then either hands an
  // already logged-in account to the controller or lists the stored profiles.
  void load();
  // The application has loaded the logged-in account.
  void onAppLoaded(const records::accounts::AccountDto& account);
  void onAppLoaded() override;
  std::vector<PostOnboardingTask> getPostOnboardingTasks() const { return m_postOnboardingTasks; }
  // Drops the card module, the view and the controller's subscriptions.
  void destroy();

  void onMainLoaded() override;
  void cleanupAfterMainTransition() override;
  void onMainFailedToLoad() override;
  void onNodeLogin(const std::string& error, const records::accounts::AccountDto& account,
                   const records::settings::SettingsDto& settings) override;
  std::int64_t getPasswordStrengthScore(const std::string& password, const std::string& userName) override;
  bool isProfileMigratedToDEKEncryption(const std::string& keyUid) override;
  bool validMnemonic(const std::string& mnemonic) override;
  bool isMnemonicDuplicate(const std::string& mnemonic) override;
  bool validateLocalPairingConnectionString(const std::string& connectionString) override;
  void inputConnectionStringForBootstrapping(const std::string& connectionString) override;
  std::string finishOnboardingFlow(std::int64_t flowInt, const std::string& dataJson) override;
  void loginRequested(const std::string& keyUid, std::int64_t loginFlow, const std::string& dataJson) override;
  void onLocalPairingStatusUpdate(const devices::LocalPairingStatus& status) override;
  void onQuilletStateUpdated(const records::quillet::QuilletStatusDto& status) override;
  void onQuilletExportLoginKeysFailure(const std::string& error) override;
  void onQuilletExportLoginKeysSuccess(const records::quillet::QuilletExportedKeysDto& keys) override;
  void onAccountLoginError(const std::string& error) override;
  void onMessengerStarted(const std::string& error) override;
  void onQuilletAccountConverted(bool success) override;
  void requestSaveBiometrics(const std::string& account, const std::string& credential) override;
  void requestDeleteBiometrics(const std::string& account) override;
  void requestLocalBackup(const std::string& url) override;
  void prepareQuilletModule() override;
  void destroyQuilletModule() override;
  std::string requestDeleteMultiaccount(const std::string& keyUid) override;

  View* view() const { return m_view.get(); }
  quillet_management::Module* quilletModule() const { return m_quilletModule.get(); }
  bool accountLoggedIn() const { return m_accountLoggedIn; }
  OnboardingFlow onboardingFlow() const { return m_onboardingFlow; }
  LoginMethod loginFlow() const { return m_loginFlow; }
  const PostLoginTasks& postLoginTasks() const { return m_postLoginTasks; }

 private:
  void finishAppLoading();
  bool loadLoginAccounts();
  // Runs the post-login tasks from a copy, then empties the list and overwrites
  // the tasks' secrets; true when the hand-over waits for a card conversion.
  bool runPostLoginTasks();
  // Deletes the card management module, leaving the view's variant alone.
  void dropQuilletModule();
  // Overwrites the password and chat key another device sent.
  void forgetReceivedSecrets();

  Delegate& m_delegate;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;
  LoginMethod m_loginFlow = LoginMethod::Unknown;
  OnboardingFlow m_onboardingFlow = OnboardingFlow::Unknown;
  std::vector<PostOnboardingTask> m_postOnboardingTasks;
  PostLoginTasks m_postLoginTasks;
  std::shared_ptr<accounts::Service> m_accountsService;
  std::shared_ptr<general::Service> m_generalService;
  std::string m_loginKeyUid;
  // The last progress of a pairing with another device; none until one arrives.
  std::shared_ptr<const devices::LocalPairingStatus> m_localPairingStatus;
  // The password and chat key that pairing brought, taken when they arrive: the
  // devices service wipes them from its status once the pairing has ended. Kept for
  // the sync flow's login only, and wiped by it.
  std::string m_receivedPassword;
  std::string m_receivedChatKey;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<quillet::Service> m_quilletService;
  bool m_accountLoggedIn = false;
  // A card login that loginRequested asked for and that has no answer yet. The card
  // answers every login on one event, the card management module's own included:
  // only the answer to this request logs the stored profile in or fails its login.
  bool m_quilletLoginPending = false;
  // The card management module while the card screens use one.
  std::unique_ptr<quillet_management::Module> m_quilletModule;
};

}  // namespace onboarding
