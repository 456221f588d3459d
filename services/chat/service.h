// The chat service: the one store of the chats the user takes part in (one-to-one,
// private group and community chats), loaded after login and kept current from
// backend replies and signals; sending texts; group membership, muting, clearing
// and leaving. Every change is announced on the event bus. Its QObject face takes
// the results of its background tasks.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"
#include "core/tasks/task_arg_records.h"
#include "records/chat/chat_task_args.h"
#include "records/contacts/contacts_dto.h"
#include "records/messages/chat_dto.h"
#include "services/chat/unviewed_sums.h"

class EventEmitter;
class ThreadPool;
namespace contacts { class Service; }
namespace records::rpc { struct RpcResponse; }
namespace signal_records { struct MessageSignal; struct NotificationReplySentSignal; }

namespace chat {

using records::messages::ChatDto;
using records::messages::ChatMember;
using records::messages::ChatTable;
using records::messages::ChatType;
using records::messages::MessageDto;

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<contacts::Service> contactsService);
  ~Service() override;

  // Subscribes the signal handlers and starts loading the active chats.
  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // --- the table ---
  void updateOrAddChat(const ChatDto& chat);
  // The stored chat, or an all-default record with an empty id. Valid until the table changes.
  const ChatDto& getChatById(const std::string& chatId, bool showWarning = true) const;
  std::vector<ChatDto> getAllChats() const;
  std::vector<ChatDto> getActiveOneToOneAndGroupChats() const;
  // The same chats in the table, not copied: valid until a chat is removed from it.
  std::vector<const ChatDto*> activeOneToOneAndGroupChats() const;
  std::vector<ChatDto> getChatsOfChatTypes(const std::vector<ChatType>& types) const;
  // (unviewed messages, unviewed mentions) of a community, or of the personal chats
  // when sectionId is the user's own key; read from sums kept with the table.
  std::pair<std::int64_t, std::int64_t> getSectionUnviewedCounts(const std::string& sectionId,
                                                                 bool sectionMuted) const;
  void updateUnviewedCounts(const std::string& chatId, std::int64_t unviewedMessagesCount,
                            std::int64_t unviewedMentionsCount);

  // --- messenger replies ---
  using ChatsAndMessages = std::pair<std::vector<ChatDto>, std::vector<MessageDto>>;
  ChatsAndMessages processMessengerResponse(const records::rpc::RpcResponse& response);
  ChatsAndMessages parseGroupChatResponse(const records::rpc::RpcResponse& response);
  void processChatsAndMessages(const std::vector<ChatDto>& chats, const std::vector<MessageDto>& messages);
  void processGroupChatResponse(const records::rpc::RpcResponse& response);
  std::optional<ChatDto> processCreatedChatResponse(const records::rpc::RpcResponse& response);
  void emitChatUpdate(const records::rpc::RpcResponse& response);
  void switchToOrCreateOneToOneChat(const std::string& chatId, const std::string& ensName);
  void updateChannelMembers(const ChatDto& chat);

  // --- actions ---
  // Opens (or reactivates) the one-to-one chat with a contact; errors are logged.
  std::optional<ChatDto> createOneToOneChat(const std::string& communityId, const std::string& chatId,
                                            const std::string& ensName);
  void sendChatMessage(const std::string& chatId, const std::string& msg, const std::string& replyTo,
                       std::int64_t contentType, const std::string& preferredUsername,
                       const std::vector<std::shared_ptr<records::messages::LinkPreview>>& linkPreviews,
                       const std::vector<records::messages::PaymentRequest>& paymentRequests,
                       const std::string& communityId = {});
  // Image messages, one per entry of imagePathsJson (a JSON array of file paths
  // or image data URLs), each with the caption `msg`.
  void sendImages(const std::string& chatId, const std::string& imagePathsJson, const std::string& msg,
                  const std::string& replyTo, const std::string& preferredUsername,
                  const std::vector<std::shared_ptr<records::messages::LinkPreview>>& linkPreviews,
                  const std::vector<records::messages::PaymentRequest>& paymentRequests);
  std::string replaceMentionsWithPubKeys(const std::vector<records::contacts::ContactsDto>& allKnownContacts,
                                         const std::string& message) const;
  void leaveChat(const std::string& chatId);
  void addGroupMembers(const std::string& communityId, const std::string& chatId,
                       const std::vector<std::string>& members);
  void removeMemberFromGroupChat(const std::string& communityId, const std::string& chatId,
                                 const std::string& member);
  void removeMembersFromGroupChat(const std::string& communityId, const std::string& chatId,
                                  const std::vector<std::string>& members);

  // --- group chats (main thread; failures logged, no event then) ---
  void renameGroupChat(const std::string& communityId, const std::string& chatId, const std::string& newName);
  // imageJson is {imagePath, cropRect}; a "file:" path becomes a local path.
  void updateGroupChatDetails(const std::string& communityId, const std::string& chatId, const std::string& newName,
                              const std::string& newColor, const std::string& imageJson);
  void makeAdmin(const std::string& communityId, const std::string& chatId, const std::string& pubKey);
  // The created chat, stored and announced; none when the request failed or the
  // reply holds no chat.
  std::optional<ChatDto> createGroupChat(const std::string& communityId, const std::string& groupName,
                                         const std::vector<std::string>& pubKeys);

  void muteChat(const std::string& chatId, std::int64_t mutedType);
  void unmuteChat(const std::string& chatId);
  void clearChatHistory(const std::string& chatId);

  // --- channel permission checks (results come as events) ---
  void asyncCheckChannelPermissions(const std::string& communityId, const std::string& chatId);
  // Returns the number the service gave the check (from 1 on, a new one each call); its
  // answer or failure carries it back, so that the asker can tell its latest check's
  // from those of earlier ones.
  std::int64_t asyncCheckAllChannelsPermissions(const std::string& communityId, const std::vector<std::string>& addresses);

 public slots:
  void onAsyncGetActiveChatsResponse(const QString& response);
  void onAsyncSendImagesDone(const QString& rpcResponseJson);
  void onAsyncSendMessageDone(const QString& rpcResponseJson);
  void onAsyncCheckChannelPermissionsDone(const QString& rpcResponse);
  void onAsyncCheckAllChannelsPermissionsDone(const QString& rpcResponse);

 private:
  // Chats read on the worker, active and of a known type, into the table.
  void storeActiveChats(std::vector<ChatTable::node_type> chats);
  // The chat of that id changed in the table (stored, changed in place or left): a read of
  // the active chats under way was written before.
  void noteChangedChat(const std::string& chatId);
  // Keeps in a chat copy from a reply or a signal the table's message state when the
  // table's is newer (a later clock, or the same clock and a later time).
  void keepNewerMessageState(ChatDto& fromBackend) const;
  void onMessagesNew(const signal_records::MessageSignal& signal);
  void onNotificationReplySent(const signal_records::NotificationReplySentSignal& signal);
  // Starts the send now, or after the send in flight to the same chat.
  void queueSend(const std::string& chatId, std::function<void()> start);
  // Queues a send's task, or fails the send at once when its task could not run.
  void startSend(const std::string& chatId, void (*taskProc)(std::string_view), std::string argText,
                 std::string_view failureLine);
  // The chat's send in flight has ended: the next one queued starts.
  void sendFinished(const std::string& chatId);
  void sendDone(const QString& resultText, std::string_view failureLine);
  void sendFailed(const std::string& chatId, const std::string& error, std::string_view failureLine);

  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<EventEmitter> m_events;
  ChatTable m_chats;
  UnviewedSums m_unviewed;  // kept with every change of m_chats
  std::shared_ptr<contacts::Service> m_contactService;
  ChatDto m_emptyChat;
  // Sends to one chat go to the backend one at a time, in the order they were made:
  // a chat with a send in flight queues the next ones here.
  std::unordered_set<std::string> m_sendsInFlight;
  std::unordered_map<std::string, std::deque<std::function<void()>>> m_queuedSends;
  // While reads of the active chats are unanswered, the ids of the chats that changed in
  // the table since; a read's answer leaves them as the table has them, until every read
  // asked before the changes has answered.
  int m_activeChatsReadsUnanswered = 0;
  std::unordered_set<std::string> m_changedDuringActiveChatsReads;
  // The number of the latest all-channels check started.
  std::int64_t m_lastChannelsCheckNumber = 0;
  EventSubscriptions m_subscriptions;
};

}  // namespace chat
