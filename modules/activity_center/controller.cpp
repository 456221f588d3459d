/*
 * Turns events into calls on the module and starts the follow-up requests that some of them need.
 * Loading runs as a chain: the chats being loaded starts the notification load, its result goes to
 * the module and triggers a request for the counts, and these come back as an event of their own.
 * init must run before any of this happens, and release ends it. Enabling an installation makes
 * its RPC call directly and publishes the outcome through the emitter.
 */
#include "modules/activity_center/controller.h"

#include <exception>
#include <utility>

#include <QStringList>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "modules/activity_center/module.h"
#include "records/activity_center/activity_center_events.h"
#include "records/chat/chat_events.h"
#include "records/devices/device_events.h"
#include "services/activity_center/service.h"
#include "services/backend_calls/activity_center_calls.h"

namespace activity_center {

namespace {

// Failures of enableInstallationAndSync are logged under this name, so look for them there and not
// under the activity center.
const vlog::Logger kDevicesLog{"devices-service"};

// Keeps the order and any duplicates of the ids.
QStringList idList(const std::vector<std::string>& ids) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(ids.size()));
  for (const auto& id : ids) list.push_back(QString::fromStdString(id));
  return list;
}

}  // namespace

// The subscriptions are built from the member m_events, as the parameter has been moved from by
// then. This relies on m_events being declared before m_subscriptions, which also means the
// subscriptions are destroyed while the emitter is still held.
Controller::Controller(Module& delegate, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<Service> activityCenterService,
                       std::shared_ptr<contacts::Service> contactsService,
                       std::shared_ptr<message::Service> messageService, std::shared_ptr<chat::Service> chatService,
                       std::shared_ptr<community::Service> communityService)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_activityCenterService(std::move(activityCenterService)),
      m_contactsService(std::move(contactsService)),
      m_messageService(std::move(messageService)),
      m_chatService(std::move(chatService)),
      m_communityService(std::move(communityService)),
      m_subscriptions(std::make_unique<EventSubscriptions>(m_events)) {}

// Defined here because the header only forward-declares EventSubscriptions, and unique_ptr needs
// the complete type to delete it.
Controller::~Controller() = default;

void Controller::init() {
  auto& on = *m_subscriptions;
  // Registered with once, so a later announcement of loaded chats does not start a second load
  // from here.
  on.once(records::chat::kActiveChatsLoaded, [this](const Args&) { m_activityCenterService->asyncActivityNotificationLoad(); });
  on.on(kActivityCenterNotificationsLoaded, [this](const ActivityCenterNotificationsArgs& args) {
    // The flag tells a loaded batch (true) from notifications that were received on their own
    // (false, in the next handler).
    m_delegate.addActivityCenterNotifications(args.activityCenterNotifications, true);
    // The counts are not returned here; they arrive through
    // kActivityCenterNotificationCountsResolved. The handler for received notifications makes no
    // such request itself.
    m_activityCenterService->requestActivityCenterCounts();
  });
  on.on(kActivityCenterNotificationsReceivedEvent, [this](const ActivityCenterNotificationsArgs& args) {
    m_delegate.addActivityCenterNotifications(args.activityCenterNotifications, false);
  });
  on.on(kActivityCenterMarkNotificationsAsRead, [this](const ActivityCenterNotificationIdsArgs& args) {
    m_delegate.markActivityCenterNotificationReadDone(idList(args.notificationIds));
  });
  on.on(kActivityCenterMarkNotificationsAsUnread, [this](const ActivityCenterNotificationIdsArgs& args) {
    m_delegate.markActivityCenterNotificationUnreadDone(idList(args.notificationIds));
  });
  on.on(kActivityCenterMarkAllNotificationsAsRead, [this](const Args&) { m_delegate.markAllActivityCenterNotificationsReadDone(); });
  on.on(kActivityCenterNotificationsCountMayChanged,
        [this](const Args&) { m_activityCenterService->requestActivityCenterCounts(); });
  on.on(kActivityCenterNotificationCountsResolved, [this](const ActivityCenterNotificationCountsArgs& args) {
    m_delegate.onActivityCenterNotificationCountsResolved(args.groupCounters, args.unreadCount,
                                                          args.unreadNonMessagingCount);
  });
  on.on(kActivityCenterNotificationsHasUnseenUpdated, [this](const ActivityCenterNotificationHasUnseenArgs& args) {
    m_delegate.onUnseenChanged(args.hasUnseenNotifications);
  });
  on.on(kActivityCenterNotificationsRemoved, [this](const ActivityCenterNotificationIdsArgs& args) {
    // An empty removal stops here, whereas the read and unread handlers pass on an empty list as
    // well.
    if (!args.notificationIds.empty()) m_delegate.removeActivityCenterNotifications(idList(args.notificationIds));
  });
  on.on(kActivityCenterNotificationsAccepted, [this](const ActivityCenterNotificationIdArgs& args) {
    m_delegate.acceptActivityCenterNotificationDone(QString::fromStdString(args.notificationId));
  });
  on.on(kActivityCenterNotificationsDismissed, [this](const ActivityCenterNotificationIdArgs& args) {
    m_delegate.dismissActivityCenterNotificationDone(QString::fromStdString(args.notificationId));
  });
}

// The handlers hold a plain reference to the module through this controller, so they must be
// disconnected before the module goes away.
void Controller::release() { m_subscriptions->disconnectAll(); }

void Controller::enableInstallationAndSync(const std::string& installationId) {
  try {
    // The nested braces make one positional parameter that is an object: [{"installationId":
    // "..."}].
    const auto reply = callPrivateRPC("zephelext_enableInstallationAndSync",
                                      nlohmann::ordered_json::array({{{"installationId", installationId}}}));
    const auto found = reply.result.is_object() ? reply.result.find("activityCenterNotifications") : reply.result.end();
    // A reply that is no object, or has no such field, hands the parser a null json, so end() is
    // never dereferenced.
    backend_calls::parseRawActivityCenterNotifications(
        *m_events, reply.result.is_object() && found != reply.result.end() ? *found : nlohmann::ordered_json());
    // Comes after the notifications have been passed on, and is skipped when the call or the
    // parsing throws.
    m_events->emitEvent(devices::kPairingFallbackCompleted, Args());
  } catch (const std::exception& error) {
    // The caller learns nothing of a failure; the only other sign is that the completion event
    // stays away.
    kDevicesLog.error("error: ", {{"desription", error.what()}});
  }
}

}  // namespace activity_center
