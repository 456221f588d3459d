#include "services/backend_calls/general_calls.h"

#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/backend/backend_text.h"
#include "core/log/log.h"
#include "platform/backend/veltrix_backend.h"
#include "core/json/json_tree.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

namespace {

const vlog::Logger kLog{"rpc-general"};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::size_t wordCount(std::string_view text) {
  std::size_t words = 0;
  bool inWord = false;
  for (const char c : text) {
    if (isBlank(c)) {
      inWord = false;
    } else if (!inWord) {
      inWord = true;
      ++words;
    }
  }
  return words;
}

bool isPhraseLength(std::size_t words) {
  constexpr std::array<std::size_t, 5> kLengths{12, 15, 18, 21, 24};
  for (const auto length : kLengths) {
    if (words == length) return true;
  }
  return false;
}

// The message of an error object in the reply, when the reply is one. The normal
// reply is the bare phrase, which is not JSON at all.
std::optional<std::string> replyError(const std::string& reply) {
  try {
    const auto tree = records::treeFromText(reply);
    if (!tree.is_object() || !tree.contains("error")) return std::nullopt;
    const auto& error = tree["error"];
    return error.is_string() ? error.get<std::string>() : std::string();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

records::rpc::RpcResponse failed(std::string message) {
  kLog.error("error: ", {{"procName", "getRandomMnemonic"}, {"errDesription", message}});
  records::rpc::RpcResponse response;
  response.error = std::make_shared<records::rpc::RpcError>(records::rpc::RpcError{-1, std::move(message)});
  return response;
}

}  // namespace

records::rpc::RpcResponse getRandomMnemonic() {
  const std::string reply = callBackendExport(&GetRandomMnemonic);
  if (auto error = replyError(reply)) return failed(std::move(*error));
  // Anything but a phrase of a standard length would be handed on as a recovery
  // phrase; the message names only the word count, never the words.
  const std::size_t words = wordCount(reply);
  if (words == 0) return failed("empty random mnemonic");
  if (!isPhraseLength(words)) {
    return failed("random mnemonic of " + std::to_string(words) + " words, expected 12, 15, 18, 21 or 24");
  }
  kLog.info("random mnemonic generated successfully");
  records::rpc::RpcResponse response;
  response.result = reply;
  response.hasResult = true;
  return response;
}

}  // namespace backend_calls
