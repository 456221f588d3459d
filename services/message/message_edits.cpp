// The messages service's synchronous operations on single messages: fetching one
// message, and deleting, editing and resending the user's own. Each calls the backend
// on the calling thread (the main thread), catches every failure and logs it; only a
// resend hands its failure back, for the row to show.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "services/message/message_tasks.h"
#include "core/rpc/rpc_response.h"
#include "records/messages/message_dto.h"
#include "records/messages/message_event_args.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/message/error_kind.h"
#include "services/message/service.h"
#include "records/messages/message_events.h"
#include "services/backend_calls/messages_calls.h"

namespace message {

namespace {

using Json = nlohmann::ordered_json;
using records::messages::MessageDto;

const vlog::Logger kLog{"messages-service"};

// The text member of an object; none for a missing member or another kind of value.
const std::string* textAt(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// The array member of an object; none when it is missing or no array.
const Json* arrayAt(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it != object.end() && it->is_array() ? &*it : nullptr;
}

void logRefusal(const char* procName, const char* description) {
  kLog.error("error: ", {{"procName", procName}, {"errDesription", description}});
}

}  // namespace

std::pair<MessageDto, std::string> Service::getMessageByMessageId(const std::string& messageId) {
  try {
    const auto response = backend_calls::getMessageByMessageID(messageId);
    MessageDto message;
    if (response.result.is_object()) message = records::messages::toMessageDto(response.result);
    if (message.id.empty()) return {MessageDto{}, "message with id: " + messageId + " doesn't exist"};
    return {std::move(message), std::string()};
  } catch (const std::exception& error) {
    logFailure("getMessageByMessageId", error);
    return {MessageDto{}, error.what()};
  }
}

void Service::deleteMessage(const std::string& messageId) {
  try {
    const auto response = callPrivateRPC(messengerMethodName("deleteMessageAndSend"), Json::array({messageId}));
    const Json* removed = arrayAt(response.result, "removedMessages");
    if (!removed) return logRefusal("removeMessage", "no messages remove or it's not an array");
    if (removed->empty()) return logRefusal("removeMessage", "array has no message to remove");
    // One message was asked for: the first removed one is it.
    const std::string* chatId = textAt(removed->front(), "chatId");
    const std::string* removedId = textAt(removed->front(), "messageId");
    if (!chatId || !removedId) return logRefusal("removeMessage", "there is no set chat id or message id in response");
    records::messages::MessageRemovedArgs args;
    args.chatId = *chatId;
    args.messageId = *removedId;
    args.deletedBy = global::getUserProfile()->getPubKey().toStdString();
    m_events->emitEvent(records::messages::kMessageRemoved, args);
  } catch (const std::exception& error) {
    logFailure("deleteMessage", error);
  }
}

void Service::editMessage(const std::string& messageId, const std::string& text) {
  try {
    const auto response =
        callLeavingOutTooDeepMessages(messengerMethodName("editMessage"), Json::array({Json{{"id", messageId}, {"text", text}}}));
    const Json* messages = arrayAt(response.result, "messages");
    if (!messages || messages->empty()) return logRefusal("editMessage", "messages array is empty");
    std::vector<MessageDto> read;
    read.reserve(messages->size());
    for (const Json& element : *messages) read.push_back(records::messages::toMessageDto(element));
    MessageDto& message = read.front();
    if (message.editedAt <= 0) return logRefusal("editMessage", "message is not edited");
    records::messages::MessageEditedArgs args;
    args.chatId = message.chatId;
    args.message = std::move(message);
    m_events->emitEvent(records::messages::kMessageEdited, args);
  } catch (const std::exception& error) {
    logFailure("editMessage", error);
  }
}

std::string Service::resendChatMessage(const std::string& messageId) {
  try {
    // A refusal raises in the call already; its text, naming the method and the code,
    // is what the row shows.
    const records::rpc::RpcResponse reply = callPrivateRPC(messengerMethodName("reSendChatMessage"), Json::array({messageId}));
    if (reply.error) throw RpcException("Error resending chat message: " + rpcErrorToString(*reply.error));
    return std::string();
  } catch (const std::exception& error) {
    logFailure("resendChatMessage", error);
    return errorKindName(error) + ": " + error.what();
  }
}

}  // namespace message
