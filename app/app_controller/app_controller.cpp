/*
 * Builds, runs and takes down the application's services, modules and QML window. The constructor
 * creates the services in dependency order, puts the modules on top and notes in m_skipOnboarding
 * whether a profile is already logged in. start() then either runs setupQml, load and
 * activatePendingUrl itself, or loads the onboarding module, whose callbacks lead to the same
 * three steps. setupQml brings up the window; load initialises the profile's services, loads the
 * main modules and gives up the onboarding module. At the end, closeForExit does only what the
 * data needs, while destroy takes the graph apart, with the QML engine going before the objects it
 * shows.
 */
#include "app/app_controller/app_controller.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QUrl>
#include <QWindow>
#include <iostream>
#include <utility>

#include "app/app_controller/error_report.h"
#include "app/app_controller/failure_window.h"
#include "app/app_controller/urls_manager.h"
#include "app/startup/document_preload.h"
#include "app/qml_views/root_views.h"
#include "core/errors.h"
#include "core/foundation/app_quitting.h"
#include "core/events/event_emitter.h"
#include "app/foundation/app_foundation.h"
#include "core/log/log.h"
#include "core/log/log_cleanup.h"
#include "core/log/log_outputs.h"
#include "core/config/process_state.h"
#include "platform/common/owner_only.h"
#include "modules/communities/module.h"
#include "modules/main_module/module.h"
#include "modules/main_module/notifications_manager.h"
#include "modules/onboarding/module.h"
#include "modules/quillet_channel/module.h"
#include "platform/components/veltrixq.h"
#include "services/about/service.h"
#include "services/accounts/service.h"
#include "services/activity_center/service.h"
#include "records/advanced/node_log_level_args.h"
#include "services/advanced/service.h"
#include "services/bookmarks/service.h"
#include "services/chat/service.h"
#include "services/collectible/service.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/contacts/service.h"
#include "services/currency/service.h"
#include "services/dapp_permissions/service.h"
#include "services/devices/service.h"
#include "services/ens/service.h"
#include "services/following_address/service.h"
#include "services/general/service.h"
#include "services/gif/service.h"
#include "services/global/appearance_settings.h"
#include "services/global/global_events.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/local_account_settings.h"
#include "services/global/local_app_settings.h"
#include "services/global/process_objects.h"
#include "services/keychain_credential/kept_logins.h"
#include "services/global/qml_engine.h"
#include "services/global/recent_emojis_file.h"
#include "services/global/user_profile.h"
#include "services/global/utils.h"
#include "services/mailservers/service.h"
#include "services/market/service.h"
#include "services/message/service.h"
#include "services/network/service.h"
#include "services/network_connection/service.h"
#include "services/node/service.h"
#include "services/node_configuration/service.h"
#include "services/preferences/service.h"
#include "services/privacy/service.h"
#include "services/profile/service.h"
#include "services/quillet/service.h"
#include "services/ramp/service.h"
#include "services/saved_address/service.h"
#include "services/settings/service.h"
#include "services/shared_urls/service.h"
#include "services/stickers/service.h"
#include "services/token/service.h"
#include "services/transaction/service.h"
#include "services/wallet_account/service.h"

