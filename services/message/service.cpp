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
#include "records/contacts/contact_event_args.h"
#include "records/messages/message_event_args.h"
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

namespace message {

namespace {

using Json = nlohmann::ordered_json;
using namespace records::messages;

const vlog::Logger kLog{"messages-service"};

constexpr std::int64_t kFirstPageLimit = 20;
constexpr std::int64_t kPageLimit = 40;

std::string userPubKey() { return global::getUserProfile()->getPubKey().toStdString(); }

// The member of an object; null for a missing member or a value that is no object.
const Json* member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::string textMember(const Json& object, const char* key) {
  const Json* value = member(object, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

std::int64_t integerMember(const Json& object, const char* key) {
  const Json* value = member(object, key);
  return value && value->is_number_integer() ? value->get<std::int64_t>() : 0;
}

// The result's "error" text; an "error" of another kind is no error.
std::string errorText(const Json& object) { return textMember(object, "error"); }

Json parseObject(const std::string& text, const char* notAnObject) {
  Json result = records::treeFromText(text);
  if (!result.is_object()) throw ValueError(notAnObject);
  return result;
}

template <class T, class F>
std::vector<T> readArray(const Json* node, F&& read) {
  std::vector<T> values;
  if (!node || !node->is_array()) return values;
  values.reserve(node->size());
  for (const auto& element : *node) values.push_back(read(element));
  return values;
}

std::vector<MessageDto> readMessages(const Json* node) {
  return readArray<MessageDto>(node, [](const Json& element) { return toMessageDto(element); });
}

std::vector<ReactionDto> readReactions(const Json* node) {
  return readArray<ReactionDto>(node, [](const Json& element) { return toReactionDto(element); });
}

PinnedMessageEntry toPinnedMessageEntry(const Json& node) {
  PinnedMessageEntry entry;
  if (!node.is_object()) return entry;
  entry.pinnedAt = integerMember(node, "pinnedAt");
  entry.pinnedBy = textMember(node, "pinnedBy");
  if (const Json* message = member(node, "message")) entry.message = toMessageDto(*message);
  return entry;
}

// The last stop of a slot's result handling: whatever escapes it is logged here and
// goes no further.
template <class F>
void guarded(std::string_view slot, F&& handle) {
  try {
    handle();
  } catch (const std::exception& error) {
    logFailure(slot, error);
  }
}

template <class TaskArg>
TaskArg taskArg(QObject* receiver, TaskProc taskProc, const char* slot) {
  TaskArg arg;
  arg.taskProc = taskProc;
  arg.vptr = taskReceiverHandle(receiver);
  arg.slot = slot;
  return arg;
}

std::optional<MentionedUser> mentionedUser(contacts::Service* contactsService, const std::string& text) {
  if (!contactsService) return std::nullopt;
  std::string key = text;
  if (isCompressedChatKey(text)) key = global::toDecompressedPk(text);
  if (key.empty()) return std::nullopt;
  try {
    const auto details = contactsService->getContactDetails(key);
    // A lookup that found nobody, or no name to show, names nobody.
    std::string name = records::contacts::preferredDisplayName(details.dto);
    if (details.dto.id.empty() || name.empty()) return std::nullopt;
    return MentionedUser{key, std::move(name)};
  } catch (const VeltrixError& error) {
    kLog.warn("mentioned user not found", {{"key", key}, {"msg", error.what()}});
    return std::nullopt;
  }
}

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<chat::Service> chatService,
                 std::shared_ptr<contacts::Service> contactsService,
                 std::shared_ptr<token::Service> tokenService,
                 std::shared_ptr<wallet_account::Service> walletAccountService,
                 std::shared_ptr<network::Service> networkService)
    : m_events(events),
      m_threadpool(std::move(threadpool)),
      m_chatService(std::move(chatService)),
      m_contactsService(std::move(contactsService)),
      m_tokenService(std::move(tokenService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_networkService(std::move(networkService)),
      m_messageCursors([this](const std::string& chatId, const std::string& msgCursor, std::int64_t limit) {
        auto arg = taskArg<AsyncFetchChatMessagesTaskArg>(this, asyncFetchChatMessagesTask, "onAsyncLoadMoreMessagesForChat");
        arg.chatId = chatId;
        arg.msgCursor = msgCursor;
        arg.limit = limit;
        m_threadpool->start(arg);
      }),
      m_pinnedMessageCursors([this](const std::string& chatId, const std::string& msgCursor, std::int64_t limit) {
        auto arg = taskArg<AsyncFetchChatMessagesTaskArg>(this, asyncFetchPinnedChatMessagesTask,
                                                          "onAsyncLoadPinnedMessagesForChat");
        arg.chatId = chatId;
        arg.msgCursor = msgCursor;
        arg.limit = limit;
        m_threadpool->start(arg);
      }),
      m_currentChainIds([] { return std::vector<std::int64_t>(); }),
      m_tokenByChainAddress(tokenInChainList),
      m_subscriptions(std::move(events)) {}

Service::~Service() = default;

void Service::init() {
  using namespace signal_records;
  m_subscriptions.on<MessageDeliveredSignal>("signal:message.delivered", [this](const MessageDeliveredSignal& signal) {
    MessageDeliveredArgs args;
    args.chatId = signal.chatID;
    args.messageId = signal.messageID;
    m_events->emitEvent("messageDelivered", args);
  });
  m_subscriptions.on<EnvelopeSentSignal>("signal:envelope.sent", [this](const EnvelopeSentSignal& signal) {
    EnvelopeSentArgs args;
    args.messagesIds = signal.ids;
    m_events->emitEvent("envelopeSent", args);
  });
  m_subscriptions.on<EnvelopeExpiredSignal>("signal:envelope.expired", [this](const EnvelopeExpiredSignal& signal) {
    EnvelopeExpiredArgs args;
    args.messagesIds = signal.ids;
    m_events->emitEvent("envelopeExpired", args);
  });
  m_subscriptions.on<records::contacts::AppendChatMessagesArgs>(
      "appendChatMessages", [this](const records::contacts::AppendChatMessagesArgs& args) { onAppendChatMessages(args); });
  m_subscriptions.on<MessageSignal>("signal:messages.new",
                                    [this](const MessageSignal& signal) { onMessagesNew(signal); });
  m_subscriptions.on<HistoryArchivesSignal>(
      "signal:community.downloadingHistoryArchivesFinished",
      [this](const HistoryArchivesSignal& signal) { reloadCommunityMessages(signal.communityId); });
  m_subscriptions.on<DiscordCommunityImportSignal>(
      "signal:community.discordCommunityImportFinished",
      [this](const DiscordCommunityImportSignal& signal) { reloadCommunityMessages(signal.communityId); });
  m_subscriptions.on<DiscordChannelImportFinishedSignal>(
      "signal:community.discordChannelImportFinished", [this](const DiscordChannelImportFinishedSignal& signal) {
        m_messageCursors.erase(signal.channelId);
        asyncLoadMoreMessagesForChat(signal.channelId, kFirstPageLimit);
      });
  m_subscriptions.on<records::chat::ChatArgs>(
      "channelLeft", [this](const records::chat::ChatArgs& args) { m_messageCursors.erase(args.chatId); });
  m_subscriptions.on<Signal>("signal:local.message.backup.done", [this](const Signal&) {
    m_messageCursors.clear();
    m_pinnedMessageCursors.clear();
  });
}

void Service::destroy() { m_subscriptions.disconnectAll(); }

// --- cursors ---

std::shared_ptr<MessageCursor> Service::messageCursorFor(const std::string& chatId) {
  return m_messageCursors.cursorFor(chatId);
}

std::shared_ptr<MessageCursor> Service::pinnedMessageCursorFor(const std::string& chatId) {
  return m_pinnedMessageCursors.cursorFor(chatId);
}

bool Service::hasMessageCursor(const std::string& chatId) const { return m_messageCursors.contains(chatId); }

bool Service::hasPinnedMessageCursor(const std::string& chatId) const {
  return m_pinnedMessageCursors.contains(chatId);
}

void Service::forgetMessageCursor(const std::string& chatId) { m_messageCursors.erase(chatId); }

void Service::reloadCommunityMessages(const std::string& communityId) {
  m_messageCursors.eraseWithPrefix(communityId);
  m_pinnedMessageCursors.eraseWithPrefix(communityId);
  ReloadMessagesArgs args;
  args.communityId = communityId;
  m_events->emitEvent("reloadMessages", args);
}

void Service::notifyMessagesDeleted(const std::map<std::string, std::vector<std::string>>& deletedMessages,
                                    const std::string& communityId) {
  MessagesDeletedArgs args;
  args.communityId = communityId;
  args.deletedMessages = deletedMessages;
  m_events->emitEvent("messagesDeleted", args);
}

// --- signal intake ---

void Service::onMessagesNew(const signal_records::MessageSignal& signal) {
  if (!signal.messages.empty() && !signal.chats.empty()) processNewMessages(signal.takeMessages(), signal.chats);

  const std::string self = userPubKey();
  for (const auto& pin : signal.pinMessages) {
    MessagePinnedArgs args;
    const bool counted = m_pinnedMessageCounts.contains(pin.localChatId) || m_pinnedMessageCounts.contains(pin.chatId);
    if (m_pinnedMessageCounts.contains(pin.localChatId)) {
      args.chatId = pin.localChatId;
    } else if (m_pinnedMessageCounts.contains(pin.chatId)) {
      args.chatId = pin.chatId;
    } else {
      // A chat whose pinned messages were never loaded still learns of the pin.
      args.chatId = pin.localChatId.empty() ? pin.chatId : pin.localChatId;
    }
    args.messageId = pin.messageId;
    args.changedBy = pin.from;
    if (counted && !args.chatId.empty() && pin.from != self)
      setPinnedMessagesCount(args.chatId, getPinnedMessagesCount(args.chatId) + (pin.pinned ? 1 : -1));
    m_events->emitEvent(pin.pinned ? "messagePinned" : "messageUnpinned", args);
  }

  for (const auto& removed : signal.removedMessages) {
    MessageRemovedArgs args;
    args.chatId = removed.chatId;
    args.messageId = removed.messageId;
    args.deletedBy = removed.deletedBy;
    m_events->emitEvent("messageRemoved", args);
  }

  if (!signal.deletedMessages.empty()) notifyMessagesDeleted(signal.deletedMessages, "");

  for (const auto& reaction : signal.emojiReactions) {
    MessageReactionArgs args;
    args.chatId = reaction.localChatId;
    args.messageId = reaction.messageId;
    args.emoji = reaction.emoji;
    args.reactionId = reaction.id;
    args.reactionFrom = reaction.from;
    m_events->emitEvent("messageReactionFromOthers", args);
  }
}

void Service::processNewMessages(std::vector<MessageDto> messages, const std::vector<ChatDto>& chats) {
  if (chats.empty()) {
    kLog.error("error: received `chats` array for handling messages update is empty");
    return;
  }
  for (auto& message : messages)
    if (!message.paymentRequests.empty()) checkPaymentRequestsInMessage(message);
  // Which messages went into an event already: a moved-from message is no longer
  // compared with the chats that follow.
  std::vector<bool> taken(messages.size(), false);
  std::size_t untaken = messages.size();
  for (auto chat = chats.begin(); chat != chats.end(); ++chat) {
    // Only the signal's inactive chats are passed over, each on its own.
    if (!chat->active) continue;
    const std::string& chatId = chat->id;
    if (chat->chatType == ChatType::Unknown) {
      kLog.error("error: new message with an unknown chat type received", {{"chatId", chatId}});
      continue;
    }
    if (m_chatService && m_chatService->getChatById(chatId, false).id.empty()) {
      m_chatService->updateOrAddChat(*chat);
      records::chat::ChatUpdateArgs update;
      update.chats = chats;
      m_events->emitEvent("chatUpdate", update);
    }
    // A chat's messages move into its events; a chat the signal lists again later
    // gets copies here, and the messages themselves there.
    const bool listedAgain =
        std::any_of(std::next(chat), chats.end(), [&](const ChatDto& later) { return later.active && later.id == chatId; });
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
        m_events->emitEvent("messageEdited", edited);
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
    m_events->emitEvent("newMessageReceived", args);
  }
}

void Service::onAppendChatMessages(const records::contacts::AppendChatMessagesArgs& args) {
  if (args.messages.is_null()) return;
  MessagesLoadedArgs loaded;
  loaded.chatId = args.chatId;
  loaded.messages = readMessages(&args.messages);
  for (auto& message : loaded.messages) checkPaymentRequestsInMessage(message);
  m_events->emitEvent("messagesLoaded", loaded);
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

// --- pages ---

void Service::asyncLoadInitialMessagesForChat(const std::string& chatId) {
  if (m_messageCursors.contains(chatId)) {
    MessagesLoadedArgs args;
    args.chatId = chatId;
    m_events->emitEvent("messagesLoaded", args);
    return;
  }
  asyncLoadMoreMessagesForChat(chatId, kFirstPageLimit);
}

bool Service::asyncLoadMoreMessagesForChat(const std::string& chatId, std::int64_t limit) {
  if (chatId.empty()) {
    kLog.error("empty chat id", {{"procName", "asyncLoadMoreMessagesForChat"}});
    return false;
  }
  return m_messageCursors.request(chatId, std::min(limit, kPageLimit));
}

void Service::asyncLoadPinnedMessagesForChat(const std::string& chatId) {
  if (chatId.empty()) {
    kLog.error("empty chat id", {{"procName", "asyncLoadPinnedMessagesForChat"}});
    return;
  }
  m_pinnedMessageCursors.request(chatId, kPageLimit);
}

void Service::onAsyncLoadMoreMessagesForChat(const QString& response) {
  BRIDGE_SLOT { guarded("onAsyncLoadMoreMessagesForChat", [&] { handleMessagesPage(response.toStdString()); }); };
}

namespace {

// What tells a page of messages and a page of pinned messages apart.
struct PageKind {
  const char* notAnObject;
  const char* cursorMember;
  const char* failureLine;
  const char* event;
};

constexpr PageKind kMessagesPage{"load more messages response is not a json object", "messagesCursor",
                                 "Erorr load more messages for chat async", "messagesLoaded"};
constexpr PageKind kPinnedPage{"load pinned messages response is not a json object", "pinnedMessagesCursor",
                               "Error load pinned messages for chat async", "pinnedMessagesLoaded"};

// Applies a page result to the chat's cursor and announces the page; `firstPage`
// runs for a chat whose cursor had no value yet, `fill` reads the page's lists.
// Every page ends its request, a failed one too, so that a later request asks
// again; a page of a cursor dropped meanwhile is ignored.
template <class PageArgs, class FirstPage, class Fill>
void handlePage(EventEmitter& events, CursorBook& book, const PageKind& kind, const std::string& text,
                FirstPage&& firstPage, Fill&& fill) {
  std::string chatId;
  std::shared_ptr<MessageCursor> cursor;
  try {
    const Json result = parseObject(text, kind.notAnObject);
    chatId = textMember(result, "chatId");
    cursor = book.finish(chatId);
    if (!cursor) {
      kLog.debug("page of a dropped cursor ignored", {{"chatId", chatId}, {"event", kind.event}});
      return;
    }
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    if (cursor->value().empty()) firstPage(chatId);
    if (const Json* value = member(result, kind.cursorMember); value && value->is_string()) {
      cursor->setValue(value->get<std::string>());
    } else {
      cursor->setPending(false);
    }
    PageArgs args;
    args.chatId = chatId;
    fill(result, args);
    events.emitEvent(kind.event, args);
  } catch (const std::exception& error) {
    kLog.error(kind.failureLine, {{"msg", error.what()}});
    if (cursor) cursor->setPending(false);
    PageArgs args;
    args.chatId = chatId;
    events.emitEvent(kind.event, args);
  }
}

}  // namespace

void Service::handleMessagesPage(const std::string& text) {
  handlePage<MessagesLoadedArgs>(
      *m_events, m_messageCursors, kMessagesPage, text,
      // The first page of a chat also starts its pinned messages.
      [this](const std::string& chatId) { asyncLoadPinnedMessagesForChat(chatId); },
      [](const Json& result, MessagesLoadedArgs& args) {
        args.messages = readMessages(member(result, "messages"));
        for (auto& message : args.messages) checkPaymentRequestsInMessage(message);
        args.reactions = readReactions(member(result, "reactions"));
      });
}

void Service::onAsyncLoadPinnedMessagesForChat(const QString& response) {
  BRIDGE_SLOT { guarded("onAsyncLoadPinnedMessagesForChat", [&] { handlePinnedMessagesPage(response.toStdString()); }); };
}

void Service::handlePinnedMessagesPage(const std::string& text) {
  handlePage<PinnedMessagesLoadedArgs>(
      *m_events, m_pinnedMessageCursors, kPinnedPage, text, [](const std::string&) {},
      [this](const Json& result, PinnedMessagesLoadedArgs& args) {
        args.pinnedMessages = readArray<PinnedMessageEntry>(member(result, "pinnedMessages"), toPinnedMessageEntry);
        setPinnedMessagesCount(args.chatId, static_cast<std::int64_t>(args.pinnedMessages.size()));
        args.reactions = readReactions(member(result, "reactions"));
        for (auto& entry : args.pinnedMessages) checkPaymentRequestsInMessage(entry.message);
      });
}

// --- member messages and search ---

void Service::asyncLoadCommunityMemberAllMessages(const std::string& communityId, const std::string& memberPubKey) {
  auto arg = taskArg<AsyncLoadCommunityMemberAllMessagesTaskArg>(this, asyncLoadCommunityMemberAllMessagesTask,
                                                                  "onAsyncLoadCommunityMemberAllMessages");
  arg.communityId = communityId;
  arg.memberPubKey = memberPubKey;
  m_threadpool->start(arg);
}

void Service::onAsyncLoadCommunityMemberAllMessages(const QString& response) {
  BRIDGE_SLOT { handleCommunityMemberAllMessages(response.toStdString()); };
}

void Service::handleCommunityMemberAllMessages(const std::string& text) {
  try {
    const Json result = records::treeFromText(text);
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    const Json* messages = member(result, "messages");
    if (!messages || messages->is_null()) return;
    if (!messages->is_array()) throw RpcException("invalid messages type in response");
    CommunityMemberAllMessagesArgs args;
    args.communityId = textMember(result, "communityId");
    args.messages = readMessages(messages);
    for (auto& message : args.messages) checkPaymentRequestsInMessage(message);
    m_events->emitEvent("communityMemberAllMessages", args);
  } catch (const std::exception& error) {
    logFailure("onAsyncLoadCommunityMemberAllMessages", error);
  }
}

void Service::asyncSearchMessages(const std::vector<std::string>& communityIds, const std::vector<std::string>& chatIds,
                                  const std::string& searchTerm, bool caseSensitive) {
  if (communityIds.empty() && chatIds.empty()) {
    kLog.error("either community ids or chat ids or both must be set", {{"procName", "asyncSearchMessages"}});
    return;
  }
  if (searchTerm.empty()) {
    kLog.error("the searched term cannot be empty", {{"procName", "asyncSearchMessages"}});
    return;
  }
  auto arg = taskArg<records::app_search::AsyncSearchMessagesInChatsAndCommunitiesTaskArg>(
      this, asyncSearchMessagesTask, "onAsyncSearchMessages");
  arg.searchTerm = searchTerm;
  arg.caseSensitive = caseSensitive;
  arg.communityIds = communityIds;
  arg.chatIds = chatIds;
  m_threadpool->start(arg);
}

void Service::onAsyncSearchMessages(const QString& response) {
  BRIDGE_SLOT { guarded("onAsyncSearchMessages", [&] { handleSearchMessages(response.toStdString()); }); };
}

void Service::handleSearchMessages(const std::string& text) {
  std::string chatId;
  try {
    const Json result = parseObject(text, "search messages response is not an json object");
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    chatId = textMember(result, "chatId");
    const Json* found = member(result, "messages");
    if (!found) throw RpcException("search messages response doesn't contain messages property");
    const Json* inner = member(*found, "messages");
    if (!inner) throw RpcException("search messages response doesn't contain messages array");
    if (!inner->is_array() && !inner->is_null())
      throw RpcException("expected messages json array is neither of JArray nor JNull type");
    MessagesArgs args;
    args.chatId = chatId;
    args.messages = readMessages(inner);
    m_events->emitEvent("searchMessagesLoaded", args);
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"procName", "onAsyncSearchMessages"}, {"errDescription", error.what()}});
    MessagesArgs args;
    args.chatId = chatId;
    m_events->emitEvent("searchMessagesLoaded", args);
  }
}

// --- reactions ---

void Service::asyncLoadReactionsForMessage(const std::string& chatId, const std::string& messageId) {
  if (chatId.empty() || messageId.empty()) {
    kLog.error("empty chat id or message id", {{"procName", "asyncLoadReactionsForMessage"}});
    return;
  }
  auto arg = taskArg<AsyncFetchReactionsForMessageTaskArg>(this, asyncFetchReactionsForMessageTask,
                                                           "onAsyncLoadReactionsForMessage");
  arg.chatId = chatId;
  arg.messageId = messageId;
  m_threadpool->start(arg);
}

namespace {

MessageReactionActionFailedArgs reactionFailure(std::string chatId, std::string messageId, std::string emoji,
                                                std::string reactionId, bool wasAddReaction, std::string error) {
  MessageReactionActionFailedArgs args;
  args.chatId = std::move(chatId);
  args.messageId = std::move(messageId);
  args.emoji = std::move(emoji);
  args.reactionId = std::move(reactionId);
  args.wasAddReaction = wasAddReaction;
  args.error = std::move(error);
  return args;
}

}  // namespace

void Service::addReactionAsync(const std::string& chatId, const std::string& messageId, const std::string& emoji) {
  if (chatId.empty() || messageId.empty() || emoji.empty()) {
    const char* error = "empty chat id, message id or emoji";
    kLog.error("error adding a reaction", {{"err", error}, {"procName", "addReactionAsync"}});
    m_events->emitEvent("messageReactionActionFailed", reactionFailure(chatId, messageId, emoji, "", true, error));
    return;
  }
  auto arg = taskArg<AsyncAddReactionTaskArg>(this, asyncAddReactionTask, "onAsyncAddReaction");
  arg.chatId = chatId;
  arg.messageId = messageId;
  arg.emoji = emoji;
  m_threadpool->start(arg);
}

void Service::removeReactionAsync(const std::string& reactionId, const std::string& chatId,
                                  const std::string& messageId, const std::string& emoji) {
  if (reactionId.empty() || chatId.empty() || messageId.empty() || emoji.empty()) {
    const char* error = "empty reaction id, chat id, message id or emoji";
    kLog.error("error removing a reaction", {{"err", error}, {"procName", "removeReactionAsync"}});
    m_events->emitEvent("messageReactionActionFailed",
                        reactionFailure(chatId, messageId, emoji, reactionId, false, error));
    return;
  }
  auto arg = taskArg<AsyncRemoveReactionTaskArg>(this, asyncRemoveReactionTask, "onAsyncRemoveReaction");
  arg.reactionId = reactionId;
  arg.chatId = chatId;
  arg.messageId = messageId;
  arg.emoji = emoji;
  m_threadpool->start(arg);
}

void Service::onAsyncLoadReactionsForMessage(const QString& response) {
  BRIDGE_SLOT { guarded("onAsyncLoadReactionsForMessage", [&] { handleReactionsForMessage(response.toStdString()); }); };
}

void Service::handleReactionsForMessage(const std::string& text) {
  try {
    const Json result = parseObject(text, "load reactions for message response is not a json object");
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    ReactionsForMessageLoadedArgs args;
    args.chatId = textMember(result, "chatId");
    args.messageId = textMember(result, "messageId");
    args.reactions = readReactions(member(result, "reactions"));
    m_events->emitEvent("signalReactionsForMessageLoaded", args);
  } catch (const std::exception& error) {
    kLog.error("Error load reactions for message async", {{"msg", error.what()}});
  }
}

void Service::onAsyncAddReaction(const QString& response) {
  BRIDGE_SLOT { guarded("onAsyncAddReaction", [&] { handleAddReaction(response.toStdString()); }); };
}

void Service::handleAddReaction(const std::string& text) {
  std::string chatId, messageId, emoji;
  try {
    const Json result = parseObject(text, "add reaction response is not a json object");
    chatId = textMember(result, "chatId");
    messageId = textMember(result, "messageId");
    emoji = textMember(result, "emoji");
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    MessageReactionArgs args;
    args.chatId = chatId;
    args.messageId = messageId;
    args.emoji = emoji;
    const auto reactions = readReactions(member(result, "emojiReactions"));
    if (!reactions.empty()) args.reactionId = reactions.front().id;
    m_events->emitEvent("messageReactionAdded", args);
  } catch (const std::exception& error) {
    logFailure("onAsyncAddReaction", error);
    m_events->emitEvent("messageReactionActionFailed", reactionFailure(chatId, messageId, emoji, "", true, error.what()));
  }
}

void Service::onAsyncRemoveReaction(const QString& response) {
  BRIDGE_SLOT { guarded("onAsyncRemoveReaction", [&] { handleRemoveReaction(response.toStdString()); }); };
}

void Service::handleRemoveReaction(const std::string& text) {
  std::string reactionId, chatId, messageId, emoji;
  try {
    const Json result = parseObject(text, "remove reaction response is not a json object");
    reactionId = textMember(result, "reactionId");
    chatId = textMember(result, "chatId");
    messageId = textMember(result, "messageId");
    emoji = textMember(result, "emoji");
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    MessageReactionArgs args;
    args.chatId = chatId;
    args.messageId = messageId;
    args.emoji = emoji;
    args.reactionId = reactionId;
    m_events->emitEvent("messageReactionRemoved", args);
  } catch (const std::exception& error) {
    logFailure("onAsyncRemoveReaction", error);
    m_events->emitEvent("messageReactionActionFailed",
                        reactionFailure(chatId, messageId, emoji, reactionId, false, error.what()));
  }
}

// --- pins ---

void Service::setPinnedMessagesCount(const std::string& chatId, std::int64_t count) {
  // A chat never has fewer than no pinned messages, whatever order pins arrive in.
  m_pinnedMessageCounts[chatId] = std::max<std::int64_t>(count, 0);
}

std::int64_t Service::getPinnedMessagesCount(const std::string& chatId) const {
  auto it = m_pinnedMessageCounts.find(chatId);
  return it == m_pinnedMessageCounts.end() ? 0 : it->second;
}

void Service::pinUnpinMessage(const std::string& chatId, const std::string& messageId, bool pin) {
  try {
    const auto response = callPrivateRPC(
        messengerMethodName("sendPinMessage"),
        Json::array({Json{{"message_id", messageId}, {"pinned", pin}, {"chat_id", chatId}}}));
    const Json& result = response.result;
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    const Json* pins = member(result, "pinMessages");
    if (!pins || !pins->is_array() || pins->empty()) return;
    const Json& first = pins->front();
    MessagePinnedArgs args;
    args.chatId = chatId;
    args.messageId = messageId;
    args.changedBy = textMember(first, "from");
    if (const Json* pinned = member(first, "pinned")) {
      if (pin && pinned->is_boolean() && pinned->get<bool>()) {
        setPinnedMessagesCount(chatId, getPinnedMessagesCount(chatId) + 1);
        m_events->emitEvent("messagePinned", args);
      }
    } else if (!pin) {
      setPinnedMessagesCount(chatId, getPinnedMessagesCount(chatId) - 1);
      m_events->emitEvent("messageUnpinned", args);
    }
    if (m_chatService) m_chatService->processMessengerResponse(response);
  } catch (const std::exception& error) {
    logFailure("pinUnpinMessage", error);
  }
}

// --- read state ---

void Service::getFirstUnseenMessageIdFor(const std::string& chatId) {
  auto arg = taskArg<AsyncGetFirstUnseenMessageIdForTaskArg>(this, asyncGetFirstUnseenMessageIdForTask,
                                                             "onGetFirstUnseenMessageIdFor");
  arg.chatId = chatId;
  m_threadpool->start(arg);
}

void Service::onGetFirstUnseenMessageIdFor(const QString& response) {
  BRIDGE_SLOT { guarded("onGetFirstUnseenMessageIdFor", [&] { handleFirstUnseenMessageId(response.toStdString()); }); };
}

void Service::handleFirstUnseenMessageId(const std::string& text) {
  try {
    const Json result = records::treeFromText(text);
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    FirstUnseenMessageLoadedArgs args;
    args.chatId = textMember(result, "chatId");
    args.messageId = textMember(result, "messageId");
    m_events->emitEvent("firstUnseenMessageLoaded", args);
  } catch (const std::exception& error) {
    logFailure("onGetFirstUnseenMessageIdFor", error);
  }
}

void Service::markAllMessagesRead(const std::string& chatId) {
  if (chatId.empty()) {
    kLog.error("empty chat id", {{"procName", "markAllMessagesRead"}});
    return;
  }
  auto arg = taskArg<AsyncMarkAllMessagesReadTaskArg>(this, asyncMarkAllMessagesReadTask, "onMarkAllMessagesRead");
  arg.chatId = chatId;
  m_threadpool->start(arg);
}

void Service::markCertainMessagesRead(const std::string& chatId, const std::vector<std::string>& messagesIds) {
  if (chatId.empty()) {
    kLog.error("empty chat id", {{"procName", "markCertainMessagesRead"}});
    return;
  }
  auto arg = taskArg<AsyncMarkCertainMessagesReadTaskArg>(this, asyncMarkCertainMessagesReadTask,
                                                          "onMarkCertainMessagesRead");
  arg.chatId = chatId;
  arg.messagesIds = messagesIds;
  m_threadpool->start(arg);
}

void Service::markMessageAsUnread(const std::string& chatId, const std::string& messageId) {
  if (chatId.empty()) {
    kLog.error("empty chat id", {{"procName", "markMessageAsUnread"}});
    return;
  }
  auto arg = taskArg<AsyncMarkMessageAsUnreadTaskArg>(this, asyncMarkMessageAsUnreadTask, "onAsyncMarkMessageAsUnread");
  arg.messageId = messageId;
  arg.chatId = chatId;
  m_threadpool->start(arg);
}

namespace {

void readFailure(std::string_view procName, const std::exception& error) {
  kLog.error("error: ", {{"procName", procName}, {"errDesription", error.what()}});
}

// The activity center takes the notifications that came with a read-state change.
void handOverNotifications(EventEmitter& events, const Json& result) {
  const Json* notifications = member(result, "activityCenterNotifications");
  backend_calls::parseRawActivityCenterNotifications(events, notifications ? *notifications : Json());
}

}  // namespace

void Service::onMarkAllMessagesRead(const QString& response) {
  BRIDGE_SLOT { guarded("onMarkAllMessagesRead", [&] { handleMarkAllMessagesRead(response.toStdString()); }); };
}

void Service::handleMarkAllMessagesRead(const std::string& text) {
  try {
    const Json result = parseObject(text, "mark all messages read response is not an json object");
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    MessagesMarkedAsReadArgs args;
    args.chatId = textMember(result, "chatId");
    args.allMessagesMarked = true;
    m_events->emitEvent("messagesMarkedAsRead", args);
    handOverNotifications(*m_events, result);
  } catch (const std::exception& error) {
    readFailure("onMarkAllMessagesRead", error);
  }
}

void Service::onMarkCertainMessagesRead(const QString& response) {
  BRIDGE_SLOT { guarded("onMarkCertainMessagesRead", [&] { handleMarkCertainMessagesRead(response.toStdString()); }); };
}

void Service::handleMarkCertainMessagesRead(const std::string& text) {
  try {
    // Any JSON value is taken, one that is no object reading as an object without members.
    const Json result = records::treeFromText(text);
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    MessagesMarkedAsReadArgs args;
    args.chatId = textMember(result, "chatId");
    if (const Json* ids = member(result, "messagesIds")) {
      if (!ids->is_array()) throw ValueError("messagesIds is not an array");
      for (const auto& id : *ids) args.messagesIds.push_back(id.is_string() ? id.get<std::string>() : std::string());
    }
    args.messagesCount = integerMember(result, "count");
    if (args.messagesCount < static_cast<std::int64_t>(args.messagesIds.size()))
      kLog.warn("warning: ", {{"procName", "onMarkCertainMessagesRead"},
                              {"errDescription", "not all messages has been marked as read"}});
    args.messagesWithMentionsCount = integerMember(result, "countWithMentions");
    m_events->emitEvent("messagesMarkedAsRead", args);
    handOverNotifications(*m_events, result);
  } catch (const std::exception& error) {
    readFailure("onMarkCertainMessagesRead", error);
  }
}

void Service::onAsyncMarkMessageAsUnread(const QString& response) {
  BRIDGE_SLOT { guarded("onAsyncMarkMessageAsUnread", [&] { handleMarkMessageAsUnread(response.toStdString()); }); };
}

void Service::handleMarkMessageAsUnread(const std::string& text) {
  try {
    const Json result = records::treeFromText(text);
    if (!result.is_object()) throw RpcException("markMessageAsUnread response is not a json object");
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    MessageMarkedAsUnreadArgs args;
    args.chatId = textMember(result, "chatId");
    args.messageId = textMember(result, "messageId");
    args.messagesCount = integerMember(result, "messagesCount");
    args.messagesWithMentionsCount = integerMember(result, "messagesWithMentionsCount");
    if (m_chatService) m_chatService->updateUnviewedCounts(args.chatId, args.messagesCount, args.messagesWithMentionsCount);
    m_events->emitEvent("messageMarkedAsUnread", args);
    handOverNotifications(*m_events, result);
  } catch (const std::exception& error) {
    logFailure("markMessageAsUnread", error);
  }
}

// --- single messages ---

void Service::asyncGetMessageById(const std::string& requestId, const std::string& messageId) {
  auto arg = taskArg<AsyncGetMessageByMessageIdTaskArg>(this, asyncGetMessageByMessageIdTask, "onAsyncGetMessageById");
  arg.requestId = requestId;
  arg.messageId = messageId;
  m_threadpool->start(arg);
}

void Service::onAsyncGetMessageById(const QString& response) {
  BRIDGE_SLOT { guarded("onAsyncGetMessageById", [&] { handleMessageById(response.toStdString()); }); };
}

void Service::handleMessageById(const std::string& text) {
  // What was read before a failure goes out with the error event, so that the
  // requester recognises its request in it.
  Uuid requestId;
  std::string messageId;
  try {
    const Json result = records::treeFromText(text);
    if (!result.is_object()) throw RpcException("getMessageById response is not an json object");
    const auto textAt = [&](const char* key) {
      const Json& value = result.at(key);
      return value.is_string() ? value.get<std::string>() : std::string();
    };
    GetMessageFinishedArgs args;
    requestId = args.requestId = parseRequestUuid(textAt("requestId"));
    messageId = args.messageId = textAt("messageId");
    args.error = textAt("error");
    if (args.error.empty()) {
      args.message = toMessageDto(result.at("message"));
      if (args.message.id.empty()) args.error = "message doesn't exist";
    }
    m_events->emitEvent("getMessageFinished", args);
  } catch (const std::exception& error) {
    kLog.error("response processing failed", {{"procName", "asyncGetMessageByMessageId"},
                                              {"errName", errorKindName(error)},
                                              {"errDesription", error.what()}});
    GetMessageFinishedArgs args;
    args.requestId = requestId;
    args.messageId = messageId;
    args.error = error.what();
    m_events->emitEvent("getMessageFinished", args);
  }
}

// --- links ---

void Service::asyncGetTextURLsToUnfurl(const std::string& text, const std::string& requestUuid) {
  auto arg = taskArg<AsyncGetTextURLsToUnfurlTaskArg>(this, asyncGetTextURLsToUnfurlTask, "onAsyncGetTextURLsToUnfurl");
  arg.text = text;
  arg.requestUuid = requestUuid;
  m_threadpool->start(arg);
}

void Service::asyncUnfurlUrls(const std::vector<std::string>& urls, const std::string& requestUuid) {
  auto arg = taskArg<AsyncUnfurlUrlsTaskArg>(this, unfurlUrlsTask, "onAsyncUnfurlUrlsFinished");
  arg.urls = urls;
  arg.requestUuid = requestUuid;
  m_threadpool->start(arg);
}

namespace {

// The result object of an unfurling task; none, after a warning, for anything else.
std::optional<Json> unfurlingResult(const std::string& text, const char* slot) {
  Json result = records::treeOrDiscarded(text);
  if (!result.is_object()) {
    kLog.warn("expected response is not a json object", {{"methodName", slot}});
    return std::nullopt;
  }
  return result;
}

}  // namespace

void Service::onAsyncGetTextURLsToUnfurl(const QString& responseString) {
  BRIDGE_SLOT { guarded("onAsyncGetTextURLsToUnfurl", [&] { handleTextURLsToUnfurl(responseString.toStdString()); }); };
}

void Service::handleTextURLsToUnfurl(const std::string& text) {
  const auto result = unfurlingResult(text, "onAsyncGetTextURLsToUnfurl");
  if (!result) return;
  if (const std::string error = errorText(*result); !error.empty()) {
    kLog.error("asyncGetTextURLsToUnfurl failed", {{"errMessage", error}});
    return;
  }
  UrlsUnfurlingPlanReadyArgs args;
  const Json* response = member(*result, "response");
  args.plan = toUrlUnfurlingPlan(response ? *response : Json());
  args.requestUuid = textMember(*result, "requestUuid");
  m_events->emitEvent("urlsUnfurlingPlanReady", args);
}

void Service::onAsyncUnfurlUrlsFinished(const QString& response) {
  BRIDGE_SLOT { guarded("onAsyncUnfurlUrlsFinished", [&] { handleUnfurledUrls(response.toStdString()); }); };
}

void Service::handleUnfurledUrls(const std::string& text) {
  const auto result = unfurlingResult(text, "onAsyncUnfurlUrlsFinished");
  if (!result) return;
  if (const std::string error = errorText(*result); !error.empty()) {
    kLog.error("asyncUnfurlUrls failed", {{"errMessage", error}});
    return;
  }
  std::vector<std::string> requested;
  if (const Json* urls = member(*result, "requestedUrls"); urls && urls->is_array())
    for (const auto& url : *urls) requested.push_back(url.is_string() ? url.get<std::string>() : std::string());
  UrlsUnfurledArgs args;
  if (const Json* response = member(*result, "response"); response && response->is_object()) {
    const auto take = [&](const char* key, bool standard) {
      const Json* previews = member(*response, key);
      if (!previews || !previews->is_array()) return;
      for (const auto& element : *previews) {
        auto preview = toLinkPreview(element, standard);
        args.linkPreviews.insert_or_assign(preview->url, std::move(preview));
      }
    };
    take("linkPreviews", true);
    take("veltrixLinkPreviews", false);
  }
  for (const auto& url : requested)
    if (!args.linkPreviews.contains(url)) args.linkPreviews.emplace(url, newLinkPreview(url));
  args.requestUuid = textMember(*result, "requestUuid");
  m_events->emitEvent("urlsUnfurled", args);
}

}  // namespace message
