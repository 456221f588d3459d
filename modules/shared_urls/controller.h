// The shared links module's controller: each operation is the shared URLs service's
// operation of the same name.
#pragma once

#include <memory>
#include <string>

#include "records/shared_urls/shared_url_data.h"

class EventEmitter;
namespace shared_urls { class Service; }

namespace shared_urls_module {

class AccessInterface;

class Controller {
 public:
  Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
             std::shared_ptr<shared_urls::Service> sharedUrlsService);

  records::shared_urls::SharedUrlData parseSharedUrl(const std::string& url) const;
  records::shared_urls::SharedMessageUrlData parseMessageUrl(const std::string& url) const;
  std::string createMessageUrl(const std::string& chatId, const std::string& messageId) const;

 private:
  [[maybe_unused]] AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<shared_urls::Service> m_sharedUrlsService;
};

}  // namespace shared_urls_module
