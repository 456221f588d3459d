// What the connector controller's two halves share: the guard that keeps a failing
// event handler from stopping the event (it logs under "connector-controller" and
// emits nothing), the payload writer, and the texts between Qt and the services.
#pragma once

#include <QString>

#include <exception>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/json/json_writer.h"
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

// A payload object written member by member as compact JSON text, without a tree in
// between: a dapp's requests come in bursts.
class Payload {
 public:
  // Room for a usual request's members at once rather than growth member by member.
  Payload() {
    m_text.reserve(kUsualSize);
    m_writer.beginObject();
  }
  Payload& text(std::string_view key, std::string_view value) {
    m_writer.key(key);
    m_writer.string(value);
    return *this;
  }
  Payload& integer(std::string_view key, std::int64_t value) {
    m_writer.key(key);
    m_writer.integer(value);
    return *this;
  }
  QString done() {
    m_writer.endObject();
    return QString::fromStdString(m_text);
  }

 private:
  static constexpr std::size_t kUsualSize = 256;
  std::string m_text;
  records::JsonWriter m_writer{m_text};
};

}  // namespace dapps_connector
