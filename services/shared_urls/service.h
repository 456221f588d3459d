// The shared URLs service: parsing and sharing the program's own links. Both parses
// are synchronous backend calls and never raise: a link the backend does not read
// gives empty fields (a message link) or the parse-failed flag (a shared link).
#pragma once

#include <memory>
#include <string>

#include "records/shared_urls/shared_url_data.h"

class EventEmitter;

namespace shared_urls {

class Service {
 public:
  explicit Service(std::shared_ptr<EventEmitter> events);

  records::shared_urls::MessageUrlData parseMessageUrl(const std::string& url) const;
  records::shared_urls::SharedUrlData parseSharedUrl(const std::string& url) const;

 private:
  std::shared_ptr<EventEmitter> m_events;
};

}  // namespace shared_urls
