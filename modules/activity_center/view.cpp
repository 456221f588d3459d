/*
 * Joins QML to the activity center module. User actions pass straight to the delegate, while the
 * counters, the unread count and the unseen flag are pushed in through the setters and read back
 * from members. The active group, the read type and hasMoreToShow are asked of the delegate at
 * each read, so their change signals must follow the delegate call. Slot bodies run inside
 * BRIDGE_SLOT; the plain setters do not.
 */
#include "modules/activity_center/view.h"

#include <utility>

#include "modules/activity_center/io_interface.h"
#include "modules/activity_center/notification_model.h"
#include "qml_bridge/boundary_guard.h"

namespace activity_center {

// The model gets no QObject parent because the unique_ptr owns it, and a parent would delete it a
// second time. The cast makes the variant carry a plain QObject*, a type QML can unpack without
// NotificationModel being registered.
View::View(ModuleInterface& delegate, QObject* parent)
    : QObject(parent),
      m_delegate(delegate),
      m_model(std::make_unique<NotificationModel>()),
      m_modelVariant(QVariant::fromValue(static_cast<QObject*>(m_model.get()))) {}

// Defined here, where NotificationModel is complete: the unique_ptr's deleter cannot be compiled
// against the header's forward declaration.
View::~View() = default;

// Replaces the whole map rather than merging. After {Mentions: 1, Replies: 2}, passing {Mentions:
// 3} leaves mentions at 3 and replies at 0. The signal goes out even when the counters are equal.
void View::setGroupCounters(std::map<ActivityCenterGroup, std::int64_t> counters) {
  m_groupCounters = std::move(counters);
  emit groupCountersChanged();
}

void View::setUnreadActivityCenterNotificationsCount(std::int64_t count) {
  // An unchanged count returns early, so QML bindings are not evaluated again for nothing. The
  // member is written before the signal because handlers read it back at once.
  if (m_unreadCount == count) return;
  m_unreadCount = count;
  emit unreadActivityCenterNotificationsCountChanged();
}

void View::setHasUnseenActivityCenterNotifications(bool hasUnseen) {
  if (m_hasUnseen == hasUnseen) return;
  m_hasUnseen = hasUnseen;
  emit hasUnseenActivityCenterNotificationsChanged();
}

// Uses find and not operator[], which would insert missing groups and does not compile in a const
// method.
qint64 View::counterOf(ActivityCenterGroup group) const {
  const auto found = m_groupCounters.find(group);
  return found == m_groupCounters.end() ? 0 : found->second;
}

QVariant View::getActivityNotificationModel() const {
  BRIDGE_SLOT { return m_modelVariant; };
}

bool View::hasMoreToShow() const {
  BRIDGE_SLOT { return m_delegate.hasMoreToShow(); };
}

qint64 View::unreadActivityCenterNotificationsCount() const {
  // std::int64_t and qint64 can be distinct types of one width (long and long long on 64-bit
  // Linux), so the result type is spelled out.
  BRIDGE_SLOT -> qint64 { return m_unreadCount; };
}

bool View::hasUnseenActivityCenterNotifications() const {
  BRIDGE_SLOT { return m_hasUnseen; };
}

void View::fetchActivityCenterNotifications() {
  BRIDGE_SLOT { m_delegate.fetchActivityCenterNotifications(); };
}

QString View::markAllActivityCenterNotificationsRead() {
  BRIDGE_SLOT { return m_delegate.markAllActivityCenterNotificationsRead(); };
}

// Works on the list directly, without the delegate: the request slot above leaves the rows as they
// are, and this step marks them read.
void View::markAllActivityCenterNotificationsReadDone() {
  BRIDGE_SLOT { m_model->markAllAsRead(); };
}

void View::markActivityCenterNotificationRead(const QString& notificationId) {
  BRIDGE_SLOT { m_delegate.markActivityCenterNotificationRead(notificationId); };
}

void View::markActivityCenterNotificationUnread(const QString& notificationId) {
  BRIDGE_SLOT { m_delegate.markActivityCenterNotificationUnread(notificationId); };
}

void View::markAsSeenActivityCenterNotifications() {
  BRIDGE_SLOT {
    m_delegate.markAsSeenActivityCenterNotifications();
    emit hasUnseenActivityCenterNotificationsChanged();
  };
}

void View::acceptActivityCenterNotification(const QString& notificationId) {
  BRIDGE_SLOT { m_delegate.acceptActivityCenterNotification(notificationId); };
}

void View::dismissActivityCenterNotification(const QString& notificationId) {
  BRIDGE_SLOT { m_delegate.dismissActivityCenterNotification(notificationId); };
}

void View::switchTo(const QString& sectionId, const QString& chatId, const QString& messageId) {
  BRIDGE_SLOT { m_delegate.switchTo(sectionId, chatId, messageId); };
}

bool View::chatExists(const QString& chatId) const {
  BRIDGE_SLOT { return m_delegate.chatExists(chatId); };
}

QString View::getDetails(const QString& sectionId, const QString& chatId) const {
  BRIDGE_SLOT { return m_delegate.getDetails(sectionId, chatId); };
}

QString View::getChatDetailsAsJson(const QString& chatId) const {
  BRIDGE_SLOT { return m_delegate.getChatDetailsAsJson(chatId); };
}

// A value outside the groups is refused without a change signal.
void View::setActiveNotificationGroup(qint64 group) {
  // The delegate must have the new group before the signals go out, since QML answers them by
  // calling getters that ask the delegate. hasMoreToShow is announced too, so that it is read
  // again under the new group.
  BRIDGE_SLOT {
    if (group < 0 || group > static_cast<qint64>(ActivityCenterGroup::NonMessaging)) return;
    m_delegate.setActiveNotificationGroup(group);
    emit activeNotificationGroupChanged();
    emit hasMoreToShowChanged();
  };
}

qint64 View::getActiveNotificationGroup() const {
  BRIDGE_SLOT -> qint64 { return m_delegate.getActiveNotificationGroup(); };
}

// A value other than Read (1), Unread (2) and All (3) is refused without a change signal.
void View::setActivityCenterReadType(qint64 readType) {
  // Both bounds are inclusive: 1 and 3 reach the delegate, while 0 and 4 return before it is
  // called.
  BRIDGE_SLOT {
    if (readType < 1 || readType > 3) return;
    m_delegate.setActivityCenterReadType(readType);
    emit activityCenterReadTypeChanged();
    emit hasMoreToShowChanged();
  };
}

qint64 View::getActivityCenterReadType() const {
  BRIDGE_SLOT -> qint64 { return m_delegate.getActivityCenterReadType(); };
}

qint64 View::getAdminCount() const {
  BRIDGE_SLOT { return counterOf(ActivityCenterGroup::Admin); };
}

qint64 View::getMentionsCount() const {
  BRIDGE_SLOT { return counterOf(ActivityCenterGroup::Mentions); };
}

qint64 View::getRepliesCount() const {
  BRIDGE_SLOT { return counterOf(ActivityCenterGroup::Replies); };
}

qint64 View::getContactRequestsCount() const {
  BRIDGE_SLOT { return counterOf(ActivityCenterGroup::ContactRequests); };
}

qint64 View::getMembershipCount() const {
  BRIDGE_SLOT { return counterOf(ActivityCenterGroup::Membership); };
}

qint64 View::getSystemCount() const {
  BRIDGE_SLOT { return counterOf(ActivityCenterGroup::System); };
}

qint64 View::getNewsCount() const {
  BRIDGE_SLOT { return counterOf(ActivityCenterGroup::News); };
}

void View::enableInstallationAndSync(const QString& installationId) {
  BRIDGE_SLOT { m_delegate.enableInstallationAndSync(installationId); };
}

}  // namespace activity_center
