// The message service's intake of the backend's message signals and the texts it renders
// for rows and previews.
#include "services/message/service.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/chat_key_checks.h"
#include "records/app_search/app_search_task_args.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/contacts/contact_event_args.h"
#include "records/messages/message_event_args.h"
#include "records/messages/message_events.h"
#include "records/messages/message_task_args.h"
#include "records/signals/community_signals.h"
#include "records/signals/discord_signals.h"
#include "records/signals/message_signals.h"
#include "records/signals/message_status_signals.h"
#include "records/signals/network_signals.h"
#include "records/wallet/token_item_obj.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/key_conversions.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/message/error_kind.h"
#include "services/message/message_tasks.h"
#include "services/message/message_text.h"
#include "services/message/request_uuid.h"

#include "services/message/service_helpers.h"

namespace message {

using namespace service_detail;

// --- signal intake ---

void Service::onMessagesNew(const signal_records::MessageSignal& signal) {
  if (!signal.messages.empty() && !signal.chats.empty()) processNewMessages(signal.takeMessages(), signal.chats);

  const std::string self = userPubKey();
  for (const auto& pin : signal.pinMessages) {
    MessagePinnedArgs args;
    // The pin names the chat whose pinned messages are counted, or are being read for
    // the first time: that page may have been read before the pin. One of a chat whose
    // pinned messages were never asked for names none.
    const auto counted = [this](const std::string& chatId) {
      return m_pinnedMessageCounts.contains(chatId) || m_pinnedMessageCursors.underWay(chatId);
    };
    if (counted(pin.localChatId)) {
      args.chatId = pin.localChatId;
    } else if (counted(pin.chatId)) {
      args.chatId = pin.chatId;
    }
    args.messageId = pin.messageId;
    args.changedBy = pin.from;
    if (!args.chatId.empty() && pin.from != self)
      setPinnedMessagesCount(args.chatId, getPinnedMessagesCount(args.chatId) + (pin.pinned ? 1 : -1));
    m_events->emitEvent(pin.pinned ? records::messages::kMessagePinned : records::messages::kMessageUnpinned, args);
  }

  for (const auto& removed : signal.removedMessages) {
    MessageRemovedArgs args;
    args.chatId = removed.chatId;
    args.messageId = removed.messageId;
    args.deletedBy = removed.deletedBy;
    m_events->emitEvent(records::messages::kMessageRemoved, args);
  }

  if (!signal.deletedMessages.empty()) notifyMessagesDeleted(signal.deletedMessages, "");

  for (const auto& reaction : signal.emojiReactions) {
    MessageReactionArgs args;
    args.chatId = reaction.localChatId;
    args.messageId = reaction.messageId;
    args.emoji = reaction.emoji;
    args.reactionId = reaction.id;
    args.reactionFrom = reaction.from;
    m_events->emitEvent(records::messages::kMessageReactionFromOthers, args);
  }
}

void Service::processNewMessages(std::vector<MessageDto> messages, const std::vector<ChatDto>& chats) {
  if (chats.empty()) {
    kLog.error("error: received `chats` array for handling messages update is empty");
    return;
  }
  // A signal whose first chat is inactive brings no new messages to any of its chats.
  if (!chats.front().active) return;
  for (auto& message : messages)
    if (!message.paymentRequests.empty()) checkPaymentRequestsInMessage(message);
  // Which messages went into an event already: a moved-from message is no longer
  // compared with the chats that follow.
  std::vector<bool> taken(messages.size(), false);
  std::size_t untaken = messages.size();
  for (auto chat = chats.begin(); chat != chats.end(); ++chat) {
    const std::string& chatId = chat->id;
    if (chat->chatType == ChatType::Unknown) {
      kLog.error("error: new message with an unknown chat type received", {{"chatId", chatId}});
      continue;
    }
    if (m_chatService && m_chatService->getChatById(chatId, false).id.empty()) {
      m_chatService->updateOrAddChat(*chat);
      records::chat::ChatUpdateArgs update;
      update.chats = chats;
      m_events->emitEvent(records::chat::kChatUpdate, update);
    }
    // A chat's messages move into its events; a chat the signal lists again later
    // gets copies here, and the messages themselves there.
    const bool listedAgain =
        std::any_of(std::next(chat), chats.end(), [&](const ChatDto& later) { return later.id == chatId; });
    const auto handOver = [&](std::size_t i) {
      if (listedAgain) return MessageDto(messages[i]);
      taken[i] = true;
      --untaken;
      return MessageDto(std::move(messages[i]));
    };
    const auto ofChat = [&](std::size_t i) { return !taken[i] && messages[i].localChatId == chatId; };
    const std::shared_ptr<MessageCursor> cursor =
        m_messageCursors.contains(chatId) ? m_messageCursors.cursorFor(chatId) : nullptr;
    MessagesArgs args;
    std::size_t count = 0;
    for (std::size_t i = 0; i < messages.size(); ++i) count += ofChat(i) ? 1 : 0;
    // A chat that takes every message left (the usual signal: one chat) keeps them
    // in the signal's own list, closed up in place, so that no second list of a
    // signal's size is built; the others collect theirs.
    const bool inPlace = !listedAgain && count == untaken;
    if (!inPlace) args.messages.reserve(count);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < messages.size(); ++i) {
      if (!ofChat(i)) continue;
      const MessageDto& message = messages[i];
      if (cursor && !cursor->isOlderThan(cursorValueOf(message.id, message.clock))) {
        // Older than the oldest loaded message: the history has more to give.
        cursor->setExhausted(false);
        continue;
      }
      if (message.editedAt > 0) {
        MessageEditedArgs edited;
        edited.chatId = chatId;
        edited.message = handOver(i);
        m_events->emitEvent(records::messages::kMessageEdited, edited);
        continue;
      }
      if (!inPlace) {
        args.messages.push_back(handOver(i));
      } else {
        if (kept != i) messages[kept] = std::move(messages[i]);
        ++kept;
      }
    }
    if (inPlace) {
      messages.erase(messages.begin() + static_cast<std::ptrdiff_t>(kept), messages.end());
      args.messages = std::move(messages);
      messages.clear();
      untaken = 0;
    }
    args.sectionId = chat->communityId.empty() ? userPubKey() : chat->communityId;
    args.chatId = chatId;
    args.chatType = chat->chatType;
    args.lastMessageTimestamp = chat->timestamp;
    args.unviewedMessagesCount = chat->unviewedMessagesCount;
    args.unviewedMentionsCount = chat->unviewedMentionsCount;
    m_events->emitEvent(records::messages::kNewMessageReceived, args);
  }
}

