// The structured log layer: level, message, key=value properties and a topic.
//
//   static const vlog::Logger kLog{"chat-service"};
//   kLog.info("chat loaded", {{"chatId", id}, {"count", n}});
//
// A property value becomes text through logValueText(value), found by ordinary
// overload resolution or argument-dependent lookup, so a record or enum of any
// component is made loggable by declaring logValueText for it next to the type.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

class QString;
class QByteArray;

namespace vlog {

enum class Level : std::uint8_t { Trace = 1, Debug, Info, Notice, Warn, Error, Fatal };

// Texts of the basic value types.
std::string logValueText(std::string_view text);
inline std::string logValueText(const std::string& text) { return logValueText(std::string_view(text)); }
inline std::string logValueText(const char* text) { return logValueText(std::string_view(text ? text : "")); }
std::string logValueText(const QString& text);
std::string logValueText(const QByteArray& text);
std::string logValueText(bool value);
std::string logValueText(double value);
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
std::string logValueText(T value) {
  return std::to_string(value);
}

struct Property {
  template <class T>
  Property(std::string_view k, const T& v) : key(k), value(logValueText(v)) {}
  std::string_view key;
  std::string value;
};

using Properties = std::initializer_list<Property>;

// Writes one line under the topic to every output whose filter lets it through.
void write(Level level, std::string_view topic, std::string_view message, Properties properties,
           const std::source_location& location);

// Whether a line of this level under this topic reaches any output; lets a caller
// skip building expensive properties.
bool enabled(Level level, std::string_view topic);

class Logger {
 public:
  constexpr explicit Logger(std::string_view topic) : m_topic(topic) {}

  std::string_view topic() const { return m_topic; }

#define VLOG_LEVEL_METHOD(name, level)                                                  \
  void name(std::string_view message, Properties properties = {},                       \
            const std::source_location& location = std::source_location::current()) const { \
    write(level, m_topic, message, properties, location);                               \
  }
  VLOG_LEVEL_METHOD(trace, Level::Trace)
  VLOG_LEVEL_METHOD(debug, Level::Debug)
  VLOG_LEVEL_METHOD(info, Level::Info)
  VLOG_LEVEL_METHOD(notice, Level::Notice)
  VLOG_LEVEL_METHOD(warn, Level::Warn)
  VLOG_LEVEL_METHOD(error, Level::Error)
  VLOG_LEVEL_METHOD(fatal, Level::Fatal)
#undef VLOG_LEVEL_METHOD

 private:
  std::string_view m_topic;
};

}  // namespace vlog
