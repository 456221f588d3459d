// Argument record of one request to the smart-card library.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/tasks/task_arg.h"

namespace records::quillet {

// The method named by `action` with `params` (which can hold a PIN or PUK, so the
// text is never logged); `requestId` comes back with the result.
struct AsyncRequestArg : QObjectTaskArg {
  std::int64_t requestId = 0;
  std::string action;
  nlohmann::ordered_json params;
};

constexpr auto recordFields(Of<AsyncRequestArg>) {
  using R = AsyncRequestArg;
  return table<R>("AsyncRequestArg:ObjectType", extends<QObjectTaskArg>, field("requestId", &R::requestId),
                  field("action", &R::action), field("params", &R::params));
}

}  // namespace records::quillet
