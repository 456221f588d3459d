/*
 * Reads the active chats on a pool worker, keeps them in a table and answers queries from it.
 * init() queues the read; the worker filters the reply into map nodes, and the slot named in the
 * task argument moves those nodes into the table. The table and its unviewed sums move together: a
 * record is taken out of the sums before it is replaced and added again afterwards. Chats that
 * change while a read is unanswered are noted by id, so that its older answer does not overwrite
 * them. Handlers learn of a stored chat by an event sent once table and sums agree.
 */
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
#include "records/messages/active_chats_reply.h"
#include "records/signals/message_signals.h"
#include "records/signals/message_status_signals.h"
#include "services/backend_calls/chat_calls.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/chat/service_helpers.h"
#include "records/signals/signal_events.h"

namespace chat {

using namespace service_detail;

namespace {

// --- task bodies (pool workers) ---

// The active chats read on the worker, or the failure's text; the main thread's table
// takes the chats over as the nodes they were read into.
struct ActiveChatsResult : TaskResultObject {
  std::vector<ChatTable::node_type> chats;
  std::string error;
};

void asyncGetActiveChatsTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncGetActiveChatsTaskArg>(argText);
  auto result = std::make_shared<ActiveChatsResult>();
  try {
    auto reply = callPrivateRPCAs<records::messages::ActiveChatsReply>("zephelext_activeChats", Json::array());
    // Raised so that a reply of another kind reaches the slot as an error and not as an empty list
    // of chats.
    if (!reply.result.otherKind.empty()) throw ValueError("chats is not an array but " + reply.result.otherKind);
    result->chats.reserve(reply.result.chats.size());
    // Moving the node hands over key and record without copying either; a chat that fails a test
    // stays behind in the reply and goes away with it.
    for (ChatTable::node_type& node : reply.result.chats)
      if (node.mapped().active && node.mapped().chatType != ChatType::Unknown &&
          records::messages::takesChat(node.mapped(), "active chats"))
        result->chats.push_back(std::move(node));
  } catch (const std::exception& error) {
    result->error = error.what();
    // The slot takes an empty error text for success, so an exception without a message is given
    // one.
    if (result->error.empty()) result->error = "unknown error";
  }
  // Reached after a caught failure too: the slot needs an answer to bring its count of unanswered
  // reads down again.
  deliverTaskResultByRef(arg, std::move(result));
}

}  // namespace

// Members are initialised in the order they are declared, with m_subscriptions last, so m_events
// has its copy of the pointer before the parameter is moved from.
Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<contacts::Service> contactsService)
    : m_threadpool(std::move(threadpool)),
      m_events(events),
      m_contactService(std::move(contactsService)),
      m_subscriptions(std::move(events)) {
  m_chats.reserve(64);
}

Service::~Service() = default;

// The signal handlers are subscribed before the read is queued, so a chat that a signal brings
// meanwhile is stored and noted as changed.
void Service::init() {
  m_subscriptions.on(
      signal_records::kMessagesNewSignal, [this](const signal_records::MessageSignal& signal) { onMessagesNew(signal); });
  m_subscriptions.on(
      signal_records::kNotificationReplySentSignal,
      [this](const signal_records::NotificationReplySentSignal& signal) { onNotificationReplySent(signal); });
  auto arg = taskArgFor<AsyncGetActiveChatsTaskArg>(this, asyncGetActiveChatsTask, "onAsyncGetActiveChatsResponse");
  m_threadpool->start(arg);
  ++m_activeChatsReadsUnanswered;
}

void Service::destroy() { m_subscriptions.disconnectAll(); }

// --- loading ---

void Service::onAsyncGetActiveChatsResponse(const QString& response) {
  // Lowered before the result is taken, so that the read counts as answered even when it failed;
  // the test keeps the count from going below zero.
  if (m_activeChatsReadsUnanswered > 0) --m_activeChatsReadsUnanswered;
  BRIDGE_SLOT {
    const std::shared_ptr<ActiveChatsResult> result = takeTaskResult<ActiveChatsResult>(response);
    if (result) storeActiveChats(std::move(result->chats));
    if (m_activeChatsReadsUnanswered == 0) m_changedDuringActiveChatsReads.clear();
    if (!result || !result->error.empty()) {
      kLog.error("error get active chats: ", {{"msg", result ? result->error : std::string("no result")}});
      m_events->emitEvent(records::chat::kChatsLoadingFailed, *std::make_shared<Args>());
      return;
    }
    m_events->emitEvent(records::chat::kActiveChatsLoaded, *std::make_shared<Args>());
  };
}

void Service::noteChangedChat(const std::string& chatId) {
  // With no read under way there is no older answer to guard against, and the set stays empty.
  if (m_activeChatsReadsUnanswered > 0) m_changedDuringActiveChatsReads.insert(chatId);
}

