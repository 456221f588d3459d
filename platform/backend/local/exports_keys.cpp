// The key exports of libveltrix: the public-key forms and the visual identity of a
// chat key (alias, emoji hash, colour id), all derived deterministically from the
// key itself by the key kit.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/backend/local/call_journal.h"
#include "platform/backend/local/request_text.h"
#include "platform/backend/veltrix_backend.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/curve.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/key_texts.h"
#include "platform/keykit/visual_identity.h"

namespace {

using nlohmann::ordered_json;
using keykit::Bytes;

using local_backend::envelopeErrorReply;
using local_backend::envelopeReply;
using local_backend::giveText;
std::string failure(const std::string& message) { return local_backend::statusReply(message); }


using local_backend::argText;

template <class Body>
char* answered(Body&& body) {
  try {
    return giveText(body());
  } catch (const std::exception& error) {
    return giveText(failure(error.what()));
  }
}

}  // namespace

extern "C" {

char* CompressPublicKey(char* publicKey) {
  local_backend::journal::recordExportArgs("CompressPublicKey", {{"publicKey", publicKey}});
  return answered([&] {
    const auto point = keykit::pointFromText(argText(publicKey));
    if (!point) return failure("invalid public key");
    return "0x" + keykit::toHex(*keykit::reserialise(*point, true));
  });
}

char* DecompressPublicKey(char* publicKey) {
  local_backend::journal::recordExportArgs("DecompressPublicKey", {{"publicKey", publicKey}});
  return answered([&] {
    const auto key = keykit::pointFromText(argText(publicKey));
    if (!key) return failure("invalid public key");
    return keykit::publicKeyText(*key);
  });
}

// "0xe701" + an uncompressed or compressed key, written as base58btc ("z") of the
// multicodec prefix and the compressed key.
char* MultiformatSerializePublicKey(char* key, char* outBase) {
  local_backend::journal::recordExportArgs("MultiformatSerializePublicKey", {{"key", key}, {"outBase", outBase}});
  return answered([&] {
    const std::string input = argText(key);
    if (argText(outBase) != "z") return failure("unsupported base");
    if (!input.starts_with("0xe701")) return failure("unsupported key type");
    const auto point = keykit::pointFromText("0x" + input.substr(6));
    if (!point) return failure("invalid public key");
    return keykit::chatKeyOf(*point);
  });
}

// A compressed chat key back to "fe70104" + the 128 hex digits of the point.
char* MultiformatDeserializePublicKey(char* key, char* outBase) {
  local_backend::journal::recordExportArgs("MultiformatDeserializePublicKey", {{"key", key}, {"outBase", outBase}});
  return answered([&] {
    const std::string input = argText(key);
    if (argText(outBase) != "f") return failure("unsupported base");
    if (!input.starts_with("z")) return failure("unsupported multibase");
    const auto point = keykit::pointFromChatKey(input);
    if (!point) return failure("invalid chat key");
    return "fe701" + keykit::toHex(*point);
  });
}

char* GenerateAlias(char* publicKey) {
  local_backend::journal::recordExportArgs("GenerateAlias", {{"publicKey", publicKey}});
  return answered([&] {
    const auto key = keykit::pointFromText(argText(publicKey));
    if (!key) return failure("invalid public key");
    return keykit::aliasOf(*key);
  });
}

char* IsAlias(char* value) {
  local_backend::journal::recordExportArgs("IsAlias", {{"value", value}});
  return answered([&] {
    return envelopeReply(keykit::isAlias(argText(value)));
  });
}

char* EmojiHash(char* publicKey) {
  local_backend::journal::recordExportArgs("EmojiHash", {{"publicKey", publicKey}});
  return answered([&] {
    const auto key = keykit::pointFromText(argText(publicKey));
    if (!key) return envelopeErrorReply("invalid public key");
    return envelopeReply(keykit::emojiHashOf(*key));
  });
}

char* ColorID(char* publicKey) {
  local_backend::journal::recordExportArgs("ColorID", {{"publicKey", publicKey}});
  return answered([&] {
    const auto key = keykit::pointFromText(argText(publicKey));
    if (!key) return envelopeErrorReply("invalid public key");
    return envelopeReply(keykit::colorIdOf(*key));
  });
}

// "0x" + the Keccak-256 of the message: of its bytes when it is "0x" hex (the data a
// signing request carries), else of its text.
char* HashMessage(char* message) {
  local_backend::journal::recordExportArgs("HashMessage", {{"message", message}});
  return answered([&] {
    const std::string text = argText(message);
    const auto bytes = text.starts_with("0x") ? keykit::fromPrefixedHex(text) : std::nullopt;
    const auto digest = bytes ? keykit::keccak256(*bytes) : keykit::keccak256(text);
    return envelopeReply("0x" + keykit::toHex(digest));
  });
}

}  // extern "C"
