#include "modules/main_module/module.h"

#include <chrono>
#include <utility>

#include "core/config/feature_flags.h"
#include "core/config/process_state.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/log/log.h"
#include "modules/chat_section/module.h"
#include "modules/main_module/delegate.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/view.h"
#include "modules/profile_section/privacy_view.h"
#include "modules/profile_section/view.h"
#include "qml_bridge/section_details.h"
#include "qml_bridge/section_model.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "services/settings/service.h"

namespace main_module {
namespace {

const vlog::Logger kLog{"app-controller"};

using bridge::SectionItem;
using bridge::SectionType;

using notifications::NotificationDetails;
using notifications::NotificationType;

const QString kLoadingSectionId = QStringLiteral("loadingSection");

// A banner id as the interface hands it back: decimal digits with an optional sign.
std::int64_t bannerId(const QString& text) {
  bool ok = false;
  const std::int64_t id = text.toLongLong(&ok);
  if (!ok || text.trimmed() != text) throw ValueError("invalid integer: " + text.toStdString());
  return id;
}

SectionItem fixedSection(const QString& id, SectionType type, const QString& name, const QString& icon,
                         bool enabled) {
  return bridge::initSectionItem(id, type, name, bridge::MemberRole::Owner, false, {}, {}, {}, {}, {}, icon, {},
                                 {}, false, 0, false, enabled, false, false, false, false, false, false, false, 0,
                                 false, false, {}, 0, false, false, false, {}, 0);
}

}  // namespace

Module::Module(Delegate& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<UrlsManager> urlsManager, Services services)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_urlsManager(std::move(urlsManager)),
      m_services(std::move(services)),
      m_view(std::make_unique<View>(this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))) {}

Module::~Module() = default;

void Module::subscribeToEvents() {
  if (!m_events || m_subscriptions) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  m_subscriptions->on("closePopupsRequested", [this](const Args&) {
    if (m_view) emit m_view->closePopupsRequested();
  });
  m_subscriptions->on<notifications::NotificationArgs>(
      "displayWindowsOsNotification", [this](const notifications::NotificationArgs& args) {
        if (m_view) emit m_view->displayWindowsOsNotification(args.title, args.message);
      });
  m_subscriptions->on<notifications::NotificationArgs>(
      "displayAppNotification", [this](const notifications::NotificationArgs& args) {
        displayEphemeralNotification(args.title, args.message, args.details);
      });
  m_subscriptions->on("playNotificationSound", [this](const Args&) {
    if (m_view) emit m_view->playNotificationSound();
  });
  m_subscriptions->on("communityMyRequestAdded", [this](const Args&) { onMyRequestAdded(); });
  m_subscriptions->on<notifications::ActiveSectionChatArgs>(
      "makeSectionChatActive", [this](const notifications::ActiveSectionChatArgs& args) {
        makeSectionChatActive(args.sectionId, args.chatId, args.messageId);
      });
}

