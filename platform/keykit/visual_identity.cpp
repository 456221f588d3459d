/*
 * Turns a key's bytes into things a person can recognise: an alias, a row of emoji and a colour
 * number. The three derivations share one pattern: hash the key under a tag of their own, then use
 * leading bytes of the digest as indexes into fixed tables. Nothing is stored, so the same key
 * gives the same result as long as the tags, the tables and their order stay as they are. The
 * check for alias text runs the other way, testing words against the same lists without any key.
 */
#include "platform/keykit/visual_identity.h"

#include <cstdint>

#include "platform/keykit/keccak.h"

namespace keykit {
namespace {

// Position matters here and in the animal list: adding, removing or moving a word changes the
// aliases of existing keys.
constexpr std::string_view kAdjectives[] = {
    "Able",   "Agile",  "Amber",  "Ample",  "Azure",  "Bold",   "Brave",  "Bright", "Brisk",  "Calm",   "Candid",
    "Cheery", "Clever", "Cosmic", "Crisp",  "Daring", "Deft",   "Eager",  "Early",  "Fair",   "Fancy",  "Fleet",
    "Frank",  "Gentle", "Glad",   "Golden", "Grand",  "Happy",  "Hardy",  "Honest", "Jolly",  "Keen",   "Kind",
    "Lively", "Loyal",  "Lucky",  "Mellow", "Merry",  "Mighty", "Modest", "Noble",  "Plucky", "Polite", "Proud",
    "Quick",  "Quiet",  "Rapid",  "Rosy",   "Sharp",  "Shiny",  "Silent", "Sleek",  "Smart",  "Snowy",  "Steady",
    "Sunny",  "Swift",  "Tidy",   "Vivid",  "Warm",   "Wise",   "Witty",  "Young",  "Zesty"};
constexpr std::string_view kAnimals[] = {
    "Badger", "Bear",   "Beaver", "Bison",   "Crane",  "Deer",   "Dolphin", "Eagle",  "Falcon", "Ferret", "Finch",
    "Fox",    "Gecko",  "Heron",  "Ibis",    "Jaguar", "Koala",  "Lark",    "Lemur",  "Lynx",   "Marten", "Mole",
    "Moose",  "Newt",   "Ocelot", "Otter",   "Owl",    "Panda",  "Parrot",  "Pelican", "Puffin", "Quail", "Rabbit",
    "Raven",  "Robin",  "Seal",   "Shrike",  "Sloth",  "Stork",  "Swan",    "Tapir",  "Tern",   "Tiger",  "Toucan",
    "Turtle", "Walrus", "Weasel", "Whale",   "Wolf",   "Wombat", "Wren",    "Yak",    "Zebra",  "Bobcat"};

template <std::size_t N>
std::string_view pick(const std::string_view (&list)[N], std::uint8_t high, std::uint8_t low) {
  // Two bytes make a number from 0 to 65535, reduced to the list's length. Bytes 1 and 2 give 258,
  // which is index 2 ("Amber") among the 64 adjectives and index 42 ("Tiger") among the 54
  // animals.
  return list[((high << 8) | low) % N];
}

template <std::size_t N>
bool listed(const std::string_view (&list)[N], std::string_view word) {
  for (const std::string_view entry : list)
    if (entry == word) return true;
  return false;
}

// Emoji i of the table: the 256 code points from U+1F300, as UTF-8.
std::string emoji(std::uint8_t index) {
  // The range ends at U+1F3FF, so four UTF-8 bytes are needed for each index. Index 0x10 gives
  // U+1F310, written F0 9F 8C 90.
  const std::uint32_t cp = 0x1F300 + index;
  std::string out;
  out += static_cast<char>(0xF0 | (cp >> 18));
  out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (cp & 0x3F));
  return out;
}

}  // namespace

std::string aliasOf(std::span<const std::uint8_t> key) {
  // Each word takes its own pair of digest bytes. The two adjectives are drawn independently, so
  // both can be the same word.
  const Digest h = tagged("vx/alias", key);
  return std::string(pick(kAdjectives, h[0], h[1])) + " " + std::string(pick(kAdjectives, h[2], h[3])) + " " +
         std::string(pick(kAnimals, h[4], h[5]));
}

std::vector<std::string> emojiHashOf(std::span<const std::uint8_t> key) {
  const Digest h = tagged("vx/emoji", key);
  std::vector<std::string> out;
  for (int i = 0; i < 14; ++i) out.push_back(emoji(h[i]));
  return out;
}

// A byte of 255 gives 3. As 256 is not a multiple of 12, ids 0 to 3 come from 22 byte values each
// and the others from 21.
int colorIdOf(std::span<const std::uint8_t> key) { return tagged("vx/color", key)[0] % 12; }

bool isAlias(std::string_view text) {
  std::string_view words[3];
  for (int i = 0; i < 3; ++i) {
    const std::size_t space = text.find(' ');
    // The first two words must be followed by a space and the third must not, so two words or four
    // are refused. A doubled or leading space yields an empty word, which no list holds.
    if ((space == std::string_view::npos) != (i == 2)) return false;
    words[i] = text.substr(0, space);
    if (i < 2) text.remove_prefix(space + 1);
  }
  return listed(kAdjectives, words[0]) && listed(kAdjectives, words[1]) && listed(kAnimals, words[2]);
}

}  // namespace keykit
