// The window's short-lived banners, in the order they were added. Each carries a display
// time for the interface, which removes a banner itself; nothing here times them out.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "qml_bridge/bridge_list_model.h"
#include "records/notifications/notification_details.h"

namespace main_module {

enum class EphemeralNotificationType : std::uint8_t { Default = 0, Success = 1, Danger = 2 };

struct EphemeralNotificationItem {
  std::int64_t id = 0;  // creation time in nanoseconds since the epoch
  QString timestamp;    // id as decimal text
  QString title;
  std::int64_t durationInMs = 5000;
  QString subTitle;
  QString image;
  QString icon;
  QString iconColor;
  bool loading = false;
  EphemeralNotificationType ephNotifType = EphemeralNotificationType::Default;
  QString url;
  std::uint8_t actionType = 0;
  QString actionData;
  notifications::NotificationDetails details;
  // How many messages of one chat the banner stands for; a banner of another kind is 1.
  std::int64_t messageCount = 1;
};

class EphemeralNotificationModel : public bridge::BridgeListModel {
  Q_OBJECT
 public:
  explicit EphemeralNotificationModel(QObject* parent = nullptr);
  ~EphemeralNotificationModel() override;

  void addItem(const EphemeralNotificationItem& item);
  // A message of a chat that has its message banner still shown joins that banner,
  // which then reads "<title>: <n> new messages" over the newest message; false (and
  // nothing changed) when that chat has none. A burst in one chat is one banner.
  bool joinChatBanner(const QString& title, const QString& message,
                      const notifications::NotificationDetails& details);
  // The first banner of that id, if any.
  void removeItemWithId(std::int64_t id);
  std::optional<EphemeralNotificationItem> getItemWithId(std::int64_t id) const;
  const std::vector<EphemeralNotificationItem>& items() const { return m_items; }

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<EphemeralNotificationItem> m_items;
};

}  // namespace main_module
