#include "modules/main_module/module.h"

#include "modules/chat_section/freed_heap_return.h"

#include "modules/activity_center/module.h"

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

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
#include "modules/app_search/module.h"
#include "modules/browser_section/module.h"
#include "modules/gifs/module.h"
#include "modules/main_module/chat_section_adapter.h"
#include "modules/main_module/chat_section_port.h"
#include "modules/main_module/controller.h"
#include "modules/main_module/deep_link.h"
#include "modules/main_module/delegate.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/transaction_toast.h"
#include "modules/main_module/view.h"
#include "modules/market/module.h"
#include "modules/network_connection/module.h"
#include "modules/profile_section/module.h"
#include "modules/quillet_management/module.h"
#include "modules/quillet_management/view.h"
#include "modules/shared_urls/module.h"
#include "modules/signing/module.h"
#include "modules/stickers/module.h"
#include "qml_bridge/member_model.h"
#include "qml_bridge/section_details.h"
#include "qml_bridge/section_model.h"
#include "records/accounts/keychain_args.h"
#include "records/devices/device_events.h"
#include "records/messages/link_preview.h"
#include "records/notifications/notification_events.h"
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
#include "services/settings/service.h"
#include "services/shared_urls/service.h"
#include "services/wallet_account/service.h"

#include "modules/main_module/module_helpers.h"
#include "modules/wallet_section/module.h"
#include "modules/wallet_section/sub_module_factory.h"

