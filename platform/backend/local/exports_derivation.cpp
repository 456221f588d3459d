// The key-derivation exports of libveltrix: recovery phrases drawn and checked,
// the keys of a phrase or a private key under chosen paths, and public accounts
// below an extended public key. Nothing here stores anything or needs a login.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/backend/local/call_journal.h"
#include "platform/backend/local/request_text.h"
#include "platform/backend/veltrix_backend.h"
#include "platform/common/secret_memory.h"
#include "platform/keykit/curve.h"
#include "platform/keykit/key_ring.h"
#include "platform/keykit/key_texts.h"
#include "platform/keykit/mnemonic.h"
#include "platform/keykit/typed_data.h"

namespace {

using local_backend::argText;
using local_backend::envelopeErrorReply;
using local_backend::envelopeReply;
using local_backend::giveText;
using local_backend::statusReply;
using local_backend::textMember;
using nlohmann::ordered_json;

// Runs an export's body and gives its text out as the C string the caller receives. A
// std::exception from the body, such as a JSON type error, becomes a status reply carrying its
// message, because it must not unwind into a C caller.
template <class Body>
char* answered(Body&& body) {
  try {
    return giveText(body());
  } catch (const std::exception& error) {
    return giveText(statusReply(error.what()));
  }
}

// A key without its private half gets an empty string there; the prefix alone would read "0x" and
// pass for a value.
ordered_json keyRecord(const keykit::DerivedKey& key) {
  return {{"privateKey", key.privateKey.empty() ? std::string() : "0x" + keykit::toHex(key.privateKey)},
          {"publicKey", keykit::publicKeyText(key.publicKey)},
          {"address", key.address}};
}

// The generated-account reply: the master key, its key UID and the derived accounts.
std::string generatedAccount(keykit::KeyRing& ring, const ordered_json& paths) {
  // Made an object up front, so that a request without paths answers {} here and not null.
  ordered_json derived = ordered_json::object();
  if (paths.is_array())
    for (const auto& path : paths) {
      // One bad path refuses the whole request: the accounts derived before it are dropped along
      // with `derived`.
      if (!path.is_string()) return statusReply("invalid derivation path");
      const auto key = ring.derive(path.get<std::string>());
      if (!key) return statusReply("invalid derivation path: " + path.get<std::string>());
      // Keyed by the path text as given, so a path listed twice is derived twice but leaves one
      // entry.
      derived[path.get<std::string>()] = keyRecord(*key);
    }
  ordered_json out;
  out["id"] = ring.keyUid();
  out["privateKey"] = "0x" + keykit::toHex(ring.privateKey());
  out["publicKey"] = keykit::publicKeyText(ring.publicKey());
  out["address"] = ring.address();
  out["keyUid"] = ring.keyUid();
  // An empty phrase marks a ring made from a bare private key; KeypairSecrets::accountKey tells
  // the two kinds apart by the same sign.
  out["mnemonic"] = ring.phrase();
  out["derived"] = std::move(derived);
  return out.dump();
}

// The EIP-712 digest of a typed-data text, the hash a wallet signs for it; a text that
// is no typed data of the version answers an error envelope naming why.
char* typedDataHash(const char* data, keykit::TypedDataVersion version) {
  return answered([&] {
    // Caught here, inside answered, so that bad typed data is reported in the envelope; other
    // exceptions pass on to answered and become a status reply.
    try {
      return envelopeReply("0x" + keykit::toHex(keykit::typedDataDigest(argText(data), version)));
    } catch (const keykit::TypedDataError& error) {
      return envelopeErrorReply(error.what());
    }
  });
}

}  // namespace

