#include "records/notifications/notification_details.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"

namespace notifications {

using nlohmann::ordered_json;

bool isMessageKind(NotificationType type) {
  return type == NotificationType::NewMessage || type == NotificationType::NewMessageWithPersonalMention ||
         type == NotificationType::NewMessageWithGlobalMention;
}

QString burstTitle(const QString& chatTitle, int messageCount) {
  return QStringLiteral("%1: %2 new messages").arg(chatTitle).arg(messageCount);
}

QString burstAcrossChatsTitle(int messageCount, int chatCount) {
  return QStringLiteral("%1 new messages in %2 chats").arg(messageCount).arg(chatCount);
}

QString toIdentifier(const NotificationDetails& d) {
  const ordered_json json{
      {"notificationType", int(d.notificationType)},
      {"sectionId", d.sectionId.toStdString()},
      {"isCommunitySection", d.isCommunitySection},
      {"sectionActive", d.sectionActive},
      {"chatId", d.chatId.toStdString()},
      {"chatActive", d.chatActive},
      {"isOneToOne", d.isOneToOne},
      {"isGroupChat", d.isGroupChat},
      {"messageId", d.messageId.toStdString()},
  };
  return QString::fromStdString(records::dumpText(json));
}

NotificationDetails detailsFromIdentifier(const QString& identifier) {
  const ordered_json json = records::treeFromText(identifier.toStdString());
  static constexpr const char* kKeys[] = {"notificationType", "sectionId",  "isCommunitySection",
                                          "sectionActive",    "chatId",     "chatActive",
                                          "isOneToOne",       "isGroupChat", "messageId"};
  if (!json.is_object()) return {};
  for (const char* key : kKeys)
    if (!json.contains(key)) return {};
  for (const char* key : {"sectionId", "chatId", "messageId"})
    if (!json[key].is_string()) return {};
  auto flag = [&](const char* key) { return json[key].is_boolean() && json[key].get<bool>(); };
  auto text = [&](const char* key) { return QString::fromStdString(json[key].get<std::string>()); };
  const ordered_json& kind = json["notificationType"];
  long long type = 0;
  if (kind.is_number_integer()) type = kind.get<long long>();
  if (kind.is_number_unsigned() && kind.get<unsigned long long>() > 21) type = 22;
  if (type < 0 || type > 21) throw ValueError("notification type out of range: " + kind.dump());
  NotificationDetails d;
  d.notificationType = NotificationType(type);
  d.sectionId = text("sectionId");
  d.isCommunitySection = flag("isCommunitySection");
  d.sectionActive = flag("sectionActive");
  d.chatId = text("chatId");
  d.chatActive = flag("chatActive");
  d.isOneToOne = flag("isOneToOne");
  d.isGroupChat = flag("isGroupChat");
  d.messageId = text("messageId");
  return d;
}

}  // namespace notifications
