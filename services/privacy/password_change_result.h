// Reading the password-change task's result text into its outcome. A success is a
// result whose backend reply is an object with an "error" that is the empty text or
// not a text at all; a reply without "error" is no success and gives no reason; every
// other text fails with a reason (a member "error" that is not a text counts as the
// empty text).
#pragma once

#include <string>
#include <string_view>

#include "records/privacy/privacy_events.h"

namespace privacy {

struct PasswordChangeOutcome {
  records::privacy::PasswordChangedArgs args;
  // What to log: the backend's refusal, or the kind of error that made the text
  // unreadable; both empty when there is nothing to log (a success, or a failure of
  // the backend call itself, which the task already put into words).
  std::string logErrName;
  std::string logErrDescription;
  // The task's own error: announced as soon as it is read, before the rest.
  bool taskFailed = false;
};

// Never raises.
PasswordChangeOutcome readPasswordChangeResult(std::string_view text);

}  // namespace privacy
