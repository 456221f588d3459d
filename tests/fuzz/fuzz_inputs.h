// Inputs too large for a length-capped fuzzer and too large to keep in the corpus:
// nesting and width far beyond any real reply. The replay driver feeds the common set
// to every target; a target adds shaped ones (a huge value inside its own envelope)
// by defining fuzzGeneratedInputs().
//
// Nesting is refused at the readers' depth limit, so deep inputs cost little however
// deep they are. A wide input is read whole by every decoder it reaches, which in the
// unoptimised sanitizer build costs about a second per megabyte and decoder: the
// common wide inputs are kept at kWideCount, and a shaped input names the decoder it
// is meant for, so that it is not read by every other decoder of its target too. A
// shaped list of whole records (messages, members, networks, tokens) also holds
// kWideCount of them: a record costs microseconds to read, and a hundred thousand of
// them made one replay take minutes under the sanitizers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz {

inline constexpr std::size_t kHugeCount = 100'000;
// Members or elements of a wide input: far beyond any real reply, and cheap enough to
// read in every decoder of a target.
inline constexpr std::size_t kWideCount = 10'000;

struct GeneratedInput {
  std::string name;
  std::string text;
  // The decoder the input is meant for; none: the whole target, as any fuzz input.
  void (*decode)(std::string_view text) = nullptr;
};

// `piece` `times` times over.
inline std::string repeated(std::string_view piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// [[[ ... ]]] nested `depth` deep.
inline std::string deepArray(std::size_t depth = kHugeCount) {
  return std::string(depth, '[') + std::string(depth, ']');
}

// {"a":{"a": ... 0 ... }} nested `depth` deep.
inline std::string deepObject(std::size_t depth = kHugeCount) {
  std::string text;
  text.reserve(depth * 6 + 1);
  for (std::size_t i = 0; i < depth; ++i) text += "{\"a\":";
  text += '0';
  text.append(depth, '}');
  return text;
}

// {"m0":0,"m1":0, ...} with `members` distinct members.
inline std::string wideObject(std::size_t members = kHugeCount, std::string_view value = "0") {
  std::string text = "{";
  for (std::size_t i = 0; i < members; ++i) {
    if (i) text += ',';
    text += "\"m" + std::to_string(i) + "\":";
    text += value;
  }
  text += '}';
  return text;
}

// [0,0, ...] with `elements` elements.
inline std::string wideArray(std::size_t elements = kHugeCount, std::string_view value = "0") {
  std::string text = "[";
  for (std::size_t i = 0; i < elements; ++i) {
    if (i) text += ',';
    text += value;
  }
  text += ']';
  return text;
}

// The set every target gets: deep and wide values, each also cut off before its end,
// and one long string.
inline std::vector<GeneratedInput> commonGeneratedInputs() {
  std::vector<GeneratedInput> inputs;
  inputs.push_back({"deep-array", deepArray()});
  inputs.push_back({"deep-array-unclosed", std::string(kHugeCount, '[')});
  inputs.push_back({"deep-object", deepObject()});
  const std::string object = deepObject();
  inputs.push_back({"deep-object-unclosed", object.substr(0, object.size() / 2)});
  inputs.push_back({"wide-object", wideObject(kWideCount)});
  inputs.push_back({"wide-object-same-member", "{\"m\":0" + repeated(",\"m\":0", kWideCount - 1) + "}"});
  inputs.push_back({"wide-array", wideArray(kWideCount)});
  inputs.push_back({"long-string", "\"" + std::string(kHugeCount * 10, 'a') + "\""});
  return inputs;
}

}  // namespace fuzz

// Defined by a target that wants shaped huge inputs besides the common set.
__attribute__((weak)) std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs();
