#include "platform/backend/local/call_journal.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

namespace local_backend::journal {

using nlohmann::ordered_json;

namespace {

constexpr const char* kHidden = "<redacted>";

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return out;
}

bool containsAny(const std::string& text, std::initializer_list<const char*> parts) {
  return std::any_of(parts.begin(), parts.end(), [&](const char* part) { return text.find(part) != std::string::npos; });
}

// Members that hold a secret: passwords and their hashes, recovery phrases and their
// passphrases, private keys, card PINs and PUKs, connection strings, a provider's API
// key or token, a node's key and database addresses with their credentials.
bool isSecretName(std::string_view name) {
  const std::string key = lowered(name);
  return containsAny(key, {"password", "mnemonic", "privatekey", "passphrase", "secret", "connectionstring",
                           "nodekey", "postgresuri", "chatkey", "apikey", "authtoken"}) ||
         key == "pin" || key == "puk" || key == "newpin" || key == "newpuk" || key == "dek" || key == "seed" ||
         name == "URI";  // a node configuration's database address, with its credentials
}

// The parameters that methods take by position and that hold a secret (the password
// hash, a recovery phrase, a private key, an API key), counted from 0. Every other
// parameter is public and kept as sent: addresses, key UIDs, paths, names, uuids and
// signatures.
const std::map<std::string, std::vector<std::size_t>, std::less<>>& secretPositions() {
  static const std::map<std::string, std::vector<std::size_t>, std::less<>> positions{
      {"accounts_addAccount", {0}},                                   // [password, account]
      {"accounts_addKeypairViaPrivateKey", {0, 1}},                   // [key, password, name, account]
      {"accounts_addKeypairViaSeedPhrase", {0, 1}},                   // [phrase, password, name, "", account]
      {"accounts_cleanKeystoreFiles", {0}},                           // [password]
      {"accounts_deleteAccount", {1}},                                // [address, password]
      {"accounts_deleteKeypair", {1}},                                // [key UID, password]
      {"accounts_makePartiallyOperableAccoutsFullyOperable", {0}},    // [password]
      {"accounts_makePrivateKeyKeypairFullyOperable", {0, 1}},        // [key, password]
      {"accounts_makeSeedPhraseKeypairFullyOperable", {0, 1}},        // [phrase, password]
      {"accounts_migrateNonProfileColdWalletKeypairToApp", {0, 1}},   // [phrase, password]
      {"accounts_migrateNonProfileKeypairToColdWallet", {1}},         // [key UID, password, card]
      {"accounts_verifyPassword", {0}},                               // [password]
      {"gif_setKlipyAPIKey", {0}},                                    // [API key]
      {"wallet_getDerivedAddresses", {0}},                            // [password, derived from, paths]
      {"wallet_signMessage", {2}},                                    // [hash, address, password]
      {"zephelext_getCommunityPublicKeyFromPrivateKey", {0}},         // [private key]
  };
  return positions;
}

// An empty value hides nothing: the journal shows that none was sent.
bool isEmptyValue(const ordered_json& value) {
  return value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty());
}

void hideSecrets(ordered_json& value) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (isSecretName(it.key())) {
        if (!isEmptyValue(it.value())) it.value() = kHidden;
      } else {
        hideSecrets(it.value());
      }
    }
  } else if (value.is_array()) {
    for (auto& element : value) hideSecrets(element);
  }
}

void hideSecretParams(const std::string& method, ordered_json& params) {
  const auto& table = secretPositions();
  const auto found = table.find(method);
  if (found == table.end() || !params.is_array()) return;
  for (const std::size_t position : found->second)
    if (position < params.size() && !isEmptyValue(params[position])) params[position] = kHidden;
}

void append(const std::string& line) {
  const char* path = std::getenv("VELTRIX_STANDIN_JOURNAL");
  if (!path || !*path) return;
  static std::mutex lock;
  std::lock_guard guard(lock);
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << line << '\n';
}

bool journalOn() {
  const char* path = std::getenv("VELTRIX_STANDIN_JOURNAL");
  return path && *path;
}

}  // namespace

std::vector<std::string> methodsWithSecretParams() {
  std::vector<std::string> methods;
  for (const auto& [method, positions] : secretPositions()) methods.push_back(method);
  return methods;
}

std::vector<std::size_t> secretParams(std::string_view method) {
  const auto& table = secretPositions();
  const auto found = table.find(method);
  return found == table.end() ? std::vector<std::size_t>{} : found->second;
}

std::string redacted(const char* jsonText, bool request) {
  ordered_json value = ordered_json::parse(jsonText ? jsonText : "", nullptr, false);
  if (value.is_discarded()) return ordered_json("<unreadable>").dump();
  hideSecrets(value);
  if (request && value.is_object() && value.contains("method") && value["method"].is_string() && value.contains("params"))
    hideSecretParams(value["method"].get<std::string>(), value["params"]);
  return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void recordRequest(const char* requestText) {
  if (journalOn()) append(redacted(requestText, true));
}

void recordExport(std::string_view name, const char* input) {
  if (!journalOn()) return;
  append("{\"export\":" + ordered_json(std::string(name)).dump() + ",\"input\":" + (input ? redacted(input, false) : "null") +
         "}");
}

void recordExportArgs(std::string_view name, std::initializer_list<std::pair<const char*, const char*>> args) {
  if (!journalOn()) return;
  ordered_json input = ordered_json::object();
  for (const auto& [argName, text] : args) {
    if (!text) {
      input[argName] = nullptr;
      continue;
    }
    // Objects and lists stay JSON; anything else (a key, a number-like id) its text.
    ordered_json value = ordered_json::parse(text, nullptr, false);
    input[argName] = value.is_structured() ? std::move(value) : ordered_json(std::string(text));
  }
  hideSecrets(input);
  append("{\"export\":" + ordered_json(std::string(name)).dump() + ",\"input\":" +
         input.dump(-1, ' ', false, ordered_json::error_handler_t::replace) + "}");
}

}  // namespace local_backend::journal
