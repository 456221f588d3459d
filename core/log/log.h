// The structured log layer: level, message, key=value properties and a topic.
//
//   static const vlog::Logger kLog{"chat-service"};
//   kLog.info("chat loaded", {{"chatId", id}, {"count", n}});
//
// A property value becomes text through logValueText(value), found by ordinary
// overload resolution or argument-dependent lookup, so a record or enum of any
// component is made loggable by declaring logValueText for it next to the type.
//
// Properties are formatted only after the filter has let the line through: a
// Property refers to its value and turns it into text on demand, so it must not
// outlive the log call it is written in (write the list inline, as above).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

class QString;
class QByteArray;
class QDateTime;

namespace vlog {

// None is only a runtime or topic level ("let everything through"); records are
// written at Trace..Fatal.
enum class Level : std::uint8_t { None = 0, Trace = 1, Debug, Info, Notice, Warn, Error, Fatal };

// "TRC", "DBG", "INF", "NTC", "WRN", "ERR", "FAT"; "" for None and unknown numbers.
std::string_view levelText(Level level);

// Texts of the basic value types. A text that is empty or holds blanks, "=",
// quotes, backslashes or control characters is written in double quotes with
// those characters escaped, so a line always splits cleanly into key=value pairs.
std::string logValueText(std::string_view text);
inline std::string logValueText(const std::string& text) { return logValueText(std::string_view(text)); }
inline std::string logValueText(const char* text) { return logValueText(std::string_view(text ? text : "")); }
std::string logValueText(const QString& text);
std::string logValueText(const QByteArray& text);
// ISO 8601 with milliseconds and the UTC offset: 2024-01-31T12:34:56.789+01:00.
std::string logValueText(const QDateTime& time);
// Compact JSON text, quoted and escaped like any other text. Only JSON values
// themselves: a value that merely converts to JSON needs a logValueText of its own.
std::string jsonLogText(const nlohmann::json& value);
std::string jsonLogText(const nlohmann::ordered_json& value);
template <class J>
  requires(std::is_same_v<J, nlohmann::json> || std::is_same_v<J, nlohmann::ordered_json>)
std::string logValueText(const J& value) {
  return jsonLogText(value);
}
std::string logValueText(bool value);
std::string logValueText(double value);
inline std::string logValueText(float value) { return logValueText(static_cast<double>(value)); }
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
std::string logValueText(T value) {
  return std::to_string(value);
}

class Property {
 public:
  template <class T>
  Property(std::string_view k, const T& v)
      : key(k), m_value(&v), m_text(&textOf<T>), m_flag(std::is_same_v<T, bool>) {}

  // The value's text, computed on each call.
  std::string text() const { return m_text(m_value); }
  // A yes/no value: it tells nothing of a secret whatever its key, so it is never
  // hidden (`wrongPassword=true`).
  bool isFlag() const { return m_flag; }

  std::string_view key;

 private:
  template <class T>
  static std::string textOf(const void* value) {
    return logValueText(*static_cast<const T*>(value));
  }

  const void* m_value;
  std::string (*m_text)(const void*);
  bool m_flag;
};

using Properties = std::initializer_list<Property>;

// Where a log call stands in the source. The compiler builtins behind current()
// are the same in g++ and clang, which std::source_location is not (clang 14
// cannot compile libstdc++'s version); as default arguments they name the caller.
struct SourceLocation {
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          unsigned line = __builtin_LINE(),
                                          const char* function = __builtin_FUNCTION()) {
    return SourceLocation{file, line, function};
  }
  constexpr const char* file_name() const { return m_file; }
  constexpr unsigned line() const { return m_line; }
  constexpr const char* function_name() const { return m_function; }

  const char* m_file = "";
  unsigned m_line = 0;
  const char* m_function = "";
};

// Writes one line under the topic to every output whose filter lets it through.
// The properties are formatted only when at least one output takes the line.
void write(Level level, std::string_view topic, std::string_view message, Properties properties,
           const SourceLocation& location);

// Whether a line of this level under this topic reaches any output; lets a caller
// skip building expensive properties.
bool enabled(Level level, std::string_view topic);

class Logger {
 public:
  constexpr explicit Logger(std::string_view topic) : m_topic(topic) {}

  std::string_view topic() const { return m_topic; }
  bool enabled(Level level) const { return vlog::enabled(level, m_topic); }

#define VLOG_LEVEL_METHOD(name, level)                                                  \
  void name(std::string_view message, Properties properties = {},                       \
            const SourceLocation& location = SourceLocation::current()) const {          \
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
