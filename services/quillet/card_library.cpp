#include "services/quillet/card_library.h"

#include <atomic>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/backend/backend_text.h"
#include "platform/card/quillet.h"
#include "platform/common/secret_memory.h"

namespace quillet {

namespace {

std::atomic<QuilletCallRpcFn> g_callRpc{nullptr};
// Shared by the task pool's workers and the main thread (the synchronous stop).
std::atomic<std::int64_t> g_lastRequestId{0};

std::int64_t nextWireId() {
  std::int64_t current = g_lastRequestId.load(std::memory_order_relaxed);
  do {
    if (current == std::numeric_limits<std::int64_t>::max()) throw std::overflow_error("card request id overflow");
  } while (!g_lastRequestId.compare_exchange_weak(current, current + 1, std::memory_order_relaxed));
  return current + 1;
}

// The request as a JSON writer writes {"id":id,"method":"quillet.<action>","params":[params]}
// compactly: the action texts are plain letters, so nothing in the method needs escaping.
std::string send(std::int64_t id, std::string_view action, std::string_view paramsText) {
  constexpr std::string_view kMethod = R"(,"method":"quillet.)";
  constexpr std::string_view kParams = R"(","params":[)";
  const std::string idText = std::to_string(id);
  std::string text;
  text.reserve(6 + idText.size() + kMethod.size() + action.size() + kParams.size() + paramsText.size() + 2);
  text.append(R"({"id":)").append(idText).append(kMethod).append(action).append(kParams).append(paramsText).append("]}");
  const QuilletCallRpcFn fn = g_callRpc.load();
  std::string reply = takeBackendText(fn ? fn(text.c_str()) : QuilletCallRPC(text.c_str()));
  platform::wipeSecret(text);
  return reply;
}

}  // namespace

QuilletCallRpcFn setQuilletCallRpc(QuilletCallRpcFn fn) { return g_callRpc.exchange(fn); }

std::string callQuilletRPC(std::string_view action, const nlohmann::ordered_json& params) {
  // The id is taken first: a request whose params cannot be written has used one too.
  const std::int64_t id = nextWireId();
  std::string paramsText = params.dump();
  std::string reply = send(id, action, paramsText);
  platform::wipeSecret(paramsText);
  return reply;
}

std::int64_t lastQuilletRequestId() { return g_lastRequestId.load(); }

}  // namespace quillet
