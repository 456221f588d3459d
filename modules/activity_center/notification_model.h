// The activity center's list of notifications, newest first. Notifications enter one
// by one by timestamp (a known id is merged in place, announcing exactly the roles that
// changed) or as a whole list; marking read, accepting, dismissing and membership
// changes announce only the rows and roles they touch.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <QSet>

#include <cstdint>
#include <vector>

#include "modules/activity_center/notification_item.h"
#include "qml_bridge/bridge_list_model.h"

namespace activity_center {

class NotificationModel : public bridge::BridgeListModel {
  Q_OBJECT
 public:
  enum Role {
    IdRole = bridge::kFirstRole,  // 257
    ChatIdRole,
    CommunityIdRole,
    MembershipStatusRole,
    SectionIdRole,
    NameRole,
    NewsTitleRole,
    NewsDescriptionRole,
    NewsContentRole,
    NewsImageUrlRole,
    NewsLinkRole,
    NewsLinkLabelRole,
    NotificationTypeRole,  // 269
    MessageRole,
    TimestampRole,
    PreviousTimestampRole,
    ReadRole,  // 273
    DismissedRole,
    AcceptedRole,
    AuthorRole,  // 276
    RepliedMessageRole,
    ChatTypeRole,
    TokenDataRole,
    InstallationIdRole,  // 280
  };

  explicit NotificationModel(QObject* parent = nullptr);
  ~NotificationModel() override;

  // Replaces the list. Repeated ids keep their first entry, and the list is put in
  // timestamp order (newest first, equal timestamps as given), so that later merges
  // by id and by timestamp find what they expect.
  void setNotifications(std::vector<NotificationItemPtr> items);
  // Merges a known id into its row, or inserts the item below every row at least as new.
  void addOrUpdateNotification(const NotificationItemPtr& item);
  void removeNotifications(const QStringList& notificationIds);
  void markAllAsRead();
  void markNotificationRead(const QString& notificationId);
  void markNotificationUnread(const QString& notificationId);
  void markNotificationAccepted(const QString& notificationId);
  void markNotificationDismissed(const QString& notificationId);
  void updateMembershipStatus(const QString& communityId, const QString& requesterId, std::uint8_t membershipStatus);

  const std::vector<NotificationItemPtr>& items() const { return m_items; }

 public slots:
  // The row of the id, or -1 (always for an empty id).
  qint64 findNotificationIndex(const QString& notificationId) const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  int rowOf(const QString& notificationId) const;
  // The row below a changed row shows the changed row's timestamp as its previous one.
  void announcePreviousTimestamp(int row);
  void setRead(const QString& notificationId, bool read);

  std::vector<NotificationItemPtr> m_items;
  // The ids of m_items: a new notification is told from a known one without a scan.
  QSet<QString> m_ids;
};

}  // namespace activity_center
