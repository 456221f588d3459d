/*
 * Answers card requests from a card held in memory and reports its state through signals. A
 * request is checked in handle and then either runs at once in answerWithCard or, with no card
 * present, blocks in waitForCard until a card, an interrupt or the time limit ends the wait.
 * Callers and the control file thread share the scenario, key UID, wallet paths and interrupt
 * count under m_mutex. The methods that carry out an action expect that lock to be held and a
 * scenario to be set, and they post their signals while holding it.
 */
#include "platform/card/simulated_card.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <vector>

#include <secp256k1.h>
#include <secp256k1_recovery.h>
#include <cstdlib>
#include <thread>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/common/standin_speed.h"
#include "platform/keykit/key_ring.h"
#include "platform/keykit/key_texts.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/byte_codec.h"

namespace quillet {
namespace {

using ordered_json = nlohmann::ordered_json;

// The actions that need a card in the reader.
constexpr std::array<std::string_view, 21> kCardActions = {
    "GenerateMnemonic", "LoadMnemonic", "Authorize", "Initialize", "ExportRecoverKeys", "ExportLoginKeys",
    "FactoryReset", "GetMetadata", "StoreMetadata", "ExportPublicKey", "ExportExtendedPublicKey", "Login",
    "Recover", "ChangeQuilletPIN", "ChangeQuilletPUK", "UnblockUsingPUK", "GetQuilletMetadata",
    "StoreQuilletMetadata", "Sign", "FactoryResetQuillet", "Load"};

// ordered_json writes members in the order they are set, so that order is part of the reply text.
std::string reply(std::int64_t id, const ordered_json& result) {
  ordered_json out;
  out["jsonrpc"] = "2.0";
  out["id"] = id;
  out["result"] = result;
  out["error"] = nullptr;
  return out.dump();
}

// Codes in use: -32700 for a request without a readable method, -32601 for an unknown action,
// -32602 for bad params, and -32000 when the card refuses or the wait ends without one.
std::string failure(std::int64_t id, int code, const std::string& message) {
  ordered_json out;
  out["jsonrpc"] = "2.0";
  out["id"] = id;
  out["result"] = nullptr;
  out["error"] = {{"code", code}, {"message", message}};
  return out.dump();
}

// Also decides which names handle knows: an action given a branch in answerWithCard but no entry
// in the table is answered with "not found".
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
    if (const char* path = std::getenv("VELTRIX_QUILLET_SIM"); path && *path) {
      // The scenario is in place before the control thread starts, so its first command acts on
      // the loaded card.
      c->useScenario(CardScenario::fromFile(path));
      c->followControlFile(path);
    }
    return c;
  }();
  return *card;
}

// Swaps the whole card. The key UID and wallet paths belong to the card being replaced, so both
// are cleared before the new UID is worked out from the phrase.
void SimulatedCard::useScenario(std::optional<CardScenario> scenario) {
  {
    std::lock_guard lock(m_mutex);
    m_scenario = std::move(scenario);
    m_keyUid.clear();
    m_paths.clear();
    // The UID stays empty for a card that is absent, not initialized or without a valid phrase.
    if (m_scenario && m_scenario->present && m_scenario->initialized)
      if (auto ring = keykit::KeyRing::fromPhrase(m_scenario->phrase)) m_keyUid = ring->keyUid();
    // The states follow when a callback is installed.
    if (m_announced) {
      if (m_scenario && m_scenario->present) {
        postCardStatus("connecting-card");
        postCardStatus(insertedState());
      } else {
        postStatus("waiting-for-card");
      }
    }
  }
  // An operation waiting for a card takes the one just put in.
  m_changed.notify_all();
}

// The first non-null callback starts the opening sequence, for example waiting-for-reader,
// waiting-for-card, connecting-card, ready. A later replacement gets no repeat and sees only what
// is posted from then on.
void SimulatedCard::setSignalCallback(platform::SignalPump::Callback callback) {
  m_signals.setCallback(callback);
  std::lock_guard lock(m_mutex);
  if (m_announced || !callback) return;
  // From here on useScenario posts card changes itself. Setting the flag under the same lock keeps
  // a change from being announced twice or not at all.
  m_announced = true;
  postStatus("waiting-for-reader");
  postStatus("waiting-for-card");
  if (m_scenario && m_scenario->present) {
    postCardStatus("connecting-card");
    postCardStatus(insertedState());
  }
}

