// The dapp provider's messages with a page: the request a page's script sends over the
// channel ({"id": <number>, "method": <text>, "params": [...]}) read with the record
// reader's checks, and the reply texts sent back. The request is the page's text, so
// anything that does not read as one is refused, never half taken.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace browser_section::provider {

struct Request {
  // The page's own number for matching the reply; at most 2^53 so that it reads back
  // exactly in the page's JavaScript.
  std::uint64_t id = 0;
  std::string method;
};

// None for a text that is not one JSON object, lacks an id or a method, repeats a
// member, has members of the wrong kind or anything after the object. Unknown members
// and the params list are read past (checked, not kept).
std::optional<Request> readRequest(std::string_view text);

// {"id":<id>,"result":[<addresses>]}
std::string accountsReply(std::uint64_t id, const std::vector<std::string>& addresses);
// {"id":<id>,"result":"<text>"}
std::string textReply(std::uint64_t id, const std::string& result);
// {"id":<id>,"error":{"code":<code>,"message":"<message>"}}; no id gives "id":null.
std::string errorReply(std::optional<std::uint64_t> id, int code, const std::string& message);

// The error codes pages know from other wallets' providers.
constexpr int kUserRejected = 4001;
constexpr int kUnauthorized = 4100;
constexpr int kUnsupportedMethod = 4200;
constexpr int kInvalidRequest = -32600;
constexpr int kInternalError = -32603;

}  // namespace browser_section::provider
