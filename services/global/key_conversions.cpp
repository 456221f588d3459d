#include "services/global/key_conversions.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/backend/backend_text.h"
#include "core/errors.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/utils/exception_type.h"
#include "platform/backend/veltrix_backend.h"

namespace global {

namespace {

// A backend key conversion: the key, or the error the backend answered instead.
struct KeyConversion {
  std::string result;
  std::optional<std::string> error;
};

// The key exports answer the key as plain text and a JSON object {"error": ...} on failure.
KeyConversion keyReply(std::string reply) {
  if (!reply.starts_with('{')) return {std::move(reply), std::nullopt};
  const auto tree = records::treeOrDiscarded(reply);
  if (tree.is_object() && tree.contains("error"))
    return {{}, tree["error"].is_string() ? tree["error"].get<std::string>() : records::dumpText(tree["error"])};
  return {{}, reply};
}

KeyConversion compressPk(std::string_view publicKey) {
  // The multiformat key: the secp256k1 public-key codec (e7 01) before the key's bytes.
  std::string_view bytes = publicKey.starts_with("0x") ? publicKey.substr(2) : publicKey;
  return keyReply(callBackendExport(&MultiformatSerializePublicKey, "0xe701" + std::string(bytes), "z"));
}

KeyConversion decompressPk(std::string_view publicKey) {
  if (publicKey.size() == 132 && publicKey.starts_with("0x04")) return {std::string(publicKey), std::nullopt};
  KeyConversion reply = keyReply(callBackendExport(&MultiformatDeserializePublicKey, publicKey, "f"));
  // Base 16 ("f") of the codec (e7 01) and the key's bytes.
  if (!reply.error && reply.result.starts_with("fe701")) reply.result = "0x" + reply.result.substr(5);
  return reply;
}

KeyConversion decompressCommunityPk(std::string_view publicKey) {
  return keyReply(callBackendExport(&DecompressPublicKey, publicKey));
}

KeyConversion compressCommunityPk(std::string_view publicKey) {
  return keyReply(callBackendExport(&CompressPublicKey, publicKey));
}

// A conversion that never fails: each failure is one line on standard output and "".
std::string convertKey(std::string_view name, KeyConversion (*convert)(std::string_view), std::string_view key) {
  try {
    KeyConversion conversion = convert(key);
    if (conversion.error) {
      std::cout << "error " << name << ": " << *conversion.error << std::endl;
      return {};
    }
    return std::move(conversion.result);
  } catch (const std::exception &error) {
    std::cout << "error: `" << name << "` " << exceptionTypeName(error) << "  msg: " << error.what() << std::endl;
    return {};
  }
}

}  // namespace

std::string toCompressedPk(std::string_view publicKey) { return convertKey("compressPk", &compressPk, publicKey); }

std::string toDecompressedPk(std::string_view compressedKey) {
  return convertKey("decompressPk", &decompressPk, compressedKey);
}

std::string toDecompressedCommunityKey(std::string_view publicKey) {
  return convertKey("decompressCommunityKey", &decompressCommunityPk, publicKey);
}

std::string toCompressedCommunityKey(std::string_view publicKey) {
  return convertKey("compressCommunityKey", &compressCommunityPk, publicKey);
}

std::string aliasOf(std::string_view publicKey) {
  static const vlog::Logger kLog{"rpc-accounts"};
  KeyConversion reply = keyReply(callBackendExport(&GenerateAlias, publicKey));
  if (reply.error) {
    kLog.error("error doing rpc request", {{"methodName", "generateAlias"}, {"errDescription", *reply.error}});
    throw RpcException("generateAlias: " + *reply.error);
  }
  return std::move(reply.result);
}

}  // namespace global
