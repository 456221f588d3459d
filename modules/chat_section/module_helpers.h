// The pieces of a chat section module's row work that its files share: text conversion,
// a row's naming fields and last-message preview, and the section module's log topic.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

#include "core/log/log.h"
#include "modules/chat_section/chat_item.h"
#include "records/messages/chat_dto.h"
#include "records/messages/message_dto.h"

namespace chat_section {

class Controller;
class ChatsModel;

namespace module_detail {

const vlog::Logger kLog{"chat-section-module"};

using records::messages::ChatDto;
using records::messages::ChatType;

inline QString qs(const std::string& text) { return QString::fromStdString(text); }
inline std::string ss(const QString& text) { return text.toStdString(); }

// A user's presence from the status type the backend reports: types 1 and 3 are online.
inline OnlineStatus onlineOf(std::int64_t statusType) {
  using records::contacts::StatusType;
  return statusType == std::int64_t(StatusType::AlwaysOnline) || statusType == std::int64_t(StatusType::Automatic)
             ? OnlineStatus::Online
             : OnlineStatus::Inactive;
}

// A message as a chat row summarises it: "🖼️" for a sticker, "@name" for a mention. A
// community names the channels its messages tag; the personal chats tag none.
QString lastMessagePreview(const Controller& controller, const records::messages::MessageDto& message);

// A row's fields that name a chat, as its record has them: id, name, colour, emoji,
// description and type; everything else at its default.
ChatItem::Fields chatNaming(const ChatDto& chat);

}  // namespace module_detail
}  // namespace chat_section