// Free pairing slots are checked first, so an initialized card with 0 slots reports
// no-available-pairing-slots, not ready. The caller holds the lock and has made sure that a
// scenario exists.
const char* SimulatedCard::insertedState() const {
  if (m_scenario->slots <= 0) return "no-available-pairing-slots";
  return m_scenario->initialized ? "ready" : "empty-quillet";
}

std::string SimulatedCard::handle(const std::string& request) {
  // Parsing without exceptions turns malformed text into a discarded value, which the object test
  // below rejects.
  auto doc = ordered_json::parse(request, nullptr, false);
  if (!doc.is_object() || !doc.contains("method") || !doc["method"].is_string())
    return failure(0, -32700, "invalid request");
  // A missing or non-integer id is answered as 0.
  const std::int64_t id = doc.contains("id") && doc["id"].is_number_integer() ? doc["id"].get<std::int64_t>() : 0;
  const std::string method = doc["method"].get<std::string>();
  constexpr std::string_view kPrefix = "quillet.";
  // "quillet.Login" gives "Login"; a method without the prefix gives an empty action, which is
  // unknown. The view points into method, so method has to outlive it.
  const std::string_view action = std::string_view(method).substr(method.rfind(kPrefix, 0) == 0 ? kPrefix.size() : method.size());
  const bool known = action == "Stop" || action == "CancelCurrentOperation" || needsCard(action);
  if (method.rfind(kPrefix, 0) != 0 || !known) return failure(id, -32601, "method " + method + " not found");
  const auto& params = doc.contains("params") ? doc["params"] : ordered_json();
  // This holds for Stop and CancelCurrentOperation too: they need a params array with one object,
  // even an empty one.
  if (!params.is_array() || params.size() != 1 || !params[0].is_object()) return failure(id, -32602, "invalid params");

  if (action == "Stop") {
    // Unlike a cancellation, Stop posts no status of its own; a waiting operation fails with this
    // text.
    wakeWaiters("operation stopped");
    return reply(id, true);
  }
  if (action == "CancelCurrentOperation") {
    // The card's state is told before the waiting operation answers: a card put in once
    // that answer is known then comes after it, and the reader is not left "cancelled"
    // with the card in.
    postStatus("cancelled");
    wakeWaiters("operation cancelled");
    return reply(id, true);
  }
  {
    std::unique_lock lock(m_mutex);
    // The lock is kept until the answer is complete, so the card cannot be removed halfway
    // through. With no card it is released at the end of the block, because waitForCard takes it
    // itself.
    if (m_scenario && m_scenario->present) return answerWithCard(id, std::string(action), params[0].dump());
  }
  return waitForCard(id, std::string(action), params[0].dump());
}

// Needs m_mutex held and a scenario with its card present; both handle and waitForCard ensure this
// before the call.
std::string SimulatedCard::answerWithCard(std::int64_t id, const std::string& action, const std::string& paramsText) {
  // Card work takes its time; the lock is held, as the card does one thing at a time.
  std::this_thread::sleep_for(platform::scaledDelay(std::chrono::milliseconds(m_scenario->delayMs)));
  // A failure set in the scenario comes after the delay but before pairing and the PIN check, so
  // it costs no PIN attempt and writes no pairing.
  if (auto it = m_scenario->fail.find(action); it != m_scenario->fail.end()) return failure(id, -32000, it->second);
  // The text was made by dump() in handle, so this parse needs no error handling.
  const auto params = ordered_json::parse(paramsText);
  // Pairing comes before the action, so it is kept even when the PIN is then refused.
  rememberPairing(params);
  if (action == "Login") return login(id, paramsText);
  if (action == "GetQuilletMetadata") return reply(id, metadataResult());
  if (action == "FactoryResetQuillet") return factoryReset(id);
  if (action == "Load" || action == "Recover") return loadPhrase(id, params);
  if (action == "UnblockUsingPUK") return unblock(id, params);
  if (action == "ChangeQuilletPIN" || action == "ChangeQuilletPUK" || action == "StoreQuilletMetadata" ||
      action == "ExportExtendedPublicKey" || action == "ExportPublicKey" || action == "Sign")
    return withPin(id, action, params);
  // The remaining card actions, such as Authorize or GetMetadata, just succeed and leave the
  // card's state as it is.
  return reply(id, true);
}

