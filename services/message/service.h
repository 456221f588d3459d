// The messages service: the one owner of message traffic of every chat. It turns
// the backend's message signals into events, loads pages of messages and pinned
// messages with a cursor per chat, loads and sends reactions, pins and unpins,
// marks messages read and unread, finds a chat's first unseen message, fetches
// single messages, loads a community member's messages, searches messages,
// unfurls the links of typed text, completes payment requests and renders message
// texts. It deletes, edits and resends the user's messages (message_edits.cpp);
// sending them is the chat service's.
//
// Everything runs on the Qt main thread; the backend work of the asynchronous
// operations runs in tasks (message_tasks.h) whose results come back to the
// fourteen slots of its QObject face.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"
#include "services/message/cursor_book.h"
#include "services/message/payment_requests.h"

class EventEmitter;
class ThreadPool;
namespace chat { class Service; }
namespace contacts { class Service; }
namespace network { class Service; }
namespace token { class Service; }
namespace wallet_account { class Service; }
namespace records::messages {
struct ChatDto;
struct MessageDto;
struct ParsedText;
}
namespace records::contacts { struct AppendChatMessagesArgs; }
namespace signal_records { struct MessageSignal; }

namespace message {

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<chat::Service> chatService, std::shared_ptr<contacts::Service> contactsService,
          std::shared_ptr<token::Service> tokenService,
          std::shared_ptr<wallet_account::Service> walletAccountService,
          std::shared_ptr<network::Service> networkService);
  ~Service() override;

  // Subscribes the backend signals and the other services' events it follows.
  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // --- cursors ---
  std::shared_ptr<MessageCursor> messageCursorFor(const std::string& chatId);
  std::shared_ptr<MessageCursor> pinnedMessageCursorFor(const std::string& chatId);
  bool hasMessageCursor(const std::string& chatId) const;
  bool hasPinnedMessageCursor(const std::string& chatId) const;
  // The community service forgets the channels of a community the user left.
  void forgetMessageCursor(const std::string& chatId);
  // Whether a page of the chat's messages is under way.
  bool messagesPageUnderWay(const std::string& chatId) const;
  // Whether the chat's pages have reached its first message: a next page would bring
  // nothing, until a message older than the loaded ones arrives.
  bool messageHistoryEnded(const std::string& chatId) const;
  // The chat's list let go of its messages older than this one (a chat not open keeps
  // only its newest): its next page starts below it again.
  void resumeHistoryBelow(const std::string& chatId, const std::string& messageId, std::int64_t clock);
  // The same for one channel of a left community: its next initial load starts from
  // the first page again.
  void resetMessageCursor(const std::string& chatId) { forgetMessageCursor(chatId); }
  // Drops the cursors of every chat of the community and announces "reloadMessages".
  void reloadCommunityMessages(const std::string& communityId);
  void notifyMessagesDeleted(const std::map<std::string, std::vector<std::string>>& deletedMessages,
                             const std::string& communityId);

  // --- rendering ---
  std::string renderMessageHtml(const std::vector<records::messages::ParsedText>& parsedText,
                                const std::vector<records::messages::ChatDto>& communityChats);
  std::string getMessagePlainTextPreview(const records::messages::MessageDto& message,
                                         const std::vector<records::messages::ChatDto>& communityChats);
  // (token item as JSON text, display amount) of a transaction message.
  std::pair<std::string, std::string> getTransactionDetails(const records::messages::MessageDto& message);
  // Where the transaction details look up the current chains and their tokens: the
  // network service's current chains and the token service's tokens unless replaced.
  using CurrentChainIds = std::function<std::vector<std::int64_t>()>;
  void setWalletLookups(CurrentChainIds currentChainIds, TokenByChainAddress tokenByChainAddress);

  // --- pages ---
  // The chat's first page, unless it has a cursor already: then "messagesLoaded"
  // answers at once with no messages.
  void asyncLoadInitialMessagesForChat(const std::string& chatId);
  // The chat's next (older) page, at most 40 messages; false for an empty chat id
  // or an exhausted history, true when a page is under way.
  bool asyncLoadMoreMessagesForChat(const std::string& chatId, std::int64_t limit);
  void asyncLoadPinnedMessagesForChat(const std::string& chatId);

  // --- member messages and search ---
  void asyncLoadCommunityMemberAllMessages(const std::string& communityId, const std::string& memberPubKey);
  // The answer, searchMessagesLoaded, carries searchNumber back.
  void asyncSearchMessages(const std::vector<std::string>& communityIds, const std::vector<std::string>& chatIds,
                           const std::string& searchTerm, bool caseSensitive, std::int64_t searchNumber);

  // --- reactions ---
  void asyncLoadReactionsForMessage(const std::string& chatId, const std::string& messageId);
  void addReactionAsync(const std::string& chatId, const std::string& messageId, const std::string& emoji);
  void removeReactionAsync(const std::string& reactionId, const std::string& chatId, const std::string& messageId,
                           const std::string& emoji);

  // --- pins (synchronous backend call) ---
  void pinUnpinMessage(const std::string& chatId, const std::string& messageId, bool pin);
  std::int64_t getPinnedMessagesCount(const std::string& chatId) const;

  // --- read state ---
  void getFirstUnseenMessageIdFor(const std::string& chatId);
  void markAllMessagesRead(const std::string& chatId);
  void markCertainMessagesRead(const std::string& chatId, const std::vector<std::string>& messagesIds);
  void markMessageAsUnread(const std::string& chatId, const std::string& messageId);

  // --- single messages and links; the caller keeps the request identity ---
  void asyncGetMessageById(const std::string& requestId, const std::string& messageId);
  // The message, asked of the backend on the calling thread, with an error text that
  // is empty on success.
  std::pair<records::messages::MessageDto, std::string> getMessageByMessageId(const std::string& messageId);
  void asyncGetTextURLsToUnfurl(const std::string& text, const std::string& requestUuid);
  void asyncUnfurlUrls(const std::vector<std::string>& urls, const std::string& requestUuid);

  // --- the user's own messages (synchronous backend calls, failures logged) ---
  // Deletes the message for everyone; "messageRemoved" follows.
  void deleteMessage(const std::string& messageId);
  // Replaces the message's text; "messageEdited" follows.
  void editMessage(const std::string& messageId, const std::string& text);
  // Sends a message again: empty on success, else "<kind>: <message>".
  std::string resendChatMessage(const std::string& messageId);

 public slots:
  void onAsyncLoadReactionsForMessage(const QString& response);
  void onAsyncLoadPinnedMessagesForChat(const QString& response);
  void onAsyncLoadMoreMessagesForChat(const QString& response);
  void onAsyncLoadCommunityMemberAllMessages(const QString& response);
  void onAsyncAddReaction(const QString& response);
  void onAsyncRemoveReaction(const QString& response);
  void onAsyncGetMessageById(const QString& response);
  void onAsyncSearchMessages(const QString& response);
  void onMarkAllMessagesRead(const QString& response);
  void onAsyncMarkMessageAsUnread(const QString& response);
  void onMarkCertainMessagesRead(const QString& response);
  void onGetFirstUnseenMessageIdFor(const QString& response);
  void onAsyncGetTextURLsToUnfurl(const QString& responseString);
  void onAsyncUnfurlUrlsFinished(const QString& response);

 private:
  void onMessagesNew(const signal_records::MessageSignal& signal);
  void processNewMessages(std::vector<records::messages::MessageDto> messages,
                          const std::vector<records::messages::ChatDto>& chats);
  void onAppendChatMessages(const records::contacts::AppendChatMessagesArgs& args);
  void setPinnedMessagesCount(const std::string& chatId, std::int64_t count);

  void handleMessagesPage(const std::string& text);
  void handlePinnedMessagesPage(const std::string& text);
  void handleCommunityMemberAllMessages(const std::string& text);
  void handleSearchMessages(const std::string& text);
  void handleReactionsForMessage(const std::string& text);
  void handleAddReaction(const std::string& text);
  void handleRemoveReaction(const std::string& text);
  void handleFirstUnseenMessageId(const std::string& text);
  void handleMarkAllMessagesRead(const std::string& text);
  void handleMarkCertainMessagesRead(const std::string& text);
  void handleMarkMessageAsUnread(const std::string& text);
  void giveUnreadMarkAgainOnceAnswered(const std::string& chatId);
  void handleTextURLsToUnfurl(const std::string& text);
  void handleUnfurledUrls(const std::string& text);
  void handleMessageById(const std::string& text);

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<chat::Service> m_chatService;
  std::shared_ptr<contacts::Service> m_contactsService;
  std::shared_ptr<token::Service> m_tokenService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<network::Service> m_networkService;
  CursorBook m_messageCursors;
  CursorBook m_pinnedMessageCursors;
  std::unordered_map<std::string, std::int64_t> m_pinnedMessageCounts;
  // A chat's read marks still to be answered. Each runs as a task, and two tasks run side
  // by side on two workers: a "mark all read" asked before an unread mark can land after
  // it and read it over. An unread mark given while a read mark of its chat is unanswered
  // is given once more when both have answered; a read mark asked later stands.
  struct ReadMarksUnanswered {
    int allRead = 0;
    std::string unreadMessageId;
    bool unreadAnswered = false;
  };
  std::unordered_map<std::string, ReadMarksUnanswered> m_readMarksUnanswered;
  CurrentChainIds m_currentChainIds;
  TokenByChainAddress m_tokenByChainAddress;
  EventSubscriptions m_subscriptions;
};

}  // namespace message
