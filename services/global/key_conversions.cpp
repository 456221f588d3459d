#include "services/global/key_conversions.h"

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/app_controller/exception_type.h"
#include "core/backend/backend_text.h"
#include "core/errors.h"
#include "core/log/log.h"
#include "platform/backend/veltrix_backend.h"
#include "records/rpc/rpc_response.h"

namespace global {

namespace {

using records::rpc::RpcError;
using records::rpc::RpcResponse;

const vlog::Logger kAccountsLog{"rpc-accounts"};

RpcResponse textResponse(std::string text) {
  RpcResponse response;
  response.result = std::move(text);
  return response;
}

// A reply that is a JSON object is the export's failure; its "error" member is the message.
RpcResponse keyReply(const std::string& reply, std::string_view prefixToDrop = {}) {
  const auto parsed = nlohmann::ordered_json::parse(reply, nullptr, false);
  if (parsed.is_object()) {
    RpcResponse response;
    response.result = "";
    const auto it = parsed.find("error");
    response.error = std::make_shared<RpcError>();
    response.error->message = it != parsed.end() && it->is_string() ? it->get<std::string>() : reply;
    return response;
  }
  if (!prefixToDrop.empty() && reply.starts_with(prefixToDrop)) return textResponse("0x" + reply.substr(prefixToDrop.size()));
  return textResponse(reply);
}

// The never-raising form: prints the failure on standard output and answers "".
template <class Call>
std::string quietly(const char* name, Call&& convert, std::string_view key) {
  try {
    const RpcResponse response = convert(key);
    if (response.error) std::cout << "error " << name << ": " << response.error->message << std::endl;
    return response.result.is_string() ? response.result.get<std::string>() : std::string();
  } catch (const std::exception& error) {
    std::cout << "error: `" << name << "` " << exceptionTypeName(error) << "  msg: " << error.what() << std::endl;
    return std::string();
  }
}

}  // namespace

RpcResponse decompressPk(std::string_view publicKey) {
  if (publicKey.starts_with("0x04") && publicKey.size() == 132) return textResponse(std::string(publicKey));
  return keyReply(callBackendExport(&MultiformatDeserializePublicKey, publicKey, "f"), "fe701");
}

RpcResponse decompressCommunityKey(std::string_view compressedKey) {
  return keyReply(callBackendExport(&DecompressPublicKey, compressedKey));
}

RpcResponse compressCommunityKey(std::string_view publicKey) {
  return keyReply(callBackendExport(&CompressPublicKey, publicKey));
}

RpcResponse generateAlias(std::string_view publicKey) {
  try {
    return textResponse(callBackendExport(&GenerateAlias, publicKey));
  } catch (const std::exception& error) {
    kAccountsLog.error("error doing rpc request", {{"methodName", "generateAlias"}});
    throw RpcException(error.what());
  }
}

std::string toCompressedPk(std::string_view publicKey) {
  // The multiformat form: key type 0xe701 before the uncompressed key, base58 "z".
  const auto compress = [](std::string_view key) {
    std::string hex(key.starts_with("0x") ? key.substr(2) : key);
    return keyReply(callBackendExport(&MultiformatSerializePublicKey, "0xe701" + hex, "z"));
  };
  return quietly("compressPk", compress, publicKey);
}

std::string toDecompressedPk(std::string_view compressedKey) {
  return quietly("decompressPk", decompressPk, compressedKey);
}

std::string toDecompressedCommunityKey(std::string_view compressedKey) {
  return quietly("decompressCommunityKey", decompressCommunityKey, compressedKey);
}

std::string toCompressedCommunityKey(std::string_view publicKey) {
  return quietly("compressCommunityKey", compressCommunityKey, publicKey);
}

}  // namespace global
