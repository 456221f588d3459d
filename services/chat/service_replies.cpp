// The chat service's handling of the messenger's replies and message signals: the chats
// and messages they carry go into the table and out as events.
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

// --- messenger replies ---

void Service::keepNewerMessageState(ChatDto& fromBackend) const {
  // A reply describes the chat as it was when the backend answered, a signal as it
  // was when it was sent; one taken in meanwhile (a peer's answer before the reply to
  // the user's send) may have brought a later state. An older copy keeps the table's
  // last message, its clock and time, and the unread counts.
  auto stored = m_chats.find(fromBackend.id);
  // A chat the table does not have yet has no state to keep, and the copy stays as it came.
  if (stored == m_chats.end()) return;
  const ChatDto& kept = stored->second;
  // The clock decides, and the time breaks a tie. A stored clock of 7 against 5 keeps the table's
  // state; 7 against 7 with the stored time 200 against 100 keeps it too; equal in both, the
  // backend's copy wins.
  const bool storedIsNewer = kept.lastClockValue != fromBackend.lastClockValue
                                 ? kept.lastClockValue > fromBackend.lastClockValue
                                 : kept.timestamp > fromBackend.timestamp;
  if (!storedIsNewer) return;
  // These five fields move as one set, so that the counts belong to the last message shown. The
  // others, such as the members and the muted flag, stay as the backend gave them.
  fromBackend.lastClockValue = kept.lastClockValue;
  fromBackend.timestamp = kept.timestamp;
  fromBackend.lastMessage = kept.lastMessage;
  fromBackend.unviewedMessagesCount = kept.unviewedMessagesCount;
  fromBackend.unviewedMentionsCount = kept.unviewedMentionsCount;
}

Service::ChatsAndMessages Service::parseGroupChatResponse(const RpcResponse& response) {
  ChatsAndMessages parsed;
  const Json& result = response.result;
  // A result that is no object, null for one, gives two empty lists without a log line.
  if (!result.is_object()) return parsed;
  if (const std::string error = textMember(result, "error"); !error.empty()) {
    kLog.error("Error in parseGroupChatResponse: ", {{"errDesription", error}});
    return parsed;
  }
  // All messages are read before the first chat is stored, so a malformed one raises its error
  // while the table is still untouched.
  if (result.contains("messages"))
    for (const auto& element : arrayMember(result, "messages"))
      parsed.second.push_back(records::messages::toMessageDto(element));
  if (result.contains("chats")) {
    for (const auto& element : arrayMember(result, "chats")) {
      ChatDto chat = records::messages::toChatDto(element);
      // A refused chat is left out and the rest of the reply still counts.
      if (!records::messages::takesChat(chat, "reply")) continue;
      keepNewerMessageState(chat);
      // Chats are stored one by one: if a later element raises an error, the earlier ones are
      // already in the table and announced.
      updateOrAddChat(chat);
      // The returned copy has the newer message state merged in, but its category is the reply's;
      // the one kept from before is in the table's record.
      parsed.first.push_back(std::move(chat));
    }
  }
  return parsed;
}

void Service::processChatsAndMessages(const std::vector<ChatDto>& chats, const std::vector<MessageDto>& messages) {
  // Both lists are needed: with either one empty, no chat is announced as created and no message
  // as sent.
  if (chats.empty() || messages.empty()) {
    kLog.error("no chats or messages in the parsed response");
    return;
  }
  for (const auto& chat : chats) {
    // A chat without an id can never be stored or opened, so it is never announced
    // as created.
    if (!chat.active || chat.id.empty()) continue;
    const ChatDto& stored = getChatById(chat.id);
    // A chat counts as created when the table lacks it or has it as inactive. Both tests are made
    // before the event goes out, because a handler that changes the table may invalidate the
    // reference.
    if (stored.id.empty() || !stored.active)
      emitShared(*m_events, records::chat::kChatCreated, std::make_shared<ChatCreatedArgs>([&] {
                   ChatCreatedArgs args;
                   args.chat = chat;
                   return args;
                 }()));
  }
  // The pointers lead into the caller's chats, which outlive this call. If an id occurs twice, the
  // last entry is the one found.
  std::unordered_map<std::string, const ChatDto*> byId;
  for (const auto& chat : chats) byId[chat.id] = &chat;
  for (const auto& message : messages) {
    auto it = byId.find(message.chatId);
    // A message whose chat is not in the same reply is passed over, since the event has to carry
    // both.
    if (it == byId.end()) continue;
    auto args = std::make_shared<MessageSendingSuccessArgs>();
    args->chat = *it->second;
    args->message = message;
    emitShared(*m_events, records::chat::kMessageSendingSuccess, args);
  }
}

