// The messages service: fetching, sending and marking messages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/args.h"

class EventEmitter;
class ThreadPool;
namespace chat { class Service; }
namespace contacts { class Service; }
namespace network { class Service; }
namespace token { class Service; }
namespace wallet_account { class Service; }

namespace message {

// messagesMarkedAsRead: a chat's messages turned read (all of them, or the listed ones).
struct MessagesMarkedAsReadArgs : Args {
  std::string chatId;
  bool allMessagesMarked = false;
  std::vector<std::string> messagesIds;
  std::int64_t messagesCount = 0;
  std::int64_t messagesWithMentionsCount = 0;
};

// reloadMessages: a community's history changed under its open chats.
struct ReloadMessagesArgs : Args {
  std::string communityId;
};

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<chat::Service> chatService, std::shared_ptr<contacts::Service> contactsService,
          std::shared_ptr<token::Service> tokenService,
          std::shared_ptr<wallet_account::Service> walletAccountService,
          std::shared_ptr<network::Service> networkService);

  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // The first page of a chat's messages, with its reactions and pinned messages.
  void asyncLoadInitialMessagesForChat(const std::string& chatId);
  // Marks every message of the chat read; "messagesMarkedAsRead" follows.
  void markAllMessagesRead(const std::string& chatId);

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<chat::Service> m_chatService;
  std::shared_ptr<contacts::Service> m_contactsService;
  std::shared_ptr<token::Service> m_tokenService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<network::Service> m_networkService;
};

}  // namespace message
