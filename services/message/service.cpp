#include "services/message/service.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace message {
namespace {

using Json = nlohmann::ordered_json;

const vlog::Logger kLog{"messages-service"};

}  // namespace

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

void Service::asyncLoadInitialMessagesForChat(const std::string& chatId) {
  if (chatId.empty()) {
    kLog.error("empty chat id", {{"procName", "asyncLoadInitialMessagesForChat"}});
    return;
  }
  try {
    callPrivateRPC("zephelext_chatMessages", Json::array({chatId, "", 20}));
    callPrivateRPC("zephelext_emojiReactionsByChatID", Json::array({chatId, "", 20}));
    callPrivateRPC("zephelext_chatPinnedMessages", Json::array({chatId, "", 40}));
  } catch (const VeltrixError& error) {
    kLog.error("error: ", {{"procName", "asyncLoadInitialMessagesForChat"}, {"errDesription", error.what()}});
  }
}

void Service::markAllMessagesRead(const std::string& chatId) {
  if (chatId.empty()) {
    kLog.error("empty chat id", {{"procName", "markAllMessagesRead"}});
    return;
  }
  try {
    callPrivateRPC("zephelext_markAllRead", Json::array({chatId}));
    auto args = std::make_shared<MessagesMarkedAsReadArgs>();
    args->chatId = chatId;
    args->allMessagesMarked = true;
    if (m_events) m_events->emitEvent("messagesMarkedAsRead", *args);
  } catch (const VeltrixError& error) {
    kLog.error("error: ", {{"procName", "markAllMessagesRead"}, {"errDesription", error.what()}});
  }
}

}  // namespace message
