// The one door to the card library's request call. Every request goes out as
// {"id":n,"method":"quillet.<action>","params":[params]}, compact, with n from one
// process-wide counter that every thread shares. Tests put an in-process card in
// place of the library's call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace quillet {

// The library's call: a request text in, a reply text out that the caller releases
// with the backend library's Free (also when null).
using QuilletCallRpcFn = char* (*)(const char* request);

// Puts `fn` in place of the card library's call (null: the library's own) and returns
// the one it replaces. Any thread.
QuilletCallRpcFn setQuilletCallRpc(QuilletCallRpcFn fn);

// Sends one request on the calling thread, blocking until the library answers, and
// returns the reply text ("" when the library returned null or an empty text). The
// request text may hold a PIN: it is never logged, and its copy is wiped once sent.
// Raises std::overflow_error when the wire id counter would pass its largest value.
// `action` is one of the actions' texts (quilletActionText).
std::string callQuilletRPC(std::string_view action, const nlohmann::ordered_json& params);

// The wire id of the last request sent in this process (0 before the first).
std::int64_t lastQuilletRequestId();

}  // namespace quillet