void Service::onAppendChatMessages(const records::contacts::AppendChatMessagesArgs& args) {
  if (args.messages.is_null()) return;
  MessagesLoadedArgs loaded;
  loaded.chatId = args.chatId;
  loaded.messages = readMessages(&args.messages);
  for (auto& message : loaded.messages) checkPaymentRequestsInMessage(message);
  m_events->emitEvent(records::messages::kMessagesLoaded, loaded);
}

// --- rendering ---

std::string Service::renderMessageHtml(const std::vector<ParsedText>& parsedText,
                                       const std::vector<ChatDto>& communityChats) {
  return message::renderMessageHtml(parsedText, communityChats, [this](const std::string& key) {
    return mentionedUser(m_contactsService.get(), key);
  });
}

std::string Service::getMessagePlainTextPreview(const MessageDto& message, const std::vector<ChatDto>& communityChats) {
  return messagePlainTextPreview(message, communityChats, [this](const std::string& key) {
    return mentionedUser(m_contactsService.get(), key);
  });
}

std::pair<std::string, std::string> Service::getTransactionDetails(const MessageDto& message) {
  return transactionDetails(message, m_currentChainIds ? m_currentChainIds() : std::vector<std::int64_t>(),
                            m_tokenByChainAddress);
}

void Service::setWalletLookups(CurrentChainIds currentChainIds, TokenByChainAddress tokenByChainAddress) {
  m_currentChainIds = std::move(currentChainIds);
  m_tokenByChainAddress = std::move(tokenByChainAddress);
}

}  // namespace message
