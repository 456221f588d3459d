#include "services/privacy/password_change_result.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/utils/exception_type.h"

namespace privacy {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kUnexpectedReply = "unexpected backend reply";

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
    if (!result.is_object() || !result.contains("error")) throw ValueError(kUnexpectedReply);
    if (std::string failure = errorTextOf(result); !failure.empty()) {
      args.errorMsg = std::move(failure);
      return outcome;
    }
    const auto reply = result.find("result");
    if (reply == result.end() || !reply->is_object() || !reply->contains("error"))
      throw ValueError(kUnexpectedReply);
    // A refusal is a text; an error of any other kind than a text or null is no
    // answer this program knows, and no success either.
    const Json& replyError = reply->at("error");
    if (!replyError.is_string() && !replyError.is_null()) throw ValueError(kUnexpectedReply);
    if (std::string refusal = errorTextOf(*reply); !refusal.empty()) {
      outcome.logErrDescription = refusal;
      args.errorMsg = std::move(refusal);
      return outcome;
    }
    args.success = true;
  } catch (const std::exception& error) {
    // The reader's own words (a byte position, a missing member) go to the log; the
    // user is told the one thing that matters.
    args.success = false;
    args.errorMsg = kUnexpectedReply;
    outcome.logErrName = exceptionTypeName(error);
    outcome.logErrDescription = error.what();
  }
  return outcome;
}

}  // namespace privacy
