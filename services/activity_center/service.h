// The activity center service: the one owner of the activity center's backend
// traffic. It pages the notifications of the selected group and read filter, keeps
// the paging cursor, counts the notifications in the background (never two counts at
// once), turns the user's actions into backend calls and announces on the event bus
// what changed, including the new notifications that signals and other services'
// replies bring.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/activity_center/activity_center_group.h"

class EventEmitter;
class EventSubscriptions;
class ThreadPool;
namespace chat { class Service; }
namespace records::rpc { struct RpcResponse; }

namespace activity_center {

struct ActivityCenterNotificationDto;

using Notifications = std::vector<std::shared_ptr<ActivityCenterNotificationDto>>;

class Service : public QObject {
  Q_OBJECT

 public:
  static constexpr std::int64_t kPageSize = 20;

  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<chat::Service> chatService);
  ~Service() override;

  // Subscribes "messages.new" and the raw notifications other services hand on.
  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // --- pages and filters ---
  // Queues the next page of the group and read filter; it arrives as
  // "activityCenterNotificationsLoaded", unless the cursor was reset or the group or
  // read filter changed meanwhile.
  void asyncActivityNotificationLoad();
  // The next page, fetched on this thread; empty (cursor kept) when the backend fails.
  Notifications getNextNotificationsPage();
  bool hasMoreToShow() const { return !m_cursor.empty(); }
  const std::string& cursor() const { return m_cursor; }
  // These three also start a new page generation: a page still under way was asked
  // for the list before, and is dropped when it arrives.
  void resetCursor() {
    m_cursor.clear();
    ++m_pageGeneration;
  }
  void setActiveNotificationGroup(ActivityCenterGroup group) {
    m_activeGroup = group;
    ++m_pageGeneration;
  }
  ActivityCenterGroup getActiveNotificationGroup() const { return m_activeGroup; }
  void setActivityCenterReadType(ActivityCenterReadType readType) {
    m_readType = readType;
    ++m_pageGeneration;
  }
  ActivityCenterReadType getActivityCenterReadType() const { return m_readType; }

  // Asks for fresh counters; while a count runs, requests only raise the generation
  // and one further count follows when it ends.
  void requestActivityCenterCounts();

  // The first notification of the type for the community on a page of its own (the
  // type alone, from the first page, read or not): the paging the center shows stays
  // where it is. None when there is none or the backend cannot be asked.
  std::shared_ptr<const ActivityCenterNotificationDto> getNotificationForTypeAndCommunityId(
      std::int64_t notificationType, const std::string& communityId) const;
  // The same for a community's ownership handed to the user (type 13).
  std::shared_ptr<const ActivityCenterNotificationDto> getNotificationForTypeAndCommunityId(
      const std::string& communityId) const;

  // --- actions: failures are logged and change nothing further ---
  void markActivityCenterNotificationRead(const std::string& notificationId);
  void markActivityCenterNotificationUnread(const std::string& notificationId);
  void markAllActivityCenterNotificationsRead();
  void markAsSeenActivityCenterNotifications();
  void acceptActivityCenterNotification(const std::string& notificationId);
  void dismissActivityCenterNotification(const std::string& notificationId);
  void deleteActivityCenterNotifications(const std::vector<std::string>& notificationIds);
  // False also when the backend cannot be asked.
  bool hasUnseenActivityCenterNotifications();

  // New notifications: those of the group and read filter are announced as received,
  // the deleted ones as removed, and the counts may have changed.
  void handleNewNotifications(const Notifications& notifications);

  // Whether a counts task is queued or running (for tests and benches).
  bool countsTaskRunning() const { return m_countsTaskRunning; }

 public slots:
  void asyncActivityNotificationLoaded(const QString& response);
  void asyncActivityCenterCountsLoaded(const QString& response);

 private:
  void startCountsTask();
  // Announces the backend's "activityCenterState" of an action's reply, if it has one.
  void parseActivityCenterState(const records::rpc::RpcResponse& reply);

  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<EventEmitter> m_events;
  std::string m_cursor;
  ActivityCenterGroup m_activeGroup = ActivityCenterGroup::All;
  ActivityCenterReadType m_readType = ActivityCenterReadType::All;
  std::shared_ptr<chat::Service> m_chatService;
  std::int64_t m_countsRequestedGeneration = 0;
  bool m_countsTaskRunning = false;
  std::int64_t m_countsTaskGeneration = 0;
  // The list the pages read on: raised by a reset of the cursor and by every change of
  // the group or the read filter; each page task carries the value it was asked under.
  std::int64_t m_pageGeneration = 0;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace activity_center
