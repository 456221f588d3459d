// The chat service's group chat operations: renaming, changing the name, colour and
// image together, making a member an admin, creating a group chat, and the member
// lists as the interface hands them over.
#include "services/chat/service.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "records/chat/chat_event_args.h"
#include "services/backend_calls/chat_calls.h"
#include "services/global/utils.h"
#include "services/message/message_tasks.h"
#include "records/chat/chat_events.h"

namespace chat {

namespace {

using Json = nlohmann::ordered_json;
using records::rpc::RpcResponse;
using namespace records::chat;
using records::messages::MemberRole;

const vlog::Logger kLog{"chat-service"};

// Runs `body`; a catchable error is logged as `message` with its text as "msg".
template <class Body>
void logged(std::string_view message, Body&& body) {
  try {
    body();
  } catch (const std::logic_error&) {
    throw;
  } catch (const std::exception& error) {
    kLog.error(message, {{"msg", error.what()}});
  }
}

}  // namespace

void Service::renameGroupChat(const std::string& communityId, const std::string& chatId, const std::string& newName) {
  logged("error while renaming group chat: ", [&] {
    callPrivateRPC("chat_renameChat", Json::array({communityId, chatId, newName}));
    auto it = m_chats.find(chatId);
    if (it == m_chats.end()) throw ValueError("key not found: " + chatId);
    ChatDto renamed = it->second;
    renamed.name = newName;
    updateOrAddChat(renamed);
    ChatRenamedArgs args;
    args.chatId = chatId;
    args.newName = newName;
    m_events->emitEvent(kChatRenamed, args);
  });
}

void Service::updateGroupChatDetails(const std::string& communityId, const std::string& chatId,
                                     const std::string& newName, const std::string& newColor,
                                     const std::string& imageJson) {
  logged("error while updating group chat: ", [&] {
    Json image = records::treeFromText(imageJson);
    if (!image.is_object()) throw ValueError("image: not a JSON object");
    auto path = image.find("imagePath");
    if (path == image.end()) throw ValueError("key not found: imagePath");
    *path = global::fromPathUri(path->is_string() ? path->get<std::string>() : std::string());
    processMessengerResponse(
        backend_calls::ChatBackend::editChat(communityId, chatId, newName, newColor, records::dumpText(image)));
    auto it = m_chats.find(chatId);
    if (it == m_chats.end()) throw ValueError("key not found: " + chatId);
    GroupChatDetailsUpdatedArgs args;
    args.chatId = chatId;
    args.newName = newName;
    args.newColor = newColor;
    args.newImage = it->second.icon;
    m_events->emitEvent(kGroupChatDetailsUpdated, args);
  });
}

void Service::makeAdmin(const std::string& communityId, const std::string& chatId, const std::string& pubKey) {
  logged("error while making user admin: ", [&] {
    callPrivateRPC("chat_makeAdmin", Json::array({communityId, chatId, pubKey}));
    auto it = m_chats.find(chatId);
    if (it == m_chats.end()) throw ValueError("key not found: " + chatId);
    const auto& members = it->second.members;
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (members[i].id != pubKey) continue;
      auto& member = it->second.members.edit()[i];
      member.role = MemberRole::Admin;
      noteChangedChat(chatId);
      ChatMemberUpdatedArgs args;
      args.chatId = chatId;
      args.memberId = pubKey;
      args.role = MemberRole::Admin;
      args.joined = member.joined;
      m_events->emitEvent(kChatMemberUpdated, args);
      return;
    }
  });
}

std::optional<ChatDto> Service::createGroupChat(const std::string& communityId, const std::string& groupName,
                                                const std::vector<std::string>& pubKeys) {
  std::optional<ChatDto> created;
  logged("error while creating group chat", [&] {
    created = processCreatedChatResponse(
        message::callLeavingOutTooDeepMessages("chat_createGroupChat", Json::array({communityId, groupName, pubKeys})));
    if (!created) return;
    ChatCreatedArgs args;
    args.chat = *created;
    m_events->emitEvent(kChatCreated, args);
  });
  return created;
}

}  // namespace chat
