#include "platform/common/standin_action.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cstdint>
#include <map>

namespace platform {

using nlohmann::ordered_json;

namespace {

// How one word (or the words left) becomes a field.
enum class Kind {
  Word,     // one word as text
  Rest,     // every word left, joined by one space
  List,     // every word left, as an array of texts
  Integer,  // one word as an integer (a text when it is not one)
  Boolean,  // "true" or "false" (a text otherwise)
  Json,     // one word read as JSON (a text when it is not JSON)
};

struct FieldSpec {
  const char* name;
  Kind kind;
};

// The fields of each action, in the order words fill them.
const std::map<std::string, std::vector<FieldSpec>, std::less<>>& fieldOrders() {
  static const std::map<std::string, std::vector<FieldSpec>, std::less<>> orders{
      {"signal", {{"signal", Kind::Json}}},
      {"peerMessage", {{"peer", Kind::Word}, {"text", Kind::Rest}}},
      {"contactRequest", {{"peer", Kind::Word}, {"text", Kind::Rest}}},
      {"acceptRequest", {{"peer", Kind::Word}}},
      {"groupChat", {{"name", Kind::Word}, {"peers", Kind::List}}},
      {"peerReaction", {{"peer", Kind::Word}, {"emoji", Kind::Word}}},
      {"peerPin", {{"peer", Kind::Word}}},
      {"history", {{"peer", Kind::Word}, {"count", Kind::Integer}}},
      {"community", {{"community", Kind::Json}}},
      {"mention", {{"peer", Kind::Word}, {"communityId", Kind::Word}, {"channel", Kind::Word}, {"text", Kind::Rest}}},
      {"joinRequest", {{"peer", Kind::Word}, {"communityId", Kind::Word}}},
      {"peerCommunity", {{"name", Kind::Rest}}},
      {"news", {{"title", Kind::Rest}}},
      {"reply", {{"peer", Kind::Word}, {"text", Kind::Rest}}},
      {"dappRequestAccounts", {{"url", Kind::Word}, {"name", Kind::Rest}}},
      {"dappSendTransaction", {{"url", Kind::Word}, {"name", Kind::Rest}}},
      {"dappSign", {{"url", Kind::Word}, {"name", Kind::Rest}}},
      {"wcProposal", {{"uri", Kind::Word}}},
      {"wcRequest", {{"method", Kind::Word}, {"message", Kind::Rest}}},
      {"wcDelete", {{"topic", Kind::Word}}},
      {"incomingTransfer",
       {{"amount", Kind::Word}, {"token", Kind::Word}, {"chainId", Kind::Integer}, {"activityType", Kind::Integer}}},
      {"online", {{"isOnline", Kind::Boolean}}},
      {"marketPrice", {{"id", Kind::Word}, {"price", Kind::Json}, {"change24h", Kind::Json}}},
      {"syncAccount", {{"name", Kind::Word}, {"address", Kind::Word}, {"removed", Kind::Boolean}}},
      {"syncedKeypair", {{"name", Kind::Word}, {"phrase", Kind::Rest}}},
      {"chainHealth", {{"chainId", Kind::Integer}, {"status", Kind::Word}}},
      {"addNetwork", {{"chainId", Kind::Integer}, {"symbol", Kind::Word}, {"priceUsd", Kind::Json}, {"name", Kind::Rest}}},
      {"marketStatus", {{"status", Kind::Word}}},
      {"collectible", {{"peer", Kind::Word}, {"name", Kind::Word}, {"collection", Kind::Rest}}},
      {"ensOwned", {{"name", Kind::Word}}},
      {"failNextSend", {{"reason", Kind::Rest}}},
  };
  return orders;
}

// Whether the JSON text nests no deeper than kMaxActionDepth and no object of it holds
// more than kMaxActionMembers members, counted without parsing (brackets, colons inside
// strings do not count). The reader keeps member order, which makes each member's
// insertion linear in its object's size: the cap keeps a wide object from costing the
// square of its width.
enum class Shape { Fits, TooDeep, TooWide };

Shape shapeOf(std::string_view text) {
  std::size_t depth = 0;
  std::array<std::size_t, kMaxActionDepth + 1> members{};
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (inString) {
      if (ch == '\\')
        ++i;
      else if (ch == '"')
        inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '{' || ch == '[') {
      if (++depth > kMaxActionDepth) return Shape::TooDeep;
      members[depth] = 0;
    } else if ((ch == '}' || ch == ']') && depth > 0) {
      --depth;
    } else if (ch == ':' && ++members[depth] > kMaxActionMembers) {
      return Shape::TooWide;
    }
  }
  return Shape::Fits;
}

bool shallow(std::string_view text) { return shapeOf(text) == Shape::Fits; }

// Whether the bytes are well-formed UTF-8: no stray continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the first continuation byte
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

std::optional<ordered_json> refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

bool isName(std::string_view text) {
  return !text.empty() && text.size() <= 64 &&
         std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isalnum(ch) != 0; });
}

