// The message service's pages of a chat's messages and pins, a member's messages and
// message search.
#include "services/message/service.h"

#include <algorithm>
#include <unordered_set>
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

// --- pages ---

void Service::asyncLoadInitialMessagesForChat(const std::string& chatId) {
  if (m_messageCursors.contains(chatId)) {
    MessagesLoadedArgs args;
    args.chatId = chatId;
    m_events->emitEvent(records::messages::kMessagesLoaded, args);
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
template <class PageArgs>
struct PageKind {
  const char* notAnObject;
  const char* cursorMember;
  const char* failureLine;
  Event<PageArgs> event;
};

constexpr PageKind<MessagesLoadedArgs> kMessagesPage{"load more messages response is not a json object",
                                                     "messagesCursor", "Erorr load more messages for chat async",
                                                     records::messages::kMessagesLoaded};
constexpr PageKind<PinnedMessagesLoadedArgs> kPinnedPage{"load pinned messages response is not a json object",
                                                         "pinnedMessagesCursor",
                                                         "Error load pinned messages for chat async",
                                                         records::messages::kPinnedMessagesLoaded};

// Applies a page result to the chat's cursor and announces the page; `firstPage`
// runs for a chat whose cursor had no value yet, `fill` reads the page's lists with
// the notes made while it was read, and whether it is the chat's first page. Every
// page ends its request, a failed one too, so that a later request asks again; a
// page of a cursor dropped meanwhile is ignored.
template <class PageArgs, class FirstPage, class Fill>
void handlePage(EventEmitter& events, CursorBook& book, const PageKind<PageArgs>& kind, const std::string& text,
                FirstPage&& firstPage, Fill&& fill) {
  std::string chatId;
  std::shared_ptr<MessageCursor> cursor;
  try {
    const Json result = parseObject(text, kind.notAnObject);
    chatId = textMember(result, "chatId");
    CursorBook::Landing landing = book.finish(chatId);
    cursor = landing.cursor;
    if (!cursor) {
      kLog.debug("page of a dropped cursor ignored", {{"chatId", chatId}, {"event", std::string(kind.event.name())}});
      return;
    }
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    const bool first = cursor->value().empty();
    if (first) firstPage(chatId);
    if (const Json* value = member(result, kind.cursorMember); value && value->is_string()) {
      cursor->setValue(value->get<std::string>());
    } else {
      cursor->setPending(false);
    }
    PageArgs args;
    args.chatId = chatId;
    fill(result, args, landing.late, first);
    events.emitEvent(kind.event, args);
  } catch (const std::exception& error) {
    kLog.error(kind.failureLine, {{"msg", error.what()}});
    if (cursor) cursor->setPending(false);
    PageArgs args;
    args.chatId = chatId;
    events.emitEvent(kind.event, args);
  }
}

const LateNote* lateNoteOf(const LateNotes& late, const std::string& messageId) {
  const auto note = late.find(messageId);
  return note == late.end() ? nullptr : &note->second;
}

bool noted(const LateNotes& late, const std::string& messageId, LateChange change) {
  const LateNote* note = lateNoteOf(late, messageId);
  return note && note->change == change;
}

bool gone(const LateNotes& late, const std::string& messageId) {
  return noted(late, messageId, LateChange::Removed) || noted(late, messageId, LateChange::Deleted);
}

// A page's messages as the list now shows them: one deleted meanwhile is left out, one
// removed for everyone lands as a deleted message, and a reply quotes either as
// deleted; their reactions went with them. A message pinned or unpinned meanwhile
// lands so.
void applyLateNotes(MessagesLoadedArgs& page, const LateNotes& late) {
  if (late.empty()) return;
  std::erase_if(page.messages, [&](const MessageDto& message) { return noted(late, message.id, LateChange::Deleted); });
  for (MessageDto& message : page.messages) {
    if (const LateNote* note = lateNoteOf(late, message.id)) {
      if (note->change == LateChange::Removed) {
        message.deleted = true;
        message.deletedBy = note->by;
        message.text.clear();
        message.parsedText.clear();
      } else if (note->change == LateChange::Pinned) {
        message.pinnedBy = note->by;
      } else if (note->change == LateChange::Unpinned) {
        message.pinnedBy.clear();
      }
    }
    if (!message.responseTo.empty() && gone(late, message.responseTo)) {
      message.quotedMessage.deleted = true;
      message.quotedMessage.text.clear();
      message.quotedMessage.parsedText.clear();
    }
  }
  std::erase_if(page.reactions, [&](const ReactionDto& reaction) { return gone(late, reaction.messageId); });
}

// A pinned page as the pinned list now stands: an entry unpinned, removed or deleted
// meanwhile is left out, with its reactions. Returns how many pins made meanwhile the
// page does not show.
std::int64_t applyLateNotes(PinnedMessagesLoadedArgs& page, const LateNotes& late) {
  if (late.empty()) return 0;
  const auto noLongerPinned = [&](const std::string& messageId) {
    return gone(late, messageId) || noted(late, messageId, LateChange::Unpinned);
  };
  std::unordered_set<std::string> shown;
  for (const auto& entry : page.pinnedMessages) shown.insert(entry.message.id);
  std::erase_if(page.pinnedMessages, [&](const PinnedMessageEntry& entry) { return noLongerPinned(entry.message.id); });
  std::erase_if(page.reactions, [&](const ReactionDto& reaction) { return noLongerPinned(reaction.messageId); });
  std::int64_t unshownPins = 0;
  for (const auto& [messageId, note] : late)
    if (note.change == LateChange::Pinned && !shown.contains(messageId)) ++unshownPins;
  return unshownPins;
}

}  // namespace

void Service::handleMessagesPage(const std::string& text) {
  handlePage<MessagesLoadedArgs>(
      *m_events, m_messageCursors, kMessagesPage, text,
      // The first page of a chat also starts its pinned messages.
      [this](const std::string& chatId) { asyncLoadPinnedMessagesForChat(chatId); },
      [](const Json& result, MessagesLoadedArgs& args, const LateNotes& late, bool) {
        args.messages = readMessages(member(result, "messages"));
        for (auto& message : args.messages) checkPaymentRequestsInMessage(message);
        args.reactions = readReactions(member(result, "reactions"));
        applyLateNotes(args, late);
      });
}

void Service::onAsyncLoadPinnedMessagesForChat(const QString& response) {
  BRIDGE_SLOT { guarded("onAsyncLoadPinnedMessagesForChat", [&] { handlePinnedMessagesPage(response.toStdString()); }); };
}

void Service::handlePinnedMessagesPage(const std::string& text) {
  handlePage<PinnedMessagesLoadedArgs>(
      *m_events, m_pinnedMessageCursors, kPinnedPage, text, [](const std::string&) {},
      [this](const Json& result, PinnedMessagesLoadedArgs& args, const LateNotes& late, bool first) {
        args.pinnedMessages = readArray<PinnedMessageEntry>(member(result, "pinnedMessages"), toPinnedMessageEntry);
        args.reactions = readReactions(member(result, "reactions"));
        const std::int64_t unshownPins = applyLateNotes(args, late);
        const auto entries = static_cast<std::int64_t>(args.pinnedMessages.size());
        // The count is the chat's: its first page gives it, with the pins made since it
        // was asked; a later page adds the pins it shows that nothing changed meanwhile,
        // the others having been counted as they were made.
        if (first) {
          setPinnedMessagesCount(args.chatId, entries + unshownPins);
        } else {
          std::int64_t unchanged = 0;
          for (const auto& entry : args.pinnedMessages) unchanged += late.contains(entry.message.id) ? 0 : 1;
          setPinnedMessagesCount(args.chatId, getPinnedMessagesCount(args.chatId) + unchanged);
        }
        for (auto& entry : args.pinnedMessages) checkPaymentRequestsInMessage(entry.message);
      });
}

// --- member messages and search ---

void Service::asyncLoadCommunityMemberAllMessages(const std::string& communityId, const std::string& memberPubKey) {
  auto arg = taskArgFor<AsyncLoadCommunityMemberAllMessagesTaskArg>(this, asyncLoadCommunityMemberAllMessagesTask,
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
    m_events->emitEvent(records::messages::kCommunityMemberAllMessages, args);
  } catch (const std::exception& error) {
    logFailure("onAsyncLoadCommunityMemberAllMessages", error);
  }
}

void Service::asyncSearchMessages(const std::vector<std::string>& communityIds, const std::vector<std::string>& chatIds,
                                  const std::string& searchTerm, bool caseSensitive, std::int64_t searchNumber) {
  if (communityIds.empty() && chatIds.empty()) {
    kLog.error("either community ids or chat ids or both must be set", {{"procName", "asyncSearchMessages"}});
    return;
  }
  if (searchTerm.empty()) {
    kLog.error("the searched term cannot be empty", {{"procName", "asyncSearchMessages"}});
    return;
  }
  auto arg = taskArgFor<records::app_search::AsyncSearchMessagesInChatsAndCommunitiesTaskArg>(
      this, asyncSearchMessagesTask, "onAsyncSearchMessages");
  arg.searchTerm = searchTerm;
  arg.caseSensitive = caseSensitive;
  arg.searchNumber = searchNumber;
  arg.communityIds = communityIds;
  arg.chatIds = chatIds;
  m_threadpool->start(arg);
}

void Service::onAsyncSearchMessages(const QString& response) {
  BRIDGE_SLOT { guarded("onAsyncSearchMessages", [&] { handleSearchMessages(response.toStdString()); }); };
}

namespace {
// The texts of an array member; anything else, or a member that is not there, gives none.
std::vector<std::string> textsMember(const Json& object, const char* key) {
  std::vector<std::string> texts;
  if (const Json* list = member(object, key); list && list->is_array())
    for (const Json& item : *list)
      if (item.is_string()) texts.push_back(item.get<std::string>());
  return texts;
}
}  // namespace

void Service::handleSearchMessages(const std::string& text) {
  SearchMessagesArgs args;
  try {
    const Json result = parseObject(text, "search messages response is not an json object");
    // What was asked comes first, so that a failed answer still says which search failed.
    if (const Json* number = member(result, "searchNumber"); number && number->is_number_integer())
      args.searchNumber = number->get<std::int64_t>();
    args.searchTerm = textMember(result, "searchTerm");
    args.communityIds = textsMember(result, "communityIds");
    args.chatIds = textsMember(result, "chatIds");
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    args.chatId = textMember(result, "chatId");
    const Json* found = member(result, "messages");
    if (!found) throw RpcException("search messages response doesn't contain messages property");
    const Json* inner = member(*found, "messages");
    if (!inner) throw RpcException("search messages response doesn't contain messages array");
    if (!inner->is_array() && !inner->is_null())
      throw RpcException("expected messages json array is neither of JArray nor JNull type");
    args.messages = readMessages(inner);
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"procName", "onAsyncSearchMessages"}, {"errDescription", error.what()}});
    args.messages.clear();
    args.failed = true;
    args.error = error.what();
  }
  m_events->emitEvent(records::messages::kSearchMessagesLoaded, args);
}

}  // namespace message