// The read runs beside the signals and the user's actions, and its answer may come after a
// chat changed: a chat stored, changed or left meanwhile stays as the table has it, with
// only the read's category, which no other road brings.
void Service::storeActiveChats(std::vector<ChatTable::node_type> chats) {
  for (ChatTable::node_type& node : chats) {
    if (m_changedDuringActiveChatsReads.contains(node.key())) {
      if (auto kept = m_chats.find(node.key()); kept != m_chats.end())
        kept->second.categoryId = std::move(node.mapped().categoryId);
      // Example: the user leaves a chat while the read runs, and the answer still lists it. Its id
      // is noted and the table no longer has it, so it is skipped here and does not come back.
      continue;
    }
    if (auto it = m_chats.find(node.key()); it != m_chats.end()) {
      // The sums must give up the old record while its counts are still in place; after the
      // assignment they could no longer be told.
      m_unviewed.remove(it->second);
      it->second = std::move(node.mapped());
      m_unviewed.add(it->second);
    } else {
      m_unviewed.add(m_chats.insert(std::move(node)).position->second);
    }
  }
}

// --- the table ---

void Service::updateOrAddChat(const ChatDto& chat) {
  // An empty id is how getChatById reports a missing chat, so no record may be stored under it.
  if (chat.id.empty()) return;
  // The category outlives the overwrite: the stored one is put back in place of whatever the given
  // record holds, and a chat new to the table starts with none.
  std::string keptCategory;
  if (auto it = m_chats.find(chat.id); it != m_chats.end()) {
    keptCategory = it->second.categoryId;
    // Pairs with the add below. When unread messages go from 3 to 5, the old record is withdrawn
    // with its 3 and the new one entered with its 5.
    m_unviewed.remove(it->second);
  }
  ChatDto& stored = m_chats.insert_or_assign(chat.id, chat).first->second;
  stored.categoryId = std::move(keptCategory);
  m_unviewed.add(stored);
  noteChangedChat(chat.id);
  emitChatArgs(*m_events, records::chat::kChatAddedOrUpdated, chat.communityId, chat.id);
}

const ChatDto& Service::getChatById(const std::string& chatId, bool showWarning) const {
  if (auto it = m_chats.find(chatId); it != m_chats.end()) return it->second;
  if (showWarning) kLog.warn("trying to get chat data for an unexisting chat id", {{"chatId", chatId}});
  // A member and not a temporary, so that the returned reference stays valid; callers recognise it
  // by its empty id.
  return m_emptyChat;
}

std::vector<ChatDto> Service::getAllChats() const {
  std::vector<ChatDto> chats;
  chats.reserve(m_chats.size());
  for (const auto& [id, chat] : m_chats) chats.push_back(chat);
  return chats;
}

std::vector<const ChatDto*> Service::activeOneToOneAndGroupChats() const {
  std::vector<const ChatDto*> chats;
  for (const auto& [id, chat] : m_chats)
    if (chat.active && (chat.chatType == ChatType::OneToOne || chat.chatType == ChatType::PrivateGroupChat) &&
        chat.communityId.empty())
      chats.push_back(&chat);
  return chats;
}

std::vector<ChatDto> Service::getActiveOneToOneAndGroupChats() const {
  std::vector<ChatDto> chats;
  for (const ChatDto* chat : activeOneToOneAndGroupChats()) chats.push_back(*chat);
  return chats;
}

std::vector<ChatDto> Service::getChatsOfChatTypes(const std::vector<ChatType>& types) const {
  std::vector<ChatDto> chats;
  for (const auto& [id, chat] : m_chats)
    if (std::find(types.begin(), types.end(), chat.chatType) != types.end()) chats.push_back(chat);
  return chats;
}

std::pair<std::int64_t, std::int64_t> Service::getSectionUnviewedCounts(const std::string& sectionId,
                                                                        bool sectionMuted) const {
  // Personal chats have an empty communityId, so the user's own key is turned into the empty text
  // before the sums are asked.
  return m_unviewed.counts(sectionId == userPubKey() ? std::string() : sectionId, sectionMuted);
}

void Service::updateUnviewedCounts(const std::string& chatId, std::int64_t unviewedMessagesCount,
                                   std::int64_t unviewedMentionsCount) {
  // Works on a copy: updateOrAddChat has to find the old counts in the table to withdraw them from
  // the sums, which a change in place would already have replaced.
  ChatDto chat = getChatById(chatId);
  if (chat.id.empty()) return;
  chat.unviewedMessagesCount = unviewedMessagesCount;
  chat.unviewedMentionsCount = unviewedMentionsCount;
  updateOrAddChat(chat);
}

}  // namespace chat
