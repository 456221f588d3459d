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
// logged in; the main module calls mainDidLoad once it has loaded.
// Everything runs on the main thread.
#pragma once

#include <QVariant>
#include <memory>

#include "modules/main_module/delegate.h"
#include "modules/main_module/services.h"
#include "modules/onboarding/delegate.h"

struct AppFoundation;
namespace communities { class Module; }
namespace global { class AppearanceSettings; class RecentEmojisFile; }
namespace main_module { class Module; class NotificationsManager; }
namespace onboarding { class Module; }
namespace quillet_channel { class Module; }

// The window's main document, in the interface resources.
inline constexpr char kMainDocumentUrl[] = "qrc:///main.qml";
// The logged-in view that main.qml loads once a profile is open.
inline constexpr char kMainViewDocumentUrl[] = "qrc:///main_module/MainView.qml";

class DocumentPreload;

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
  // Starts the logged-in profile's messenger through the general service: empty
  // when queued, else the logged reason it could not be.
  std::string startMessenger() override;
  void mainDidLoad() override;
  void whenMainViewRead(std::function<void()> then) override;
  void quitWithFailure(const QString& message) override;
  // Logs out and tears the graph down: the QML engine, the process-wide objects,
  // the modules, then the services in a fixed order.
  void destroy();
  // What a process about to end still owes its data, without the teardown: the
  // windows close as a person closing them would (so they keep their place), then
  // the logout closes the profile's stores, and the settings values held in memory for
  // a moment (the last open chats) are written. The graph stays as it is; the process
  // ends right after (the other settings are written at each change already).
  void closeForExit();

  bool skipOnboarding() const { return m_skipOnboarding; }
  const std::shared_ptr<quillet::Service>& quilletService() const { return m_services.quillet; }
  const std::shared_ptr<accounts::Service>& accountsService() const { return m_services.accounts; }
  const std::shared_ptr<settings::Service>& settingsService() const { return m_services.settings; }
  // Every service as the main module receives them, for views built beside the main module.
  const main_module::Services& services() const { return m_services; }
  const std::shared_ptr<node_configuration::Service>& nodeConfigurationService() const {
    return m_services.nodeConfiguration;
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
  // The kept logins of the system keychain: the view signals that keep and delete them,
  // and the login from the keychain (app_controller_keychain.cpp).
  void connectKeychain();
  void exposeKeychain();

  std::shared_ptr<AppFoundation> m_foundation;
  std::unique_ptr<main_module::NotificationsManager> m_notificationsManager;
  QVariant m_appSettingsVariant;
  QVariant m_localAppSettingsVariant;
  // The window's colours, kept beside the installation's preferences.
  std::unique_ptr<global::AppearanceSettings> m_appearanceSettings;
  QVariant m_appearanceSettingsVariant;
  QVariant m_localAccountSettingsVariant;
  QVariant m_localAccountSensitiveSettingsVariant;
  // The emoji pickers' recent row of the logged-in profile, kept beside its settings.
  std::unique_ptr<global::RecentEmojisFile> m_recentEmojisFile;
  QVariant m_userProfileVariant;
  QVariant m_globalUtilsVariant;
  // Every service, in the form the main module receives them.
  main_module::Services m_services;
  std::shared_ptr<onboarding::Module> m_onboardingModule;
  // The onboarding module after the hand-over: no longer the controller's to load or
  // delete, but alive until the end, since it still tells its view that the main
  // window has loaded and QML then cleans it up.
  std::shared_ptr<onboarding::Module> m_handedOverOnboarding;
  // The logged-in view's document, read on the engine's loader thread from the start of
  // load until the main module hands its view to the window.
  std::unique_ptr<DocumentPreload> m_mainViewPreload;
  std::unique_ptr<main_module::Module> m_mainModule;
  std::unique_ptr<communities::Module> m_communitiesModule;
  std::unique_ptr<quillet_channel::Module> m_quilletChannelModule;
  bool m_skipOnboarding = false;
};

// Builds the whole graph (see AppController). An error of any constructor
// releases what was built and reaches the caller.
std::shared_ptr<AppController> newAppController(std::shared_ptr<AppFoundation> foundation);