namespace {

// A missing member and one that is not text both read as empty; exportedKeys relies on this to see
// that no "xPubPath" was asked for.
std::string textParam(const ordered_json& params, const char* name) {
  const auto it = params.find(name);
  return it != params.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Elements that are not text are dropped, so the result can be shorter than the array.
std::vector<std::string> textsParam(const ordered_json& params, const char* name) {
  std::vector<std::string> texts;
  const auto it = params.find(name);
  if (it == params.end() || !it->is_array()) return texts;
  for (const auto& element : *it)
    if (element.is_string()) texts.push_back(element.get<std::string>());
  return texts;
}

// Gives nothing when the ring has no extended key for the path; callers turn that into "invalid
// path".
std::optional<ordered_json> extendedKeyOf(keykit::KeyRing& ring, const std::string& path) {
  const auto extended = ring.extendedKey(path);
  if (!extended) return std::nullopt;
  return ordered_json{{"address", keykit::addressOf(extended->publicKey())},
                      {"publicKey", keykit::publicKeyText(extended->publicKey())},
                      {"chainCode", "0x" + keykit::toHex(extended->chainCode())},
                      {"xpub", extended->xpub()}};
}

// Created once on first use and kept for the life of the process, since every signature can share
// it.
const secp256k1_context* signingContext() {
  static secp256k1_context* shared = secp256k1_context_create(SECP256K1_CONTEXT_SIGN);
  return shared;
}

// The card's signature of a 32-byte hash as its three parts; none for a hash of
// another size.
std::optional<ordered_json> signatureOf(const keykit::Bytes& privateKey, const std::string& hashText) {
  // The "0x" is optional: 64 hex digits with or without it make the 32 bytes required below.
  const std::string hex = hashText.rfind("0x", 0) == 0 ? hashText.substr(2) : hashText;
  const auto hash = keykit::fromHex(hex);
  if (!hash || hash->size() != 32 || privateKey.size() != 32) return std::nullopt;
  secp256k1_ecdsa_recoverable_signature signature;
  // With no nonce function given, libsecp256k1 uses its deterministic default, so the same key and
  // hash always give the same signature.
  if (secp256k1_ecdsa_sign_recoverable(signingContext(), &signature, hash->data(), privateKey.data(), nullptr,
                                       nullptr) != 1)
    return std::nullopt;
  std::array<std::uint8_t, 64> compact{};
  int v = 0;
  secp256k1_ecdsa_recoverable_signature_serialize_compact(signingContext(), compact.data(), &v, &signature);
  // The compact form is r followed by s, 32 bytes each. v is the bare recovery id, 0 to 3, with no
  // offset added.
  return ordered_json{{"r", "0x" + keykit::toHex(std::span(compact).first(32))},
                      {"s", "0x" + keykit::toHex(std::span(compact).last(32))},
                      {"v", v}};
}

// K of the login keys: the private key only for the keys a card hands out.
ordered_json keyOf(keykit::KeyRing& ring, std::string_view path, bool withPrivateKey) {
  const auto key = path == "m" ? std::optional<keykit::DerivedKey>() : ring.derive(path);
  ordered_json out;
  // The master key is read from the ring itself and not derived, and its private half is left
  // empty whatever withPrivateKey says.
  if (path == "m") {
    out["address"] = ring.address();
    out["publicKey"] = keykit::publicKeyText(ring.publicKey());
    out["privateKey"] = "";
    return out;
  }
  // A path that cannot be derived gives empty texts here, not an error, so a caller that must
  // refuse it has to check first.
  out["address"] = key ? key->address : "";
  out["publicKey"] = key ? keykit::publicKeyText(key->publicKey) : "";
  out["privateKey"] = key && withPrivateKey ? "0x" + keykit::toHex(key->privateKey) : "";
  return out;
}

}  // namespace

// The PIN is checked before the phrase is used, so a refused login exports nothing. The
// "authorized" status is posted only once all keys have been made.
std::string SimulatedCard::login(std::int64_t id, const std::string& paramsText) {
  const auto params = ordered_json::parse(paramsText);
  if (auto refused = checkPin(id, params)) return *refused;
  auto ring = keykit::KeyRing::fromPhrase(m_scenario->phrase);
  if (!ring) return failure(id, -32000, "card holds no valid keys");
  const auto keys = exportedKeys(*ring, params);
  if (!keys) return failure(id, -32000, "invalid path");
  postCardStatus("authorized");
  return reply(id, {{"keys", *keys}});
}

// Collects the key set that login and loadPhrase return. Only the encryption and chat keys carry a
// private half; the wallet and master keys are given as address and public key.
std::optional<ordered_json> SimulatedCard::exportedKeys(keykit::KeyRing& ring, const ordered_json& params) {
  keykit::KeyRing& r = ring;
  ordered_json keys;
  keys["eip1581"] = keyOf(r, keykit::kEip1581Path, false);
  keys["encryptionPrivateKey"] = keyOf(r, keykit::kEncryptionPath, true);
  keys["masterKey"] = keyOf(r, "m", false);
  keys["walletKey"] = keyOf(r, keykit::kDefaultWalletPath, false);
  keys["walletRootKey"] = keyOf(r, keykit::kWalletRootPath, false);
  keys["whisperPrivateKey"] = keyOf(r, keykit::kChatPath, true);
  const std::string xpubPath = textParam(params, "xPubPath");
  if (!xpubPath.empty()) {
    auto extended = extendedKeyOf(r, xpubPath);
    // An extended key that was asked for but cannot be made fails the whole export, so the reply
    // never lacks it silently.
    if (!extended) return std::nullopt;
    keys["extendedPublicKey"] = std::move(*extended);
  }
  keys["masterKeyAddress"] = r.address();
  return keys;
}

// Returns nothing when the PIN is accepted, otherwise the finished failure reply. Starting from 3
// attempts, two wrong PINs answer "wrong pin" (2, then 1 left), the third answers "pin blocked",
// and after that even the right PIN is refused until unblock.
std::optional<std::string> SimulatedCard::checkPin(std::int64_t id, const ordered_json& params) {
  CardScenario& card = *m_scenario;
  if (!card.initialized) return failure(id, -32000, "card not initialized");
  if (card.pinAttempts <= 0) return failure(id, -32000, "pin blocked");
  if (textParam(params, "pin") != card.pin) {
    // Counted down before the status is posted, so the signal already shows the attempts left.
    --card.pinAttempts;
    postCardStatus(card.pinAttempts > 0 ? "ready" : "blocked-pin");
    return failure(id, -32000, card.pinAttempts > 0 ? "wrong pin" : "pin blocked");
  }
  // A right PIN restores 3 attempts, even if the scenario started with another number.
  card.pinAttempts = 3;
  return std::nullopt;
}

// Runs the actions that share one frame: check the PIN, do the work, post "authorized", reply. An
// early failure return skips that status.
std::string SimulatedCard::withPin(std::int64_t id, const std::string& action, const ordered_json& params) {
  if (auto refused = checkPin(id, params)) return *refused;
  CardScenario& card = *m_scenario;
  // The three actions that only store something reply with this plain true; the key actions
  // replace it.
  ordered_json result = true;
  if (action == "ChangeQuilletPIN") {
    card.pin = textParam(params, "newPin");
  } else if (action == "ChangeQuilletPUK") {
    card.puk = textParam(params, "newPuk");
  } else if (action == "StoreQuilletMetadata") {
    card.name = textParam(params, "name");
    // Paths are stored as given; their addresses are derived each time the metadata is read.
    m_paths = textsParam(params, "paths");
  } else {
    auto ring = keykit::KeyRing::fromPhrase(card.phrase);
    if (!ring) return failure(id, -32000, "card holds no valid keys");
    if (action == "ExportExtendedPublicKey") {
      auto extended = extendedKeyOf(*ring, textParam(params, "path"));
      if (!extended) return failure(id, -32000, "invalid path");
      result = {{"extendedPublicKey", std::move(*extended)}, {"masterKeyAddress", ring->address()}};
    } else if (action == "ExportPublicKey") {
      const bool exportPrivate = params.value("exportPrivate", false);
      ordered_json keys = ordered_json::array();
      for (const auto& path : textsParam(params, "paths")) {
        // Only keys of the chat subtree leave the card with their private half.
        const bool chatKey = path.rfind(keykit::kEip1581Path, 0) == 0;
        // Refuses the whole request at the first path that cannot be derived, because keyOf would
        // only write empty texts for it.
        if (!ring->derive(path)) return failure(id, -32000, "invalid path");
        // A private key needs both the caller's request and a chat path; a wallet path with
        // exportPrivate set still gets an empty privateKey.
        keys.push_back(keyOf(*ring, path, exportPrivate && chatKey));
      }
      result = {{"masterKeyAddress", ""}, {"exportedKeys", std::move(keys)}};
    } else {
      // Only Sign is left at this point, so an action newly routed to withPin needs its own branch
      // above.
      const auto key = ring->derive(textParam(params, "path"));
      if (!key) return failure(id, -32000, "invalid path");
      auto signature = signatureOf(key->privateKey, textParam(params, "txHash"));
      if (!signature) return failure(id, -32000, "invalid hash");
      result = std::move(*signature);
    }
  }
  postCardStatus("authorized");
  return reply(id, result);
}

// Works like checkPin but on the PUK: from 5 attempts, four wrong codes answer "wrong puk" and the
// fifth "puk blocked". The PIN counter plays no part, since a blocked PIN is the usual reason to
// come here.
std::string SimulatedCard::unblock(std::int64_t id, const ordered_json& params) {
  CardScenario& card = *m_scenario;
  if (card.pukAttempts <= 0) return failure(id, -32000, "puk blocked");
  if (textParam(params, "puk") != card.puk) {
    --card.pukAttempts;
    postCardStatus(card.pukAttempts > 0 ? "blocked-pin" : "blocked-puk");
    return failure(id, -32000, card.pukAttempts > 0 ? "wrong puk" : "puk blocked");
  }
  // Both counters go back to full along with the new PIN; without the PIN counter, checkPin would
  // go on refusing.
  card.pukAttempts = 5;
  card.pinAttempts = 3;
  card.pin = textParam(params, "newPin");
  postCardStatus("ready");
  return reply(id, true);
}

// Clears what was loaded onto the card but keeps its instance UID and slots, so it remains the
// same card to a device paired with it.
std::string SimulatedCard::factoryReset(std::int64_t id) {
  CardScenario& card = *m_scenario;
  postCardStatus("factory-resetting");
  card.initialized = false;
  card.phrase.clear();
  card.pin.clear();
  card.puk.clear();
  card.name.clear();
  card.pinAttempts = 3;
  card.pukAttempts = 5;
  m_paths.clear();
  m_keyUid.clear();
  // Posted after the fields are cleared, so that the signal shows an uninitialized card with no
  // key UID.
  postCardStatus("empty-quillet");
  return reply(id, true);
}

// The phrase is checked before any field is written, so an invalid mnemonic leaves the card as it
// was.
std::string SimulatedCard::loadPhrase(std::int64_t id, const ordered_json& params) {
  auto ring = keykit::KeyRing::fromPhrase(textParam(params, "mnemonic"));
  if (!ring) return failure(id, -32000, "invalid mnemonic");
  CardScenario& card = *m_scenario;
  card.phrase = textParam(params, "mnemonic");
  card.pin = textParam(params, "pin");
  card.puk = textParam(params, "puk");
  // The name and paths arrive here as "metadataName" and "metadataPaths", while
  // StoreQuilletMetadata sends "name" and "paths".
  card.name = textParam(params, "metadataName");
  card.initialized = true;
  card.pinAttempts = 3;
  card.pukAttempts = 5;
  m_paths = textsParam(params, "metadataPaths");
  // Set before "ready" is posted, because that signal carries the key UID.
  m_keyUid = ring->keyUid();
  const auto keys = exportedKeys(*ring, params);
  if (!keys) return failure(id, -32000, "invalid path");
  postCardStatus("ready");
  return reply(id, {{"keys", *keys}});
}

// Every stored path gets an entry; where no key can be derived, the address and public key are
// empty.
ordered_json SimulatedCard::metadataResult() {
  ordered_json wallets = ordered_json::array();
  auto ring = keykit::KeyRing::fromPhrase(m_scenario->phrase);
  for (const auto& path : m_paths) {
    const auto key = ring ? ring->derive(path) : std::nullopt;
    // The card keeps the public key without its prefix.
    const std::string publicKey = key ? keykit::publicKeyText(key->publicKey).substr(2) : "";
    wallets.push_back({{"path", path}, {"address", key ? key->address : ""}, {"publicKey", publicKey}});
  }
  return {{"name", m_scenario->name}, {"wallets", std::move(wallets)}};
}

// The first request that names a pairing file pairs the card with this device: its
// entry goes into the file beside any others, the way the library keeps them.
void SimulatedCard::rememberPairing(const ordered_json& params) {
  const std::string path = textParam(params, "storageFilePath");
  // Without a file to write or a UID to file the entry under, there is nothing to remember.
  if (path.empty() || m_scenario->instanceUid.empty()) return;
  ordered_json pairings = ordered_json::object();
  if (std::ifstream in(path); in) {
    std::stringstream text;
    text << in.rdbuf();
    pairings = ordered_json::parse(text.str(), nullptr, false);
    // A file that does not hold a JSON object is started afresh.
    if (!pairings.is_object()) pairings = ordered_json::object();
  }
  // The first entry for a card stands: a later request with another pairing password does not
  // change its key.
  if (pairings.contains(m_scenario->instanceUid)) return;
  // Derived from the UID and password alone, so the same pair gives the same key on each run.
  const auto secret = keykit::keccak256(m_scenario->instanceUid + ":" + textParam(params, "pairingPassword"));
  pairings[m_scenario->instanceUid] = {{"key", keykit::toHex(secret)}, {"index", 0}};
  std::error_code error;
  // The error code overload keeps a failure from throwing; if the directory is missing, the write
  // below has no effect and the request still goes on.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::ofstream(path, std::ios::trunc) << pairings.dump();
}

// Blocks the calling thread until a card arrives, the wait is interrupted or kCardWait, scaled,
// runs out. Each of these ends posts "idle" to close the "waiting-for-card" posted at the start.
std::string SimulatedCard::waitForCard(std::int64_t id, const std::string& action, const std::string& params) {
  std::unique_lock lock(m_mutex);
  const std::uint64_t seen = m_interrupts;  // taken before anyone can see the wait begin
  lock.unlock();
  postChannelState("waiting-for-card");
  std::string error = "no card inserted";
  lock.lock();
  // A card put in meanwhile (the control file's "insert") takes the operation on.
  const bool woken = m_changed.wait_for(lock, platform::scaledDelay(kCardWait), [&] {
    return m_interrupts != seen || (m_scenario && m_scenario->present);
  });
  // An interrupt wins over a card: if both came before this thread woke, the operation fails with
  // the interrupt's reason. The lock is still held here, as answerWithCard needs.
  if (woken && m_interrupts == seen) {
    std::string answer = answerWithCard(id, action, params);
    lock.unlock();
    postChannelState("idle");
    return answer;
  }
  if (woken) error = m_interruptReason;
  lock.unlock();
  postChannelState("idle");
  return failure(id, -32000, error);
}

// The control file beside the scenario takes one command a line: "insert" puts the
// scenario's card in the reader, "remove" takes it out, "reset" reads the scenario
// file anew. Lines already done are not done again.
void SimulatedCard::followControlFile(std::string scenarioPath) {
  // The detached thread uses this until the process ends, which works because instance() never
  // destroys the card. The path is captured by copy, as the parameter is gone by then.
  std::thread([this, scenarioPath] {
    // Starts at 0, so commands already in the file are run too. With "remove" and "insert" done
    // the count is 2, and an appended "reset" is the only line run next. Commands therefore have
    // to be appended, not written over old ones.
    std::size_t done = 0;
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      std::ifstream in(scenarioPath + ".ctl");
      std::vector<std::string> lines;
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      for (; done < lines.size(); ++done) control(lines[done], scenarioPath);
    }
  }).detach();
}

