// The outcome codes of the wallet activity backend.
#pragma once

#include <cstdint>
#include <string>

namespace activity {

// Outcome of an activity filter request.
enum class ActivityErrorCode : int {
  ErrorCodeSuccess = 1,
  ErrorCodeTaskCanceled = 2,
  ErrorCodeFailed = 3,
};

// Log property text: the value's name, "" for a number outside the enum.
std::string logValueText(ActivityErrorCode value);

}  // namespace activity
