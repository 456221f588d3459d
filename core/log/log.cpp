// The log layer's writer and its two outputs (log.h, log_outputs.h, log_sinks.h).
//
// A line reads
//   INF 2024-01-31 12:34:56.789+01:00 chat loaded                  tid=4242 chatId=0x12 count=3 topic=chat-service src=chat_service.cpp:42
// level, local time, message (padded so properties line up), the thread id, the
// properties in call order, the topic and the source location. On a colour console
// the level is coloured and every property value is wrapped in ESC[94m .. ESC[0m;
// the file always gets the bare text.
#include "core/log/log.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <spdlog/details/log_msg.h>
#include <spdlog/details/os.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/log/log_outputs.h"
#include "core/log/log_sinks.h"
#include "core/log/log_text.h"
#include "core/log/log_topics.h"
#include "core/utils/terminal.h"

namespace vlog {

namespace {

// Console colours.
constexpr std::string_view kValueColour = "\x1b[94m";
constexpr std::string_view kReset = "\x1b[0m";
// Counted in bytes of the message as written, after any escaping; a message this long or longer
// gets no padding.
constexpr std::size_t kMessageColumn = 40;
// Has static storage because topicSettings and route hand out references to it.
constexpr LogTopicSettings kUnregisteredTopic{};

std::string_view levelColour(Level level) {
  switch (level) {
    case Level::Trace: return "\x1b[90m";
    case Level::Debug: return "\x1b[36m";
    case Level::Info: return "\x1b[32m";
    case Level::Notice: return "\x1b[35m";
    case Level::Warn: return "\x1b[33m";
    case Level::Error: return "\x1b[31m";
    case Level::Fatal: return "\x1b[1;31m";
    default: return {};
  }
}

// The per-run log file: appended to, flushed after every line so that a crash
// loses nothing, and closed on exec so that child processes never inherit it.
class LogFileSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Takes over the open file and closes it in the destructor. The sink is shared, so the file
  // stays open until the last thread still writing through it lets go.
  LogFileSink(std::FILE* file, std::string path) : m_file(file), m_path(std::move(path)) {}
  ~LogFileSink() override { std::fclose(m_file); }
  const std::string& path() const { return m_path; }

 protected:
  // Runs under the mutex of base_sink, so a line and its line break stay together when threads log
  // at once. The payload is written as it is, past any spdlog pattern, since write has already
  // built the full line. A failed write throws, and the caller of deliver reports the line on
  // stderr.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    const auto& line = msg.payload;
    if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size() || std::fputc('\n', m_file) == EOF)
      throw spdlog::spdlog_ex("cannot write to log file " + m_path, errno);
    std::fflush(m_file);
  }
  void flush_() override { std::fflush(m_file); }

 private:
  std::FILE* m_file;
  std::string m_path;
};

std::shared_ptr<spdlog::sinks::sink> makeStdoutSink() {
  auto sink = std::make_shared<spdlog::sinks::stdout_sink_mt>();
  // Only the payload and a line break: level, time and properties are already part of the line.
  sink->set_pattern("%v");
  return sink;
}

struct Outputs {
  // The levels and flags are atomics so that route can decide about a line without taking a lock.
  std::atomic<std::uint8_t> consoleLevel{0};
  std::atomic<std::uint8_t> fileLevel{0};
  std::atomic<bool> colours{false};
  std::atomic<bool> coloursDecided{false};
  std::atomic<std::shared_ptr<spdlog::sinks::sink>> console{makeStdoutSink()};
  std::atomic<std::shared_ptr<LogFileSink>> file{nullptr};
  // Spares route from loading the shared pointer for each line. It is set after the file is
  // current and cleared before the file is dropped.
  std::atomic<bool> fileOpen{false};
  std::mutex fileLock;  // serialises opening and closing of the file output
  // Lines meant for the file while it is not open yet (holdFileLines). Guarded by
  // heldLock, which openLogFile also takes while it makes the file current, so a
  // line is either held and then written first, or written to the file directly.
  std::atomic<bool> holding{false};
  std::mutex heldLock;
  std::vector<std::pair<Level, std::string>> held;
  // Set once, by the first call of initLogOutputs or isMainThread, whichever comes first; that
  // call has to come from the main thread.
  std::thread::id mainThread;
  std::once_flag mainThreadOnce;
};

