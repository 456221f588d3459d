#include "platform/card/simulated_card.h"

#include <array>
#include <cstdlib>
#include <thread>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/common/standin_speed.h"
#include "platform/keykit/key_ring.h"
#include "platform/keykit/key_texts.h"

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
  static auto* card = [] {
    auto* c = new SimulatedCard;
    if (const char* path = std::getenv("VELTRIX_QUILLET_SIM"); path && *path) c->useScenario(CardScenario::fromFile(path));
    return c;
  }();
  return *card;
}

void SimulatedCard::useScenario(std::optional<CardScenario> scenario) {
  std::lock_guard lock(m_mutex);
  m_scenario = std::move(scenario);
  m_keyUid.clear();
  if (m_scenario && m_scenario->present && m_scenario->initialized)
    if (auto ring = keykit::KeyRing::fromPhrase(m_scenario->phrase)) m_keyUid = ring->keyUid();
  if (!m_announced) return;  // the states follow when a callback is installed
  if (m_scenario && m_scenario->present) {
    postCardStatus("connecting-card");
    postCardStatus(m_scenario->initialized ? "ready" : "empty-quillet");
  } else {
    postStatus("waiting-for-card");
  }
}

void SimulatedCard::setSignalCallback(platform::SignalPump::Callback callback) {
  m_signals.setCallback(callback);
  std::lock_guard lock(m_mutex);
  if (m_announced || !callback) return;
  m_announced = true;
  postStatus("waiting-for-reader");
  postStatus("waiting-for-card");
  if (m_scenario && m_scenario->present) {
    postCardStatus("connecting-card");
    postCardStatus(m_scenario->initialized ? "ready" : "empty-quillet");
  }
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
  {
    std::unique_lock lock(m_mutex);
    if (m_scenario && m_scenario->present) return answerWithCard(id, std::string(action), params[0].dump());
  }
  return waitForCard(id);
}

std::string SimulatedCard::answerWithCard(std::int64_t id, const std::string& action, const std::string& params) {
  // Card work takes its time; the lock is held, as the card does one thing at a time.
  std::this_thread::sleep_for(platform::scaledDelay(std::chrono::milliseconds(m_scenario->delayMs)));
  if (auto it = m_scenario->fail.find(action); it != m_scenario->fail.end()) return failure(id, -32000, it->second);
  if (action == "Login") return login(id, params);
  if (action == "GetQuilletMetadata")
    return reply(id, {{"name", m_scenario->name}, {"wallets", ordered_json::array()}});
  return reply(id, true);
}

namespace {

// K of the login keys: the private key only for the keys a card hands out.
ordered_json keyOf(keykit::KeyRing& ring, std::string_view path, bool withPrivateKey) {
  const auto key = path == "m" ? std::optional<keykit::DerivedKey>() : ring.derive(path);
  ordered_json out;
  if (path == "m") {
    out["address"] = ring.address();
    out["publicKey"] = keykit::publicKeyText(ring.publicKey());
    out["privateKey"] = "";
    return out;
  }
  out["address"] = key ? key->address : "";
  out["publicKey"] = key ? keykit::publicKeyText(key->publicKey) : "";
  out["privateKey"] = key && withPrivateKey ? "0x" + keykit::toHex(key->privateKey) : "";
  return out;
}

}  // namespace

std::string SimulatedCard::login(std::int64_t id, const std::string& paramsText) {
  const auto params = ordered_json::parse(paramsText);
  CardScenario& card = *m_scenario;
  if (!card.initialized) return failure(id, -32000, "card not initialized");
  if (card.pinAttempts <= 0) return failure(id, -32000, "pin blocked");
  const std::string pin = params.contains("pin") && params["pin"].is_string() ? params["pin"].get<std::string>() : "";
  if (pin != card.pin) {
    --card.pinAttempts;
    postCardStatus(card.pinAttempts > 0 ? "ready" : "blocked-pin");
    return failure(id, -32000, card.pinAttempts > 0 ? "wrong pin" : "pin blocked");
  }
  card.pinAttempts = 3;
  auto ring = keykit::KeyRing::fromPhrase(card.phrase);
  if (!ring) return failure(id, -32000, "card holds no valid keys");
  ordered_json keys;
  keys["eip1581"] = keyOf(*ring, keykit::kEip1581Path, false);
  keys["encryptionPrivateKey"] = keyOf(*ring, keykit::kEncryptionPath, true);
  keys["masterKey"] = keyOf(*ring, "m", false);
  keys["walletKey"] = keyOf(*ring, keykit::kDefaultWalletPath, false);
  keys["walletRootKey"] = keyOf(*ring, keykit::kWalletRootPath, false);
  keys["whisperPrivateKey"] = keyOf(*ring, keykit::kChatPath, true);
  const std::string xpubPath =
      params.contains("xPubPath") && params["xPubPath"].is_string() ? params["xPubPath"].get<std::string>() : "";
  if (!xpubPath.empty()) {
    const auto extended = ring->extendedKey(xpubPath);
    if (!extended) return failure(id, -32000, "invalid path");
    keys["extendedPublicKey"] = {{"address", keykit::addressOf(extended->publicKey())},
                                 {"publicKey", keykit::publicKeyText(extended->publicKey())},
                                 {"chainCode", "0x" + keykit::toHex(extended->chainCode())},
                                 {"xpub", extended->xpub()}};
  }
  keys["masterKeyAddress"] = ring->address();
  postCardStatus("authorized");
  return reply(id, {{"keys", keys}});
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

void SimulatedCard::postCardStatus(const char* state) {
  const CardScenario& card = *m_scenario;
  ordered_json event;
  event["state"] = state;
  event["quilletInfo"] = {{"initialized", card.initialized}, {"instanceUID", card.instanceUid}, {"version", "3.1"},
                          {"availableSlots", card.slots}, {"keyUID", m_keyUid}};
  event["quilletStatus"] = {{"remainingAttemptsPIN", card.pinAttempts}, {"remainingAttemptsPUK", card.pukAttempts},
                            {"keyInitialized", card.initialized}, {"path", ""}};
  event["metadata"] = {{"name", card.name}, {"wallets", ordered_json::array()}};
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