// Unknown commands are ignored, yet still count as done.
void SimulatedCard::control(const std::string& command, const std::string& scenarioPath) {
  if (command == "reset") {
    useScenario(CardScenario::fromFile(scenarioPath));
  } else if (command == "insert" || command == "remove") {
    std::optional<CardScenario> scenario;
    {
      std::lock_guard lock(m_mutex);
      // The current scenario is preferred, so a card taken out and put back keeps its changed PIN
      // and attempts; "reset" is what returns to the values in the file.
      scenario = m_scenario ? m_scenario : CardScenario::fromFile(scenarioPath);
    }
    if (!scenario) return;
    scenario->present = command == "insert";
    // Called outside the block above because useScenario takes m_mutex itself.
    useScenario(std::move(scenario));
  }
}

void SimulatedCard::wakeWaiters(const char* reason) {
  {
    std::lock_guard lock(m_mutex);
    // Counting, rather than setting a flag, needs no reset: each waiter compares with the count it
    // saw at its start, so one call ends all current waits and none that begin later.
    ++m_interrupts;
    m_interruptReason = reason;
  }
  m_changed.notify_all();
}

// Posts a status with blank card details. It reads nothing of the scenario, so it works with no
// card and without the lock.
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

// Posts a status with the card's current details, so it needs the lock and a scenario, and fields
// must be changed before the call. The wallets list is left empty here; GetQuilletMetadata returns
// the real one.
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

// Tells whether an operation is waiting, under a signal type of its own, apart from the card's
// status.
void SimulatedCard::postChannelState(const char* state) {
  ordered_json signal;
  signal["type"] = "channel-state-changed";
  signal["event"] = {{"state", state}};
  m_signals.post(signal.dump());
}

}  // namespace quillet
