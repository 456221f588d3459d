// What the connector controller's two halves share: the guard that keeps a failing
// event handler from stopping the event (it logs under "connector-controller" and
// emits nothing), the payload writer (payload.h), and the texts between Qt and the
// services.
#pragma once

#include <QString>

#include <exception>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "modules/wallet_section/dapp_connection/payload.h"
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
inline QString qtext(const std::string& value) { return widenedText(value); }

}  // namespace dapps_connector
