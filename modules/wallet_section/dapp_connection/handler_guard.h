// What the connector controller's event handlers share: the guard that keeps a failing
// handler from stopping the event (it logs under "connector-controller" and emits
// nothing), and the compact JSON text of a payload, invalid UTF-8 replaced.
#pragma once

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/utils/exception_type.h"

namespace dapps_connector {

inline constexpr vlog::Logger kControllerLog("connector-controller");

template <class F>
void guardHandler(const char* message, F&& body) noexcept {
  try {
    body();
  } catch (const std::exception& error) {
    try {
      kControllerLog.error(message,
                           {{"error", std::string(error.what())}, {"exceptionName", exceptionTypeName(error)}});
    } catch (...) {
    }
  } catch (...) {
    try {
      kControllerLog.error(message, {{"error", std::string("unknown error")}, {"exceptionName", std::string("unknown")}});
    } catch (...) {
    }
  }
}

inline std::string compact(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace dapps_connector
