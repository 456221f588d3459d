#include "services/global/visual_identity.h"

#include <nlohmann/json.hpp>

#include "core/utils/exception_type.h"
#include "core/backend/backend_text.h"
#include "core/log/log.h"
#include "platform/backend/veltrix_backend.h"
#include "core/rpc/rpc_response.h"

namespace global {

namespace {

// These lines carry no topic of their own.
const vlog::Logger kLog{""};

// The reply of an identity export, read strictly as an envelope. An error reply is
// logged and read on: its result, normally absent, gives the empty answer.
records::rpc::RpcResponse identityReply(char* (*identityExport)(char*), std::string_view publicKey,
                                        std::string_view errorLine) {
  records::rpc::RpcResponse response = records::rpc::readRpcResponse(callBackendExport(identityExport, publicKey));
  if (response.error) kLog.error(errorLine, {{"errDescription", response.error->message}});
  return response;
}

void logFailure(const char* procName, const std::exception& error) {
  kLog.error("error: ", {{"procName", procName}, {"errName", exceptionTypeName(error)}, {"errDesription", error.what()}});
}

}  // namespace

std::string emojiHashOf(std::string_view publicKey) {
  std::vector<std::string> emojis;
  try {
    const auto response = identityReply(&EmojiHash, publicKey, "error emojiHashOf: ");
    if (response.result.is_array()) {
      emojis.reserve(response.result.size());
      for (const auto& element : response.result)
        emojis.push_back(element.is_string() ? element.get<std::string>() : std::string());
    }
  } catch (const std::exception& error) {
    logFailure("emojiHashOf", error);
    return "[]";
  }
  std::string text = "[";
  for (std::size_t i = 0; i < emojis.size(); ++i) {
    if (i > 0) text += ", ";
    // Quotes, backslashes and control characters escaped; the emoji stay UTF-8.
    text += nlohmann::json(emojis[i]).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  text += "]";
  return text;
}

std::int64_t colorIdOf(std::string_view publicKey) {
  try {
    const auto response = identityReply(&ColorID, publicKey, "error colorIdOf: ");
    if (response.result.is_number_integer()) return response.result.get<std::int64_t>();
    return 0;
  } catch (const std::exception& error) {
    logFailure("colorIdOf", error);
    return 0;
  }
}

}  // namespace global