Service::ChatsAndMessages Service::processMessengerResponse(const RpcResponse& response) {
  // Parsing stores the chats first, so handlers of the message events that follow can already look
  // them up.
  ChatsAndMessages parsed = parseGroupChatResponse(response);
  processChatsAndMessages(parsed.first, parsed.second);
  return parsed;
}

// For replies with a single "chat" member, where parseGroupChatResponse reads a "chats" array.
// Chat and messages are read before the error text is tested, so malformed content raises its own
// error first.
void Service::processGroupChatResponse(const RpcResponse& response) {
  const Json& result = response.result;
  const std::string error = textMember(result, "error");
  ChatDto chat;
  // Without a "chat" member the record stays all-default, and takesChat below decides on it.
  if (result.is_object() && result.contains("chat")) chat = records::messages::toChatDto(result.at("chat"));
  std::vector<MessageDto> messages;
  if (result.is_object() && result.contains("messages"))
    for (const auto& element : arrayMember(result, "messages"))
      messages.push_back(records::messages::toMessageDto(element));
  if (!error.empty()) {
    kLog.error("Received an error in the ProcessGroupChatResponse: ", {{"errorDescription", error}});
    return;
  }
  if (!records::messages::takesChat(chat, "reply")) return;
  // Merged before storing, so that both the table and the events below carry the newer message
  // state.
  keepNewerMessageState(chat);
  updateOrAddChat(chat);
  processChatsAndMessages({chat}, messages);
}

std::optional<ChatDto> Service::processCreatedChatResponse(const RpcResponse& response) {
  const Json& result = response.result;
  if (!result.is_object() || !result.contains("chat")) {
    kLog.error("error: response of creating chat doesn't contain created chats");
    return std::nullopt;
  }
  ChatDto chat = records::messages::toChatDto(result.at("chat"));
  // A refused chat ends like a missing one, with no value returned, but nothing is stored or
  // logged by this method.
  if (!records::messages::takesChat(chat, "reply")) return std::nullopt;
  updateOrAddChat(chat);
  return chat;
}

void Service::emitChatUpdate(const RpcResponse& response) {
  auto args = std::make_shared<ChatUpdateArgs>();
  // The parse stores the chats before the event goes out. A reply with an error text gives an
  // empty list, and the event is sent all the same.
  args->chats = parseGroupChatResponse(response).first;
  emitShared(*m_events, records::chat::kChatUpdate, args);
}

// Changes nothing in the table and makes no request; the switch is left to the handlers of the
// event.
void Service::switchToOrCreateOneToOneChat(const std::string& chatId, const std::string& ensName) {
  auto args = std::make_shared<OneToOneChatArgs>();
  args->chatId = chatId;
  args->ensName = ensName;
  emitShared(*m_events, records::chat::kSwitchToOrCreateOneToOneChat, args);
}

void Service::updateChannelMembers(const ChatDto& chat) {
  auto it = m_chats.find(chat.id);
  if (it == m_chats.end()) return;
  // The table's record with the new member list: the other fields of the given chat are ignored.
  // Going through updateOrAddChat sends an added-or-updated event before the members event.
  ChatDto copy = it->second;
  copy.members = chat.members;
  updateOrAddChat(copy);
  auto args = std::make_shared<ChatMembersChangedArgs>();
  args->chatId = chat.id;
  args->members = chat.members;
  emitShared(*m_events, records::chat::kChatMembersChanged, args);
}

