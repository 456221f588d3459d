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
// What a click on a banner does besides telling the module (its actionType, 0 to 6): the
// program's own banners do nothing more or, with a community's section id as their
// actionData, open that section. The other values come from the interface as they are.
enum class EphemeralNotificationAction : std::uint8_t { None = 0, VisitCommunity = 1 };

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
  // How many messages the banner stands for; a banner of another kind is 1.
  std::int64_t messageCount = 1;
  // A banner that gathers the messages of the chats beyond the first few with banners of
  // their own, and those chats (section id, a line break, chat id); empty for another.
  std::vector<QString> gatheredChats;
};

class EphemeralNotificationModel : public bridge::BridgeListModel {
  Q_OBJECT
 public:
  explicit EphemeralNotificationModel(QObject* parent = nullptr);
  ~EphemeralNotificationModel() override;

  // Message banners of chats of their own, at most; a message banner added beside that
  // many gathers the messages of every further chat.
  static constexpr std::size_t kSeparateChatBanners = 3;

  // A message banner added beside kSeparateChatBanners others (and no gathering one)
  // becomes the gathering banner.
  void addItem(const EphemeralNotificationItem& item);
  // A message of a chat that has its message banner still shown joins that banner,
  // which then reads "<title>: <n> new messages" over the newest message; one of another
  // chat joins the gathering banner while there is one, which reads "<n> new messages in
  // <m> chats" over "<title>: <newest message>" once it holds two chats. False (and
  // nothing changed) when neither is there. A burst over many chats is a few banners.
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
