// The simulated card's scenario text: any text is either refused or read; a text
// is read exactly when it is a JSON object, and each number of the scenario is the
// text's integer when it has one that fits, else the default.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "key_checks.h"
#include "platform/card/card_scenario.h"

namespace {

using nlohmann::json;

// The text's integer, read from its decimal form, when it fits an int.
void requireNumber(const json& object, const char* member, int read, int fallback, std::string_view text) {
  const auto it = object.find(member);
  int expected = fallback;
  if (it != object.end() && it->is_number_integer()) {
    const std::string digits = it->dump();
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc() && end == digits.data() + digits.size()) expected = value;
  }
  fuzz::require(read == expected, std::string("the scenario's ") + member + " is not the text's", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const auto scenario = quillet::CardScenario::fromText(text);
  const json doc = json::parse(text, nullptr, false);
  fuzz::require(scenario.has_value() == doc.is_object(), "read although not an object, or refused although one",
                text);
  if (!scenario) return 0;
  const quillet::CardScenario defaults;
  requireNumber(doc, "delayMs", scenario->delayMs, defaults.delayMs, text);
  const auto card = doc.find("card");
  const json noCard = json::object();
  const json& members = card != doc.end() && card->is_object() ? *card : noCard;
  requireNumber(members, "pinAttempts", scenario->pinAttempts, defaults.pinAttempts, text);
  requireNumber(members, "pukAttempts", scenario->pukAttempts, defaults.pukAttempts, text);
  requireNumber(members, "slots", scenario->slots, defaults.slots, text);
  return 0;
}
