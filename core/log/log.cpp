#include "core/log/log.h"

#include <QByteArray>
#include <QString>
#include <spdlog/spdlog.h>

#include <cstdio>

namespace vlog {

std::string logValueText(std::string_view text) { return std::string(text); }
std::string logValueText(const QString& text) { return text.toStdString(); }
std::string logValueText(const QByteArray& text) { return text.toStdString(); }
std::string logValueText(bool value) { return value ? "true" : "false"; }
std::string logValueText(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

bool enabled(Level, std::string_view) { return true; }

void write(Level level, std::string_view topic, std::string_view message, Properties properties,
           const std::source_location&) {
  std::string line(message);
  for (const auto& p : properties) {
    line += ' ';
    line += p.key;
    line += '=';
    line += p.value;
  }
  line += " topic=";
  line += topic;
  spdlog::log(static_cast<spdlog::level::level_enum>(static_cast<int>(level) - 1), line);
}

}  // namespace vlog
