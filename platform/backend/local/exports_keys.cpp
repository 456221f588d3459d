// The key exports of libveltrix: the public-key forms and the visual identity of a
// chat key (alias, emoji hash, colour id), all derived deterministically from the
// key itself by the key kit.
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/backend/veltrix_backend.h"
#include "platform/keykit/curve.h"
#include "platform/keykit/key_texts.h"
#include "platform/keykit/visual_identity.h"

namespace {

using nlohmann::ordered_json;
using keykit::Bytes;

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
    const auto point = keykit::pointFromText(text(publicKey));
    if (!point) return failure("invalid public key");
    return "0x" + keykit::toHex(*keykit::reserialise(*point, true));
  });
}

char* DecompressPublicKey(char* publicKey) {
  return answered([&] {
    const auto key = keykit::pointFromText(text(publicKey));
    if (!key) return failure("invalid public key");
    return keykit::publicKeyText(*key);
  });
}

// "0xe701" + an uncompressed or compressed key, written as base58btc ("z") of the
// multicodec prefix and the compressed key.
char* MultiformatSerializePublicKey(char* key, char* outBase) {
  return answered([&] {
    const std::string input = text(key);
    if (text(outBase) != "z") return failure("unsupported base");
    if (!input.starts_with("0xe701")) return failure("unsupported key type");
    const auto point = keykit::pointFromText("0x" + input.substr(6));
    if (!point) return failure("invalid public key");
    return keykit::chatKeyOf(*point);
  });
}

// A compressed chat key back to "fe70104" + the 128 hex digits of the point.
char* MultiformatDeserializePublicKey(char* key, char* outBase) {
  return answered([&] {
    const std::string input = text(key);
    if (text(outBase) != "f") return failure("unsupported base");
    if (!input.starts_with("z")) return failure("unsupported multibase");
    const auto point = keykit::pointFromChatKey(input);
    if (!point) return failure("invalid chat key");
    return "fe701" + keykit::toHex(*point);
  });
}

char* GenerateAlias(char* publicKey) {
  return answered([&] {
    const auto key = keykit::pointFromText(text(publicKey));
    if (!key) return failure("invalid public key");
    return keykit::aliasOf(*key);
  });
}

char* IsAlias(char* value) {
  return answered([&] {
    return envelope(keykit::isAlias(text(value)));
  });
}

char* EmojiHash(char* publicKey) {
  return answered([&] {
    const auto key = keykit::pointFromText(text(publicKey));
    if (!key) return envelopeError("invalid public key");
    return envelope(keykit::emojiHashOf(*key));
  });
}

char* ColorID(char* publicKey) {
  return answered([&] {
    const auto key = keykit::pointFromText(text(publicKey));
    if (!key) return envelopeError("invalid public key");
    return envelope(keykit::colorIdOf(*key));
  });
}

}  // extern "C"
