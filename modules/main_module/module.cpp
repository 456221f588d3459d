#include "modules/main_module/module.h"

#include <nlohmann/json.hpp>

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
#include "modules/authentication/view.h"
#include "modules/chat_section/module.h"
#include "modules/main_module/chat_section_adapter.h"
#include "modules/main_module/chat_section_port.h"
#include "modules/main_module/controller.h"
#include "modules/main_module/deep_link.h"
#include "modules/main_module/delegate.h"
#include "modules/main_module/dialog_module.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/transaction_toast.h"
#include "modules/main_module/view.h"
#include "modules/profile_section/notifications_view.h"
#include "modules/profile_section/privacy_view.h"
#include "modules/profile_section/view.h"
#include "modules/quillet_management/view.h"
#include "modules/signing/view.h"
#include "qml_bridge/member_model.h"
#include "qml_bridge/section_details.h"
#include "qml_bridge/section_model.h"
#include "records/accounts/keychain_args.h"
#include "records/messages/link_preview.h"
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

namespace main_module {
namespace {

const vlog::Logger kLog{"app-controller"};

using bridge::SectionItem;
using bridge::SectionType;

using notifications::NotificationDetails;
using notifications::NotificationType;

const QString kLoadingSectionId = QStringLiteral("loadingSection");
const QString kDisplayUserProfileReason = QStringLiteral("VeltrixUrlDisplayUserProfile");

QString qs(const std::string& text) { return QString::fromStdString(text); }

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
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>(*this, m_events, m_services)) {}

Module::~Module() = default;

// The toasts of the wallet, the network and the devices, the transaction toast, and
// the addresses and keychain requests that only pass through the window.
void Module::subscribeToEvents() {
  if (!m_events || m_subscriptions) return;
  using namespace records::wallet;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  EventSubscriptions& on = *m_subscriptions;
  on.on<AccountArgs>(kAccountSavedEvent, [this](const AccountArgs& args) {
    emit m_view->showToastAccountAdded(qs(args.account.name));
  });
  on.on<AccountArgs>(kAccountDeletedEvent, [this](const AccountArgs& args) {
    emit m_view->showToastAccountRemoved(qs(args.account.name));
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
    emit m_view->showToastKeypairsImported(args.keypairs.empty() ? QString() : qs(args.keypairs.front().name),
                                           qlonglong(args.keypairs.size()), qs(args.error));
  });
  on.on<TransactionArgs>(kSendingTransactionsStartedEvent, [this](const TransactionArgs& args) {
    if (args.sendDetails.errorResponse) showTransactionToast(args);
  });
  for (const char* name : {kTransactionSentEvent, kTransactionStatusChangedEvent})
    on.on<TransactionArgs>(name, [this](const TransactionArgs& args) { showTransactionToast(args); });
  on.on<WalletAddressesArgs>(kMarkWalletAddressesAsShownEvent, [this](const WalletAddressesArgs& args) {
    for (const std::string& address : args.addresses) addressWasShown(qs(address));
  });
  subscribeToCommunityEvents();
  on.on("pairingFallbackCompleted", [this](const Args&) { emit m_view->showToastPairingFallbackCompleted(); });
  on.on(records::accounts::kKeychainGetCredentialEvent, [this](const Args&) {
    emit m_view->requestGetCredentialFromKeychain(global::getUserProfile()->getKeyUid());
  });
  on.on<records::accounts::KeychainCredentialArgs>(
      records::accounts::kKeychainStoreCredentialEvent, [this](const records::accounts::KeychainCredentialArgs& args) {
        emit m_view->requestStoreCredentialToKeychain(global::getUserProfile()->getKeyUid(), qs(args.data));
      });
}

void Module::load() {
  m_privacyView = std::make_unique<profile_section::PrivacyView>(m_services.privacy, m_services.settings, m_events);
  m_notificationsView = std::make_unique<profile_section::NotificationsView>();
  m_profileSectionView = std::make_unique<profile_section::View>(m_privacyView.get(), m_notificationsView.get());
  m_profileSectionVariant = QVariant::fromValue(static_cast<QObject*>(m_profileSectionView.get()));
  global::setContextProperty("profileSectionModule", m_profileSectionVariant);
  global::setContextProperty("mainModule", m_viewVariant);
  m_controller->init();
  subscribeToEvents();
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

// The section modules report here as they load; the window has loaded once every
// chat section has. The post-onboarding tasks run once.
void Module::checkIfModuleDidLoad() {
  if (m_moduleLoaded) return;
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
  m_viewVariant = QVariant();
  m_view.reset();
  m_profileSectionVariant = QVariant();
  m_profileSectionView.reset();
  m_notificationsView.reset();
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
      if (m_view && m_view->viewEphemeralNotificationModel().joinChatBanner(title, subTitle, details))
        return playBannerSound(details);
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
    m_controller->switchTo(details.sectionId, details.chatId, details.messageId);
    return;
  }
  osNotificationClicked(details);
}

void Module::onMyRequestAdded() {
  displayEphemeralNotification(QStringLiteral("Your Request has been submitted"), {}, {},
                               QStringLiteral("checkmark-circle"), {}, false, 1, 0, {}, {}, {});
}

// --- chat sections -------------------------------------------------------------

void Module::addChatSectionModule(const QString& sectionId, std::unique_ptr<ChatSectionPort> module) {
  if (!module || chatSectionModule(sectionId)) return;
  m_chatSectionModules.emplace_back(sectionId, std::move(module));
}

ChatSectionPort* Module::chatSectionModule(const QString& sectionId) const {
  for (const auto& [id, section] : m_chatSectionModules)
    if (id == sectionId) return section.get();
  return nullptr;
}

// The personal chats: their section module, loaded with its chat list, behind the
// port every chat section offers the main module.
void Module::buildPersonalChatSection(const QString& publicKey) {
  if (publicKey.isEmpty() || !m_services.chat || chatSectionModule(publicKey)) return;
  auto personal = std::make_unique<chat_section::Module>(
      m_events, publicKey, false,
      chat_section::Services{m_services.chat, m_services.contacts, m_services.messages, m_services.community,
                             m_services.settings, m_services.mailservers});
  personal->load(true);
  // The section's badge goes to its row in the bar.
  personal->setSectionBadgeListener([this](const QString& sectionId, bool hasNotification, std::int64_t count) {
    onNotificationsUpdated(sectionId, hasNotification, count);
  });
  addChatSectionModule(publicKey, std::make_unique<ChatSectionAdapter>(std::move(personal)));
}

chat_section::Module* Module::personalChatSection() const {
  auto* adapter = dynamic_cast<ChatSectionAdapter*>(chatSectionModule(userPublicKey()));
  return adapter ? &adapter->module() : nullptr;
}

QString Module::userPublicKey() const { return global::getUserProfile()->getPubKey(); }

QVariant Module::getChatSectionModuleAsVariant() const {
  const ChatSectionPort* section = chatSectionModule(userPublicKey());
  return section ? section->getModuleAsVariant() : QVariant();
}

QVariant Module::getCommunitySectionModule(const QString& communityId) const {
  if (const ChatSectionPort* section = chatSectionModule(communityId)) return section->getModuleAsVariant();
  kLog.warn("main-module, unexisting community key", {{"communityId", communityId}});
  return {};
}

void Module::onDeactivateChatLoader(const QString& sectionId, const QString& chatId) {
  if (sectionId.isEmpty()) return;
  if (ChatSectionPort* section = chatSectionModule(sectionId)) section->onDeactivateChatLoader(chatId);
}

// The app search follows the active chat once it exists.
void Module::onActiveChatChange(const QString&, const QString&) {}

void Module::switchTo(const QString& sectionId, const QString& chatId, const QString& messageId) {
  m_controller->switchTo(sectionId, chatId, messageId);
}

void Module::updateRequestToJoinState(const QString& sectionId, int requestToJoinState) {
  if (ChatSectionPort* section = chatSectionModule(sectionId)) section->updateRequestToJoinState(requestToJoinState);
}

// --- loading ---------------------------------------------------------------------

qlonglong Module::getAppNetwork() const {
  if (!m_services.network) return 0;
  const auto network = m_services.network->resolveAppNetwork();
  return network ? network->chainId : 0;
}

void Module::onAppNetworkChanged() {
  if (m_view) emit m_view->appNetworkChanged();
}

void Module::onChatsLoaded() {
  m_chatsArrived = true;
  if (m_communityDataLoaded && m_contactsLoaded) buildChatSections();
}

void Module::onCommunityDataLoaded() {
  m_communityDataLoaded = true;
  if (m_chatsArrived && m_contactsLoaded) buildChatSections();
}

void Module::onContactsLoaded() {
  m_contactsLoaded = true;
  if (m_chatsArrived && m_communityDataLoaded) buildChatSections();
}

// Runs once, when the last of the three data sets arrives: the chat sections join
// the bar, the loading placeholder goes, and links and checks held back until now
// run. A data set reported again builds nothing more.
void Module::buildChatSections() {
  if (m_chatsLoaded || !m_view) return;
  m_chatsLoaded = true;
  bridge::SectionModel& model = m_view->viewModel();
  const QString publicKey = userPublicKey();
  const QString remembered = global::getLocalAccountSensitiveSettings()->getActiveSection();
  std::vector<SectionItem> items;
  SectionItem candidate;
  buildPersonalChatSection(publicKey);
  if (!publicKey.isEmpty() && !model.hasItem(publicKey)) {
    const auto counts = m_services.chat ? m_services.chat->getSectionUnviewedCounts(publicKey.toStdString(), false)
                                        : std::pair<std::int64_t, std::int64_t>{0, 0};
    SectionItem personal = bridge::initSectionItem(
        publicKey, SectionType::Chat, QStringLiteral("Messages"), bridge::MemberRole::None, false, {}, {}, {}, {}, {},
        QStringLiteral("chat"), {}, {}, counts.first > 0 || counts.second > 0, counts.second,
        m_activeSectionId == publicKey, true, true, true, false, false, true, true, false, 0, false, false, {}, 0,
        false, false, false, {}, 0);
    if (personal.id == remembered) candidate = personal;
    items.push_back(std::move(personal));
  }
  if (m_services.community) {
    for (const QString& communityId : joinedAndSpectatedCommunityIds()) {
      if (model.hasItem(communityId)) continue;
      addCommunitySectionModule(communityId);
      SectionItem item = createCommunitySectionItem(*m_services.community->getCommunityById(communityId.toStdString()));
      if (item.id == remembered) candidate = item;
      items.push_back(std::move(item));
    }
  }
  model.addItems(items);
  updateNotificationAvailable();
  updateTotalNotificationsCount();
  if (!candidate.id.isEmpty())
    setActiveSection(model.getSectionItemById(candidate.id), false);
  else if (m_activeSectionId == kLoadingSectionId)
    setActiveSection(model.getSectionItemById(publicKey), false);
  model.removeItem(kLoadingSectionId);
  m_view->setSectionsLoaded();
  if (m_events) m_events->emitEvent("signalMainLoaded", Args());
  m_view->setMainLoaded();
  if (!m_pendingDeepLink.isEmpty()) activateVeltrixDeepLink(std::exchange(m_pendingDeepLink, QString()));
  if (m_profileMigrationCheckPending) {
    m_profileMigrationCheckPending = false;
    checkAndPerformProfileMigrationIfNeeded();
  }
}

void Module::onMediaServerStarted(std::int64_t port) {
  if (!m_view) return;
  m_view->viewModel().rewriteImages(
      [port](const QString& url) { return qs(records::messages::replaceMediaServerPort(url.toStdString(), port)); });
}

void Module::onNotificationsUpdated(const QString& sectionId, bool hasNotification, std::int64_t notificationsCount) {
  if (!m_view) return;
  m_view->viewModel().updateNotifications(sectionId, hasNotification, notificationsCount);
  updateNotificationAvailable();
  updateTotalNotificationsCount();
}

void Module::onActivityNotificationsUpdated() {
  updateNotificationAvailable();
  updateTotalNotificationsCount();
}

namespace {
bool isChatOrCommunity(const SectionItem& item) {
  return item.sectionType == SectionType::Chat || item.sectionType == SectionType::Community;
}
}  // namespace

// The activity center's unread counts join these once it exists.
void Module::updateNotificationAvailable() {
  bool available = false;
  for (const SectionItem& item : m_view->viewModel().items())
    if (isChatOrCommunity(item) && item.hasNotification) available = true;
  m_view->setNotificationAvailable(available);
}

void Module::updateTotalNotificationsCount() {
  std::int64_t total = 0;
  for (const SectionItem& item : m_view->viewModel().items())
    if (isChatOrCommunity(item)) total += item.notificationsCount;
  emit global::getGlobalEvents()->notificationsCountChanged(total);
}

void Module::emitMailserverNotWorking() {
  if (m_view) emit m_view->mailserverNotWorking();
}

void Module::emitMessagingNetworkConnected() {
  if (m_view) emit m_view->messagingNetworkConnected();
}

void Module::emitMessagingNetworkDisconnected() {
  if (m_view) emit m_view->messagingNetworkDisconnected();
}

// The node service keeps the messaging connection once it follows the backend's
// connection signal; until then the window shows no connection.
bool Module::isMessagingNetworkConnected() const { return false; }

// --- notifications -----------------------------------------------------------------

void Module::emitClosePopupsRequested() {
  if (m_view) emit m_view->closePopupsRequested();
}

void Module::displayWindowsOsNotification(const QString& title, const QString& message) {
  if (m_view) emit m_view->displayWindowsOsNotification(title, message);
}

void Module::onPlayNotificationSound() {
  if (m_view) emit m_view->playNotificationSound();
}

void Module::osNotificationClicked(const NotificationDetails& details) {
  switch (details.notificationType) {
    case NotificationType::NewContactRequest:
      switchTo(details.sectionId, {}, {});
      if (m_view) emit m_view->openActivityCenter(5);
      break;
    case NotificationType::JoinCommunityRequest:
      switchTo(details.sectionId, {}, {});
      if (m_view) emit m_view->openCommunityMembershipRequestsView(details.sectionId);
      break;
    case NotificationType::MyRequestToJoinCommunityAccepted:
      switchTo(details.sectionId, {}, {});
      break;
    case NotificationType::MyRequestToJoinCommunityRejected:
      kLog.warn("There is no particular action clicking on a notification informing you about rejection to join "
                "community");
      break;
    default:
      break;
  }
}

void Module::showTransactionToast(const records::wallet::TransactionArgs& args) {
  if (!m_view) return;
  TransactionToastLookups lookups;
  if (m_services.walletAccount) {
    std::shared_ptr<wallet_account::Service> wallet = m_services.walletAccount;
    lookups.walletAccountName = [wallet](const std::string& address) -> std::optional<std::string> {
      const auto account = wallet->getAccountByAddress(address);
      if (!account) return std::nullopt;
      return account->name;
    };
  }
  lookups.sectionName = [this](const QString& communityId) -> std::optional<QString> {
    const SectionItem item = m_view->viewModel().getSectionItemById(communityId);
    if (item.id.isEmpty()) return std::nullopt;
    return item.name;
  };
  if (m_services.communityTokens) {
    std::shared_ptr<community_tokens::Service> tokens = m_services.communityTokens;
    lookups.communityToken = [tokens](std::int64_t chainId, const std::string& address) {
      const community_tokens::CommunityTokenDto token = tokens->getCommunityToken(chainId, address);
      return TransactionToastLookups::Token{token.name, token.decimals};
    };
  }
  // Saved addresses join the lookups with their service's records.
  const TransactionToast t = prepareTransactionToast(args.status, args.sendDetails, args.sentTransaction, lookups);
  emit m_view->showTransactionToast(
      t.uuid, t.txType, t.fromChainId, t.toChainId, t.fromAddr, t.fromName, t.toAddr, t.toName, t.txToAddr,
      t.txToName, t.txHash, t.approvalTx, t.fromAmount, t.toAmount, t.fromAsset, t.toAsset, t.username, t.publicKey,
      t.packId, t.communityId, t.communityName, t.communityInvolvedTokens, t.communityTotalAmount,
      t.communityAmount1, t.communityAmountInfinite1, t.communityAssetName1, t.communityAssetDecimals1,
      t.communityAmount2, t.communityAmountInfinite2, t.communityAssetName2, t.communityAssetDecimals2,
      t.communityInvolvedAddress, t.communityNubmerOfInvolvedAddresses, t.communityOwnerTokenName,
      t.communityMasterTokenName, t.communityDeployedTokenName, t.status, t.error);
}

// --- links ---------------------------------------------------------------------------

void Module::activateVeltrixDeepLink(const QString& link) {
  if (!m_chatsLoaded) {
    m_pendingDeepLink = link;
    return;
  }
  if (!m_view) return;
  emit m_view->closePopupsRequested();
  if (isWalletConnectLink(link)) {
    emit m_view->wcLinkActivated(link);
    return;
  }
  const QString publicKey = userPublicKey();
  const records::shared_urls::MessageUrlData message =
      m_services.sharedUrls ? m_services.sharedUrls->parseMessageUrl(link.toStdString())
                            : records::shared_urls::MessageUrlData{};
  if (!message.chatId.empty() && !message.messageId.empty()) {
    const QString sectionId = message.communityId.empty() ? publicKey : qs(message.communityId);
    if (m_activeSectionId != sectionId) setActiveSectionById(sectionId);
    emit m_view->navigateToMessageDetails();
    if (openSectionChatAndMessage(sectionId, qs(message.chatId), qs(message.messageId))) return;
  }
  const QString path = deepLinkPath(link);
  if (path == QLatin1String("contact-requests")) {
    emit m_view->openActivityCenter(5);
    return;
  }
  if (path == QLatin1String("chats")) {
    setActiveSectionById(publicKey);
    emit m_view->navigateToMessageList();
    return;
  }
  if (path == QLatin1String("ac")) {
    emit m_view->openActivityCenter(0);
    return;
  }
  kLog.info("No generic navigation target found in deep link");
  if (resolvePrivateChatDeepLink(link)) return;
  records::shared_urls::SharedUrlData shared;
  if (m_services.sharedUrls)
    shared = m_services.sharedUrls->parseSharedUrl(link.toStdString());
  else
    shared.parseFailed = true;
  if (shared.parseFailed) {
    emit m_view->openUrl(link);
  } else if (!shared.channelUuid.empty()) {
    onVeltrixUrlRequested(VeltrixUrlAction::OpenCommunityChannel, qs(shared.communityId), qs(shared.channelUuid), {});
  } else if (!shared.communityId.empty()) {
    onVeltrixUrlRequested(VeltrixUrlAction::OpenCommunity, qs(shared.communityId), {}, {});
  } else if (!shared.publicKey.empty()) {
    onVeltrixUrlRequested(VeltrixUrlAction::DisplayUserProfile, {}, {}, qs(shared.publicKey));
  }
}

bool Module::resolvePrivateChatDeepLink(const QString& link) {
  const QString rest = removeDeepLinkPrefix(link);
  ChatSectionPort* personal = chatSectionModule(userPublicKey());
  if (rest.startsWith(QLatin1String("p/"))) {
    const QString key = cutAtLinkParameters(rest.mid(2));
    if (!key.isEmpty()) {
      emit m_view->navigateToMessageDetails();
      if (personal) personal->switchToOrCreateOneToOneChat(key);
      return true;
    }
  }
  if (!rest.startsWith(QLatin1String("g/"))) return false;
  const qsizetype marker = rest.indexOf(QLatin1String("a2="));
  if (marker < 0) return false;
  const QString chatId = cutAtLinkParameters(rest.mid(marker + 3));
  if (chatId.isEmpty()) return false;
  const QString publicKey = userPublicKey();
  if (m_activeSectionId != publicKey) setActiveSectionById(publicKey);
  if (personal && personal->communityContainsChat(chatId)) {
    emit m_view->navigateToMessageDetails();
    personal->setActiveItem(chatId);
  } else {
    kLog.warn("Unable to resolve private group chat deep link", {{"groupChatId", chatId}});
  }
  return true;
}

// A community that is a section of the window is switched to; one the community
// service knows is spectated; any other is fetched and spectated when its data arrives,
// then the channel of the link opens.
void Module::onVeltrixUrlRequested(VeltrixUrlAction action, const QString& communityId, const QString& chatId,
                                   const QString& userId) {
  if (action == VeltrixUrlAction::OpenCommunityChannel || action == VeltrixUrlAction::OpenCommunity) {
    const QString fullChatId = action == VeltrixUrlAction::OpenCommunityChannel ? communityId + chatId : QString();
    if (m_view && m_view->viewModel().hasItem(communityId)) {
      switchTo(communityId, fullChatId, {});
      return;
    }
    if (!m_services.community) return;
    if (!m_services.community->getCommunityById(communityId.toStdString())->id.empty()) {
      m_controller->spectateCommunity(communityId);
      return;
    }
    const QString channelUuid = action == VeltrixUrlAction::OpenCommunityChannel ? chatId : QString();
    // The communities portal fetches it, with its countdown, cancel and retry.
    if (m_startPendingCommunityFetch) {
      m_startPendingCommunityFetch(communityId, channelUuid);
      return;
    }
    setCommunityIdToSpectate(communityId, channelUuid);
    m_services.community->requestCommunityInfo(communityId.toStdString());
    return;
  }
  if (isCompressedChatKey(userId.toStdString())) {
    displayUserProfile(qs(global::toDecompressedPk(userId.toStdString())));
    return;
  }
  resolveENS(userId, {}, kDisplayUserProfileReason);
}

bool Module::openSectionChatAndMessage(const QString& sectionId, const QString& chatId, const QString& messageId) {
  ChatSectionPort* section = chatSectionModule(sectionId);
  return section && section->openCommunityChatAndScrollToMessage(chatId, messageId);
}

void Module::displayUserProfile(const QString& publicKey) {
  const records::contacts::ContactsDto contact = m_controller->getContact(publicKey);
  if (contact.hasAddedUs && contact.added && !contact.removed && !contact.blocked) {
    if (ChatSectionPort* personal = chatSectionModule(userPublicKey())) {
      personal->switchToOrCreateOneToOneChat(publicKey);
      return;
    }
  }
  if (m_view) emit m_view->displayUserProfile(publicKey);
}

// --- app-wide actions -----------------------------------------------------------------

void Module::resolveENS(const QString& ensName, const QString& uuid, const QString& reason) {
  if (ensName.isEmpty()) {
    kLog.error("error: cannot do a lookup for empty ens name");
    return;
  }
  if (m_services.contacts)
    m_services.contacts->resolveENS(ensName.toStdString(), uuid.toStdString(), reason.toStdString());
}

void Module::resolvedENS(const QString& pubkey, const QString& address, const QString& uuid, const QString& reason) {
  if (!reason.isEmpty() && pubkey.isEmpty()) {
    displayEphemeralNotification(QStringLiteral("Unexisting contact"), QStringLiteral("Wrong public key or ens name"),
                                 {}, {}, {}, false, 0, 0, {}, {}, {});
    return;
  }
  if (reason == kDisplayUserProfileReason) {
    displayUserProfile(pubkey);
    return;
  }
  if (m_view) emit m_view->resolvedENS(pubkey, address, uuid);
}

bool Module::isEnsVerified(const QString& publicKey) const { return m_controller->getContact(publicKey).ensVerified; }

void Module::setCurrentUserStatus(qlonglong status) { m_controller->setCurrentUserStatus(status); }

void Module::windowActivated() { m_controller->slowdownArchivesImport(); }

void Module::windowDeactivated() { m_controller->speedupArchivesImport(); }

// The connection states of the chains and the market join the refresh once the
// network connection service keeps them; the collectibles are fetched again on every
// return online.
void Module::connectionChange(const QString& connectionType, bool isExpensive, bool isOnline) {
  if (m_view) m_view->setConnected(isOnline);
  if (isOnline) {
    try {
      callPrivateRPC("wallet_refetchOwnedCollectibles", nlohmann::ordered_json::array());
    } catch (const std::exception& error) {
      // A failed refresh must not keep the backend from hearing of the new connection.
      kLog.error("error refreshing after a connection change", {{"errDescription", std::string(error.what())}});
    }
  }
  if (m_services.general) m_services.general->connectionChange(connectionType.toStdString(), isExpensive);
}

void Module::addressWasShown(const QString& address) {
  if (address.isEmpty() || !m_services.walletAccount) return;
  m_services.walletAccount->addressWasShown(address.toStdString());
}

void Module::checkAndPerformProfileMigrationIfNeeded() {
  const QString keyUid = global::getUserProfile()->getKeyUid();
  const bool needed = m_services.settings && m_services.settings->settings().profileMigrationNeeded;
  std::optional<records::accounts::KeypairDto> keypair;
  if (m_services.walletAccount) {
    try {
      keypair = m_services.walletAccount->getKnownKeypairByKeyUid(keyUid.toStdString());
    } catch (const std::exception& error) {
      // Keypairs that could not be read say nothing about the profile keypair: the
      // check waits for its next run instead of ending the program.
      kLog.error("cannot read the keypairs for the profile migration check",
                 {{"errDescription", std::string(error.what())}});
      return;
    }
  }
  if (!keypair) {
    kLog.error("quit the app because of unresolved profile keypair", {{"keyUid", keyUid}});
    m_delegate.quitWithFailure(QStringLiteral("The profile's keypair cannot be found, so the profile cannot be "
                                              "opened."));
    return;
  }
  if (!needed) return;
  if (!m_chatsLoaded) {
    m_profileMigrationCheckPending = true;
    return;
  }
  if (m_profileMigrationFlowOpen || !m_view) return;
  if (!keypair->coldWallet.empty()) {
    kLog.info("run stop using quillet flow for the profile, cause profile was migrated on paired device");
    emit m_view->profileMigrationFlowRequested(false);
  } else {
    kLog.info("run migrate to a Quillet flow for the profile, cause profile was migrated on paired device");
    emit m_view->profileMigrationFlowRequested(true);
  }
}

void Module::requestGetCredentialFromKeychainResult(bool success, const QString& secret) {
  if (!m_events) return;
  if (success) {
    records::accounts::KeychainSuccessArgs args;
    args.data = secret.toStdString();
    m_events->emitEvent(records::accounts::kKeychainServiceSuccessEvent, args);
  } else {
    m_events->emitEvent(records::accounts::kKeychainServiceErrorEvent, records::accounts::KeychainErrorArgs());
  }
}

void Module::credentialStoredToKeychainResult(bool success) { requestGetCredentialFromKeychainResult(success, {}); }

void Module::signOutAndQuit() {
  kLog.info("signOutAndQuit: logging out and quitting");
  setAppQuitting();
  if (m_services.general) m_services.general->logout();
  global::quitApp(global::getGlobalHolder());
}

// --- communities -----------------------------------------------------------------------

void Module::contactUpdated(const QString& publicKey) {
  if (!m_view || !m_services.contacts) return;
  const records::contacts::ContactDetails details = m_services.contacts->getContactDetails(publicKey.toStdString());
  const records::contacts::ContactsDto& dto = details.dto;
  const bool isContact = dto.added && dto.hasAddedUs && !dto.blocked && !dto.removed;
  const std::uint8_t request = dto.contactRequestState < 5 ? dto.contactRequestState : 0;
  for (const SectionItem& item : m_view->viewModel().items()) {
    if (!item.allMembers) continue;
    item.allMembers->updateContactFields(publicKey, qs(details.defaultDisplayName), qs(dto.name), dto.ensVerified,
                                         qs(dto.localNickname), qs(dto.alias), qs(details.icon), isContact,
                                         dto.blocked, dto.trustStatus, request);
  }
}

bridge::MemberModel* Module::sectionMembers(const QString& sectionId) const {
  if (!m_view) return nullptr;
  const SectionItem item = m_view->viewModel().getSectionItemById(sectionId);
  return item.id.isEmpty() ? nullptr : item.allMembers.get();
}

void Module::communityMembershipRequestCanceled(const QString& communityId, const QString&, const QString& pubKey) {
  if (bridge::MemberModel* members = sectionMembers(communityId)) members->removeItemById(pubKey);
}

void Module::setRequestToJoinLoading(const QString& communityId, const QString& memberKey, bool accept,
                                     bool loading) {
  bridge::MemberModel* members = sectionMembers(communityId);
  if (!members) return;
  if (accept)
    members->setRequestToJoinLoading(memberKey, loading);
  else
    members->setDeclineRequestToJoinLoading(memberKey, loading);
}

void Module::onAcceptRequestToJoinLoading(const QString& communityId, const QString& memberKey) {
  setRequestToJoinLoading(communityId, memberKey, true, true);
}

void Module::onDeclineRequestToJoinLoading(const QString& communityId, const QString& memberKey) {
  setRequestToJoinLoading(communityId, memberKey, false, true);
}

// Any outcome ends the loading; the member's state follows the membership events.
void Module::onAcceptRequestToJoinFailed(const QString& communityId, const QString& memberKey) {
  setRequestToJoinLoading(communityId, memberKey, true, false);
}

void Module::onDeclineRequestToJoinFailed(const QString& communityId, const QString& memberKey) {
  setRequestToJoinLoading(communityId, memberKey, false, false);
}

void Module::onAcceptRequestToJoinFailedNoPermission(const QString& communityId, const QString& memberKey) {
  setRequestToJoinLoading(communityId, memberKey, true, false);
}

void Module::onAcceptRequestToJoinSuccess(const QString& communityId, const QString& memberKey) {
  setRequestToJoinLoading(communityId, memberKey, true, false);
}

void Module::onDeclineRequestToJoinSuccess(const QString& communityId, const QString& memberKey) {
  setRequestToJoinLoading(communityId, memberKey, false, false);
}

// --- shared dialogs -----------------------------------------------------------------

namespace {

template <class Module>
void prepare(std::unique_ptr<Module>& module) {
  if (!module) module = std::make_unique<Module>();
}

template <class Module>
QVariant variantOf(const std::unique_ptr<Module>& module) {
  return module ? module->getModuleAsVariant() : QVariant();
}

}  // namespace

void Module::prepareAuthenticationModule() {
  prepare(m_authenticationModule);
  if (m_view) emit m_view->authenticationModuleChanged();
}

void Module::destroyAuthenticationModule() {
  m_authenticationModule.reset();
  if (m_view) emit m_view->authenticationModuleChanged();
}

QVariant Module::getAuthenticationModule() const { return variantOf(m_authenticationModule); }

void Module::prepareSigningModule() {
  prepare(m_signingModule);
  if (m_view) emit m_view->signingModuleChanged();
}

void Module::destroySigningModule() {
  m_signingModule.reset();
  if (m_view) emit m_view->signingModuleChanged();
}

QVariant Module::getSigningModule() const { return variantOf(m_signingModule); }

void Module::prepareQuilletManagementModule() {
  prepare(m_quilletManagementModule);
  if (m_view) emit m_view->quilletManagementModuleChanged();
}

void Module::destroyQuilletManagementModule() {
  m_quilletManagementModule.reset();
  if (m_view) emit m_view->quilletManagementModuleChanged();
}

QVariant Module::getQuilletManagementModule() const { return variantOf(m_quilletManagementModule); }

}  // namespace main_module
