/*
 * Checks the log library from its public functions: how values become text, which level and topic
 * settings let a line through, how topics register, and what a finished line looks like. The plain
 * tests call the text, filter and registry functions directly and compare results. The LogWrite
 * tests run on the capture fixture: they set levels, colours or a log file, write through a
 * Logger, then search the captured console text, or the file once it is closed. Nothing here takes
 * a registration back, so tests that add a topic use a name starting with "test-".
 */
#include "core/log/log.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>

#include "core/log/log_outputs.h"
#include "core/log/log_text.h"
#include "core/log/log_topics.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

// Binary mode keeps the bytes as written, so newlines can be counted. A file that cannot be opened
// reads as an empty string.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Holds a pointer rather than a count, so that any copy made on the way to the log still counts in
// the test's own int.
struct Counted {
  int* formatted;
};
// The logger finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as Counted. The increment is what shows that a value was turned into text.
std::string logValueText(const Counted& c) {
  ++*c.formatted;
  return "counted";
}

}  // namespace

TEST(LogValueText, BasicTypes) {
  EXPECT_EQ(vlog::logValueText(true), "true");
  EXPECT_EQ(vlog::logValueText(false), "false");
  EXPECT_EQ(vlog::logValueText(42), "42");
  EXPECT_EQ(vlog::logValueText(-7LL), "-7");
  EXPECT_EQ(vlog::logValueText(1.5), "1.5");
  EXPECT_EQ(vlog::logValueText(std::string("abc")), "abc");
  EXPECT_EQ(vlog::logValueText(QString("0x12ab")), "0x12ab");
  EXPECT_EQ(vlog::logValueText(nlohmann::json(5)), "5");
  // An object is first written as compact JSON in insertion order, b before a. That text contains
  // quotes, so it is then quoted as a whole and its inner quotes are escaped; the bare number 5
  // above needs neither.
  EXPECT_EQ(vlog::logValueText(nlohmann::ordered_json{{"b", 1}, {"a", "x y"}}), R"("{\"b\":1,\"a\":\"x y\"}")");
  // QTimeZone(3600) is a fixed offset of 3600 seconds, which gives +01:00 on any machine.
  // Milliseconds are kept.
  EXPECT_EQ(vlog::logValueText(QDateTime(QDate(2024, 1, 31), QTime(12, 34, 56, 789), QTimeZone(3600))),
            "2024-01-31T12:34:56.789+01:00");
}

// A line is a row of key=value pairs with spaces between them, so an empty text, a space, an
// equals sign, a quote, a backslash or a control character forces quotes. Newline and carriage
// return have short escapes, while a tab becomes \x09.
TEST(LogValueText, TextsThatWouldBreakTheLineAreQuoted) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", "\"\""},
      {"two words", "\"two words\""},
      {"a=b", "\"a=b\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"line\nbreak\r", "\"line\\nbreak\\r\""},
      {"tab\there", "\"tab\\x09here\""},
      {"caf\xC3\xA9", "caf\xC3\xA9"},  // readable UTF-8 stays
  };
  for (const auto& c : cases) EXPECT_EQ(vlog::logValueText(c.in), c.out) << c.in;
}

TEST(LogLevelText, ShortNames) {
  EXPECT_EQ(vlog::levelText(vlog::Level::Trace), "TRC");
  EXPECT_EQ(vlog::levelText(vlog::Level::Debug), "DBG");
  EXPECT_EQ(vlog::levelText(vlog::Level::Info), "INF");
  EXPECT_EQ(vlog::levelText(vlog::Level::Notice), "NTC");
  EXPECT_EQ(vlog::levelText(vlog::Level::Warn), "WRN");
  EXPECT_EQ(vlog::levelText(vlog::Level::Error), "ERR");
  EXPECT_EQ(vlog::levelText(vlog::Level::Fatal), "FAT");
}

