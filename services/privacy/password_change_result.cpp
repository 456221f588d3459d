/*
 * Judges the task's result in two layers: the outer "error" tells whether the call itself failed,
 * the one inside "result" whether the backend refused. Malformed texts are thrown as errors, and
 * the single catch turns them into a failed outcome.
 */
#include "services/privacy/password_change_result.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/utils/exception_type.h"

namespace privacy {

namespace {

using Json = nlohmann::ordered_json;

// A member "error" that is not a text counts as the empty text.
std::string errorTextOf(const Json& object) {
  const auto it = object.find("error");
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

PasswordChangeOutcome readPasswordChangeResult(std::string_view text) {
  PasswordChangeOutcome outcome;
  auto& args = outcome.args;
  try {
    const Json result = Json::parse(text);
    if (!result.is_object()) throw ValueError("the password change result is not an object");
    if (!result.contains("error")) throw ValueError("key not found: error");
    // Checked before "result", which the task leaves as "" when its call failed:
    // {"error":"timeout","result":""} must give "timeout" and not a complaint about the reply's
    // type.
    if (std::string failure = errorTextOf(result); !failure.empty()) {
      args.errorMsg = std::move(failure);
      outcome.taskFailed = true;
      return outcome;
    }
    const auto reply = result.find("result");
    if (reply == result.end()) throw ValueError("key not found: result");
    if (!reply->is_object()) throw ValueError("the backend reply is not an object");
    // A reply without "error" says nothing: no success, and no reason either.
    if (!reply->contains("error")) return outcome;
    if (std::string refusal = errorTextOf(*reply); !refusal.empty()) {
      // Copied before the next line moves the text away.
      outcome.logErrDescription = refusal;
      args.errorMsg = std::move(refusal);
      return outcome;
    }
    // Reached by {"error":"","result":{"error":""}}, for example.
    args.success = true;
  } catch (const std::exception& error) {
    args.success = false;
    args.errorMsg = error.what();
    outcome.logErrName = exceptionTypeName(error);
    outcome.logErrDescription = error.what();
  }
  return outcome;
}

}  // namespace privacy
