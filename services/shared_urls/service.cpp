/*
 * Reads shared links into records and makes message links, with one backend call per operation and
 * nothing cached between calls. The methods pass their arguments as a JSON array to callForResult,
 * which throws both for a failed call and for an error carried inside the result. The catch in
 * each method then decides what to log, and the method returns an empty or flagged value.
 */
#include "services/shared_urls/service.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <string_view>
#include <utility>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"

namespace shared_urls {
namespace {

const vlog::Logger kLog{"shared-urls-app-service"};

using Json = nlohmann::ordered_json;

// The backend's ordinary answers for a text that is no link of the kind asked.
constexpr std::string_view kNotASharedUrl = "not a veltrix shared url";
// Matched against the backend's error wording, so the two must agree: with other wording, ordinary
// links would be logged as errors.
constexpr std::string_view kNotAMessageUrl = "not a veltrix message url";

// The result of one call; an error the result carries fails the call like an error
// reply does.
Json callForResult(std::string_view method, const Json& params) {
  Json result = callPrivateRPC(method, params).result;
  // A result of {"error":"x"} throws with the text x, while {"error":""} or {"error":5} passes
  // through as an ordinary result. Without this check an error object would be read as link data.
  if (const std::string error = resultErrorText(result); !error.empty()) throw ValueError(error);
  return result;
}

bool mentions(const char* message, std::string_view text) {
  // A substring search, so the known answer is still recognised when the exception's message has
  // more text around it.
  return std::string_view(message).find(text) != std::string_view::npos;
}

}  // namespace

std::string resultErrorText(const Json& result) {
  if (!result.is_object()) return {};
  const auto it = result.find("error");
  if (it == result.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

Service::Service(std::shared_ptr<EventEmitter> events) : m_events(std::move(events)) {}

records::shared_urls::SharedMessageUrlData Service::parseMessageUrl(const std::string& url) const {
  try {
    // The record is read inside the try as well, so an exception thrown while reading it gives the
    // same empty data as a failed call.
    return records::shared_urls::readSharedMessageUrlData(
        callForResult("sharedurls_parseMessageURL", Json::array({url})));
  } catch (const std::exception& error) {
    // An ordinary link is no message link: that answer is expected, not an error.
    if (!mentions(error.what(), kNotAMessageUrl))
      kLog.error("failed to parse message url", {{"url", url}, {"errDescription", std::string(error.what())}});
  }
  return {};
}

records::shared_urls::SharedUrlData Service::parseSharedUrl(const std::string& url) const {
  try {
    return records::shared_urls::readSharedUrlData(callForResult("sharedurls_parseSharedURL", Json::array({url})));
  } catch (const std::exception& error) {
    if (!mentions(error.what(), kNotASharedUrl))
      kLog.error("failed to parse shared url: ", {{"url", url}, {"errDesription", std::string(error.what())}});
  }
  records::shared_urls::SharedUrlData failed;
  // The flag lets a caller tell a failed parse from a link whose fields happen to be empty. Both
  // the expected answer and a logged failure arrive here.
  failed.parseFailed = true;
  return failed;
}

std::string Service::createMessageUrl(const std::string& chatId, const std::string& messageId) const {
  try {
    const Json result = callForResult("sharedurls_shareMessageURL", Json::array({chatId, messageId}));
    // A result that is not text gives an empty link without a log line, since nothing was thrown.
    return result.is_string() ? result.get<std::string>() : std::string();
  } catch (const std::exception& error) {
    kLog.error("failed to create message url",
               {{"chatId", chatId}, {"messageId", messageId}, {"errDescription", std::string(error.what())}});
  }
  return {};
}

}  // namespace shared_urls
