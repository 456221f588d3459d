// The key exports of libveltrix: the public-key forms and the visual identity of a
// chat key (alias, emoji hash, colour id), all derived deterministically from the
// key itself. Curve work by libsecp256k1, hashing by Keccak-256 (Crypto++).
#include <cryptopp/keccak.h>
#include <secp256k1.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/veltrix_backend.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using nlohmann::ordered_json;

char* give(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

std::string failure(const std::string& message) { return ordered_json{{"error", message}}.dump(); }

std::string envelope(const ordered_json& result) {
  return ordered_json{{"jsonrpc", "2.0"}, {"id", 0}, {"result", result}}.dump();
}
std::string envelopeError(const std::string& message) {
  return ordered_json{{"jsonrpc", "2.0"}, {"id", 0}, {"error", {{"code", -32000}, {"message", message}}}}.dump();
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Bytes> fromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  Bytes out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = hexValue(text[i]), lo = hexValue(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return out;
}

std::string toHex(const std::uint8_t* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 0x0f];
  }
  return out;
}

const secp256k1_context* curve() {
  static secp256k1_context* context = secp256k1_context_create(SECP256K1_CONTEXT_NONE);
  return context;
}

// A point in either SEC form (33 or 65 bytes), re-serialised in the form asked for.
std::optional<Bytes> reserialise(const Bytes& point, bool compressed) {
  secp256k1_pubkey key;
  if (!secp256k1_ec_pubkey_parse(curve(), &key, point.data(), point.size())) return std::nullopt;
  Bytes out(compressed ? 33 : 65);
  std::size_t size = out.size();
  secp256k1_ec_pubkey_serialize(curve(), out.data(), &size, &key,
                                compressed ? SECP256K1_EC_COMPRESSED : SECP256K1_EC_UNCOMPRESSED);
  return out;
}

// "0x"+hex of a point, checked to lie on the curve.
std::optional<Bytes> pointOf(std::string_view text) {
  if (!text.starts_with("0x")) return std::nullopt;
  const auto bytes = fromHex(text.substr(2));
  if (!bytes || (bytes->size() != 33 && bytes->size() != 65)) return std::nullopt;
  return reserialise(*bytes, bytes->size() == 33);
}

std::optional<Bytes> uncompressedKey(std::string_view text) {
  const auto point = pointOf(text);
  if (!point) return std::nullopt;
  return reserialise(*point, false);
}

constexpr std::string_view kBase58 = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";

std::string base58(const Bytes& data) {
  std::vector<std::uint8_t> digits;  // base-58 digits, least significant first
  for (const std::uint8_t byte : data) {
    int carry = byte;
    for (std::uint8_t& digit : digits) {
      carry += digit * 256;
      digit = static_cast<std::uint8_t>(carry % 58);
      carry /= 58;
    }
    while (carry > 0) {
      digits.push_back(static_cast<std::uint8_t>(carry % 58));
      carry /= 58;
    }
  }
  std::string out;
  for (std::size_t i = 0; i < data.size() && data[i] == 0; ++i) out += '1';
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) out += kBase58[*it];
  return out;
}

std::optional<Bytes> fromBase58(std::string_view text) {
  Bytes bytes;  // least significant first
  for (const char c : text) {
    const std::size_t value = kBase58.find(c);
    if (value == std::string_view::npos) return std::nullopt;
    int carry = static_cast<int>(value);
    for (std::uint8_t& byte : bytes) {
      carry += byte * 58;
      byte = static_cast<std::uint8_t>(carry & 0xff);
      carry >>= 8;
    }
    while (carry > 0) {
      bytes.push_back(static_cast<std::uint8_t>(carry & 0xff));
      carry >>= 8;
    }
  }
  Bytes out;
  for (std::size_t i = 0; i < text.size() && text[i] == '1'; ++i) out.push_back(0);
  out.insert(out.end(), bytes.rbegin(), bytes.rend());
  return out;
}

// H(tag ‖ P) for the 65-byte key P.
std::array<std::uint8_t, 32> tagged(std::string_view tag, const Bytes& key) {
  CryptoPP::Keccak_256 hash;
  hash.Update(reinterpret_cast<const CryptoPP::byte*>(tag.data()), tag.size());
  hash.Update(key.data(), key.size());
  std::array<std::uint8_t, 32> digest{};
  hash.Final(digest.data());
  return digest;
}

// The two word lists of the alias: adjective, adjective, animal.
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
  return list[((high << 8) | low) % N];
}

