/*
 * Replaces the values of secret members in a card request and appends the result to the journal
 * file. The text is redacted before the lock is taken, so the mutex covers only the file write and
 * lines from several threads do not mix.
 */
#include "platform/card/card_journal.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

namespace quillet {

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr std::array<std::string_view, 7> kSecretMembers = {"pin",      "puk",        "newPin",         "newPuk",
                                                            "mnemonic", "privateKey", "pairingPassword"};

// A secret member is replaced whole, even when it holds an object or array. Other values are
// searched further, and plain values end the descent.
void redact(ordered_json& value) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      bool secret = false;
      for (auto name : kSecretMembers) secret = secret || it.key() == name;
      if (secret) {
        it.value() = "<redacted>";
      } else {
        redact(it.value());
      }
    }
  } else if (value.is_array()) {
    for (auto& element : value) redact(element);
  }
}

}  // namespace

std::string redactedCardRequest(std::string_view request) {
  ordered_json doc = ordered_json::parse(request, nullptr, false);
  // An empty request also lands here and is written as {"unreadable":0}.
  if (doc.is_discarded()) return ordered_json{{"unreadable", request.size()}}.dump();
  redact(doc);
  return doc.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void journalCardRequest(std::string_view request) {
  const char* path = std::getenv("VELTRIX_STANDIN_JOURNAL");
  if (!path || !*path) return;
  static std::mutex mutex;
  const std::string line = redactedCardRequest(request);
  std::lock_guard lock(mutex);
  std::ofstream(path, std::ios::app) << line << '\n';
}

}  // namespace quillet
