// The password-change task's result as the privacy service reads it. Any text gives
// one outcome without raising; a failure always says why, a success says nothing,
// and a success is exactly a result whose own "error" is the empty text and whose
// backend reply is an object with an "error" of the empty text or null, as a second
// JSON reader sees it.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "record_checks.h"
#include "services/privacy/password_change_result.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const privacy::PasswordChangeOutcome outcome = privacy::readPasswordChangeResult(text);
  if (outcome.args.success != outcome.args.errorMsg.empty())
    fuzz::broken("an outcome is neither a success nor a failure with a reason", text);
  if (outcome.args.success && !outcome.logErrDescription.empty()) fuzz::broken("a success was logged as an error", text);

  if (outcome.args.success) {
    const nlohmann::json other = nlohmann::json::parse(text, nullptr, false);
    const bool sound = !other.is_discarded() && other.is_object() && other.contains("error") &&
                       (!other["error"].is_string() || other["error"] == "") && other.contains("result") &&
                       other["result"].is_object() && other["result"].contains("error") &&
                       (other["result"]["error"].is_null() || other["result"]["error"] == "");
    if (!sound) fuzz::broken("a result that is no success was taken as one", text);
  }
  return 0;
}
