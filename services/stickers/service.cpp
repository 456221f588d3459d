#include "services/stickers/service.h"

#include <utility>

namespace stickers {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<wallet_account::Service> walletAccountService,
                 std::shared_ptr<transaction::Service> transactionService,
                 std::shared_ptr<network::Service> networkService, std::shared_ptr<chat::Service> chatService,
                 std::shared_ptr<token::Service> tokenService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_settingsService(std::move(settingsService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_transactionService(std::move(transactionService)),
      m_networkService(std::move(networkService)),
      m_chatService(std::move(chatService)),
      m_tokenService(std::move(tokenService)) {}

// Nothing to load yet: the sticker packs arrive with the stickers work.
void Service::init() {}

void Service::destroy() {}

}  // namespace stickers
