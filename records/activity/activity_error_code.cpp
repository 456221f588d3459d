/*
 * Gives the log name of an outcome code from a table whose order follows the enum's values,
 * starting at 1.
 */
#include "records/activity/activity_error_code.h"

#include "core/log/log_text.h"

namespace activity {

std::string logValueText(ActivityErrorCode value) {
  static constexpr std::string_view kNames[] = {"ErrorCodeSuccess", "ErrorCodeTaskCanceled",
                                                "ErrorCodeFailed"};
  return std::string(vlog::enumName(static_cast<long long>(value), 1, kNames));
}

}  // namespace activity
