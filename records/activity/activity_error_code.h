// The outcome codes of the wallet activity backend.
#pragma once

#include <cstdint>
#include <string>

#include "core/utils/enum_text.h"

namespace activity {

// Outcome of an activity filter request.
enum class ActivityErrorCode : int {
  ErrorCodeSuccess = 1,
  ErrorCodeTaskCanceled = 2,
  ErrorCodeFailed = 3,
};

}  // namespace activity

template <>
struct EnumTexts<activity::ActivityErrorCode> {
  static constexpr std::string_view kName = "ActivityErrorCode";
  static constexpr int kFirst = 1;
  static constexpr std::array<std::string_view, 3> kTexts{"ErrorCodeSuccess", "ErrorCodeTaskCanceled",
                                                          "ErrorCodeFailed"};
};

namespace activity {

// Log property text: the value's name, "" for a number outside the enum.
inline std::string logValueText(ActivityErrorCode value) { return logTextOrEmpty(value); }

}  // namespace activity