// The state is looked at first: 2 passes, 1 and 3 suppress, and 0 leaves the choice to the levels.
// A topic level other than 0 then takes the place of the runtime level. For example, Info with
// topic level 5 is held back although the runtime level is Trace, while Warn with the same
// settings passes.
TEST(LogFilter, RuleTable) {
  using vlog::Level;
  const struct {
    Level level;
    std::uint8_t state, topicLevel;
    Level runtime;
    bool passes;
  } cases[] = {
      {Level::Debug, 0, 0, Level::Debug, true},   // at the runtime level
      {Level::Debug, 0, 0, Level::Trace, true},   // above it
      {Level::Debug, 0, 0, Level::Info, false},   // below it
      {Level::Debug, 0, 0, Level::Fatal, false},
      {Level::Trace, 0, 0, Level::None, true},    // None holds nothing back
      {Level::Debug, 2, 0, Level::Debug, true},   // state 2 lets through
      {Level::Error, 1, 0, Level::Trace, false},  // state 1 suppresses
      {Level::Fatal, 3, 0, Level::None, false},   // state 3 suppresses
      {Level::Debug, 0, 2, Level::Error, true},   // the topic's level overrides the runtime level
      {Level::Info, 0, 5, Level::Trace, false},   // ...in both directions
      {Level::Warn, 0, 5, Level::Trace, true},
      {Level::Warn, 1, 2, Level::Trace, false},   // state wins over level
  };
  // The casts make a failure readable: a std::uint8_t streamed as it is would come out as a
  // character, not a number.
  for (const auto& c : cases)
    EXPECT_EQ(vlog::topicLetsThrough(c.level, c.state, c.topicLevel, c.runtime), c.passes)
        << int(c.level) << " " << int(c.state) << " " << int(c.topicLevel) << " " << int(c.runtime);
}

TEST(LogTopics, RegistryHoldsTheProgramsTopics) {
  vlog::registerLogTopics();
  // The program's 75 topics and no other: a component without a topic of its own logs
  // without one rather than under a name added to the list.
  EXPECT_EQ(vlog::kLogTopics.size(), 75u);
  // The list and the registry are checked against each other: a name in kLogTopics that
  // registerLogTopics did not enter would give a null pointer here.
  for (auto topic : vlog::kLogTopics) EXPECT_NE(vlog::findLogTopic(topic), nullptr) << topic;
  EXPECT_EQ(vlog::findLogTopic("no-such-topic"), nullptr);
  EXPECT_EQ(vlog::findLogTopic("browser-section-module"), nullptr);
  // Pins both ends of the list, so a change that moves either of them shows up.
  EXPECT_EQ(vlog::kLogTopics.front(), "rpc-accounts");
  EXPECT_EQ(vlog::kLogTopics.back(), "connector-controller");
}

TEST(LogTopics, LastRegistrationWins) {
  // The two settings have equal contents, so only the address tells which one is registered. They
  // are static because the registry hands back the very pointer it was given and must not outlive
  // the object.
  static const vlog::LogTopicSettings first{}, second{};
  vlog::registerLogTopic("test-twice", &first);
  vlog::registerLogTopic("test-twice", &second);
  EXPECT_EQ(vlog::findLogTopic("test-twice"), &second);
}

TEST(LogTopics, RegistrationOffTheMainThreadIsAProgrammingError) {
  vlog::initLogOutputs();
  static const vlog::LogTopicSettings settings{};
  bool threw = false;
  // The exception is caught inside the thread, since one that leaves a std::thread function ends
  // the process. The join comes before threw is read, which is why a plain bool is enough.
  std::thread([&] {
    try {
      vlog::registerLogTopic("test-other-thread", &settings);
    } catch (const std::logic_error&) {
      threw = true;
    }
  }).join();
  EXPECT_TRUE(threw);
  // A refused registration must leave no entry behind.
  EXPECT_EQ(vlog::findLogTopic("test-other-thread"), nullptr);
}

using LogWrite = LogCapture;

TEST_F(LogWrite, LineHoldsLevelTimeMessagePropertiesTopicAndSource) {
  const vlog::Logger log{"chat-service"};
  log.info("chat loaded", {{"chatId", "0x12"}, {"count", 3}, {"name", std::string("two words")}});
  const auto lines = consoleLines();
  ASSERT_EQ(lines.size(), 1u);
  // The whole line has to match, not just a part. Time, thread id and source line vary and are
  // matched by pattern. The properties keep the order of the call, with tid before them and topic
  // and src after, and only the value with a space in it is quoted.
  const std::regex shape(
      R"(INF \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d chat loaded +tid=\d+ chatId=0x12 count=3 name="two words" topic=chat-service src=log_test\.cpp:\d+)");
  EXPECT_TRUE(std::regex_match(lines[0], shape)) << lines[0];
}

TEST_F(LogWrite, RuntimeLevelFiltersAndSkipsFormatting) {
  const vlog::Logger log{"chat-service"};
  int formatted = 0;
  vlog::setRuntimeLevels(vlog::Level::Info);
  // Debug is below Info, so the line is dropped before the value is turned into text and the
  // counter stays at 0.
  log.debug("hidden", {{"value", Counted{&formatted}}});
  EXPECT_EQ(console(), "");
  EXPECT_EQ(formatted, 0);
  EXPECT_FALSE(log.enabled(vlog::Level::Debug));
  EXPECT_TRUE(log.enabled(vlog::Level::Info));

  vlog::setRuntimeLevels(vlog::Level::Debug);
  log.debug("shown", {{"value", Counted{&formatted}}});
  EXPECT_NE(console().find("DBG"), std::string::npos);
  // Still counts from 0: the hidden call added nothing and the shown one formatted its value
  // exactly once.
  EXPECT_EQ(formatted, 1);
}