// Never destroyed: threads may still log while static objects are torn down.
Outputs& outputs() {
  static Outputs* instance = new Outputs;
  return *instance;
}

bool decideColours() { return streamTakesColours(STDOUT_FILENO); }

bool coloursOn() {
  auto& out = outputs();
  // The acquire pairs with the release store of coloursDecided: a thread that sees the flag set
  // also sees the colour choice stored before it.
  if (!out.coloursDecided.load(std::memory_order_acquire)) {
    out.colours.store(decideColours(), std::memory_order_relaxed);
    out.coloursDecided.store(true, std::memory_order_release);
  }
  return out.colours.load(std::memory_order_relaxed);
}

const LogTopicSettings& topicSettings(std::string_view topic) {
  const auto* settings = findLogTopic(topic);
  return settings ? *settings : kUnregisteredTopic;
}

struct Route {
  bool console = false;
  bool file = false;
};

Route route(Level level, std::string_view topic) {
  auto& out = outputs();
  // The topic is looked up only while some topic has an override; otherwise the default settings
  // apply and the levels of the outputs decide.
  const auto& settings = anyLogTopicOverride() ? topicSettings(topic) : kUnregisteredTopic;
  Route r;
  r.console = topicLetsThrough(level, settings.consoleState, settings.consoleLevel,
                               static_cast<Level>(out.consoleLevel.load(std::memory_order_relaxed)));
  // A file that is not open yet still counts while lines are held for it. With neither, the file
  // is out whatever the levels say.
  r.file = (out.fileOpen.load(std::memory_order_relaxed) || out.holding.load(std::memory_order_relaxed)) &&
           topicLetsThrough(level, settings.fileState, settings.fileLevel,
                            static_cast<Level>(out.fileLevel.load(std::memory_order_relaxed)));
  return r;
}

// Property keys whose values are secrets. Call sites must not log secrets at all;
// this is the backstop that keeps one out of the files if a call site slips.
bool isSecretKey(std::string_view key) {
  // Case, '_' and '-' are dropped before comparing, so "API-Key" and "api_key" both become
  // "apikey". Suffixes also catch longer names: "walletPassword" becomes "walletpassword" and ends
  // with "password".
  std::string norm;
  norm.reserve(key.size());
  for (char c : key) {
    if (c == '_' || c == '-') continue;
    norm += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  static constexpr std::string_view kSuffixes[] = {"password", "passphrase", "mnemonic", "seedphrase",
                                                   "recoveryphrase", "privatekey", "secretkey", "apikey",
                                                   "secret", "encryptionkey"};
  for (auto suffix : kSuffixes)
    if (norm.ends_with(suffix)) return true;
  // These short words must match whole, as a suffix test would hide harmless keys: "spin" ends
  // with "pin".
  static constexpr std::string_view kExact[] = {"pin", "puk", "newpin", "newpuk", "seed", "dek"};
  for (auto exact : kExact)
    if (norm == exact) return true;
  return false;
}

// "YYYY-MM-DD HH:MM:SS" and "+HH:MM" of the current second, cached per thread.
struct SecondText {
  std::time_t second = -1;
  // 19 characters of date and time and the closing NUL.
  char date[20] = {};
  char offset[24] = {};
};

void appendTime(std::string& out) {
  thread_local SecondText cache;
  const auto now = std::chrono::system_clock::now();
  const auto since = now.time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since - seconds).count();
  const std::time_t t = seconds.count();
  // The local time conversion and both formats run only when the second changes on this thread;
  // other lines in the same second add just their milliseconds.
  if (t != cache.second) {
    std::tm local{};
    ::localtime_r(&t, &local);
    std::strftime(cache.date, sizeof cache.date, "%Y-%m-%d %H:%M:%S", &local);
    const long off = local.tm_gmtoff;
    // Split without its sign, so that hours and minutes both come out positive: -12600 seconds
    // gives 12600 / 3600 = 3 and 1800 / 60 = 30, written "-03:30".
    const long absOff = off < 0 ? -off : off;
    std::snprintf(cache.offset, sizeof cache.offset, "%c%02ld:%02ld", off < 0 ? '-' : '+', absOff / 3600,
                  (absOff % 3600) / 60);
    cache.second = t;
  }
  char ms[16];
  std::snprintf(ms, sizeof ms, ".%03d", static_cast<int>(millis));
  out += cache.date;
  out += ms;
  out += cache.offset;
}