std::string aliasOf(const Bytes& key) {
  const auto h = tagged("vx/alias", key);
  return std::string(pick(kAdjectives, h[0], h[1])) + " " + std::string(pick(kAdjectives, h[2], h[3])) + " " +
         std::string(pick(kAnimals, h[4], h[5]));
}

template <std::size_t N>
bool listed(const std::string_view (&list)[N], std::string_view word) {
  for (const std::string_view entry : list)
    if (entry == word) return true;
  return false;
}

// Emoji i of the table: the 256 code points from U+1F300, as UTF-8.
std::string emoji(std::uint8_t index) {
  const std::uint32_t cp = 0x1F300 + index;
  std::string out;
  out += static_cast<char>(0xF0 | (cp >> 18));
  out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (cp & 0x3F));
  return out;
}

std::string text(const char* value) { return value ? std::string(value) : std::string(); }

template <class Body>
char* answered(Body&& body) {
  try {
    return give(body());
  } catch (const std::exception& error) {
    return give(failure(error.what()));
  }
}

}  // namespace

extern "C" {

char* CompressPublicKey(char* publicKey) {
  return answered([&] {
    const auto point = pointOf(text(publicKey));
    if (!point) return failure("invalid public key");
    const auto compressed = reserialise(*point, true);
    return "0x" + toHex(compressed->data(), compressed->size());
  });
}

char* DecompressPublicKey(char* publicKey) {
  return answered([&] {
    const auto key = uncompressedKey(text(publicKey));
    if (!key) return failure("invalid public key");
    return "0x" + toHex(key->data(), key->size());
  });
}

// "0xe701" + an uncompressed or compressed key, written as base58btc ("z") of the
// multicodec prefix and the compressed key.
char* MultiformatSerializePublicKey(char* key, char* outBase) {
  return answered([&] {
    const std::string input = text(key);
    if (text(outBase) != "z") return failure("unsupported base");
    if (!input.starts_with("0xe701")) return failure("unsupported key type");
    const auto point = pointOf("0x" + input.substr(6));
    if (!point) return failure("invalid public key");
    Bytes data{0xe7, 0x01};
    const auto compressed = reserialise(*point, true);
    data.insert(data.end(), compressed->begin(), compressed->end());
    return "z" + base58(data);
  });
}

// A compressed chat key back to "fe70104" + the 128 hex digits of the point.
char* MultiformatDeserializePublicKey(char* key, char* outBase) {
  return answered([&] {
    const std::string input = text(key);
    if (text(outBase) != "f") return failure("unsupported base");
    if (!input.starts_with("z")) return failure("unsupported multibase");
    const auto data = fromBase58(std::string_view(input).substr(1));
    if (!data || data->size() != 35 || (*data)[0] != 0xe7 || (*data)[1] != 0x01) return failure("invalid chat key");
    const auto point = reserialise(Bytes(data->begin() + 2, data->end()), false);
    if (!point) return failure("invalid chat key");
    return "fe701" + toHex(point->data(), point->size());
  });
}

char* GenerateAlias(char* publicKey) {
  return answered([&] {
    const auto key = uncompressedKey(text(publicKey));
    if (!key) return failure("invalid public key");
    return aliasOf(*key);
  });
}

char* IsAlias(char* value) {
  return answered([&] {
    const std::string input = text(value);
    std::vector<std::string_view> words;
    std::string_view rest = input;
    while (!rest.empty()) {
      const std::size_t space = rest.find(' ');
      words.push_back(rest.substr(0, space));
      if (space == std::string_view::npos) break;
      rest.remove_prefix(space + 1);
    }
    const bool alias = words.size() == 3 && listed(kAdjectives, words[0]) && listed(kAdjectives, words[1]) &&
                       listed(kAnimals, words[2]);
    return envelope(alias);
  });
}

char* EmojiHash(char* publicKey) {
  return answered([&] {
    const auto key = uncompressedKey(text(publicKey));
    if (!key) return envelopeError("invalid public key");
    const auto h = tagged("vx/emoji", *key);
    ordered_json list = ordered_json::array();
    for (int i = 0; i < 14; ++i) list.push_back(emoji(h[i]));
    return envelope(list);
  });
}

char* ColorID(char* publicKey) {
  return answered([&] {
    const auto key = uncompressedKey(text(publicKey));
    if (!key) return envelopeError("invalid public key");
    return envelope(tagged("vx/color", *key)[0] % 12);
  });
}

}  // extern "C"
