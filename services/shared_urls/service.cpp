#include "services/shared_urls/service.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>

#include "core/log/log.h"
#include "core/rpc/rpc_core.h"

namespace shared_urls {
namespace {

const vlog::Logger kLog{"shared-urls-app-service"};

using Json = nlohmann::ordered_json;

// A member's text; empty when the member is absent or not a text.
std::string text(const Json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const Json& member(const Json& object, const char* key) {
  static const Json kNull;
  if (!object.is_object()) return kNull;
  const auto it = object.find(key);
  return it != object.end() ? *it : kNull;
}

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events) : m_events(std::move(events)) {}

records::shared_urls::MessageUrlData Service::parseMessageUrl(const std::string& url) const {
  records::shared_urls::MessageUrlData data;
  try {
    const Json result = callPrivateRPC("sharedurls_parseMessageURL", Json::array({url})).result;
    data.communityId = text(result, "communityId");
    data.chatId = text(result, "chatId");
    data.messageId = text(result, "messageId");
  } catch (const std::exception& error) {
    // An ordinary link is no message link: that answer is expected, not an error.
    if (std::string(error.what()).find("not a veltrix message url") == std::string::npos)
      kLog.error("failed to parse message url", {{"url", url}, {"errDescription", std::string(error.what())}});
  }
  return data;
}

records::shared_urls::SharedUrlData Service::parseSharedUrl(const std::string& url) const {
  records::shared_urls::SharedUrlData data;
  try {
    const Json result = callPrivateRPC("sharedurls_parseSharedURL", Json::array({url})).result;
    data.communityId = text(member(result, "community"), "communityId");
    data.channelUuid = text(member(result, "channel"), "channelUuid");
    data.publicKey = text(member(result, "contact"), "publicKey");
  } catch (const std::exception& error) {
    data.parseFailed = true;
    if (std::string(error.what()).find("not a veltrix shared url") == std::string::npos)
      kLog.error("failed to parse shared url: ", {{"url", url}, {"errDesription", std::string(error.what())}});
  }
  return data;
}

}  // namespace shared_urls