std::string_view baseName(const char* path) {
  // A null path counts as empty. Both kinds of slash separate, and a path with neither is returned
  // whole.
  std::string_view p(path ? path : "");
  const auto slash = p.find_last_of("/\\");
  return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

void appendMessage(std::string& out, std::string_view message) {
  // Blanks and bytes from 0x80 up pass as they are, so UTF-8 text stays readable. A control
  // character, such as a line break, sends the whole message through the escaping instead.
  const bool plain = std::all_of(message.begin(), message.end(),
                                 [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F; });
  if (plain)
    out += message;
  else
    appendEscapedLogText(out, message, true);
}

// Appends to both line texts; the coloured one is only built when asked for.
struct LineBuilder {
  std::string plain;
  std::string coloured;
  // Must be set before the first append, since text added while it is false never reaches the
  // coloured line.
  bool colour = false;

  void both(std::string_view text) {
    plain += text;
    if (colour) coloured += text;
  }
  // Only the value is wrapped in colour; property adds the key and '=' through both.
  void value(std::string_view text) {
    plain += text;
    if (colour) {
      coloured += kValueColour;
      coloured += text;
      coloured += kReset;
    }
  }
  void property(std::string_view key, std::string_view text) {
    both(" ");
    both(key);
    both("=");
    value(text);
  }
};

void deliver(spdlog::sinks::sink& sink, Level level, const std::string& line) {
  // The message only points into the line, which must outlive the call. The level number is
  // shifted by one to match spdlog's scale. The sink is called without a logger, so no level
  // filter of spdlog applies and an exception reaches the caller.
  spdlog::details::log_msg msg(spdlog::source_loc{}, spdlog::string_view_t{},
                               static_cast<spdlog::level::level_enum>(static_cast<int>(level) - 1),
                               spdlog::string_view_t(line.data(), line.size()));
  sink.log(msg);
}

void reportUndelivered(const std::string& line, const char* reason) {
  // Goes straight to stderr and not through write, so a failing output cannot set off further log
  // lines about itself.
  std::fprintf(stderr, "log output failed (%s); undelivered line: %s\n", reason, line.c_str());
}

// Start-up logs a handful of lines before the file opens; the bound only keeps a
// file that never opens from growing memory without end.
constexpr std::size_t kMaxHeldLines = 10000;

// The file sink when the file is open by now; otherwise holds the line for it (while
// holding is on) and gives null.
std::shared_ptr<LogFileSink> fileSinkOrHold(Level level, const std::string& line) {
  auto& out = outputs();
  std::lock_guard lock(out.heldLock);
  // Asked again under the lock: openLogFile may have made the file current after write found none.
  // Holding the line then would leave it behind, as the held lines have already been written.
  if (auto sink = out.file.load()) return sink;
  // At 10000 held lines further ones are dropped for the file; the earliest are kept.
  if (out.holding.load() && out.held.size() < kMaxHeldLines) out.held.emplace_back(level, line);
  return nullptr;
}

}  // namespace

std::string_view levelText(Level level) {
  switch (level) {
    case Level::Trace: return "TRC";
    case Level::Debug: return "DBG";
    case Level::Info: return "INF";
    case Level::Notice: return "NTC";
    case Level::Warn: return "WRN";
    case Level::Error: return "ERR";
    case Level::Fatal: return "FAT";
    default: return {};
  }
}

std::string logValueText(std::string_view text) {
  // A value stands bare only if a reader can tell where it ends: count=3 needs no quotes, while an
  // empty value becomes "" and one with a blank, quote, backslash or '=' is quoted and escaped.
  const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b > 0x20 && b != 0x7F && c != '"' && c != '\\' && c != '=';
  });
  if (plain) return std::string(text);
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  appendEscapedLogText(out, text, true);
  out += '"';
  return out;
}

std::string logValueText(const QString& text) { return logValueText(text.toStdString()); }
std::string logValueText(const QByteArray& text) {
  return logValueText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}
