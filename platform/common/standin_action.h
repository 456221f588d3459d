// Simulated peer traffic as text: the actions of a script line, an inbox file, a
// relay file, a "/" text to Echo and the arguments of veltrix-standin-send. An
// action is a JSON object whose "do" names it; its other members are its fields.
// Words given in order ("/groupChat Team Nova Orion") fill the fields in the order
// each action declares, so every road to an action fills it alike.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// The largest action text read (a script line, an inbox or relay file), the deepest
// nesting of its values (deeper values would exhaust the stack when written) and the
// most members one of its objects may hold.
inline constexpr std::size_t kMaxActionText = 1 << 20;
inline constexpr std::size_t kMaxActionDepth = 64;
inline constexpr std::size_t kMaxActionMembers = 4096;

// Reads one action text. It is refused (nullopt) unless it is a JSON object of at
// most kMaxActionText bytes, kMaxActionDepth levels and kMaxActionMembers members an
// object with a non-empty text "do" made of letters and digits,
// and, when present, a non-negative integer "at" and an "args" array of texts.
// "args" fills, in order, the fields that the object does not already name; words
// left over stay under "args". A refused text leaves in `why` which rule it broke.
std::optional<nlohmann::ordered_json> readStandinAction(std::string_view text, std::string* why = nullptr);

// Why a text of that many bytes is not read at all.
std::string tooLargeForAnAction(std::size_t bytes);

// The action of words: the first names it, the others fill its fields in order.
// Words an action does not declare stay under "args". Empty words give null. A word
// for a JSON field that is not JSON of at most kMaxActionDepth levels stays a text.
nlohmann::ordered_json actionFromWords(const std::vector<std::string>& words);

// The words of a text, split at white space.
std::vector<std::string> wordsOf(std::string_view text);

// The action as text; bytes that are not UTF-8 become U+FFFD instead of failing.
std::string actionText(const nlohmann::ordered_json& action);

}  // namespace platform