TEST_F(LogWrite, TopicSettingsOverrideTheRuntimeLevels) {
  // Going by the results below, the first field is the console state, where 1 suppresses, and the
  // second is the console level, where 1 admits Trace. Both objects are static because the
  // registry keeps their addresses after the test.
  static const vlog::LogTopicSettings quietConsole{1, 0, 0, 0};
  static const vlog::LogTopicSettings chattyConsole{0, 1, 0, 0};
  vlog::registerLogTopic("test-quiet", &quietConsole);
  vlog::registerLogTopic("test-chatty", &chattyConsole);
  vlog::setRuntimeLevels(vlog::Level::Warn);
  vlog::Logger{"test-quiet"}.error("suppressed");
  vlog::Logger{"test-chatty"}.trace("let through");
  // The control case: this topic follows the runtime level, so Info is dropped under Warn.
  vlog::Logger{"chat-service"}.info("below the runtime level");
  EXPECT_EQ(console().find("suppressed"), std::string::npos);
  EXPECT_NE(console().find("let through"), std::string::npos);
  EXPECT_EQ(console().find("below the runtime level"), std::string::npos);
}

TEST_F(LogWrite, ExchangesReturnThePreviousLevel) {
  // Puts a known level in place, so that the next exchange has a definite value to return.
  vlog::exchangeConsoleLevel(vlog::Level::Warn);
  EXPECT_EQ(vlog::exchangeConsoleLevel(vlog::Level::Error), vlog::Level::Warn);
  EXPECT_EQ(vlog::consoleLevel(), vlog::Level::Error);
  // Sets the console and the file level together, unlike the two exchange functions, which change
  // one each.
  vlog::setRuntimeLevels(vlog::Level::Notice);
  EXPECT_EQ(vlog::consoleLevel(), vlog::Level::Notice);
  EXPECT_EQ(vlog::fileLevel(), vlog::Level::Notice);
}

