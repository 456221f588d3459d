// The password-change task's result as the privacy service reads it. Any text gives
// one outcome without raising; a success says nothing and is exactly a result whose own
// "error" is the empty text (or no text) and whose backend reply is an object with an
// "error" that is the empty text or no text, as a second JSON reader sees it; a failure
// says why unless the reply is an object without "error".
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "record_checks.h"
#include "services/privacy/password_change_result.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const privacy::PasswordChangeOutcome outcome = privacy::readPasswordChangeResult(text);
  if (outcome.args.success && !outcome.args.errorMsg.empty()) fuzz::broken("a success gave a reason", text);
  if (outcome.args.success && !outcome.logErrDescription.empty()) fuzz::broken("a success was logged as an error", text);

  const nlohmann::json other = nlohmann::json::parse(text, nullptr, false);
  const auto emptyError = [](const nlohmann::json& object) {
    return !object["error"].is_string() || object["error"] == "";
  };
  const bool replyRead = !other.is_discarded() && other.is_object() && other.contains("error") && emptyError(other) &&
                         other.contains("result") && other["result"].is_object();
  if (outcome.args.success && !(replyRead && other["result"].contains("error") && emptyError(other["result"])))
    fuzz::broken("a result that is no success was taken as one", text);
  if (!outcome.args.success && outcome.args.errorMsg.empty() && !(replyRead && !other["result"].contains("error")))
    fuzz::broken("a failure gave no reason", text);
  return 0;
}
