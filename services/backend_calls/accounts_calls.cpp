/*
 * Turns typed arguments into the requests of the backend's account functions and brings the
 * answers into one RpcResponse shape. The key conversions and derivations call exported functions
 * directly, and keyReply sorts a converted key from a refusal; the account, address and keypair
 * calls go through callPrivateRPC as JSON-RPC. On top of the conversions, convertedKey reduces
 * each outcome to a plain string, and the community key switch chains two such steps.
 */
#include "services/backend_calls/accounts_calls.h"

#include <exception>
#include <iostream>
#include <nlohmann/json.hpp>

#include "core/backend/backend_text.h"
#include "core/errors.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/chat_key_checks.h"
#include "core/utils/exception_type.h"
#include "platform/backend/veltrix_backend.h"

namespace backend_calls {

namespace {

using Tree = nlohmann::ordered_json;

// The key exports answer the key as plain text and a JSON object naming an error
// on failure.
RpcResponse keyReply(const std::string& reply, std::string (*adjust)(std::string)) {
  RpcResponse response;
  // Whole-text check: a key such as "0x04..." must not read as the number 0.
  if (!Tree::accept(reply)) {
    // The adjustment is applied to a plain-text key only, never to an error reply.
    response.result = adjust(reply);
    response.hasResult = true;
    return response;
  }
  const Tree parsed = records::treeOrDiscarded(reply);
  // Valid JSON is never taken for a key: a reply of only the digits 123 parses as a number and
  // raises here.
  if (!parsed.is_object() || !parsed.contains("error")) throw ValueError("key conversion reply without an error");
  const Tree& error = parsed["error"];
  // The error object is set even when its text cannot be read as a string, so callers must test
  // the pointer and not the message.
  response.error = std::make_shared<records::rpc::RpcError>();
  if (error.is_string()) response.error->message = error.get<std::string>();
  return response;
}

std::string unchanged(std::string key) { return key; }

// Base 16 ("f") of the codec (e7 01) and the key's bytes.
std::string uncompressedOfMultiformat(std::string key) {
  // "fe70104ab" loses its first five characters and becomes "0x04ab"; a key without that prefix
  // only gains the "0x".
  if (key.starts_with("fe701")) key.erase(0, 5);
  return "0x" + key;
}

// Builds the account object shared by adding and updating. The member names are the wire names,
// with their mix of dashes and camel case, so they cannot follow a renaming of the C++ fields.
Tree accountObject(const AccountFields& a, bool wallet, bool chat) {
  return Tree{{"address", a.address}, {"key-uid", a.keyUid}, {"wallet", wallet},       {"chat", chat},
              {"type", a.accountType}, {"path", a.path},      {"public-key", a.publicKey}, {"name", a.name},
              {"emoji", a.emoji},      {"colorId", a.colorId}, {"hidden", a.hidden}};
}

}  // namespace

RpcResponse compressPk(std::string_view publicKey) {
  // The multiformat key: the secp256k1 public-key codec (e7 01) before the key's bytes.
  const std::string_view bytes = publicKey.starts_with("0x") ? publicKey.substr(2) : publicKey;
  // "0x04ab" is sent as "0xe70104ab". The key's own "0x" has to go first, or it would end up in
  // the middle of the hexadecimal digits.
  return keyReply(callBackendExport(&MultiformatSerializePublicKey, "0xe701" + std::string(bytes), "z"), unchanged);
}

RpcResponse decompressPk(std::string_view chatKey) {
  // 132 characters are the four of "0x04" and 128 more, the length of an uncompressed key's two
  // 32-byte coordinates in hexadecimal. Such a key needs no conversion.
  if (chatKey.size() == 132 && chatKey.starts_with("0x04")) {
    RpcResponse response;
    response.result = std::string(chatKey);
    response.hasResult = true;
    return response;
  }
  return keyReply(callBackendExport(&MultiformatDeserializePublicKey, chatKey, "f"), uncompressedOfMultiformat);
}

RpcResponse decompressCommunityKey(std::string_view key) {
  // Unlike the chat key conversions, the community pair sends the key as given, without adding a
  // codec, and takes the answer unchanged.
  return keyReply(callBackendExport(&DecompressPublicKey, key), unchanged);
}

RpcResponse compressCommunityKey(std::string_view key) {
  return keyReply(callBackendExport(&CompressPublicKey, key), unchanged);
}

RpcResponse generateAlias(std::string_view publicKey) {
  RpcResponse response;
  // The reply is not inspected, so error stays unset whatever the text says.
  response.result = callBackendExport(&GenerateAlias, publicKey);
  response.hasResult = true;
  return response;
}

RpcResponse createAccountFromMnemonicAndDeriveAccountsForPaths(std::string_view mnemonic,
                                                               const std::vector<std::string>& paths) {
  const Tree request{{"mnemonicPhrase", std::string(mnemonic)}, {"paths", paths}, {"Bip39Passphrase", ""}};
  RpcResponse response;
  // Only parsing happens here: an "error" member in the reply would stay inside result and not
  // move to response.error.
  response.result = records::treeFromText(callBackendExport(&CreateAccountFromMnemonicAndDeriveAccountsForPaths,
                                                            request.dump()));
  response.hasResult = true;
  return response;
}

RpcResponse deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(std::string_view extendedPublicKey,
                                                                  const std::vector<std::string>& paths) {
  const Tree request{{"extendedPublicKey", std::string(extendedPublicKey)}, {"paths", paths}};
  // Covers both the call and the decoding of its reply. Callers see one exception type with the
  // original text, and the log entry names the method and the error but not the extended key.
  try {
    return records::rpc::readRpcResponse(
        callBackendExport(&DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths, request.dump()));
  } catch (const std::exception& error) {
    static const vlog::Logger kRpcLog{"rpc-accounts"};
    kRpcLog.error("error doing rpc request", {{"methodName", "deriveAccountsPublicInfoFromExtendedPublicKeyForPaths"},
                                              {"exception", error.what()}});
    throw RpcException(error.what());
  }
}

RpcResponse addAccount(std::string_view password, const AccountFields& account) {
  // The parameters are positional: the password comes first here, but second in deleteKeypair. A
  // new account is always sent with the wallet and chat flags false.
  return callPrivateRPC("accounts_addAccount", Tree::array({std::string(password), accountObject(account, false, false)}));
}

RpcResponse updateAccount(const AccountFields& account, bool walletDefault, bool chatDefault) {
  return callPrivateRPC("accounts_updateAccount", Tree::array({accountObject(account, walletDefault, chatDefault)}));
}

RpcResponse getAddressDetails(std::string_view address, const std::vector<std::uint64_t>& chainIds) {
  const Tree details{{"address", std::string(address)}, {"chainIds", chainIds}, {"timeoutInMilliseconds", 3000}};
  return callPrivateRPC("wallet_addressDetails", Tree::array({details}));
}

RpcResponse deleteKeypair(std::string_view keyUid, std::string_view password) {
  return callPrivateRPC("accounts_deleteKeypair", Tree::array({std::string(keyUid), std::string(password)}));
}

// A refusal, a raised error and a result that is not a string all give "", so callers can tell
// that a conversion failed but not why. The error is tested before the result is read.
std::string convertedKey(std::string_view name, RpcResponse (*convert)(std::string_view), std::string_view key) {
  try {
    const RpcResponse response = convert(key);
    if (response.error) {
      std::cout << "error " << name << ": " << response.error->message << std::endl;
      return {};
    }
    return response.result.is_string() ? response.result.get<std::string>() : std::string();
  } catch (const std::exception& error) {
    std::cout << "error: `" << name << "` " << exceptionTypeName(error) << "  msg: " << error.what() << std::endl;
    return {};
  }
}

std::string toCompressedPk(std::string_view publicKey) { return convertedKey("compressPk", &compressPk, publicKey); }

// Two conversions in a row: when the first gives nothing, so does the whole (the second
// must not turn an empty key into a key of its own).
std::string switchCommunityKeyCompression(std::string_view key) {
  // A compressed chat key goes through decompressPk and then compressCommunityKey; any other key
  // goes through decompressCommunityKey and then compressPk. The uncompressed key is the common
  // middle form.
  if (isCompressedChatKey(key)) {
    const std::string uncompressed = convertedKey("decompressPk", &decompressPk, key);
    return uncompressed.empty() ? std::string() : convertedKey("compressCommunityKey", &compressCommunityKey, uncompressed);
  }
  const std::string uncompressed = convertedKey("decompressCommunityKey", &decompressCommunityKey, key);
  // Without the check, compressPk would send "0xe701" for an empty key, the codec with no key
  // bytes behind it.
  return uncompressed.empty() ? std::string() : toCompressedPk(uncompressed);
}

}  // namespace backend_calls
