#include "modules/shared_urls/controller.h"

#include <utility>

#include "services/shared_urls/service.h"

namespace shared_urls_module {

Controller::Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<shared_urls::Service> sharedUrlsService)
    : m_delegate(delegate), m_events(std::move(events)), m_sharedUrlsService(std::move(sharedUrlsService)) {}

records::shared_urls::SharedUrlData Controller::parseSharedUrl(const std::string& url) const {
  return m_sharedUrlsService->parseSharedUrl(url);
}

records::shared_urls::SharedMessageUrlData Controller::parseMessageUrl(const std::string& url) const {
  return m_sharedUrlsService->parseMessageUrl(url);
}

std::string Controller::createMessageUrl(const std::string& chatId, const std::string& messageId) const {
  return m_sharedUrlsService->createMessageUrl(chatId, messageId);
}

}  // namespace shared_urls_module
