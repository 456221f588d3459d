/*
 * Builds a CardScenario by laying the members found in a JSON file over the struct's defaults. A
 * member that is missing or has the wrong type leaves its default in place, so a partial file
 * still gives a scenario.
 */
#include "platform/card/card_scenario.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>

namespace quillet {

namespace {

using nlohmann::ordered_json;

// The type of the field decides which JSON type is accepted: "pinAttempts":"5" is text, not an
// integer, so the field stays 3.
template <typename T>
void read(const ordered_json& doc, const char* key, T& field) {
  const auto it = doc.find(key);
  if (it == doc.end()) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) field = it->get<bool>();
  } else if constexpr (std::is_same_v<T, int>) {
    if (it->is_number_integer()) field = it->get<int>();
  } else {
    if (it->is_string()) field = it->get<std::string>();
  }
}

}  // namespace

std::optional<CardScenario> CardScenario::fromFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  const auto doc = ordered_json::parse(text.str(), nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  CardScenario s;
  read(doc, "reader", s.reader);
  read(doc, "delayMs", s.delayMs);
  // Without a "card" object present stays false, which means a reader with no card in it.
  if (const auto card = doc.find("card"); card != doc.end() && card->is_object()) {
    read(*card, "present", s.present);
    read(*card, "instanceUID", s.instanceUid);
    read(*card, "initialized", s.initialized);
    read(*card, "phrase", s.phrase);
    read(*card, "pin", s.pin);
    read(*card, "puk", s.puk);
    read(*card, "pinAttempts", s.pinAttempts);
    read(*card, "pukAttempts", s.pukAttempts);
    read(*card, "slots", s.slots);
    read(*card, "name", s.name);
  }
  // Entries whose message is not text are skipped, so those actions run normally.
  if (const auto fail = doc.find("fail"); fail != doc.end() && fail->is_object())
    for (const auto& [action, message] : fail->items())
      if (message.is_string()) s.fail[action] = message.get<std::string>();
  return s;
}

}  // namespace quillet
