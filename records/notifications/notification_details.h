// What a notification is about, and its identifier: the details as compact JSON with
// nine keys, handed to the desktop with an OS notification and read back from a click.
#pragma once

#include <QString>

#include <cstdint>

#include "core/events/args.h"
#include "core/log/notification_type.h"

namespace notifications {

struct NotificationDetails {
  NotificationType notificationType = NotificationType::UnknownNotification;
  QString sectionId;
  bool isCommunitySection = false;
  bool sectionActive = false;
  QString chatId;
  bool chatActive = false;
  bool isOneToOne = false;
  bool isGroupChat = false;
  QString messageId;
  QString notificationId;  // a news item's; not part of the identifier
};

bool isMessageKind(NotificationType type);

// The title of one notification that stands for a burst of a chat's messages:
// "Nova: 12 new messages".
QString burstTitle(const QString& chatTitle, int messageCount);
// The same for a burst over several chats: "12 new messages in 5 chats".
QString burstAcrossChatsTitle(int messageCount, int chatCount);

// The nine keys in their order, without notificationId.
QString toIdentifier(const NotificationDetails& details);
// Empty details when the value is no object, lacks a key or has a non-text id; a flag
// of another JSON type reads false, a non-integer kind 0. Raises ReaderError for a
// text that is no JSON and ValueError for a kind outside 0..21.
NotificationDetails detailsFromIdentifier(const QString& identifier);

// Payload of displayAppNotification and displayWindowsOsNotification.
struct NotificationArgs : Args {
  QString title;
  QString message;
  NotificationDetails details;
};

// Payload of osNotificationClicked.
struct ClickedNotificationArgs : Args {
  NotificationDetails details;
};

// Payload of makeSectionChatActive: chatId and messageId may be empty.
struct ActiveSectionChatArgs : Args {
  QString sectionId;
  QString chatId;
  QString messageId;
};

// Payload of toggleSection: the section type (0..10) to switch on or off.
struct ToggleSectionArgs : Args {
  std::uint8_t sectionType = 0;
};

}  // namespace notifications
