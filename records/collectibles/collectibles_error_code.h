// The outcome codes of the collectibles backend.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/enum_text.h"

namespace collectibles {

// Outcome of a collectibles request.
enum class CollectiblesErrorCode : int {
  ErrorCodeSuccess = 1,
  ErrorCodeTaskCanceled = 2,
  ErrorCodeFailed = 3,
};

}  // namespace collectibles

template <>
struct EnumTexts<collectibles::CollectiblesErrorCode> {
  static constexpr std::string_view kName = "CollectiblesErrorCode";
  static constexpr int kFirst = 1;
  static constexpr std::array<std::string_view, 3> kTexts{"ErrorCodeSuccess", "ErrorCodeTaskCanceled",
                                                          "ErrorCodeFailed"};
};

namespace collectibles {

// The "errorCode" member of a task reply: a JSON integer 1 to 3; anything else is a
// ValueError naming the value and the range.
CollectiblesErrorCode toCollectiblesErrorCode(const nlohmann::ordered_json& value);

// Log property text: the value's name, "" for a number outside the enum.
inline std::string logValueText(CollectiblesErrorCode value) { return logTextOrEmpty(value); }

}  // namespace collectibles
