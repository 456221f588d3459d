// One notification of the activity center's list, built by the module from a backend
// notification; the model keeps it by reference and merges later versions into it.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace activity_center {

class MessageItem;
class TokenDataItem;

struct NotificationItem {
  QString id;
  QString chatId;
  QString communityId;
  std::uint8_t membershipStatus = 0;
  // The community when there is one, else the user's own key (the personal chats).
  QString sectionId;
  QString name;
  QString newsTitle;
  QString newsDescription;
  QString newsContent;
  QString newsImageUrl;
  QString newsLink;
  QString newsLinkLabel;
  QString author;
  std::uint8_t notificationType = 0;
  std::int64_t timestamp = 0;
  bool read = false;
  bool dismissed = false;
  bool accepted = false;
  std::shared_ptr<MessageItem> messageItem;
  std::shared_ptr<MessageItem> repliedMessageItem;
  std::uint8_t chatType = 0;
  std::shared_ptr<TokenDataItem> tokenDataItem;
  QString installationId;
};

using NotificationItemPtr = std::shared_ptr<NotificationItem>;

}  // namespace activity_center
