// Argument records of the chat service's background tasks: sending images and
// reading the active chats (a text's argument is AsyncSendMessageTaskArg of
// core/tasks/task_arg_records.h). Include from .cpp files: the records hold JSON values.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/tasks/task_arg.h"

namespace records::chat {

// Image messages with the text `msg`. `imagePathsJson` is a JSON array of file
// paths or "data:image/" URLs carried as text; the three JSON values go to the
// backend as the message's link previews and payment requests.
struct AsyncSendImagesTaskArg : QObjectTaskArg {
  std::string chatId;
  std::string imagePathsJson;
  std::string msg;
  std::string replyTo;
  std::string preferredUsername;
  nlohmann::ordered_json standardLinkPreviews;
  nlohmann::ordered_json veltrixLinkPreviews;
  nlohmann::ordered_json paymentRequests;
};

struct AsyncGetActiveChatsTaskArg : QObjectTaskArg {};

constexpr auto recordFields(Of<AsyncSendImagesTaskArg>) {
  using R = AsyncSendImagesTaskArg;
  return table<R>("AsyncSendImagesTaskArg:ObjectType", extends<QObjectTaskArg>, field("chatId", &R::chatId),
                  field("imagePathsJson", &R::imagePathsJson), field("msg", &R::msg), field("replyTo", &R::replyTo),
                  field("preferredUsername", &R::preferredUsername),
                  field("standardLinkPreviews", &R::standardLinkPreviews),
                  field("veltrixLinkPreviews", &R::veltrixLinkPreviews),
                  field("paymentRequests", &R::paymentRequests));
}

constexpr auto recordFields(Of<AsyncGetActiveChatsTaskArg>) {
  return table<AsyncGetActiveChatsTaskArg>("AsyncGetActiveChatsTaskArg:ObjectType", extends<QObjectTaskArg>);
}

}  // namespace records::chat
