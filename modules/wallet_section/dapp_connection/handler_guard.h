// What the connector controller's two halves share: the guard that keeps a failing
// event handler from stopping the event (it logs under "connector-controller" and
// emits nothing), the compact JSON text of a payload (invalid UTF-8 replaced), and the
// texts between Qt and the services.
#pragma once

#include <QString>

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

inline std::string text(const QString& value) { return value.toStdString(); }
inline QString qtext(const std::string& value) { return QString::fromStdString(value); }

inline std::string compact(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace dapps_connector
