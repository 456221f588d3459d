// The application controller owns the application's object graph: every service,
// the top-level modules (onboarding, main window, card channel), the
// notifications manager and the QML faces of the process-wide objects.
//
//   auto controller = newAppController(foundation);  // builds the graph
//   controller->start();                             // onboarding or direct load
//   ... event loop ...
//   controller->destroy();                           // logout, modules, services
//
// The onboarding module calls load and activatePendingUrl once a profile is
// logged in; the main module calls runPostOnboardingTasks once it has loaded.
// Everything runs on the main thread.
#pragma once

#include <QVariant>
#include <memory>

#include "modules/main_module/delegate.h"
#include "modules/onboarding/delegate.h"

struct AppFoundation;
namespace about { class Service; }
namespace accounts { class Service; }
namespace activity_center { class Service; }
namespace advanced { class Service; }
namespace bookmarks { class Service; }
namespace chat { class Service; }
namespace collectible { class Service; }
namespace community { class Service; }
namespace community_tokens { class Service; }
namespace contacts { class Service; }
namespace currency { class Service; }
namespace dapp_permissions { class Service; }
namespace devices { class Service; }
namespace ens { class Service; }
namespace following_address { class Service; }
namespace general { class Service; }
namespace gif { class Service; }
namespace mailservers { class Service; }
namespace main_module { class Module; class NotificationsManager; }
namespace market { class Service; }
namespace message { class Service; }
namespace network { class Service; }
namespace network_connection { class Service; }
namespace node { class Service; }
namespace node_configuration { class Service; }
namespace onboarding { class Module; }
namespace preferences { class Service; }
namespace privacy { class Service; }
namespace profile { class Service; }
namespace quillet { class Service; }
namespace quillet_channel { class Module; }
namespace ramp { class Service; }
namespace saved_address { class Service; }
namespace settings { class Service; }
namespace shared_urls { class Service; }
namespace stickers { class Service; }
namespace token { class Service; }
namespace transaction { class Service; }
namespace wallet_account { class Service; }

class AppController final : public onboarding::Delegate, public main_module::Delegate {
 public:
  explicit AppController(std::shared_ptr<AppFoundation> foundation);
  ~AppController();
  AppController(const AppController&) = delete;
  AppController& operator=(const AppController&) = delete;

  // Makes sure the keystore folder exists, follows the devices' signals, then
  // either loads the onboarding module or, with a profile already logged in,
  // loads the application directly.
  void start();
  // Exposes the process-wide objects, loads the card channel module and the main
  // QML document.
  void setupQml();
  // Loads the logged-in profile: settings, services, main module, notifications.
  void load() override;
  // The application is ready for URLs: the one held back is handled now.
  void activatePendingUrl() override;
  void onboardingDidLoad() override;
  void runPostOnboardingTasks() override;
  // Logs out and tears the graph down: the QML engine, the process-wide objects,
  // the modules, then the services in a fixed order.
  void destroy();

  bool skipOnboarding() const { return m_skipOnboarding; }
  const std::shared_ptr<quillet::Service>& quilletService() const { return m_quilletService; }
  const std::shared_ptr<accounts::Service>& accountsService() const { return m_accountsService; }
  const std::shared_ptr<settings::Service>& settingsService() const { return m_settingsService; }
  const std::shared_ptr<node_configuration::Service>& nodeConfigurationService() const {
    return m_nodeConfigurationService;
  }
  main_module::NotificationsManager* notificationsManager() const { return m_notificationsManager.get(); }
  onboarding::Module* onboardingModule() const { return m_onboardingModule.get(); }
  main_module::Module* mainModule() const { return m_mainModule.get(); }
  quillet_channel::Module* quilletChannelModule() const { return m_quilletChannelModule.get(); }

 private:
  void createServices();
  void createModules();
  void subscribeLogLevel();
  void checkLoggedIn();
  void fillUserProfile();
  void connectNotifications();

  std::shared_ptr<AppFoundation> m_foundation;
  std::unique_ptr<main_module::NotificationsManager> m_notificationsManager;
  QVariant m_appSettingsVariant;
  QVariant m_localAppSettingsVariant;
  QVariant m_localAccountSettingsVariant;
  QVariant m_localAccountSensitiveSettingsVariant;
  QVariant m_userProfileVariant;
  QVariant m_globalUtilsVariant;
  std::shared_ptr<general::Service> m_generalService;
  std::shared_ptr<quillet::Service> m_quilletService;
  std::shared_ptr<accounts::Service> m_accountsService;
  std::shared_ptr<contacts::Service> m_contactsService;
  std::shared_ptr<chat::Service> m_chatService;
  std::shared_ptr<community::Service> m_communityService;
  std::shared_ptr<message::Service> m_messageService;
  std::shared_ptr<token::Service> m_tokenService;
  std::shared_ptr<collectible::Service> m_collectibleService;
  std::shared_ptr<currency::Service> m_currencyService;
  std::shared_ptr<ramp::Service> m_rampService;
  std::shared_ptr<transaction::Service> m_transactionService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<bookmarks::Service> m_bookmarksService;
  std::shared_ptr<preferences::Service> m_preferencesService;
  std::shared_ptr<dapp_permissions::Service> m_dappPermissionsService;
  std::shared_ptr<profile::Service> m_profileService;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<stickers::Service> m_stickersService;
  std::shared_ptr<about::Service> m_aboutService;
  std::shared_ptr<advanced::Service> m_advancedService;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<activity_center::Service> m_activityCenterService;
  std::shared_ptr<privacy::Service> m_privacyService;
  std::shared_ptr<node_configuration::Service> m_nodeConfigurationService;
  std::shared_ptr<saved_address::Service> m_savedAddressService;
  std::shared_ptr<following_address::Service> m_followingAddressService;
  std::shared_ptr<devices::Service> m_devicesService;
  std::shared_ptr<mailservers::Service> m_mailserversService;
  std::shared_ptr<node::Service> m_nodeService;
  std::shared_ptr<gif::Service> m_gifService;
  std::shared_ptr<ens::Service> m_ensService;
  std::shared_ptr<community_tokens::Service> m_communityTokensService;
  std::shared_ptr<network_connection::Service> m_networkConnectionService;
  std::shared_ptr<shared_urls::Service> m_sharedUrlsService;
  std::shared_ptr<market::Service> m_marketService;
  std::shared_ptr<onboarding::Module> m_onboardingModule;
  std::unique_ptr<main_module::Module> m_mainModule;
  std::unique_ptr<quillet_channel::Module> m_quilletChannelModule;
  bool m_skipOnboarding = false;
};

// Builds the whole graph (see AppController). An error of any constructor
// releases what was built and reaches the caller.
std::shared_ptr<AppController> newAppController(std::shared_ptr<AppFoundation> foundation);