std::string logValueText(const QDateTime& time) {
  return time.toString(Qt::ISODateWithMs).toStdString();
}
// Compact, on one line. Bytes that are not valid UTF-8 are replaced, where the default handler
// would throw.
std::string jsonLogText(const nlohmann::json& value) { return logValueText(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)); }
std::string jsonLogText(const nlohmann::ordered_json& value) { return logValueText(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)); }
std::string logValueText(bool value) { return value ? "true" : "false"; }
std::string logValueText(double value) {
  char buffer[32];
  // Gives the shortest text that reads back as the same double, 0.1 as "0.1". That takes at most
  // 24 characters, so the buffer is large enough.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

bool enabled(Level level, std::string_view topic) {
  // The same decision that write makes, so a caller can ask before it prepares costly properties.
  const auto r = route(level, topic);
  return r.console || r.file;
}

void write(Level level, std::string_view topic, std::string_view message, Properties properties,
           const SourceLocation& location) {
  // Decided first, so that a line nobody takes costs no formatting and no property is turned into
  // text.
  const auto r = route(level, topic);
  if (!r.console && !r.file) return;

  LineBuilder line;
  // The coloured text is built only for a console that takes this line; a line for the file alone
  // skips it.
  line.colour = r.console && coloursOn();
  const auto reserve = 96 + message.size() + properties.size() * 24;
  line.plain.reserve(reserve);

  const auto levelName = levelText(level);
  line.plain += levelName;
  if (line.colour) {
    // Room for the escapes: colour and reset take 5 + 4 = 9 bytes a value, and at most 7 + 4 = 11
    // for the level. The sizes are estimates; the strings grow if they fall short.
    line.coloured.reserve(reserve + properties.size() * 10 + 12);
    line.coloured += levelColour(level);
    line.coloured += levelName;
    line.coloured += kReset;
  }
  line.both(" ");
  std::string time;
  appendTime(time);
  line.both(time);
  line.both(" ");
  const auto messageStart = line.plain.size();
  appendMessage(line.plain, message);
  // Copies the finished message from the plain line, so it is escaped once and both lines agree.
  if (line.colour) line.coloured.append(line.plain, messageStart);
  const auto messageLength = line.plain.size() - messageStart;
  if (messageLength < kMessageColumn) {
    // "chat loaded" has 11 bytes and gets 29 blanks. Property then adds its own leading blank,
    // which also parts a longer message from "tid".
    line.plain.append(kMessageColumn - messageLength, ' ');
    if (line.colour) line.coloured.append(kMessageColumn - messageLength, ' ');
  }

  char tid[24];
  const auto [tidEnd, tidEc] = std::to_chars(tid, tid + sizeof tid, spdlog::details::os::thread_id());
  // to_chars writes no closing NUL, so the length comes from the end it returns.
  line.property("tid", std::string_view(tid, static_cast<std::size_t>(tidEnd - tid)));

  for (const auto& property : properties) {
    // Checked before text() is called, so the secret is never turned into text here. A property
    // whose isFlag() is true is shown even under such a key.
    if (!property.isFlag() && isSecretKey(property.key)) {
      line.property(property.key, "<redacted>");
      continue;
    }
    std::string text;
    // A property that throws loses only its own value; the line still goes out with the reason in
    // its place.
    try {
      text = property.text();
    } catch (const std::exception& e) {
      text = "<unprintable: " + std::string(e.what()) + ">";
    }
    line.property(property.key, text);
  }
  line.property("topic", topic);
  std::string source(baseName(location.file_name()));
  source += ':';
  source += std::to_string(location.line());
  line.property("src", source);

  auto& out = outputs();
  if (r.console) {
    const auto& text = line.colour ? line.coloured : line.plain;
    // Each output has its own try block, so a console that fails does not keep the line from the
    // file.
    try {
      // The loaded pointer keeps the sink alive through the call, even if replaceConsoleSink swaps
      // it meanwhile.
      if (auto sink = out.console.load()) deliver(*sink, level, text);
    } catch (const std::exception& e) {
      reportUndelivered(text, e.what());
    }
  }
  if (r.file) {
    try {
      auto sink = out.file.load();
      // The lock is taken only when no file is current; with an open file the line goes straight
      // to the sink. The plain text is what is held, never the coloured one.
      if (!sink) sink = fileSinkOrHold(level, line.plain);
      if (sink) deliver(*sink, level, line.plain);
    } catch (const std::exception& e) {
      reportUndelivered(line.plain, e.what());
    }
  }
}

// ---- outputs ----

void initLogOutputs() {
  auto& out = outputs();
  std::call_once(out.mainThreadOnce, [&] { out.mainThread = std::this_thread::get_id(); });
  // Decides afresh and replaces any colour choice made earlier.
  setConsoleColours(decideColours());
}

bool isMainThread() {
  auto& out = outputs();
  std::call_once(out.mainThreadOnce, [&] { out.mainThread = std::this_thread::get_id(); });
  // Asked once per thread and then kept, as a thread's id does not change while it runs.
  thread_local const std::thread::id self = std::this_thread::get_id();
  return self == out.mainThread;
}

bool consoleColours() { return coloursOn(); }

void setConsoleColours(bool on) {
  auto& out = outputs();
  // The value goes in before the flag; the other way round, coloursOn could see the flag and
  // return the old value.
  out.colours.store(on, std::memory_order_relaxed);
  out.coloursDecided.store(true, std::memory_order_release);
}

Level consoleLevel() { return static_cast<Level>(outputs().consoleLevel.load(std::memory_order_relaxed)); }
Level fileLevel() { return static_cast<Level>(outputs().fileLevel.load(std::memory_order_relaxed)); }

Level exchangeConsoleLevel(Level level) {
  // Returns the level before the change, so that a caller can put it back later.
  return static_cast<Level>(outputs().consoleLevel.exchange(static_cast<std::uint8_t>(level)));
}
Level exchangeFileLevel(Level level) {
  return static_cast<Level>(outputs().fileLevel.exchange(static_cast<std::uint8_t>(level)));
}

void setRuntimeLevels(Level level) {
  // Two separate steps: a line logged between them meets the new console level and the old file
  // level.
  exchangeConsoleLevel(level);
  exchangeFileLevel(level);
}

bool openLogFile(const std::string& path) {
  auto& out = outputs();
  std::lock_guard lock(out.fileLock);
  // The current file is let go before the new one is tried, so a failed open leaves no file
  // output. Held lines and the holding flag stay as they are on failure, and a later successful
  // open still writes those lines.
  out.fileOpen.store(false);
  out.file.store(nullptr);
  // Owner-only from its creation on; a file of an earlier run with wider rights is closed too.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  // On success the stream owns the descriptor and the sink's fclose closes both; on failure the
  // descriptor must be closed here.
  std::FILE* file = ::fdopen(fd, "ab");
  if (!file) {
    ::close(fd);
    return false;
  }
  auto sink = std::make_shared<LogFileSink>(file, path);
  {
    // Kept while the held lines are written, so a thread in fileSinkOrHold waits and then finds
    // the new sink: its line follows the held ones.
    std::lock_guard heldLock(out.heldLock);
    for (const auto& [level, line] : out.held) {
      // One line that fails is reported on stderr and the rest are still written.
      try {
        deliver(*sink, level, line);
      } catch (const std::exception& e) {
        reportUndelivered(line, e.what());
      }
    }
    out.held.clear();
    out.holding.store(false);
    out.file.store(sink);
  }
  out.fileOpen.store(true);
  return true;
}

// Lasts until openLogFile succeeds or dropHeldFileLines is called; a failed open does not end it.
void holdFileLines() { outputs().holding.store(true); }

void dropHeldFileLines() {
  auto& out = outputs();
  std::lock_guard lock(out.heldLock);
  // Changed under heldLock, where fileSinkOrHold also reads it, so no line is added after the list
  // is cleared.
  out.holding.store(false);
  out.held.clear();
}

void closeLogFile() {
  auto& out = outputs();
  std::lock_guard lock(out.fileLock);
  out.fileOpen.store(false);
  // Drops only this reference: a thread that loaded the sink before can finish its line, and the
  // file closes with the last reference.
  out.file.store(nullptr);
}

std::string logFilePath() {
  // Works on its own reference, so the path can be copied even while the file is being closed;
  // empty when no file is current.
  auto sink = outputs().file.load();
  return sink ? sink->path() : std::string();
}

std::shared_ptr<spdlog::sinks::sink> replaceConsoleSink(std::shared_ptr<spdlog::sinks::sink> sink) {
  // Null puts a fresh stdout sink in place. The previous sink is returned, so a caller can restore
  // it afterwards.
  if (!sink) sink = makeStdoutSink();
  return outputs().console.exchange(std::move(sink));
}

}  // namespace vlog