namespace {

// Compares position by position, so the same members in another order count as a change. The
// lengths are compared as well, so lists of different size are simply unequal.
bool sameMembers(const std::vector<ChatMember>& a, const std::vector<ChatMember>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ChatMember& x, const ChatMember& y) {
    return x.id == y.id && x.joined == y.joined && x.role == y.role && x.alias == y.alias &&
           x.colorId == y.colorId && x.compressedKey == y.compressedKey && x.emojiHash == y.emojiHash;
  });
}

}  // namespace

void Service::onMessagesNew(const signal_records::MessageSignal& signal) {
  // A signal can carry cleared histories without chats; it then sends no chat update and goes on
  // to the loop at the end.
  if (!signal.chats.empty()) {
    auto update = std::make_shared<ChatUpdateArgs>();
    for (const auto& chat : signal.chats) {
      auto stored = m_chats.find(chat.id);
      if (chat.active) {
        // The signal is const and may be older than the table, so the merging is done on a copy.
        ChatDto copy = chat;
        if (chat.chatType == ChatType::CommunityChat && stored != m_chats.end()) {
          records::messages::copyCommunityChannelFields(copy, stored->second);
        } else if (stored != m_chats.end() && !sameMembers(stored->second.members, chat.members)) {
          auto args = std::make_shared<ChatMembersChangedArgs>();
          args->chatId = chat.id;
          args->members = chat.members;
          // Sent before the chat is stored. The iterator is not used again on this path, so a
          // handler may change the table.
          emitShared(*m_events, records::chat::kChatMembersChanged, args);
        }
        // A history cleared by this signal starts the chat's message state afresh.
        if (std::none_of(signal.clearedHistories.begin(), signal.clearedHistories.end(),
                         [&](const auto& cleared) { return cleared.chatId == chat.id; }))
          keepNewerMessageState(copy);
        // The update event and the table get the same merged copy. The event follows after the
        // loop, when every active chat with an id has been stored.
        update->chats.push_back(copy);
        updateOrAddChat(copy);
      } else if (stored != m_chats.end() && stored->second.active) {
        // The condition above needs a stored chat that is still active, so a repeated signal for a
        // chat already marked as left sends nothing.
        emitChatArgs(*m_events, records::chat::kChannelLeft, "", chat.id);
        // The chat was left elsewhere: the table says so too, without a further
        // event, so that later queries do not show it as active.
        if (auto again = m_chats.find(chat.id); again != m_chats.end()) {
          // The record stays in the table as inactive, unlike in leaveChat, which erases it.
          again->second.active = false;
          noteChangedChat(chat.id);
        }
      }
    }
    // Inactive chats are not in the list, so a signal that carries nothing else still sends this
    // event with an empty one.
    emitShared(*m_events, records::chat::kChatUpdate, update);
  }
  // Comes after the table has taken the chats, so handlers that look a chat up find the state this
  // signal brought.
  for (const auto& cleared : signal.clearedHistories) emitChatArgs(*m_events, records::chat::kChatHistoryCleared, "", cleared.chatId);
}

void Service::onNotificationReplySent(const signal_records::NotificationReplySentSignal& signal) {
  try {
    // The event is written back to text so that the ordinary reply reader can take it, and from
    // there it follows the same road as the answer to a request.
    const RpcResponse response = records::rpc::readRpcResponse(signal.event.dump());
    if (response.error) throw RpcException(response.error->message);
    const auto [chats, messages] = processMessengerResponse(response);
    // By now any chats in the reply have been stored; the exception ends in the log line below and
    // takes nothing back.
    if (chats.empty() || messages.empty()) throw VeltrixError("no chat or message returned");
  } catch (const VeltrixError& error) {
    kLog.error("failed to process notification reply response", {{"msg", error.what()}});
  }
}

}  // namespace chat
