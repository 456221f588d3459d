// The reader of simulated peer actions (script lines, inbox and relay files) and
// the words of a slash command or of the inbox tool: any text is read or refused,
// never more; a read action has a name of letters and digits and a non-negative
// "at", and an action made of words reads back as itself from its own text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "key_checks.h"
#include "platform/common/standin_action.h"

namespace {

using nlohmann::ordered_json;

bool isName(const ordered_json& value) {
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  if (text.empty() || text.size() > 64) return false;
  for (unsigned char ch : text)
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) return false;
  return true;
}

void checkAction(const ordered_json& action, std::string_view text) {
  fuzz::require(action.is_object(), "an action that is no object", text);
  fuzz::require(isName(action["do"]), "an action without a proper name", text);
  if (action.contains("at"))
    fuzz::require(action["at"].is_number_integer() && (action["at"].is_number_unsigned() || action["at"].get<std::int64_t>() >= 0),
                  "a negative or non-integer time", text);
  if (action.contains("args")) {
    fuzz::require(action["args"].is_array(), "args that are no list", text);
    for (const auto& word : action["args"]) fuzz::require(word.is_string(), "an arg that is no text", text);
  }
}

}  // namespace

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

// Deep values inside an action and in a word of a JSON field, which must be refused
// before anything writes them out.
std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {{"deep-signal", "{\"do\":\"signal\",\"signal\":" + fuzz::deepObject() + "}"},
          {"deep-signal-word", "signal " + fuzz::deepArray()},
          {"wide-args", "{\"do\":\"groupChat\",\"args\":" + fuzz::wideArray(fuzz::kHugeCount, "\"p\"") + "}"}};
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);

  const auto read = platform::readStandinAction(text);
  // The unordered reader, which stays fast on wide objects, tells what is JSON.
  if (!nlohmann::json::parse(text, nullptr, false).is_object())
    fuzz::require(!read, "read although the text is no JSON object", text);
  if (read) checkAction(*read, text);

  const auto words = platform::wordsOf(text);
  for (const auto& word : words) {
    fuzz::require(!word.empty(), "an empty word", text);
    for (unsigned char ch : word) fuzz::require(ch != ' ' && ch != '\n' && ch != '\t', "white space in a word", text);
  }
  const ordered_json action = platform::actionFromWords(words);
  if (action.is_null()) return 0;
  checkAction(action, text);
  fuzz::require(action["do"] == words.front(), "the action is not named by the first word", text);
  const std::string written = platform::actionText(action);
  const auto again = platform::readStandinAction(written);
  // Text that is not UTF-8 is written with replacement characters, so only valid
  // text reads back exactly.
  const ordered_json strict = ordered_json::parse(written, nullptr, false);
  fuzz::require(again.has_value(), "an action of words does not read back", text);
  if (strict == action) fuzz::require(*again == action, "an action of words reads back changed", text);
  return 0;
}
