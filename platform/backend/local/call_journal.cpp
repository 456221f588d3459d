#include "platform/backend/local/call_journal.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>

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

bool isSecretName(std::string_view name) {
  const std::string key = lowered(name);
  return containsAny(key, {"password", "mnemonic", "privatekey", "passphrase", "secret", "connectionstring",
                           "nodekey", "postgresuri", "chatkey"}) ||
         key == "pin" || key == "puk" || key == "newpin" || key == "newpuk" || key == "dek" || key == "seed" ||
         name == "URI";  // a node configuration's database address, with its credentials
}

// Methods whose parameters carry a password or what is signed with one (adding or
// deleting an account, deleting a keypair and deriving addresses take the password
// hash as a bare parameter), and those that hand over a provider's API key.
bool isSecretMethod(std::string_view method) {
  return containsAny(lowered(method), {"password", "sign", "mnemonic", "seedphrase", "privatekey", "dek", "deleteaccount",
                                       "deletekeypair", "addaccount", "getderivedaddresses", "apikey"});
}

void hideSecrets(ordered_json& value) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (isSecretName(it.key()))
        it.value() = kHidden;
      else
        hideSecrets(it.value());
    }
  } else if (value.is_array()) {
    for (auto& element : value) hideSecrets(element);
  }
}

void hideStrings(ordered_json& value) {
  if (value.is_string()) {
    value = kHidden;
  } else if (value.is_structured()) {
    for (auto& element : value) hideStrings(element);
  }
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

std::string redacted(const char* jsonText, bool request) {
  ordered_json value = ordered_json::parse(jsonText ? jsonText : "", nullptr, false);
  if (value.is_discarded()) return ordered_json("<unreadable>").dump();
  hideSecrets(value);
  if (request && value.is_object() && value.contains("method") && value["method"].is_string() &&
      isSecretMethod(value["method"].get<std::string>()) && value.contains("params"))
    hideStrings(value["params"]);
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