void Module::load() {
  m_privacyView = std::make_unique<profile_section::PrivacyView>(m_services.privacy);
  m_profileSectionView = std::make_unique<profile_section::View>(m_privacyView.get());
  m_profileSectionVariant = QVariant::fromValue(static_cast<QObject*>(m_profileSectionView.get()));
  global::setContextProperty("profileSectionModule", m_profileSectionVariant);
  global::setContextProperty("mainModule", m_viewVariant);
  subscribeToEvents();
  QString remembered = global::getLocalAccountSensitiveSettings()->getActiveSection();
  const bool homePageEnabled = global::getFeatureFlags()->getHomePageEnabled();
  if (remembered.isEmpty() || remembered == QLatin1String("profileSettings") ||
      (remembered == QLatin1String("homePage") && !homePageEnabled))
    remembered = QStringLiteral("wallet");
  SectionItem candidate;
  addFixedSections(remembered, candidate);
  buildPersonalChatSection(remembered, candidate);
  if (!candidate.id.isEmpty())
    setActiveSection(candidate, false);
  else
    setActiveSection(m_view->viewModel().getSectionItemById(kLoadingSectionId), true);
  checkIfModuleDidLoad();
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

void Module::buildPersonalChatSection(const QString& rememberedId, SectionItem& candidate) {
  if (!m_services.chat || m_personalChatSection) return;
  const QString pubKey = global::getUserProfile()->getPubKey();
  if (pubKey.isEmpty()) return;
  m_personalChatSection = std::make_unique<chat_section::Module>(
      m_events, pubKey, false,
      chat_section::Services{m_services.chat, m_services.contacts, m_services.messages, m_services.community});
  m_personalChatSection->load(true);
  SectionItem messages = fixedSection(pubKey, SectionType::Chat, "Messages", "chat", true);
  messages.memberRole = bridge::MemberRole::None;
  m_view->viewModel().addItem(messages);
  if (pubKey == rememberedId) candidate = m_view->viewModel().getSectionItemById(pubKey);
}

QVariant Module::getChatSectionModuleAsVariant() const {
  return m_personalChatSection ? m_personalChatSection->getModuleAsVariant() : QVariant();
}

// The section modules report here as they load; with none built yet, the window
// has loaded as soon as the view is shown.
void Module::checkIfModuleDidLoad() { m_delegate.runPostOnboardingTasks(); }

// Profiles that need migrating are detected with the accounts work.
void Module::checkAndPerformProfileMigrationIfNeeded() {}

void Module::destroy() {
  m_subscriptions.reset();
  m_personalChatSection.reset();
  m_viewVariant = QVariant();
  m_view.reset();
  m_profileSectionVariant = QVariant();
  m_profileSectionView.reset();
  m_privacyView.reset();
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
  // The chat sections are told of the change once they exist.
}

void Module::setActiveSectionById(const QString& sectionId) {
  if (!m_view) return;
  const SectionItem item = m_view->viewModel().getSectionItemById(sectionId);
  if (!item.id.isEmpty()) {
    setActiveSection(item, false);
    return;
  }
  // Spectating a community by id comes with the communities module.
  kLog.debug("no section to activate, taken as a community to spectate", {{"sectionId", sectionId}});
}

// A chat section builds its chat list at once when the transition settles; there are
// no chat sections yet, so nothing waits for it.
void Module::sectionTransitionSettled() {}

QString Module::getSectionId() const {
  if (!m_view) return {};
  return m_view->viewModel().getItemBySectionType(SectionType::Chat).id;
}

QString Module::getSectionName(const QString& sectionId) const {
  if (!m_view) return {};
  return m_view->viewModel().getSectionItemById(sectionId).name;
}

void Module::makeSectionChatActive(const QString& sectionId, const QString& chatId, const QString& messageId) {
  activeSectionSet(sectionId, false);
  (void)chatId;
  (void)messageId;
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
  if (details.notificationType != NotificationType::UnknownNotification && m_services.settings &&
      m_services.settings->getNotificationSoundsEnabled() && m_events)
    m_events->emitEvent("playNotificationSound", Args());
}

void Module::displayEphemeralNotification(const QString& title, const QString& subTitle,
                                          const NotificationDetails& details) {
  QString shownSubTitle = subTitle;
  QString icon;
  qlonglong type = 0;
  qlonglong actionType = 0;
  QString actionData;
  switch (details.notificationType) {
    case NotificationType::NewContactRequest:
    case NotificationType::ContactRemoved:
    case NotificationType::IdentityVerificationRequest:
      icon = QStringLiteral("contact");
      break;
    case NotificationType::AcceptedContactRequest:
      icon = QStringLiteral("checkmark-circle");
      type = 1;
      break;
    case NotificationType::CommunityMemberKicked:
    case NotificationType::CommunityMemberBanned:
      icon = QStringLiteral("communities");
      type = 2;
      break;
    case NotificationType::CommunityMemberUnbanned:
      shownSubTitle = QStringLiteral("Visit community");
      icon = QStringLiteral("communities");
      type = 1;
      actionType = 1;
      actionData = details.sectionId;
      break;
    case NotificationType::NewsFeedMessage:
      if (m_view) emit m_view->newsFeedEphemeralNotification(title, details.notificationId);
      return;
    default:
      break;
  }
  displayEphemeralNotification(title, shownSubTitle, {}, icon, {}, false, type, actionType, actionData, {},
                               details);
}

void Module::removeEphemeralNotification(const QString& id) {
  const std::int64_t banner = bannerId(id);
  if (m_view) m_view->viewEphemeralNotificationModel().removeItemWithId(banner);
}

void Module::ephemeralNotificationClicked(const QString& id) {
  const std::int64_t banner = bannerId(id);
  if (!m_view) return;
  const auto item = m_view->viewEphemeralNotificationModel().getItemWithId(banner);
  if (!item || item->details.notificationType == NotificationType::UnknownNotification) return;
  const NotificationDetails& details = item->details;
  if (notifications::isMessageKind(details.notificationType)) {
    if (!m_events) return;
    notifications::ActiveSectionChatArgs args;
    args.sectionId = details.sectionId;
    args.chatId = details.chatId;
    args.messageId = details.messageId;
    m_events->emitEvent("makeSectionChatActive", args);
    return;
  }
  // What a click on another kind leads to comes with the community sections.
  kLog.debug("banner clicked", {{"notificationType", details.notificationType}});
}

void Module::onMyRequestAdded() {
  displayEphemeralNotification(QStringLiteral("Your Request has been submitted"), {}, {},
                               QStringLiteral("checkmark-circle"), {}, false, 1, 0, {}, {}, {});
}

}  // namespace main_module
