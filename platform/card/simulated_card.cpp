#include "platform/card/simulated_card.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/common/standin_speed.h"

namespace quillet {
namespace {

using ordered_json = nlohmann::ordered_json;

// The actions that need a card in the reader.
constexpr std::array<std::string_view, 21> kCardActions = {
    "GenerateMnemonic", "LoadMnemonic", "Authorize", "Initialize", "ExportRecoverKeys", "ExportLoginKeys",
    "FactoryReset", "GetMetadata", "StoreMetadata", "ExportPublicKey", "ExportExtendedPublicKey", "Login",
    "Recover", "ChangeQuilletPIN", "ChangeQuilletPUK", "UnblockUsingPUK", "GetQuilletMetadata",
    "StoreQuilletMetadata", "Sign", "FactoryResetQuillet", "Load"};

std::string reply(std::int64_t id, const ordered_json& result) {
  ordered_json out;
  out["jsonrpc"] = "2.0";
  out["id"] = id;
  out["result"] = result;
  out["error"] = nullptr;
  return out.dump();
}

std::string failure(std::int64_t id, int code, const std::string& message) {
  ordered_json out;
  out["jsonrpc"] = "2.0";
  out["id"] = id;
  out["result"] = nullptr;
  out["error"] = {{"code", code}, {"message", message}};
  return out.dump();
}

bool needsCard(std::string_view action) {
  for (auto a : kCardActions)
    if (a == action) return true;
  return false;
}

}  // namespace

SimulatedCard& SimulatedCard::instance() {
  // Never destroyed: a worker may still be inside a call while the process exits.
  static auto* card = new SimulatedCard;
  return *card;
}

void SimulatedCard::setSignalCallback(platform::SignalPump::Callback callback) {
  m_signals.setCallback(callback);
  std::lock_guard lock(m_mutex);
  if (m_announced || !callback) return;
  m_announced = true;
  postStatus("waiting-for-reader");
  postStatus("waiting-for-card");
}

std::string SimulatedCard::handle(const std::string& request) {
  auto doc = ordered_json::parse(request, nullptr, false);
  if (!doc.is_object() || !doc.contains("method") || !doc["method"].is_string())
    return failure(0, -32700, "invalid request");
  const std::int64_t id = doc.contains("id") && doc["id"].is_number_integer() ? doc["id"].get<std::int64_t>() : 0;
  const std::string method = doc["method"].get<std::string>();
  constexpr std::string_view kPrefix = "quillet.";
  const std::string_view action = std::string_view(method).substr(method.rfind(kPrefix, 0) == 0 ? kPrefix.size() : method.size());
  const bool known = action == "Stop" || action == "CancelCurrentOperation" || needsCard(action);
  if (method.rfind(kPrefix, 0) != 0 || !known) return failure(id, -32601, "method " + method + " not found");
  const auto& params = doc.contains("params") ? doc["params"] : ordered_json();
  if (!params.is_array() || params.size() != 1 || !params[0].is_object()) return failure(id, -32602, "invalid params");

  if (action == "Stop") {
    wakeWaiters("operation stopped");
    return reply(id, true);
  }
  if (action == "CancelCurrentOperation") {
    wakeWaiters("operation cancelled");
    postStatus("cancelled");
    return reply(id, true);
  }
  return waitForCard(id);
}

std::string SimulatedCard::waitForCard(std::int64_t id) {
  std::unique_lock lock(m_mutex);
  const std::uint64_t seen = m_interrupts;  // taken before anyone can see the wait begin
  lock.unlock();
  postChannelState("waiting-for-card");
  std::string error = "no card inserted";
  {
    lock.lock();
    if (m_changed.wait_for(lock, platform::scaledDelay(kCardWait), [&] { return m_interrupts != seen; }))
      error = m_interruptReason;
    lock.unlock();
  }
  postChannelState("idle");
  return failure(id, -32000, error);
}

void SimulatedCard::wakeWaiters(const char* reason) {
  {
    std::lock_guard lock(m_mutex);
    ++m_interrupts;
    m_interruptReason = reason;
  }
  m_changed.notify_all();
}

void SimulatedCard::postStatus(const char* state) {
  ordered_json event;
  event["state"] = state;
  event["quilletInfo"] = {{"initialized", false}, {"instanceUID", ""}, {"version", ""}, {"availableSlots", 0}, {"keyUID", ""}};
  event["quilletStatus"] = {{"remainingAttemptsPIN", 0}, {"remainingAttemptsPUK", 0}, {"keyInitialized", false}, {"path", ""}};
  event["metadata"] = {{"name", ""}, {"wallets", ordered_json::array()}};
  ordered_json signal;
  signal["type"] = "status-changed";
  signal["event"] = std::move(event);
  m_signals.post(signal.dump());
}

void SimulatedCard::postChannelState(const char* state) {
  ordered_json signal;
  signal["type"] = "channel-state-changed";
  signal["event"] = {{"state", state}};
  m_signals.post(signal.dump());
}

}  // namespace quillet
