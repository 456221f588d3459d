// The chat service's chat actions: leaving, group members, muting and clearing a history.
#include "services/chat/service.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <bitset>

#include <nlohmann/json.hpp>

#include "core/config/derived_config.h"
#include "core/config/process_state.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/run_task.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "platform/common/owner_only.h"
#include "services/message/message_tasks.h"
#include "core/utils/text_patterns.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/communities/community_task_args.h"
#include "records/signals/message_signals.h"
#include "records/signals/message_status_signals.h"
#include "services/backend_calls/chat_calls.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/chat/service_helpers.h"

namespace chat {

using namespace service_detail;

void Service::leaveChat(const std::string& chatId) {
  // An empty table ends the call silently, while an unknown id in a filled table is logged.
  if (m_chats.empty()) return;
  auto it = m_chats.find(chatId);
  if (it == m_chats.end()) {
    kLog.error("trying to leave chat for an unexisting chat id", {{"chatId", chatId}});
    return;
  }
  try {
    // A copy, since handling the group's reply below can overwrite the stored record or let event
    // handlers change the table.
    const ChatDto chat = it->second;
    // A private group is first left as a member, and the chats in that reply are stored and
    // announced; other types go straight to the deactivation.
    if (chat.chatType == ChatType::PrivateGroupChat) emitChatUpdate(backend_calls::ChatBackend::leaveGroupChat(chatId));
    backend_calls::ChatBackend::deactivateChat(chatId, chat.chatType == ChatType::OneToOne);
    // The update of a group left may have changed the table: find the chat again.
    if (const auto left = m_chats.find(chatId); left != m_chats.end()) {
      // The sums need the record to withdraw its counts, so this comes before the erase.
      m_unviewed.remove(left->second);
      m_chats.erase(left);
      // Noted although the chat is gone: an answer to a read asked earlier may still list it and
      // would otherwise put it back.
      noteChangedChat(chatId);
    }
    // Sent even when the second lookup finds nothing, as the backend has deactivated the chat by
    // then.
    emitChatArgs(*m_events, records::chat::kChannelLeft, "", chatId);
  } catch (const std::exception& error) {
    // When a backend call throws, the steps after it are skipped: the chat is not erased here and
    // no channel-left event goes out.
    kLog.error("Error deleting channel", {{"chatId", chatId}, {"msg", error.what()}});
  }
}

namespace {

// A reply whose result carries an error text did not do what was asked.
std::string replyError(const RpcResponse& response) { return textMember(response.result, "error"); }

}  // namespace

void Service::addGroupMembers(const std::string& communityId, const std::string& chatId,
                              const std::vector<std::string>& members) {
  try {
    const RpcResponse response = message::callLeavingOutTooDeepMessages("chat_addMembers", Json::array({communityId, chatId, members}));
    // A call can return normally and still carry an error text in its result. Raising it here
    // takes the same way out as a failed call: a log line, no member event, and no chat stored.
    if (const std::string error = replyError(response); !error.empty()) throw VeltrixError(error);
    auto args = std::make_shared<ChatMembersAddedArgs>();
    args->chatId = chatId;
    args->ids = members;
    // The member event goes out before the reply's chat is stored; the call below then updates the
    // table and sends the events for the chat and its messages.
    emitShared(*m_events, records::chat::kChatMemberAdded, args);
    processGroupChatResponse(response);
  } catch (const std::exception& error) {
    kLog.error("error while adding group members: ", {{"msg", error.what()}});
  }
}

void Service::removeMemberFromGroupChat(const std::string& communityId, const std::string& chatId,
                                        const std::string& member) {
  try {
    // Takes one member per request, and follows the same order as adding: check the reply,
    // announce the member, then store the chat.
    const RpcResponse response = message::callLeavingOutTooDeepMessages("chat_removeMember", Json::array({communityId, chatId, member}));
    if (const std::string error = replyError(response); !error.empty()) throw VeltrixError(error);
    auto args = std::make_shared<ChatMemberRemovedArgs>();
    args->chatId = chatId;
    args->id = member;
    emitShared(*m_events, records::chat::kChatMemberRemoved, args);
    processGroupChatResponse(response);
  } catch (const std::exception& error) {
    kLog.error("error while removing member from group: ", {{"msg", error.what()}});
  }
}

void Service::removeMembersFromGroupChat(const std::string& communityId, const std::string& chatId,
                                         const std::vector<std::string>& members) {
  // One request per member, in the order given. Each call catches its own standard exceptions, so
  // a failed removal is logged and the next member is still tried; an empty list sends nothing.
  for (const auto& member : members) removeMemberFromGroupChat(communityId, chatId, member);
}

void Service::muteChat(const std::string& chatId, std::int64_t mutedType) {
  if (chatId.empty()) {
    kLog.error("error trying to mute chat with an empty id");
    return;
  }
  try {
    // The backend is asked first: if it refuses, the exception skips the table change and the
    // event, and the chat stays as it was.
    callPrivateRPC(messengerMethodName("muteChatV2"), Json::array({Json{{"chatId", chatId}, {"mutedType", mutedType}}}));
    auto it = m_chats.find(chatId);
    // For a chat the table does not have, the backend call has already been made; what follows is
    // a log line and no event.
    if (it == m_chats.end()) throw ValueError("key not found: " + chatId);
    // The flag is set on a copy, so that updateOrAddChat can withdraw the record from the unviewed
    // sums with its old flag and enter it with the new one.
    ChatDto copy = it->second;
    copy.muted = true;
    updateOrAddChat(copy);
    // The second event of a successful mute: updateOrAddChat has already sent the added-or-updated
    // one, so handlers of this one find the chat muted in the table.
    emitChatArgs(*m_events, records::chat::kChatMuted, "", chatId);
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDesription", error.what()}});
  }
}

void Service::unmuteChat(const std::string& chatId) {
  if (chatId.empty()) {
    kLog.error("error trying to unmute chat with an empty id");
    return;
  }
  try {
    // Mirrors muteChat: backend, then table, then event, with a failure at one step ending the
    // call before the next.
    callPrivateRPC(messengerMethodName("unmuteChat"), Json::array({chatId}));
    auto it = m_chats.find(chatId);
    if (it == m_chats.end()) throw ValueError("key not found: " + chatId);
    ChatDto copy = it->second;
    copy.muted = false;
    updateOrAddChat(copy);
    emitChatArgs(*m_events, records::chat::kChatUnmuted, "", chatId);
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDesription", error.what()}});
  }
}

void Service::clearChatHistory(const std::string& chatId) {
  try {
    // The table keeps the chat as it is: the chat section follows the event, and the
    // read marks it asks for lower the counters the badges read.
    callPrivateRPC(messengerMethodName("clearHistory"), Json::array({Json{{"id", chatId}}}));
    // Reached when the backend call did not throw; a failed clearing is logged and handlers hear
    // nothing.
    emitChatArgs(*m_events, records::chat::kChatHistoryCleared, "", chatId);
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDesription", error.what()}});
  }
}

}  // namespace chat