namespace {

const vlog::Logger kLog{"app-controller"};

// The variant holds the bare pointer and owns nothing, so the object must outlive each use of the
// variant. That is why destroy() empties these members.
QVariant objectVariant(QObject* object) { return QVariant::fromValue(object); }

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The order of the steps matters: the modules receive the finished services, and checkLoggedIn
// asks the accounts service, so both come after createServices. The QML faces are only prepared
// here; setupQml and load publish them.
AppController::AppController(std::shared_ptr<AppFoundation> foundation)
    : m_foundation(std::move(foundation)) {
  // Settings is the one service built outside createServices, because the notifications manager
  // below already needs it.
  m_services.settings = std::make_shared<settings::Service>(m_foundation->events);
  m_appSettingsVariant = objectVariant(m_services.settings.get());
  m_notificationsManager =
      std::make_unique<main_module::NotificationsManager>(m_foundation->events, m_services.settings);
  m_localAppSettingsVariant = objectVariant(global::getLocalAppSettings());
  // Built on the file name of the local app settings, so those must exist first; destroy()
  // releases the two in the reverse order.
  m_appearanceSettings = std::make_unique<global::AppearanceSettings>(global::getLocalAppSettings()->fileName());
  m_appearanceSettingsVariant = objectVariant(m_appearanceSettings.get());
  m_localAccountSettingsVariant = objectVariant(global::getLocalAccountSettings());
  m_localAccountSensitiveSettingsVariant = objectVariant(global::getLocalAccountSensitiveSettings());
  m_userProfileVariant = objectVariant(global::getUserProfile());
  m_globalUtilsVariant = objectVariant(global::getUtils());
  createServices();
  createModules();
  subscribeLogLevel();
  checkLoggedIn();
}

// Defaulted here and not in the header, where the module types held by unique_ptr are only forward
// declared and could not be deleted. It does not call destroy(); whoever owns the controller does
// that first.
AppController::~AppController() = default;

// Each constructor is given the services it depends on, so a service has to be assigned before the
// first line that passes it on. Moving a line up too far still compiles, but hands over an empty
// shared_ptr. For example, walletAccount takes token, network and currency, and currency itself
// takes token, which gives the order network, token, currency, walletAccount.
void AppController::createServices() {
  const auto& events = m_foundation->events;
  const auto& threadpool = m_foundation->threadpool;
  m_services.threadpool = threadpool;
  m_services.general = std::make_shared<general::Service>(events, threadpool);
  m_services.quillet = std::make_shared<quillet::Service>(events, threadpool);
  m_services.nodeConfiguration = std::make_shared<node_configuration::Service>(events);
  m_services.accounts = std::make_shared<accounts::Service>(events, threadpool);
  m_services.network = std::make_shared<network::Service>(events, m_services.settings);
  // The network service gets the controller's failure exit as a callback. The lambda captures
  // this, so it may only be called while the controller exists.
  m_services.network->setQuitWithFailure([this](const QString& message) { quitWithFailure(message); });
  m_services.contacts =
      std::make_shared<contacts::Service>(events, threadpool, m_services.network, m_services.settings);
  m_services.chat = std::make_shared<chat::Service>(events, threadpool, m_services.contacts);
  m_services.activityCenter = std::make_shared<activity_center::Service>(events, threadpool, m_services.chat);
  m_services.token =
      std::make_shared<token::Service>(events, threadpool, m_services.network, m_services.settings);
  m_services.collectible = std::make_shared<collectible::Service>(events, threadpool);
  m_services.currency =
      std::make_shared<currency::Service>(events, threadpool, m_services.token, m_services.settings);
  m_services.walletAccount =
      std::make_shared<wallet_account::Service>(events, threadpool, m_services.settings, m_services.accounts,
                                                m_services.token, m_services.network, m_services.currency);
  m_services.messages =
      std::make_shared<message::Service>(events, threadpool, m_services.chat, m_services.contacts,
                                         m_services.token, m_services.walletAccount, m_services.network);
  // Community builds on chat, activityCenter and messages, so it follows all three;
  // communityTokens further down in turn takes community.
  m_services.community = std::make_shared<community::Service>(events, threadpool, m_services.chat,
                                                              m_services.activityCenter, m_services.messages);
  m_services.ramp = std::make_shared<ramp::Service>(events, threadpool);
  m_services.transaction = std::make_shared<transaction::Service>(
      events, threadpool, m_services.currency, m_services.network, m_services.settings, m_services.token);
  m_services.bookmarks = std::make_shared<bookmarks::Service>(events);
  m_services.preferences = std::make_shared<preferences::Service>();
  m_services.profile = std::make_shared<profile::Service>(events, threadpool, m_services.settings);
  m_services.stickers = std::make_shared<stickers::Service>(
      events, threadpool, m_services.settings, m_services.walletAccount, m_services.transaction,
      m_services.network, m_services.chat, m_services.token);
  m_services.about = std::make_shared<about::Service>(events, threadpool);
  m_services.advanced = std::make_shared<advanced::Service>(events, threadpool);
  m_services.dappPermissions = std::make_shared<dapp_permissions::Service>();
  m_services.privacy =
      std::make_shared<privacy::Service>(events, threadpool, m_services.settings, m_services.accounts);
  m_services.savedAddress =
      std::make_shared<saved_address::Service>(threadpool, events, m_services.network, m_services.settings);
  m_services.followingAddress =
      std::make_shared<following_address::Service>(threadpool, events, m_services.network);
  m_services.devices = std::make_shared<devices::Service>(events, threadpool, m_services.settings,
                                                          m_services.accounts, m_services.walletAccount);
  m_services.mailservers = std::make_shared<mailservers::Service>(events, threadpool, m_services.settings,
                                                                  m_services.nodeConfiguration);
  m_services.node =
      std::make_shared<node::Service>(events, m_services.settings, m_services.nodeConfiguration);
  m_services.gif = std::make_shared<gif::Service>(m_services.settings, events, threadpool);
  m_services.ens =
      std::make_shared<ens::Service>(events, threadpool, m_services.settings, m_services.walletAccount,
                                     m_services.transaction, m_services.network, m_services.token);
  // Takes eight other services, among them transaction, community and currency, and so stands near
  // the end.
  m_services.communityTokens = std::make_shared<community_tokens::Service>(
      events, threadpool, m_services.network, m_services.transaction, m_services.token, m_services.settings,
      m_services.walletAccount, m_services.activityCenter, m_services.community, m_services.currency);
  m_services.networkConnection = std::make_shared<network_connection::Service>(
      events, m_services.walletAccount, m_services.network, m_services.node, m_services.token);
  m_services.sharedUrls = std::make_shared<shared_urls::Service>(events);
  m_services.market = std::make_shared<market::Service>(events, m_services.settings);
}

// Runs once all services exist: the main module is passed m_services as a whole, and a service
// added to it later might not reach the module.
void AppController::createModules() {
  const auto& events = m_foundation->events;
  m_quilletChannelModule = std::make_unique<quillet_channel::Module>(events, m_services.quillet);
  m_onboardingModule =
      std::make_shared<onboarding::Module>(*this, events, m_services.general, m_services.accounts,
                                           m_services.walletAccount, m_services.devices, m_services.quillet);
  // Must precede the communities module, which is constructed with a reference to it.
  m_mainModule = std::make_unique<main_module::Module>(*this, events, m_foundation->urlsManager, m_services);
  m_communitiesModule = std::make_unique<communities::Module>(
      events, *m_mainModule,
      communities::Module::Services{m_services.community, m_services.chat, m_foundation->threadpool,
                                    m_services.communityTokens, m_services.network, m_services.transaction,
                                    m_services.token});
  // The main module is built before the communities module, so it reaches the latter through
  // callbacks set afterwards. They look at the member at each call, because destroy() resets the
  // communities module while the main module still exists; a call after that does nothing.
  m_mainModule->setPendingCommunityFetch([this](const QString& communityId, const QString& channelUuid) {
    if (m_communitiesModule) m_communitiesModule->startPendingCommunityFetch(communityId, channelUuid);
  });
  m_mainModule->setCommunitiesPortalActivated([this] {
    if (m_communitiesModule) m_communitiesModule->onActivated();
  });
  // Comes last because it attaches to the views of both the onboarding and the main module and
  // dereferences both pointers.
  connectKeychain();
}

// The advanced settings' debug switch sets both outputs' levels, unless this
// run's command line or environment fixed the level.
void AppController::subscribeLogLevel() {
  // With a level fixed for this run no handler is registered at all, so the switch in the settings
  // leaves the outputs alone. load() applies the same test before it raises the level.
  if (startup::isRuntimeLogLevelSet()) return;
  m_foundation->events->on(records::advanced::kNodeLogLevelUpdatedEvent, [](const Args& args) {
    const auto& update = argsAs<records::advanced::NodeLogLevelArgs>(args);
    // Two outcomes only: Debug stays Debug, and every other level in the update becomes Info.
    const vlog::Level level = update.logLevel == vlog::Level::Debug ? vlog::Level::Debug : vlog::Level::Info;
    vlog::exchangeConsoleLevel(level);
    vlog::exchangeFileLevel(level);
  });
}

// Decides the path that start() takes. Without a logged-in account the flag stays false and the
// accounts service is left as it is; otherwise the account is stored there, where fillUserProfile
// later reads it.
void AppController::checkLoggedIn() {
  const records::accounts::AccountDto account = m_services.accounts->fetchLoggedInAccount();
  if (!account.isLoggedIn()) return;
  m_skipOnboarding = true;
  m_services.accounts->setLoggedInAccount(account);
}

void AppController::start() {
  // Key files live here: the folder is the user's alone, also one that an earlier
  // run left open to others.
  const std::string& keystore = startup::folders().keystoreFolder;
  // A false result alone does not stop the start. If the folder already exists, the run goes on
  // with it; the error is thrown only when the path is not a directory either, since no key file
  // could then be written.
  if (!makeOwnerOnlyFolder(keystore) && !QFileInfo(qs(keystore)).isDir()) {
    throw IoError("cannot create the keystore folder " + keystore);
  }
  // Done here, ahead of the branch, so that it happens on both paths, including while the
  // onboarding runs before any profile is open. load() therefore has no devices line in its list.
  m_services.devices->init();
  // The window comes up first, then the profile is loaded, and a held URL is let go last, when the
  // modules that would show its target are loaded.
  if (m_skipOnboarding) {
    setupQml();
    load();
    activatePendingUrl();
    return;
  }
  // The local copy keeps the module alive for the whole call. While loading it can call back into
  // the controller, where load() moves the member away and destroy() resets it.
  const std::shared_ptr<onboarding::Module> onboarding = m_onboardingModule;
  onboarding->load();
}

// Reached from start() or from onboardingDidLoad, depending on the path. The context properties
// are set before engine.load, because the document's bindings look the names up as it is created.
void AppController::setupQml() {
  global::setContextProperty("localAppSettings", m_localAppSettingsVariant);
  global::setContextProperty("localAccountSettings", m_localAccountSettingsVariant);
  global::setContextProperty("globalUtils", m_globalUtilsVariant);
  // A plain bool, copied at this moment; QML does not follow later changes of the member.
  // checkLoggedIn has settled it in the constructor.
  global::setContextProperty("skipOnboardingContextProperty", QVariant(m_skipOnboarding));
  // The window's own objects beside those four: its colours and the system keychain.
  global::setContextProperty("appearanceSettings", m_appearanceSettingsVariant);
  exposeKeychain();
  m_quilletChannelModule->load();
  // The window is handed the root objects as one typed object, which lives as long as
  // the engine and follows what the modules publish after it.
  QQmlApplicationEngine& engine = global::getEngine();
  auto* views = new qml_views::RootViews(engine, true, &engine);
  // The cast makes the variant carry a QObject pointer instead of a RootViews pointer. The
  // property must be set before load, since initial properties are applied while the root object
  // is being created.
  engine.setInitialProperties({{QStringLiteral("views"), QVariant::fromValue(static_cast<QObject*>(views))}});
  engine.load(QUrl(QString::fromLatin1(kMainDocumentUrl)));
  // The engine would hand them to every document it loads after; one without `views`
  // then fails to be made, and what it had made is left behind.
  engine.setInitialProperties({});
}

// The onboarding path's counterpart to the setupQml call in start(): the main document is not
// loaded before the onboarding module reports that it has loaded.
void AppController::onboardingDidLoad() { setupQml(); }

std::string AppController::startMessenger() {
  // An exception derived from std::exception is turned into its text, so the caller has one string
  // to test: empty means that the call went through.
  try {
    m_services.general->startMessenger();
    return {};
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDescription", error.what()}});
    return error.what();
  }
}

// Opens the profile in stages: its settings, the user profile for QML, the services, the log
// level, then the communities and main modules, and finally the hand-over of the onboarding module
// and the notifications. Later stages read what earlier ones filled, so a step can be moved only
// after checking who uses its result.
void AppController::load() {
  // Read while the services start: the window's load of the view then finds the view's
  // documents and imports read and waits for none of them.
  m_mainViewPreload =
      std::make_unique<DocumentPreload>(global::getEngine(), QUrl(QString::fromLatin1(kMainViewDocumentUrl)));
  // First of all services, because the public key, the backup path and the user profile below are
  // taken from its values.
  m_services.settings->init();
  const records::settings::SettingsDto& settings = m_services.settings->settings();

  global::LocalAccountSensitiveSettings* sensitive = global::getLocalAccountSensitiveSettings();
  // The public key goes in before anything else here uses this object: the recent emojis file is
  // opened beside it, and QML gets to see it, only afterwards.
  sensitive->setPublicKey(qs(settings.publicKey));
  // Created at the first load and kept; another load would reopen the same object beside the
  // settings then in use.
  if (!m_recentEmojisFile) m_recentEmojisFile = std::make_unique<global::RecentEmojisFile>();
  m_recentEmojisFile->openBeside(*sensitive);
  global::setContextProperty("localAccountSensitiveSettings", m_localAccountSensitiveSettingsVariant);

  // Filled before it is published, so QML finds the names, key and images in place when the
  // property appears.
  fillUserProfile();
  global::setContextProperty("userProfile", m_userProfileVariant);

  // The profile's stored path only fills a gap and never replaces a choice made on this machine.
  // With no local path and "/data/backup" in the settings, the latter is saved locally; with
  // "/mnt/own" already chosen locally, that one stays. If both are empty, nothing is written.
  if (sensitive->readLocalBackupChosenPath().isEmpty() && !settings.backupPath.empty()) {
    sensitive->setLocalBackupChosenPath(qs(settings.backupPath));
  }

  m_services.profile->init();
  // The debug switch and the number of log backups are read from this service further down, so its
  // init has to stay ahead of both.
  m_services.nodeConfiguration->init();
  m_services.node->init();
  m_services.mailservers->init();
  m_services.contacts->init();
  m_services.chat->init();
  m_services.messages->init();
  m_services.community->init();
  m_services.bookmarks->init();
  m_services.transaction->init();
  m_services.stickers->init();
  m_services.activityCenter->init();
  m_services.savedAddress->init();
  m_services.about->init();
  m_services.ens->init();
  m_services.communityTokens->init();
  m_services.networkConnection->init();
  m_services.market->init();
  m_services.advanced->init();

  global::setContextProperty("appSettings", m_appSettingsVariant);
  global::setContextProperty("globalUtils", m_globalUtilsVariant);

  // The wallet group starts in the order in which its services were built on each other: token was
  // given network, currency was given token, and walletAccount was given all three.
  m_services.network->init();
  m_services.token->init();
  m_services.collectible->init();
  m_services.currency->init();
  m_services.walletAccount->init();

  // This can only raise the level. A profile without the debug switch leaves both outputs at the
  // level they have, and later changes of the switch arrive through the handler from
  // subscribeLogLevel.
  if (!startup::isRuntimeLogLevelSet() && m_services.nodeConfiguration->isDebugEnabled()) {
    vlog::exchangeConsoleLevel(vlog::Level::Debug);
    vlog::exchangeFileLevel(vlog::Level::Debug);
  }
  // Scheduled only now because the number of backups to keep comes from the profile's node
  // configuration. The work is given to the thread pool.
  vlog::scheduleAfterLoginLogCleanup(*m_foundation->threadpool, startup::folders().logsFolder,
                                     startup::folders().backendDataFolder, vlog::processStartedAt().seconds,
                                     m_services.nodeConfiguration->logMaxBackups());

  m_communitiesModule->load();
  // mainDidLoad looks for its tasks in m_onboardingModule, so the hand-over below must not be
  // moved ahead of this call.
  m_mainModule->load();

  // After the move the member is null, and other code relies on that: the keychain's login handler
  // ignores further requests, mainDidLoad returns at once, and destroy() skips its onboarding
  // branch. Another load would skip this block too.
  if (m_onboardingModule) {
    m_onboardingModule->onAppLoaded(m_services.accounts->loggedInAccount());
    m_handedOverOnboarding = std::move(m_onboardingModule);
  }
  m_mainModule->checkAndPerformProfileMigrationIfNeeded();
  connectNotifications();
}

// Joins two sources: names, public key and status come from the settings, the key UID, pairing and
// images from the logged-in account. Both must be in place, so load() calls this after the
// settings' init, with the account already set by checkLoggedIn or by the login.
void AppController::fillUserProfile() {
  const records::settings::SettingsDto& settings = m_services.settings->settings();
  const records::accounts::AccountDto& account = m_services.accounts->loggedInAccount();
  global::UserProfile* profile = global::getUserProfile();
  // The account's pairing text is reduced to a yes or no: empty gives false, any other content
  // gives true, which marks a profile kept on a card.
  profile->setFixedData(qs(settings.name), qs(account.keyUid), qs(settings.publicKey),
                        !account.quilletPairing.empty(),
                        m_services.privacy->isProfileMigratedToDEKEncryption());
  profile->setDisplayName(qs(settings.displayName));
  profile->setPreferredName(qs(settings.preferredName));
  profile->setThumbnailImage(qs(account.image("thumbnail")));
  profile->setLargeImage(qs(account.image("large")));
  profile->setCurrentUserStatus(settings.currentUserStatus.statusType);
}

// Connects two senders to the notifications manager: the system's notification object, for clicks,
// and the global events, for what is to be shown. load() calls it last, after the main module has
// loaded.
void AppController::connectNotifications() {
  main_module::NotificationsManager* manager = m_notificationsManager.get();
  QObject* osNotification = veltrixq_osnotification_create();
  manager->setOsNotification(osNotification);
  // Queued, so the slot runs from the event loop and not inside the code that emitted the click.
  // The same holds for the global events below.
  QObject::connect(osNotification, SIGNAL(notificationClicked(QString)), manager,
                   SLOT(onOSNotificationClicked(QString)), Qt::QueuedConnection);
  // Each global event reaches the slot "on" + its name with the first letter
  // capitalised and the same parameters.
  // Not constexpr: in a debug build SIGNAL() and SLOT() call qFlagLocation.
  static const char* const kGlobalEvents[][2] = {
      {SIGNAL(showTestNotification(QString, QString)), SLOT(onShowTestNotification(QString, QString))},
      {SIGNAL(showMessageNotification(QString, QString, QString, bool, bool, QString, bool, QString,
                                      qlonglong, bool, bool)),
       SLOT(onShowMessageNotification(QString, QString, QString, bool, bool, QString, bool, QString,
                                      qlonglong, bool, bool))},
      {SIGNAL(showNewContactRequestNotification(QString, QString, QString)),
       SLOT(onShowNewContactRequestNotification(QString, QString, QString))},
      {SIGNAL(showAcceptedContactRequest(QString, QString, QString)),
       SLOT(onShowAcceptedContactRequest(QString, QString, QString))},
      {SIGNAL(showContactRemoved(QString, QString, QString)),
       SLOT(onShowContactRemoved(QString, QString, QString))},
      {SIGNAL(newCommunityMembershipRequestNotification(QString, QString, QString)),
       SLOT(onNewCommunityMembershipRequestNotification(QString, QString, QString))},
      {SIGNAL(myRequestToJoinCommunityAcccepted(QString, QString, QString)),
       SLOT(onMyRequestToJoinCommunityAcccepted(QString, QString, QString))},
      {SIGNAL(myRequestToJoinCommunityRejected(QString, QString, QString)),
       SLOT(onMyRequestToJoinCommunityRejected(QString, QString, QString))},
      {SIGNAL(notificationsCountChanged(qlonglong)), SLOT(onNotificationsCountChanged(qlonglong))},
      {SIGNAL(showCommunityTokenPermissionCreatedNotification(QString, QString, QString)),
       SLOT(onShowCommunityTokenPermissionCreatedNotification(QString, QString, QString))},
      {SIGNAL(showCommunityTokenPermissionUpdatedNotification(QString, QString, QString)),
       SLOT(onShowCommunityTokenPermissionUpdatedNotification(QString, QString, QString))},
      {SIGNAL(showCommunityTokenPermissionDeletedNotification(QString, QString, QString)),
       SLOT(onShowCommunityTokenPermissionDeletedNotification(QString, QString, QString))},
      {SIGNAL(showCommunityTokenPermissionCreationFailedNotification(QString, QString, QString)),
       SLOT(onShowCommunityTokenPermissionCreationFailedNotification(QString, QString, QString))},
      {SIGNAL(showCommunityTokenPermissionUpdateFailedNotification(QString, QString, QString)),
       SLOT(onShowCommunityTokenPermissionUpdateFailedNotification(QString, QString, QString))},
      {SIGNAL(showCommunityTokenPermissionDeletionFailedNotification(QString, QString, QString)),
       SLOT(onShowCommunityTokenPermissionDeletionFailedNotification(QString, QString, QString))},
      {SIGNAL(showCommunityMemberKickedNotification(QString, QString, QString)),
       SLOT(onShowCommunityMemberKickedNotification(QString, QString, QString))},
      {SIGNAL(showCommunityMemberBannedNotification(QString, QString, QString)),
       SLOT(onShowCommunityMemberBannedNotification(QString, QString, QString))},
      {SIGNAL(showCommunityMemberUnbannedNotification(QString, QString, QString)),
       SLOT(onShowCommunityMemberUnbannedNotification(QString, QString, QString))},
      {SIGNAL(showNewsMessageNotification(QString, QString)),
       SLOT(onShowNewsMessageNotification(QString, QString))},
  };
  // The pairs are matched as text at run time. A renamed signal or a changed parameter list still
  // compiles; Qt then only prints a warning and that notification stops arriving. Change signal,
  // slot and table row together. A new row also needs parameter types that Qt's meta-type system
  // knows, because queued calls store copies of the arguments.
  for (const auto& [signal, slot] : kGlobalEvents) {
    QObject::connect(global::getGlobalEvents(), signal, manager, slot, Qt::QueuedConnection);
  }
}

void AppController::activatePendingUrl() {
  // Without a URL manager in the foundation there is nothing to let go, and the call does nothing.
  if (m_foundation->urlsManager) m_foundation->urlsManager->release();
}

// The callback may run before this method returns: with no preload, that is before load() has
// started one, it is called at once. Otherwise the preload takes it over, so callers must not rely
// on code after the call running first.
void AppController::whenMainViewRead(std::function<void()> then) {
  if (!m_mainViewPreload) {
    then();
    return;
  }
  m_mainViewPreload->whenRead(std::move(then));
}

void AppController::mainDidLoad() {
  // Empty once load() has given the module away, so the tasks are looked at only when the main
  // module reports during its own load.
  if (!m_onboardingModule) return;
  kLog.debug("running post-onboarding tasks");
  for (const onboarding::PostOnboardingTask& task : m_onboardingModule->getPostOnboardingTasks()) {
    if (task.kind != 0) kLog.error("unknown post onboarding task");
  }
}

// The reason goes to the standard error stream (the log has it too) and, on a
// display, into a window: the event loop ends with exit code 1 once the person
// acknowledges it, at once without a display.
void AppController::quitWithFailure(const QString& message) {
  std::cerr << "Veltrix: " << message.toStdString() << std::endl;
  // Set before the window or the exit, so that code which asks whether the application is quitting
  // already sees it while the failure is on screen.
  setAppQuitting();
  // With no application object, or with one already shutting down, there is no event loop to end
  // and no window to show; the line on the error stream is then all that happens.
  if (!QCoreApplication::instance() || QCoreApplication::closingDown()) return;
  // True means that the window was shown and the exit is left to it. If it could not be shown,
  // control falls through to the immediate exit with code 1.
  if (displayAvailable() && showFailureWindow(global::getEngine(), message)) return;
  QCoreApplication::exit(1);
}

// An alternative to destroy(), not a first half of it: engine, modules and services are all left
// standing.
void AppController::closeForExit() {
  // The main document keeps the window's place in saveWindowState, which its closing
  // runs; calling it leaves out the scene graph's release that a close would do.
  for (QObject* root : global::getEngine().rootObjects()) {
    // indexOfMethod gives -1 for a root object without this method, which is then passed over. The
    // direct call finishes before the next statement, so the window's place is stored ahead of the
    // logout.
    if (root->metaObject()->indexOfMethod("saveWindowState()") >= 0)
      QMetaObject::invokeMethod(root, "saveWindowState", Qt::DirectConnection);
  }
  kLog.info("logging out...");
  m_services.general->logout();
  // The process ends without closing the settings files: the chat a section showed last
  // may still wait in memory.
  global::getLocalAccountSensitiveSettings()->writeHeldValues();
}

// The order follows who still points at whom: the engine goes before the objects its bindings use,
// the process-wide objects and modules next, and the services last. Most pointers are used without
// a test, so this is meant to run once on a fully built controller.
void AppController::destroy() {
  kLog.info("logging out...");
  // Goes first, while every service and module is still there to take part in the logout.
  m_services.general->logout();
  global::destroyEngine();
  // The engine showed it; the next start opens the keychain anew.
  keychain_credential::releaseKeptLogins();
  // Its view was the engine's; nothing of it may outlive the process objects.
  m_handedOverOnboarding.reset();
  // The contacts service lets go of the user profile it follows; after the process
  // objects are gone, asking for the profile would make them anew.
  m_services.contacts->destroy();
  global::destroyLocalAccountSettings();
  // Released before the account settings it was opened beside.
  m_recentEmojisFile.reset();
  global::destroyLocalAccountSensitiveSettings();
  // The variant is emptied before its object is deleted, so it never holds a dangling pointer.
  m_appearanceSettingsVariant = QVariant();
  m_appearanceSettings.reset();
  global::destroyLocalAppSettings();
  global::destroyUserProfile();
  global::destroyLoaderDeactivator();
  global::destroyFeatureFlags();
  // Deleting the manager also drops its connections and the queued calls still waiting for it, as
  // Qt does for any receiver.
  m_notificationsManager.reset();
  // True only if no profile was loaded, for instance when the application is closed at the login
  // screen. After a hand-over the module was already released above through
  // m_handedOverOnboarding.
  if (m_onboardingModule) {
    m_onboardingModule->destroy();
    m_onboardingModule.reset();
  }
  // Goes before the main module because it was built with a reference to it. The main module's
  // callbacks then find the member null and do nothing.
  m_communitiesModule.reset();
  m_mainModule->destroy();
  if (m_quilletChannelModule) {
    m_quilletChannelModule->destroy();
    m_quilletChannelModule.reset();
  }
  // Several of the objects behind these pointers are already gone, so the variants are emptied to
  // leave no stale address. The one for the appearance settings was cleared above together with
  // its object.
  for (QVariant* variant :
       {&m_appSettingsVariant, &m_localAppSettingsVariant, &m_localAccountSettingsVariant,
        &m_localAccountSensitiveSettingsVariant, &m_userProfileVariant, &m_globalUtilsVariant}) {
    *variant = QVariant();
  }
  // Each destroy() call winds a service down but leaves its shared_ptr in m_services, so the
  // object itself still exists while services built on it finish. Token, for example, is wound
  // down before walletAccount, which was constructed with it. Contacts is not in this list because
  // it had its turn above.
  m_services.accounts->destroy();
  m_services.chat->destroy();
  m_services.currency->destroy();
  m_services.collectible->destroy();
  m_services.token->destroy();
  m_services.ramp->destroy();
  m_services.transaction->destroy();
  m_services.walletAccount->destroy();
  m_services.about->destroy();
  m_services.advanced->destroy();
  m_services.activityCenter->destroy();
  m_services.node->destroy();
  m_services.settings->destroy();
  m_services.stickers->destroy();
  m_services.savedAddress->destroy();
  m_services.devices->destroy();
  m_services.mailservers->destroy();
  m_services.messages->destroy();
  m_services.privacy->destroy();
  m_services.profile->destroy();
  m_services.general->destroy();
  m_services.ens->destroy();
  m_services.communityTokens->destroy();
  m_services.quillet->destroy();
  m_services.networkConnection->destroy();
  m_services.market->destroy();
}

// Only constructs; nothing is shown or loaded until the caller invokes start().
std::shared_ptr<AppController> newAppController(std::shared_ptr<AppFoundation> foundation) {
  return std::make_shared<AppController>(std::move(foundation));
}
