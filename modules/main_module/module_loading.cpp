// The main module's loading: the sections and services it waits for before the window
// shows the logged-in screens.
#include "modules/main_module/main_module_events.h"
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
#include "modules/activity_center/module.h"
#include "modules/authentication/module.h"
#include "modules/chat_section/module.h"
#include "modules/main_module/chat_section_adapter.h"
#include "modules/main_module/chat_section_port.h"
#include "modules/main_module/controller.h"
#include "modules/main_module/deep_link.h"
#include "modules/main_module/delegate.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/transaction_toast.h"
#include "modules/main_module/view.h"
#include "modules/profile_section/module.h"
#include "modules/quillet_management/view.h"
#include "modules/signing/module.h"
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
#include "services/node/service.h"
#include "services/settings/service.h"
#include "services/shared_urls/service.h"
#include "services/wallet_account/service.h"

#include "modules/main_module/module_helpers.h"

namespace main_module {

using namespace module_detail;

// --- loading ---------------------------------------------------------------------

qlonglong Module::getAppNetwork() const {
  // Zero stands for no network, both when the service is absent and when it cannot resolve one.
  if (!m_services.network) return 0;
  const auto network = m_services.network->resolveAppNetwork();
  return network ? network->chainId() : 0;
}

void Module::onAppNetworkChanged() {
  if (m_view) emit m_view->appNetworkChanged();
}

// Each of the three loaded handlers sets its own flag and tests the other two, so the arrival
// order does not matter. With contacts first, chats second and community data last, the third call
// starts the build.
void Module::onChatsLoaded() {
  m_chatsArrived = true;
  if (m_communityDataLoaded && m_contactsLoaded) buildChatSections();
}

// The flag is set even if the build cannot run yet, so the other handlers can rely on it later.
void Module::onCommunityDataLoaded() {
  m_communityDataLoaded = true;
  if (m_chatsArrived && m_contactsLoaded) buildChatSections();
}

void Module::onContactsLoaded() {
  m_contactsLoaded = true;
  if (m_chatsArrived && m_communityDataLoaded) buildChatSections();
}

// Runs once, when the last of the three data sets arrives (and not before the window has
// the view, which then runs it): the chat sections join
// the bar, the loading placeholder goes, and links and checks held back until now
// run. A data set reported again builds nothing more.
void Module::buildChatSections() {
  // When the view is missing or not yet published, the loaded flag stays false and a later call
  // can still do the work.
  if (m_chatsLoaded || !m_view || !m_viewPublished) return;
  // Set before the work starts: a repeated report during the build returns at once, and the held
  // link at the end is opened, not stored again.
  m_chatsLoaded = true;
  bridge::SectionModel& model = m_view->viewModel();
  const QString publicKey = userPublicKey();
  // The section that was active last time; the rows built below are compared with it.
  const QString remembered = global::getLocalAccountSensitiveSettings()->getActiveSection();
  std::vector<SectionItem> items;
  // Keeps an empty id unless one of the new rows matches the remembered section.
  SectionItem candidate;
  buildPersonalChatSection(publicKey);
  // No row is made without a key, since the key is the row's id, nor when the model already has
  // that row.
  if (!publicKey.isEmpty() && !model.hasItem(publicKey)) {
    // The second count becomes the number on the row, and either count lights its mark. Counts of
    // 3 and 0 give a mark with number 0; counts of 0 and 2 give a mark with number 2.
    const auto counts = m_services.chat ? m_services.chat->getSectionUnviewedCounts(publicKey.toStdString(), false)
                                        : std::pair<std::int64_t, std::int64_t>{0, 0};
    SectionItem personal = bridge::initSectionItem(
        publicKey, SectionType::Chat, QStringLiteral("Messages"), bridge::MemberRole::None, false, {}, {}, {}, {}, {},
        QStringLiteral("chat"), {}, {}, counts.first > 0 || counts.second > 0, counts.second,
        m_activeSectionId == publicKey, true, true, true, false, false, true, true, false, 0, false, false, {}, 0,
        false, false, false, {}, 0);
    // The copy must be made before the move on the next line empties the item.
    if (personal.id == remembered) candidate = personal;
    items.push_back(std::move(personal));
  }
  if (m_services.community) {
    for (const QString& communityId : joinedAndSpectatedCommunityIds()) {
      // A community that already has a row is skipped entirely, so it gets no second module.
      if (model.hasItem(communityId)) continue;
      // The section's module is added before its row is built and shown.
      addCommunitySectionModule(communityId);
      SectionItem item = createCommunitySectionItem(*m_services.community->getCommunityById(communityId.toStdString()));
      if (item.id == remembered) candidate = item;
      items.push_back(std::move(item));
    }
  }
  // The rows go in together, ahead of the two updates below, which read their counts back from the
  // model.
  model.addItems(items);
  updateNotificationAvailable();
  updateTotalNotificationsCount();
  // The remembered section wins. Failing that, the personal one is chosen, but just while the
  // placeholder is still active, so a section activated in the meantime is left alone.
  if (!candidate.id.isEmpty())
    setActiveSection(model.getSectionItemById(candidate.id), false);
  else if (m_activeSectionId == kLoadingSectionId)
    setActiveSection(model.getSectionItemById(publicKey), false);
  // The placeholder goes after the choice above, which compares the active id with it and moves
  // away from it.
  model.removeItem(kLoadingSectionId);
  m_view->setSectionsLoaded();
  // Listeners are told once the rows are in place and the placeholder is gone, and before the view
  // is marked as loaded.
  if (m_events) m_events->emitEvent(kMainLoaded, Args());
  m_view->setMainLoaded();
  // The exchange empties the stored link before it is opened, so it runs once.
  if (!m_pendingDeepLink.isEmpty()) activateVeltrixDeepLink(std::exchange(m_pendingDeepLink, QString()));
  if (m_profileMigrationCheckPending) {
    // Cleared before the check starts, so the held request is not run twice.
    m_profileMigrationCheckPending = false;
    checkAndPerformProfileMigrationIfNeeded();
  }
}

// Image addresses in the model contain the media server's port. Each one is rewritten to the new
// port, as the old addresses would stop loading.
void Module::onMediaServerStarted(std::int64_t port) {
  if (!m_view) return;
  m_view->viewModel().rewriteImages(
      [port](const QString& url) { return qs(records::messages::replaceMediaServerPort(url.toStdString(), port)); });
}

void Module::onNotificationsUpdated(const QString& sectionId, bool hasNotification, std::int64_t notificationsCount) {
  if (!m_view) return;
  // The row is changed first because both totals below are summed from the rows.
  m_view->viewModel().updateNotifications(sectionId, hasNotification, notificationsCount);
  updateNotificationAvailable();
  updateTotalNotificationsCount();
}

// No row changes here; the totals are redone because the activity center adds to both.
void Module::onActivityNotificationsUpdated() {
  updateNotificationAvailable();
  updateTotalNotificationsCount();
}

namespace {
// Other kinds of section are left out of the mark and the total.
bool isChatOrCommunity(const SectionItem& item) {
  return item.sectionType == SectionType::Chat || item.sectionType == SectionType::Community;
}
}  // namespace

// The activity center's unread notifications count with the sections'.
void Module::updateNotificationAvailable() {
  // One unread entry in the activity center is enough; otherwise any chat or community row with a
  // mark lights it. A missing activity center counts as nothing unread.
  bool available = m_activityCenterModule && m_activityCenterModule->unreadActivityCenterNotificationsCountFromView() > 0;
  for (const SectionItem& item : m_view->viewModel().items())
    if (isChatOrCommunity(item) && item.hasNotification) available = true;
  m_view->setNotificationAvailable(available);
}

void Module::updateTotalNotificationsCount() {
  // Takes just the non-messaging entries of the activity center, unlike the mark above, as the
  // section rows bring their own counts. With 2 such entries and rows of 3 and 4 the total is 9.
  std::int64_t total =
      m_activityCenterModule ? m_activityCenterModule->unreadNonMessagingActivityCenterNotificationsCount() : 0;
  for (const SectionItem& item : m_view->viewModel().items())
    if (isChatOrCommunity(item)) total += item.notificationsCount;
  // The total goes out through the global events, not the view, and is sent on each recount even
  // if the number is the same.
  emit global::getGlobalEvents()->notificationsCountChanged(total);
}

// Passed straight to the interface; without a view the notice is dropped and not kept for later.
void Module::emitMailserverNotWorking() {
  if (m_view) emit m_view->mailserverNotWorking();
}

// Sends the change alone; the current state is read through isMessagingNetworkConnected.
void Module::emitMessagingNetworkConnected() {
  if (m_view) emit m_view->messagingNetworkConnected();
}

void Module::emitMessagingNetworkDisconnected() {
  if (m_view) emit m_view->messagingNetworkDisconnected();
}

// The node service follows the backend's messaging connection signal; without one the
// window shows no connection.
bool Module::isMessagingNetworkConnected() const { return m_services.node && m_services.node->isOnline(); }

}  // namespace main_module
