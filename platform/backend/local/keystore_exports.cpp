// The keystore transfer's two exports: what the sending profile offers and what the
// receiving profile takes from it. Keys are read and stored under the store lock;
// the network waits run outside it.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/keypair_operability.h"
#include "platform/backend/local/keypair_secrets.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/keystore_transfer.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/request_text.h"
#include "platform/common/secret_memory.h"

namespace local_backend::keystores {

namespace {

using nlohmann::ordered_json;

constexpr std::chrono::milliseconds kFetchTimeout{5000};
constexpr int kActionKeystoreFilesTransfer = 5;

// The receiving side's step that names the keypairs whose keystore files arrived. It
// reaches the caller before the import's reply does, as the step of a real transfer
// would.
void postReceivedKeystoreFiles(const std::vector<std::string>& keyUids) {
  // The key UIDs are the ones the import was asked for, already without duplicates.
  ordered_json event{{"type", "received-keystore-files"},
                     {"action", kActionKeystoreFilesTransfer},
                     {"error", ""},
                     {"data", keyUids}};
  Backend::instance().pump().post(Backend::signalText("localPairing", std::move(event)));
  // Waiting here is what gives the promised order: the import returns its reply only after this
  // call.
  Backend::instance().pump().waitDueDelivered();
}

// The configuration's part of that name: its password and key UIDs.
struct Part {
  std::string password;
  std::vector<std::string> keyUids;
  // Runs on a thrown failure too, so the password is wiped however the export or import ends.
  ~Part() { platform::wipeSecret(password); }
};

// Reads one part and checks its shape. A missing or mistyped field fails with kInvalidParams,
// while a well-formed but empty list fails with kDomainError.
Part partOf(const ordered_json& config, const char* name, const char* listName) {
  const auto part = config.find(name);
  if (part == config.end() || !part->is_object()) throw RpcFailure(kInvalidParams, std::string("no ") + name);
  Part out;
  const auto password = part->find("password");
  if (password == part->end() || !password->is_string()) throw RpcFailure(kInvalidParams, "no password");
  out.password = password->get<std::string>();
  const auto list = part->find(listName);
  if (list == part->end() || !list->is_array()) throw RpcFailure(kInvalidParams, std::string("no ") + listName);
  for (const auto& keyUid : *list) {
    if (!keyUid.is_string() || keyUid.get_ref<const std::string&>().empty())
      throw RpcFailure(kInvalidParams, std::string("the ") + listName + " are not key UIDs");
    // Drops repeats and keeps the first occurrence's place: a, b, a becomes a, b. Without this a
    // keypair would be exported or imported twice.
    if (std::find(out.keyUids.begin(), out.keyUids.end(), keyUid.get<std::string>()) == out.keyUids.end())
      out.keyUids.push_back(keyUid.get<std::string>());
  }
  if (out.keyUids.empty()) throw RpcFailure(kDomainError, "no keypair to transfer");
  return out;
}

ordered_json configOf(const std::string& text) {
  // Parsing without exceptions gives a discarded value for broken JSON, which is not an object
  // either, so broken text and, say, an array end in the same failure.
  ordered_json config = ordered_json::parse(text, nullptr, false);
  if (!config.is_object()) throw RpcFailure(kInvalidParams, "the configuration is not a JSON object");
  return config;
}

void wipeSecrets(ordered_json& keys) {
  // The import also passes in what the other device sent, so the shape is tested at each level
  // before it is used. Testing with contains first keeps [] from adding missing keys.
  if (!keys.is_object() || !keys.contains("keypairs") || !keys["keypairs"].is_array()) return;
  for (auto& entry : keys["keypairs"])
    if (entry.is_object() && entry.contains("secret") && entry["secret"].is_string())
      platform::wipeSecret(entry["secret"].get_ref<std::string&>());
}

}  // namespace

std::chrono::milliseconds offerTime(const ordered_json& config) {
  constexpr std::chrono::milliseconds kDefaultOffer{300000};
  constexpr std::chrono::milliseconds kLongestOffer{600000};
  const auto server = config.find("serverConfig");
  if (server == config.end() || !server->is_object()) return kDefaultOffer;
  const auto timeout = server->find("timeout");
  // Only a value held as unsigned counts, which the parser makes of non-negative whole numbers. A
  // negative, fractional or text timeout gives the default, and so does a signed int put in by C++
  // code.
  if (timeout == server->end() || !timeout->is_number_unsigned()) return kDefaultOffer;
  // Clamps to the two limits: 500 becomes 1000, 45000 stays, 900000 becomes 600000.
  return std::min(kLongestOffer, std::chrono::milliseconds(std::max<std::uint64_t>(1000, timeout->get<std::uint64_t>())));
}

std::string connectionStringForExporting(const std::string& configJson) {
  const ordered_json config = configOf(configJson);
  const Part sender = partOf(config, "senderConfig", "keypairsToExport");
  // All or nothing: one unknown keypair or one whose secret cannot be opened throws before offer()
  // is reached, so no partial set is sent and an offer already running goes on.
  ordered_json keys = Backend::instance().runLocked([&](MethodContext& c) {
    if (!c.backend().verifyPassword(sender.password)) throw RpcFailure(kDomainError, "invalid password");
    KeypairStore store(c.profile().db());
    KeypairSecrets secrets(c.profile().db());
    ordered_json list = ordered_json::array();
    for (const std::string& keyUid : sender.keyUids) {
      if (!store.keypair(keyUid)) throw RpcFailure(kDomainError, "cannot resolve keypair for provided keyUid");
      auto secret = secrets.open(keyUid, sender.password);
      if (!secret) throw RpcFailure(kDomainError, "the keys of a keypair to export are not on this device");
      list.push_back(ordered_json{{"keyUid", keyUid}, {"secret", std::move(*secret)}});
    }
    // This shape, "keypairs" with a "keyUid" and "secret" each, is what importFromConnectionString
    // looks for; change both together.
    return ordered_json{{"keypairs", std::move(list)}};
  });
  // From here the secrets exist in this text as well. It is moved into offer(), which wipes it,
  // while the JSON is wiped at once.
  std::string plain = keys.dump();
  wipeSecrets(keys);
  // Must stay outside runLocked: offer() joins the previous offer's thread, whose steps may be
  // waiting for the store lock.
  auto text = offer(std::move(plain), offerTime(config));
  if (!text) throw RpcFailure(kDomainError, "no loopback port to offer the keys on");
  return *text;
}

// Fails in two ways: a bad configuration or password is thrown, while a bad connection string, a
// failed fetch or unusable keys come back as a status reply with the reason.
std::string importFromConnectionString(const std::string& connectionString, const std::string& configJson) {
  const ordered_json config = configOf(configJson);
  const Part receiver = partOf(config, "receiverConfig", "keypairsToImport");
  const auto pairing = readPairingString(connectionString);
  if (!pairing) return statusReply(kInvalidPairingString);
  // The password is checked before any device is asked for keys.
  Backend::instance().runLocked([&](MethodContext& c) {
    // The order matters because an offer serves one connection: finding a wrong password only
    // after the fetch would have used the offer up.
    if (!c.backend().verifyPassword(receiver.password)) throw RpcFailure(kDomainError, "invalid password");
    return ordered_json();
  });
  std::string why;
  auto plain = fetch(*pairing, kFetchTimeout, why);
  if (!plain) return statusReply(why);
  ordered_json keys = ordered_json::parse(*plain, nullptr, false);
  platform::wipeSecret(*plain);
  // This iterator points into keys, so keys must not be changed until the last keypair has been
  // handled.
  const auto list = keys.is_object() ? keys.find("keypairs") : keys.end();
  if (!keys.is_object() || list == keys.end() || !list->is_array()) {
    wipeSecrets(keys);
    return statusReply("the other device sent no keys");
  }
  std::string error;
  try {
    Backend::instance().runLocked([&](MethodContext& c) {
      // Exactly the keypairs asked for: keys sent for any other are left alone.
      for (const std::string& keyUid : receiver.keyUids) {
        const auto sent = std::find_if(list->begin(), list->end(), [&](const ordered_json& entry) {
          // The object test comes first, since value() throws on anything else.
          return entry.is_object() && entry.value("keyUid", std::string()) == keyUid;
        });
        if (sent == list->end() || !sent->contains("secret") || !(*sent)["secret"].is_string())
          throw RpcFailure(kDomainError, "the other device sent no keys of a keypair to import");
        const std::string& secret = (*sent)["secret"].get_ref<const std::string&>();
        // The "keyUid" beside a secret is only the sender's label. The UID is worked out again
        // from the secret, so that keys of another keypair are not taken in under this one.
        if (keyUidOfSecret(secret) != keyUid)
          throw RpcFailure(kDomainError, "the keys sent are not those of the keypair to import");
        makeKeypairFullyOperable(c, secret, receiver.password, nullptr);
      }
      return ordered_json();
    });
  } catch (const std::exception& failure) {
    // Kept as text instead of leaving the function, so that the wipe below runs after a failure as
    // well.
    error = failure.what();
  }
  wipeSecrets(keys);
  // Posted only when the whole list went through, and after the store lock has been released.
  if (error.empty()) postReceivedKeystoreFiles(receiver.keyUids);
  return statusReply(error);
}

}  // namespace local_backend::keystores