TEST_F(LogWrite, ColourWrapsPropertyValuesOnTheConsoleOnly) {
  const auto dir = freshTempDir("vlog_colour_test");
  const auto path = (dir / "run.log").string();
  ASSERT_TRUE(vlog::openLogFile(path));
  EXPECT_EQ(vlog::logFilePath(), path);

  vlog::setConsoleColours(true);
  vlog::Logger{"rpc"}.warn("call failed", {{"code", -32000}});
  // Only the value stands between the colour codes; the key and the equals sign stay plain.
  EXPECT_NE(console().find("code=\x1b[94m-32000\x1b[0m"), std::string::npos) << console();

  // Without this the escape codes of the first line would still be found by the search below.
  clearConsole();
  vlog::setConsoleColours(false);
  vlog::Logger{"rpc"}.warn("call failed", {{"code", -32000}});
  EXPECT_EQ(console().find('\x1b'), std::string::npos) << console();
  EXPECT_NE(console().find("code=-32000"), std::string::npos);

  // The file is closed before it is read, so that both lines are in it. Closing also empties the
  // reported path.
  vlog::closeLogFile();
  EXPECT_EQ(vlog::logFilePath(), "");
  const auto file = readFile(path);
  // The first warning was written with colours on, so this shows that the setting does not reach
  // the file.
  EXPECT_EQ(file.find('\x1b'), std::string::npos) << file;
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 2);
  EXPECT_NE(file.find("WRN "), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST_F(LogWrite, FileLevelIsSeparateFromConsoleLevel) {
  const auto dir = freshTempDir("vlog_file_level_test");
  const auto path = (dir / "run.log").string();
  ASSERT_TRUE(vlog::openLogFile(path));
  // Debug lies below the console's Error but at the file's own level, so the same call is dropped
  // by one output and written by the other.
  vlog::exchangeConsoleLevel(vlog::Level::Error);
  vlog::exchangeFileLevel(vlog::Level::Debug);
  vlog::Logger{"rpc"}.debug("to the file only");
  vlog::closeLogFile();
  EXPECT_EQ(console(), "");
  EXPECT_NE(readFile(path).find("to the file only"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST_F(LogWrite, UnopenableFileLeavesTheConsole) {
  // A failed open reports false and leaves no path set, and console output goes on as before.
  EXPECT_FALSE(vlog::openLogFile("/nonexistent-dir/sub/x.log"));
  EXPECT_EQ(vlog::logFilePath(), "");
  vlog::Logger{"rpc"}.info("still here");
  EXPECT_NE(console().find("still here"), std::string::npos);
}

TEST_F(LogWrite, SecretPropertiesAreNeverWritten) {
  const vlog::Logger log{"accounts-service"};
  // The names cover prefixes, camel case and underscores. keyUid is the counterexample: it
  // contains "key" but is an identifier and has to stay readable.
  log.info("login", {{"keyUid", "0xabc"},
                     {"password", "hunter2"},
                     {"hashedPassword", "0xdeadbeef"},
                     {"mnemonic", "abandon abandon"},
                     {"seed_phrase", "abandon abandon"},
                     {"privateKey", "0x1111"},
                     {"pin", "123456"},
                     {"puk", "123456789012"},
                     {"proxyPassword", "pw"},
                     {"apiKey", "k-123"}});
  const auto line = console();
  // Some searches serve two properties: "abandon" covers mnemonic and seed_phrase, and "123456" is
  // also the start of the puk value.
  for (const char* secret : {"hunter2", "0xdeadbeef", "abandon", "0x1111", "123456", "k-123", "=pw"})
    EXPECT_EQ(line.find(secret), std::string::npos) << secret;
  EXPECT_NE(line.find("keyUid=0xabc"), std::string::npos);
  EXPECT_NE(line.find("password=<redacted>"), std::string::npos);
}

// A flag under a secret's name gives nothing away: a failed login says whether the
// password was wrong, while a text under the same name stays hidden.
TEST_F(LogWrite, FlagsUnderSecretNamesAreWrittenPlainly) {
  const vlog::Logger log{"onboarding-module"};
  // The kind of value decides as well as the name: wrongPassword holds a bool and is shown,
  // oldPassword holds a text and is replaced.
  log.warn("failed to login", {{"wrongPassword", true}, {"error", "bad"}, {"oldPassword", "hunter2"}});
  const auto line = console();
  EXPECT_NE(line.find("wrongPassword=true"), std::string::npos) << line;
  EXPECT_NE(line.find("oldPassword=<redacted>"), std::string::npos) << line;
  EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
}

TEST_F(LogWrite, ControlCharactersInMessagesCannotForgeLines) {
  // Both newlines, in the message and in the value, have to come out as a backslash and an n.
  // Either one written raw would make consoleLines return more than one line.
  vlog::Logger{"rpc"}.info("one\nINF forged", {{"v", "a\nb"}});
  EXPECT_EQ(consoleLines().size(), 1u);
}

TEST(LogText, EscapingTable) {
  // Unlike logValueText, this adds no surrounding quotes and leaves spaces alone. The NUL case
  // passes its length of 4, as a string built from the literal alone would stop before the zero
  // byte.
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain text 2.0", "plain text 2.0"},
      {"q\"uote", "q\\\"uote"},
      {"back\\slash", "back\\\\slash"},
      {"cr\rlf\n", "cr\\rlf\\n"},
      {"tab\t", "tab\\x09"},
      {std::string("nul\0", 4), "nul\\x00"},
      {"\x1b[31m", "\\x1b[31m"},
      {"del\x7f", "del\\x7f"},
      {"\xC3\xA9", "\\xc3\\xa9"},
      {"~ and space", "~ and space"},
  };
  for (const auto& c : cases) EXPECT_EQ(vlog::escapeLogText(c.in), c.out) << c.in;
  // With true as second argument UTF-8 letters are kept; by default each of their bytes is
  // escaped, as in the table.
  EXPECT_EQ(vlog::escapeLogText("\xC3\xA9", true), "\xC3\xA9");
}

TEST(LogText, RecordForm) {
  // reference writes only "..." for true and "nil" for false, so a record can say that a member is
  // set without showing it. Fields appear in call order.
  EXPECT_EQ(vlog::RecordText().text("jsonrpc", "2.0").reference("result", true).integer("id", 7)
                .reference("error", false).str(),
            "\"(jsonrpc: 2.0, result: ..., id: 7, error: nil)\"");
  EXPECT_EQ(vlog::RecordText().integer("code", -32000).text("message", "boom").str(),
            "\"(code: -32000, message: boom)\"");
  // Field texts are escaped once, and the outer quotes are added around the finished record. A
  // record without fields still gives its parentheses.
  EXPECT_EQ(vlog::RecordText().text("message", "a\"b\\c\nd\te\xC3").str(),
            "\"(message: a\\\"b\\\\c\\nd\\x09e\\xc3)\"");
  EXPECT_EQ(vlog::RecordText().str(), "\"()\"");
}

TEST_F(LogWrite, SourceIsTheCallersFileAndLine) {
  const vlog::Logger log{"rpc"};
  // The logging call has to stay on the very next line, or the expected number is off.
  const int line = __LINE__ + 1;
  log.info("where");
  EXPECT_NE(console().find("src=log_test.cpp:" + std::to_string(line)), std::string::npos) << console();
}
