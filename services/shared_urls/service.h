// The shared URLs service: the backend's reading of the program's own links and its
// making of message links. Every operation is one synchronous backend call and never
// raises: a link the backend does not read gives empty fields (a message link) or
// the parse-failed flag (a shared link), a failed creation the empty text, and only
// failures other than the backend's ordinary "this is no such link" are logged.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "records/shared_urls/shared_url_data.h"

class EventEmitter;

namespace shared_urls {

class Service {
 public:
  explicit Service(std::shared_ptr<EventEmitter> events);

  records::shared_urls::SharedMessageUrlData parseMessageUrl(const std::string& url) const;
  records::shared_urls::SharedUrlData parseSharedUrl(const std::string& url) const;
  // The link that opens the message; empty when the backend made none.
  std::string createMessageUrl(const std::string& chatId, const std::string& messageId) const;

 private:
  std::shared_ptr<EventEmitter> m_events;
};

// The error a reply's result carries: the text of its "error" member when it is an
// object with one; the empty text otherwise, also for an "error" that is no text.
std::string resultErrorText(const nlohmann::ordered_json& result);

}  // namespace shared_urls
