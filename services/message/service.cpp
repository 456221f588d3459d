#include "services/message/service.h"

#include <utility>

namespace message {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<chat::Service> chatService,
                 std::shared_ptr<contacts::Service> contactsService,
                 std::shared_ptr<token::Service> tokenService,
                 std::shared_ptr<wallet_account::Service> walletAccountService,
                 std::shared_ptr<network::Service> networkService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_chatService(std::move(chatService)),
      m_contactsService(std::move(contactsService)),
      m_tokenService(std::move(tokenService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_networkService(std::move(networkService)) {}

// Nothing to load yet: messages arrive with the messages work.
void Service::init() {}

void Service::destroy() {}

}  // namespace message