namespace main_module {

using namespace module_detail;

Module::Module(Delegate& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<UrlsManager> urlsManager, Services services)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_urlsManager(std::move(urlsManager)),
      m_services(std::move(services)),
      m_view(std::make_unique<View>(this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>(*this, m_events, m_services)),
      m_freedHeap(std::make_unique<chat_section::FreedHeapReturn>()) {
  // Made with the module, so that the main view hands it to QML from the start.
  if (m_services.chat && m_services.community && m_services.contacts && m_services.messages)
    m_appSearchModule = std::make_unique<app_search::Module>(*this, m_events, m_services.contacts, m_services.chat,
                                                             m_services.community, m_services.messages);
  if (m_services.sharedUrls)
    m_sharedUrlsModule = std::make_unique<shared_urls_module::Module>(*this, m_events, m_services.sharedUrls);
}

Module::~Module() = default;

// The toasts of the wallet, the network and the devices, the transaction toast, and
// the addresses and keychain requests that only pass through the window.
void Module::subscribeToEvents() {
  if (!m_events || m_subscriptions) return;
  using namespace records::wallet;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  EventSubscriptions& on = *m_subscriptions;
  on.on<AccountArgs>(kAccountSavedEvent, [this](const AccountArgs& args) {
    emit m_view->showToastAccountAdded(args.account ? qs(args.account->name) : QString());
  });
  on.on<AccountArgs>(kAccountDeletedEvent, [this](const AccountArgs& args) {
    emit m_view->showToastAccountRemoved(args.account ? qs(args.account->name) : QString());
  });
  on.on<KeypairArgs>(kKeypairNameChangedEvent, [this](const KeypairArgs& args) {
    emit m_view->showToastKeypairRenamed(qs(args.oldKeypairName), args.keypair ? qs(args.keypair->name) : QString());
  });
  on.on<NetworkEndpointArgs>(kNetworkEndPointUpdatedEvent, [this](const NetworkEndpointArgs& args) {
    emit m_view->showNetworkEndpointUpdated(qs(args.networkName), args.isTest);
  });
  on.on<KeypairArgs>(kKeypairDeletedEvent, [this](const KeypairArgs& args) {
    emit m_view->showToastKeypairRemoved(qs(args.keyPairName));
  });
  on.on<KeypairsArgs>(kImportedKeypairsEvent, [this](const KeypairsArgs& args) {
    emit m_view->showToastKeypairsImported(args.keypairs.empty() || !args.keypairs.front() ? QString() : qs(args.keypairs.front()->name),
                                           qlonglong(args.keypairs.size()), qs(args.error));
  });
  on.on<TransactionArgs>(kSendingTransactionsStartedEvent, [this](const TransactionArgs& args) {
    if (args.sendDetails.errorResponse) showTransactionToast(args);
  });
  for (const auto event : {kTransactionSentEvent, kTransactionStatusChangedEvent})
    on.on(event, [this](const TransactionArgs& args) { showTransactionToast(args); });
  on.on<WalletAddressesArgs>(kMarkWalletAddressesAsShownEvent, [this](const WalletAddressesArgs& args) {
    for (const std::string& address : args.addresses) addressWasShown(qs(address));
  });
  subscribeToCommunityEvents();
  on.on(devices::kPairingFallbackCompleted, [this](const Args&) { emit m_view->showToastPairingFallbackCompleted(); });
  on.on(records::accounts::kKeychainGetCredentialEvent, [this](const Args&) {
    emit m_view->requestGetCredentialFromKeychain(global::getUserProfile()->getKeyUid());
  });
  on.on<records::accounts::KeychainCredentialArgs>(
      records::accounts::kKeychainStoreCredentialEvent, [this](const records::accounts::KeychainCredentialArgs& args) {
        emit m_view->requestStoreCredentialToKeychain(global::getUserProfile()->getKeyUid(), qs(args.data));
      });
}

namespace {
// What the wallet section is handed of the main module's services.
wallet_section::Services walletSectionServices(const Services& s, std::shared_ptr<EventEmitter> events) {
  return {std::move(events), s.token,   s.collectible, s.currency,      s.ramp,         s.transaction,
          s.walletAccount,   s.settings, s.savedAddress, s.followingAddress, s.network, s.accounts,
          s.devices,         s.communityTokens, s.community, s.threadpool};
}

// What the settings section is handed of the main module's services.
profile_section::Services profileSectionServices(const Services& s, std::shared_ptr<EventEmitter> events) {
  return {std::move(events), s.accounts,  s.settings, s.profile, s.contacts,     s.about,
          s.privacy,         s.nodeConfiguration, s.devices, s.chat, s.ens,   s.walletAccount,
          s.general,         s.community, s.network,  s.token,   s.node,         s.advanced,
          s.threadpool};
}
}  // namespace

void Module::load() {
  m_loadStarted = true;
  // The settings section is made here rather than with the module: its pages read
  // the services, which hold the profile's data only once it has logged in.
  // It loads last, just before the window's own check, which its report runs.
  if (!m_profileSectionModule)
    m_profileSectionModule =
        std::make_unique<profile_section::Module>(*this, profileSectionServices(m_services, m_events));
  m_controller->init();
  subscribeToEvents();
  if (m_services.networkConnection) {
    m_networkConnectionModule =
        std::make_unique<network_connection_module::Module>(*this, m_events, m_services.networkConnection);
    m_networkConnectionModule->load();
  }
  if (m_services.stickers) {
    m_stickersModule = std::make_unique<stickers_module::Module>(*this, m_events, m_services.stickers,
                                                                 m_services.settings, m_services.walletAccount);
    m_stickersModule->load();
  }
  if (m_sharedUrlsModule) m_sharedUrlsModule->load();
  if (m_services.gif) {
    m_gifsModule = std::make_unique<gifs::Module>(*this, m_events, m_services.gif);
    m_gifsModule->load();
  }
  // Made and loaded before the remembered section is made active: that may be the browser.
  // Its parts follow the event bus, so a main module without one has no browser section.
  if (m_events) {
    m_browserSectionModule = std::make_unique<browser_section::Module>(
        [this] { browserSectionDidLoad(); }, m_events,
        browser_section::Services{m_services.bookmarks, m_services.network, m_services.dappPermissions,
                                  m_services.walletAccount, m_services.token, m_services.currency,
                                  m_services.savedAddress});
    m_browserSectionModule->load();
  }
  if (m_appSearchModule) m_appSearchModule->load();
  if (m_services.market) {
    m_marketModule = std::make_unique<market_module::Module>(*this, m_events, m_services.market, m_services.currency);
    m_marketModule->load();
  }
  if (startup::appConfig().ENABLE_WALLET && m_services.walletAccount) {
    m_walletSectionModule = std::make_unique<wallet_section::Module>(*this, walletSectionServices(m_services, m_events),
                                                                     wallet_section::defaultSubModules());
    m_walletSectionModule->load();
  }
  QString remembered = global::getLocalAccountSensitiveSettings()->getActiveSection();
  const bool homePageEnabled = global::getFeatureFlags()->getHomePageEnabled();
  if (remembered.isEmpty() || remembered == QLatin1String("profileSettings") ||
      (remembered == QLatin1String("homePage") && !homePageEnabled))
    remembered = QStringLiteral("wallet");
  SectionItem candidate;
  addFixedSections(remembered, candidate);
  if (!candidate.id.isEmpty())
    setActiveSection(candidate, false);
  else
    setActiveSection(m_view->viewModel().getSectionItemById(kLoadingSectionId), true);
  // Its load ends by asking whether every sub-module is loaded.
  if (m_services.activityCenter) {
    m_activityCenterModule = std::make_unique<activity_center::Module>(
        activity_center::ModuleDelegate{[this] { activityCenterDidLoad(); }, [this] { onActivityNotificationsUpdated(); }},
        m_events, m_services.activityCenter, m_services.contacts, m_services.messages, m_services.chat,
        m_services.community);
    m_activityCenterModule->load();
  }
  if (!m_profileSectionModule->isLoaded()) m_profileSectionModule->load();
  checkIfModuleDidLoad();
  // The window makes the logged-in view when "mainModule" appears: by now the sections and
  // the views the sub-modules put beside it are in place, so that the view is made once,
  // with them. Given earlier, each context property that followed re-ran every binding of
  // the views that named one not given yet (a root context property that appears
  // refreshes every context with a name it could not resolve). It appears on a later turn
  // of the event loop, once the engine's loader thread has read the view's documents: the
  // services' start, the reading and the making of the window's view are not one call
  // that holds the main thread for all three.
  // The hand-over itself is always queued, so that it never runs within load, even when the
  // documents are read already.
  m_delegate.whenMainViewRead([this, view = QPointer<View>(m_view.get())] {
    if (view) QTimer::singleShot(0, view, [this] { publishView(); });
  });
}

void Module::publishView() {
  global::setContextProperty("mainModule", m_viewVariant);
  // The window has made the view; the page it opens on is made as the window prepares its
  // next frame. The chat sections, whose build reports mainLoaded, come after both, once
  // that frame is drawn, as when all were made within load (at once without a shown window).
  auto viewShown = [this] {
    m_viewPublished = true;
    if (m_chatsArrived && m_communityDataLoaded && m_contactsLoaded) buildChatSections();
  };
  auto* window = qobject_cast<QQuickWindow*>(global::getEngine().rootObjects().value(0));
  if (!window || !window->isVisible()) {
    viewShown();
    return;
  }
  auto drawn = std::make_shared<QMetaObject::Connection>();
  *drawn = QObject::connect(window, &QQuickWindow::frameSwapped, m_view.get(), [drawn, viewShown] {
    QObject::disconnect(*drawn);
    viewShown();
  }, Qt::QueuedConnection);
  window->update();
}

void Module::addFixedSections(const QString& rememberedId, SectionItem& candidate) {
  bridge::SectionModel& model = m_view->viewModel();
  const bool walletEnabled = startup::appConfig().ENABLE_WALLET;
  const FeatureFlags* flags = global::getFeatureFlags();
  auto add = [&](SectionItem item, bool mayBeActive) {
    model.addItem(item);
    if (mayBeActive && item.id == rememberedId) candidate = model.getSectionItemById(item.id);
  };
  if (flags->getHomePageEnabled()) {
    SectionItem home = fixedSection("homePage", SectionType::HomePage, "Home Page", "home", true);
    home.active = rememberedId == QLatin1String("homePage");
    add(home, true);
  }
  add(fixedSection(kLoadingSectionId, SectionType::LoadingSection, "Messages are loading...", "loading", true),
      false);
  add(fixedSection("communitiesPortal", SectionType::CommunitiesPortal, "Communities Portal", "communities", true),
      true);
  add(fixedSection("wallet", SectionType::Wallet, "Wallet", "wallet", walletEnabled), true);
  add(fixedSection("browser", SectionType::Browser, "Browser", "browser",
                   global::getLocalAccountSensitiveSettings()->getIsBrowserEnabled()),
      true);
  add(fixedSection("qrScannerDialog", SectionType::QrScanner, "QR Scanner", "qr-scan", true), false);
  add(fixedSection("profileSettings", SectionType::ProfileSettings, "Settings", "settings", true), true);
  if (flags->getMarketEnabled())
    add(fixedSection("market", SectionType::Market, "Market", "market", walletEnabled), true);
  else
    add(fixedSection("swap", SectionType::Swap, "Swap", "swap", walletEnabled), true);
}

// The section modules report here as they load; the window has loaded once every
// chat section has. The post-onboarding tasks run once.
void Module::checkIfModuleDidLoad() {
  if (m_moduleLoaded) return;
  if (m_networkConnectionModule && !m_networkConnectionModule->isLoaded()) return;
  if (m_activityCenterModule && !m_activityCenterModule->isLoaded()) return;
  if (m_stickersModule && !m_stickersModule->isLoaded()) return;
  if (m_gifsModule && !m_gifsModule->isLoaded()) return;
  if (m_browserSectionModule && !m_browserSectionModule->isLoaded()) return;
  if (m_appSearchModule && !m_appSearchModule->isLoaded()) return;
  if (m_profileSectionModule && !m_profileSectionModule->isLoaded()) return;
  for (const auto& [id, section] : m_chatSectionModules)
    if (!section->isLoaded()) return;
  m_moduleLoaded = true;
  m_delegate.mainDidLoad();
}

void Module::destroy() {
  m_subscriptions.reset();
  m_controller->release();
  m_chatSectionModules.clear();
  m_authenticationModule.reset();
  m_signingModule.reset();
  m_quilletManagementModule.reset();
  m_marketModule.reset();
  if (m_activityCenterModule) m_activityCenterModule->destroy();
  m_activityCenterModule.reset();
  if (m_gifsModule) m_gifsModule->destroy();
  m_gifsModule.reset();
  if (m_appSearchModule) m_appSearchModule->destroy();
  m_appSearchModule.reset();
  if (m_sharedUrlsModule) m_sharedUrlsModule->destroy();
  if (m_networkConnectionModule) m_networkConnectionModule->destroy();
  m_networkConnectionModule.reset();
  if (m_walletSectionModule) m_walletSectionModule->destroy();
  m_walletSectionModule.reset();
  if (m_stickersModule) m_stickersModule->destroy();
  m_stickersModule.reset();
  if (m_browserSectionModule) m_browserSectionModule->destroy();
  m_browserSectionModule.reset();
  m_viewVariant = QVariant();
  m_view.reset();
  if (m_profileSectionModule) m_profileSectionModule->destroy();
  m_profileSectionModule.reset();
}

void Module::setActiveSection(const SectionItem& item, bool skipSavingInSettings) {
  if (item.id.isEmpty()) {
    kLog.warn("section is empty and cannot be made as active one");
    return;
  }
  activeSectionSet(item.id, skipSavingInSettings);
}

void Module::activeSectionSet(const QString& sectionId, bool skipSavingInSettings) {
  if (!m_view) return;
  if (sectionId == m_view->activeSectionDetails().getId()) {
    m_activeSectionId = sectionId;
    return;
  }
  bridge::SectionModel& model = m_view->viewModel();
  const SectionItem item = model.getSectionItemById(sectionId);
  if (item.id.isEmpty()) {
    // activeSectionId keeps the section that is active, so that it always names the
    // same section as the model, the view and the stored value.
    kLog.warn("main-module, incorrect section id", {{"sectionId", sectionId}});
    return;
  }
  m_activeSectionId = sectionId;
  // The browser and the communities portal are told of their activation once their
  // section modules exist.
  model.setActiveSection(sectionId);
  m_view->activeSectionDetails().setActiveSectionData(item);
  if (!skipSavingInSettings) global::getLocalAccountSensitiveSettings()->setActiveSection(sectionId);
  if (sectionId == QLatin1String("browser") && m_browserSectionModule)
    m_browserSectionModule->onActivated();
  else if (sectionId == QLatin1String("communitiesPortal") && m_communitiesPortalActivated)
    m_communitiesPortalActivated();
  // A chat section's answer may add or remove sections: the walk goes over a copy.
  std::vector<ChatSectionPort*> sections;
  for (const auto& [id, section] : m_chatSectionModules) sections.push_back(section.get());
  for (ChatSectionPort* section : sections) section->onActiveSectionChange(sectionId);
}

void Module::setActiveSectionById(const QString& sectionId) {
  if (!m_view) return;
  const SectionItem item = m_view->viewModel().getSectionItemById(sectionId);
  if (!item.id.isEmpty()) {
    setActiveSection(item, false);
    return;
  }
  // An id that names no section is taken as a community to look into.
  m_controller->spectateCommunity(sectionId);
}

// A chat section builds its chat list at once when the transition settles, instead
// of waiting for its timer.
void Module::sectionTransitionSettled() {
  if (ChatSectionPort* section = chatSectionModule(m_activeSectionId)) section->onSectionTransitionSettled();
}

QString Module::getSectionId() const {
  if (!m_view) return {};
  return m_view->viewModel().getItemBySectionType(SectionType::Chat).id;
}

QString Module::getSectionName(const QString& sectionId) const {
  if (!m_view) return {};
  return m_view->viewModel().getSectionItemById(sectionId).name;
}

QVariant Module::getAppSearchModule() const {
  return m_appSearchModule ? m_appSearchModule->getModuleAsVariant() : QVariant();
}

void Module::makeSectionChatActive(const QString& sectionId, const QString& chatId, const QString& messageId) {
  activeSectionSet(sectionId, false);
  if (!chatId.isEmpty()) openSectionChatAndMessage(sectionId, chatId, messageId);
}

void Module::toggleSection(SectionType sectionType) {
  if (sectionType != SectionType::Browser || !m_view) return;
  global::LocalAccountSensitiveSettings* settings = global::getLocalAccountSensitiveSettings();
  const bool enabled = !settings->getIsBrowserEnabled();
  m_view->viewModel().setBrowserSectionEnabled(enabled);
  settings->setIsBrowserEnabled(enabled);
}

void Module::displayEphemeralNotification(const QString& title, const QString& subTitle, const QString& image,
                                          const QString& icon, const QString& iconColor, bool loading,
                                          qlonglong ephNotifType, qlonglong actionType, const QString& actionData,
                                          const QString& url, const NotificationDetails& details) {
  if (!m_view) return;
  const std::int64_t now =
      m_clock ? m_clock()
              : std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count();
  if (actionType < 0 || actionType > 6) throw ValueError("banner action out of range: " + std::to_string(actionType));
  EphemeralNotificationItem item;
  item.id = now;
  item.timestamp = QString::number(now);
  item.title = title;
  item.subTitle = subTitle;
  item.image = image;
  item.icon = icon;
  item.iconColor = iconColor;
  item.loading = loading;
  item.ephNotifType = ephNotifType == 1   ? EphemeralNotificationType::Success
                      : ephNotifType == 2 ? EphemeralNotificationType::Danger
                                          : EphemeralNotificationType::Default;
  item.url = url;
  item.actionType = std::uint8_t(actionType);
  item.actionData = actionData;
  item.details = details;
  m_view->viewEphemeralNotificationModel().addItem(item);
  playBannerSound(details);
}

void Module::playBannerSound(const NotificationDetails& details) {
  if (details.notificationType != NotificationType::UnknownNotification && m_services.settings &&
      m_services.settings->getNotificationSoundsEnabled() && m_events)
    m_events->emitEvent(notifications::kPlayNotificationSound, Args());
}

void Module::displayEphemeralNotification(const QString& title, const QString& subTitle,
                                          const NotificationDetails& details) {
  QString shownSubTitle = subTitle;
  QString icon;
  auto type = EphemeralNotificationType::Default;
  qlonglong actionType = qlonglong(EphemeralNotificationAction::None);
  QString actionData;
  switch (details.notificationType) {
    case NotificationType::NewContactRequest:
    case NotificationType::ContactRemoved:
    case NotificationType::IdentityVerificationRequest:
      icon = QStringLiteral("contact");
      break;
    case NotificationType::AcceptedContactRequest:
      icon = QStringLiteral("checkmark-circle");
      type = EphemeralNotificationType::Success;
      break;
    case NotificationType::CommunityMemberKicked:
    case NotificationType::CommunityMemberBanned:
      icon = QStringLiteral("communities");
      type = EphemeralNotificationType::Danger;
      break;
    case NotificationType::CommunityMemberUnbanned:
      shownSubTitle = QStringLiteral("Visit community");
      icon = QStringLiteral("communities");
      type = EphemeralNotificationType::Success;
      actionType = qlonglong(EphemeralNotificationAction::VisitCommunity);
      actionData = details.sectionId;
      break;
    case NotificationType::NewsFeedMessage:
      if (m_view) emit m_view->newsFeedEphemeralNotification(title, details.notificationId);
      return;
    default:
      if (m_view && m_view->viewEphemeralNotificationModel().joinChatBanner(title, subTitle, details))
        return playBannerSound(details);
      break;
  }
  displayEphemeralNotification(title, shownSubTitle, {}, icon, {}, false, qlonglong(type), actionType, actionData,
                               {}, details);
}

void Module::removeEphemeralNotification(const QString& id) {
  const std::int64_t banner = bannerId(id);
  if (m_view) m_view->viewEphemeralNotificationModel().removeItemWithId(banner);
  // A banner that stood for a burst of messages goes with what their showing left in the
  // heap: the freed pages go back once the banners have stopped closing.
  m_freedHeap->churned();
}

void Module::ephemeralNotificationClicked(const QString& id) {
  const std::int64_t banner = bannerId(id);
  if (!m_view) return;
  const auto item = m_view->viewEphemeralNotificationModel().getItemWithId(banner);
  if (!item || item->details.notificationType == NotificationType::UnknownNotification) return;
  const NotificationDetails& details = item->details;
  if (notifications::isMessageKind(details.notificationType)) {
    m_controller->switchTo(details.sectionId, details.chatId, details.messageId);
    return;
  }
  osNotificationClicked(details);
}

void Module::onMyRequestAdded() {
  displayEphemeralNotification(QStringLiteral("Your Request has been submitted"), {}, {},
                               QStringLiteral("checkmark-circle"), {}, false, 1, 0, {}, {}, {});
}

}  // namespace main_module
