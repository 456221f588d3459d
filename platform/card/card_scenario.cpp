#include "platform/card/card_scenario.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>

namespace quillet {

namespace {

// Members are looked up by name, never in order: the sorted object keeps a scenario
// with a great many members quick to read.
using nlohmann::json;

template <typename T>
void read(const json& doc, const char* key, T& field) {
  const auto it = doc.find(key);
  if (it == doc.end()) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) field = it->get<bool>();
  } else if constexpr (std::is_same_v<T, int>) {
    // A number beyond an int is ignored like one of the wrong kind: narrowing it
    // would wrap 4294967296 pin attempts round to none.
    if (it->is_number_unsigned()) {
      if (const auto value = it->get<std::uint64_t>(); value <= std::uint64_t{std::numeric_limits<int>::max()})
        field = static_cast<int>(value);
    } else if (it->is_number_integer()) {
      if (const auto value = it->get<std::int64_t>();
          value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        field = static_cast<int>(value);
    }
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
  return fromText(text.str());
}

std::optional<CardScenario> CardScenario::fromText(std::string_view text) {
  const auto doc = json::parse(text, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  CardScenario s;
  read(doc, "reader", s.reader);
  read(doc, "delayMs", s.delayMs);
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
  if (const auto fail = doc.find("fail"); fail != doc.end() && fail->is_object())
    for (const auto& [action, message] : fail->items())
      if (message.is_string()) s.fail[action] = message.get<std::string>();
  return s;
}

}  // namespace quillet