ordered_json wordValue(const std::string& word, Kind kind) {
  switch (kind) {
    case Kind::Integer: {
      std::int64_t value = 0;
      const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
      if (error == std::errc() && end == word.data() + word.size()) return value;
      return word;
    }
    case Kind::Boolean:
      if (word == "true") return true;
      if (word == "false") return false;
      return word;
    case Kind::Json: {
      if (!shallow(word)) return word;
      ordered_json value = ordered_json::parse(word, nullptr, false);
      return value.is_discarded() ? ordered_json(word) : value;
    }
    default:
      return word;
  }
}

// Fills the fields the action does not name yet from the words, in the action's
// field order; words left over stay under "args".
void fillFields(ordered_json& action, const std::vector<std::string>& words) {
  const auto found = fieldOrders().find(action["do"].get<std::string>());
  std::size_t next = 0;
  if (found != fieldOrders().end()) {
    for (const auto& spec : found->second) {
      if (next >= words.size()) break;
      if (action.contains(spec.name)) continue;  // named already: the words fill the others
      ordered_json value;
      if (spec.kind == Kind::Rest || spec.kind == Kind::List) {
        std::string joined;
        ordered_json list = ordered_json::array();
        for (; next < words.size(); ++next) {
          joined += (joined.empty() ? "" : " ") + words[next];
          list.push_back(words[next]);
        }
        value = spec.kind == Kind::Rest ? ordered_json(joined) : list;
      } else {
        value = wordValue(words[next++], spec.kind);
      }
      action[spec.name] = std::move(value);
    }
  }
  if (next < words.size()) {
    ordered_json rest = ordered_json::array();
    for (; next < words.size(); ++next) rest.push_back(words[next]);
    action["args"] = std::move(rest);
  }
}

}  // namespace

std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    const std::size_t start = at;
    while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    if (at > start) words.emplace_back(text.substr(start, at - start));
  }
  return words;
}

std::string actionText(const ordered_json& action) {
  return action.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

ordered_json actionFromWords(const std::vector<std::string>& words) {
  if (words.empty() || !isName(words.front())) return nullptr;
  ordered_json action{{"do", words.front()}};
  fillFields(action, std::vector<std::string>(words.begin() + 1, words.end()));
  return action;
}

std::string tooLargeForAnAction(std::size_t bytes) {
  return "it is larger than " + std::to_string(kMaxActionText) + " bytes (" + std::to_string(bytes) + ")";
}

std::optional<ordered_json> readStandinAction(std::string_view text, std::string* why) {
  if (text.size() > kMaxActionText) return refuse(why, tooLargeForAnAction(text.size()));
  if (!isUtf8(text)) return refuse(why, "it is not UTF-8");
  switch (shapeOf(text)) {
    case Shape::TooDeep:
      return refuse(why, "it nests deeper than " + std::to_string(kMaxActionDepth) + " levels");
    case Shape::TooWide:
      return refuse(why, "an object of it has more than " + std::to_string(kMaxActionMembers) + " members");
    case Shape::Fits:
      break;
  }
  ordered_json action;
  try {
    action = ordered_json::parse(text);
  } catch (const ordered_json::parse_error& error) {
    // An escape of half a surrogate pair is JSON, but it names no character: the text
    // it stands for would not be UTF-8.
    if (std::string_view(error.what()).find("surrogate") != std::string_view::npos)
      return refuse(why, "it escapes a lone surrogate, which is not UTF-8");
    return refuse(why, "it is not JSON");
  } catch (const ordered_json::out_of_range&) {
    // A number such as 1e400 is JSON, but no double holds it.
    return refuse(why, "a number of it is too large to read");
  }
  if (!action.is_object()) return refuse(why, "it is not a JSON object");
  const auto doIt = action.find("do");
  if (doIt == action.end() || !doIt->is_string() || !isName(doIt->get_ref<const std::string&>()))
    return refuse(why, "its \"do\" is not a name of letters and digits");
  if (const auto at = action.find("at"); at != action.end()) {
    if (!at->is_number_integer() || (!at->is_number_unsigned() && at->get<std::int64_t>() < 0))
      return refuse(why, "its \"at\" is not a non-negative integer");
  }
  if (const auto args = action.find("args"); args != action.end()) {
    if (!args->is_array()) return refuse(why, "its \"args\" is not an array of texts");
    std::vector<std::string> words;
    for (const auto& word : *args) {
      if (!word.is_string()) return refuse(why, "its \"args\" is not an array of texts");
      words.push_back(word.get<std::string>());
    }
    action.erase("args");
    fillFields(action, words);
  }
  return action;
}

}  // namespace platform
