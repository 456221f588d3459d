// The outcome codes of the collectibles backend.
#pragma once

#include <cstdint>
#include <string>

namespace collectibles {

// Outcome of a collectibles request.
enum class CollectiblesErrorCode : int {
  ErrorCodeSuccess = 1,
  ErrorCodeTaskCanceled = 2,
  ErrorCodeFailed = 3,
};

// Log property text: the value's name, "" for a number outside the enum.
std::string logValueText(CollectiblesErrorCode value);

}  // namespace collectibles