extern "C" {

// Answers the bare phrase, not JSON; only a failure comes back as a status reply.
char* GetRandomMnemonic(void) {
  local_backend::journal::recordExport("GetRandomMnemonic", nullptr);
  return answered([] { return keykit::randomPhrase(); });
}

// A phrase is valid when a key ring can be made of it. No passphrase is taken, and BIP39 mixes the
// passphrase into the seed, so an account created from the same phrase with one has another key
// UID.
char* ValidateMnemonic(char* mnemonic) {
  local_backend::journal::recordExportArgs("ValidateMnemonic", {{"mnemonic", mnemonic}});
  return answered([&] {
    auto ring = keykit::KeyRing::fromPhrase(argText(mnemonic));
    if (!ring) return statusReply("invalid mnemonic");
    return ordered_json{{"keyUID", ring->keyUid()}}.dump();
  });
}

char* CreateAccountFromMnemonicAndDeriveAccountsForPaths(char* requestJSON) {
  local_backend::journal::recordExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths", requestJSON);
  return answered([&] {
    const ordered_json request = local_backend::parseRequest(requestJSON);
    auto ring = keykit::KeyRing::fromPhrase(textMember(request, "mnemonicPhrase"), textMember(request, "Bip39Passphrase"));
    if (!ring) return statusReply("invalid mnemonic");
    // value() throws on anything but an object, hence the test; the null passed instead counts as
    // no paths in generatedAccount.
    return generatedAccount(*ring, request.is_object() ? request.value("paths", ordered_json::array()) : ordered_json());
  });
}

char* CreateAccountFromPrivateKey(char* requestJSON) {
  local_backend::journal::recordExport("CreateAccountFromPrivateKey", requestJSON);
  return answered([&] {
    std::string key = textMember(local_backend::parseRequest(requestJSON), "privateKey");
    // Leaves bare digits for fromHex: "0x" and 64 digits become the 64 digits of a 32-byte key.
    if (key.starts_with("0x")) key.erase(0, 2);
    const auto bytes = keykit::fromHex(key);
    // `bytes` holds its own copy by now. Wiping this text before the ring is tested means the
    // refusal below passes through it too.
    platform::wipeSecret(key);
    auto ring = bytes ? keykit::KeyRing::fromPrivateKey(*bytes) : std::nullopt;
    if (!ring) return statusReply("invalid private key");
    return generatedAccount(*ring, ordered_json());
  });
}

char* DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths(char* requestJSON) {
  local_backend::journal::recordExport("DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths", requestJSON);
  return answered([&] {
    const ordered_json request = local_backend::parseRequest(requestJSON);
    const auto parent = keykit::ExtendedKey::fromXpub(textMember(request, "extendedPublicKey"));
    if (!parent) return envelopeErrorReply("invalid extended public key");
    // Missing "paths" count as an empty list and answer an empty object. A value that is present
    // but no array is refused, where generatedAccount would take it as no paths.
    const ordered_json paths = request.value("paths", ordered_json::array());
    if (!paths.is_array()) return envelopeErrorReply("invalid paths");
    ordered_json result = ordered_json::object();
    for (const auto& path : paths) {
      // Testing for a string first keeps get from throwing, so a number in the list gets the same
      // refusal as a malformed path. BIP32 has no hardened steps below a public key, so "m/0'" has
      // no answer here.
      const auto key = path.is_string() ? keykit::deriveBelowXpub(*parent, path.get<std::string>()) : std::nullopt;
      if (!key) return envelopeErrorReply("invalid derivation path");
      result[path.get<std::string>()] = {{"publicKey", keykit::publicKeyText(key->publicKey)}, {"address", key->address}};
    }
    return envelopeReply(result);
  });
}

// {"mnemonic","passphrase","path"}: the BIP32 extended public key at the path, in the
// envelope with id 0.
char* DeriveExtendedPublicKeyAtPath(char* requestJSON) {
  local_backend::journal::recordExport("DeriveExtendedPublicKeyAtPath", requestJSON);
  return answered([&] {
    const ordered_json request = local_backend::parseRequest(requestJSON);
    // The members are named "mnemonic" and "passphrase" here, unlike the "mnemonicPhrase" and
    // "Bip39Passphrase" of account creation.
    auto ring = keykit::KeyRing::fromPhrase(textMember(request, "mnemonic"), textMember(request, "passphrase"));
    if (!ring) return envelopeErrorReply("invalid mnemonic");
    const auto key = ring->extendedKey(textMember(request, "path"));
    if (!key) return envelopeErrorReply("invalid derivation path");
    return envelopeReply(key->xpub());
  });
}

// The version is fixed by the export called, not read from the data; HashTypedDataV4 differs in
// nothing else.
char* HashTypedData(char* data) {
  local_backend::journal::recordExportArgs("HashTypedData", {{"data", data}});
  return typedDataHash(data, keykit::TypedDataVersion::V3);
}

char* HashTypedDataV4(char* data) {
  local_backend::journal::recordExportArgs("HashTypedDataV4", {{"data", data}});
  return typedDataHash(data, keykit::TypedDataVersion::V4);
}

}  // extern "C"
