/*
 * Checks how logging starts: the log file's name, the level text, the folder and file it creates,
 * and what happens to lines logged before the file is open. Logging begins with a level, holds
 * early lines, then setup creates the folder and opens the file, which receives them; if that
 * fails, the console goes on alone. The outputs and levels are shared by the whole process, so the
 * tests that change them run on LogCapture, which restores the levels and closes the file.
 */
#include "core/log/log_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sys/stat.h>

#include "core/log/log_outputs.h"
#include "tests/core/log/log_capture_fixture.h"

TEST(LogSetup, PerRunFileName) {
  // std::tm counts years from 1900 and months from 0, so month 0 gives "01"; hour 9 shows the
  // padding to "09".
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 31;
  t.tm_hour = 9;
  t.tm_min = 4;
  t.tm_sec = 5;
  EXPECT_EQ(vlog::perRunLogFileName(t), "app_20240131_090405.log");
}

TEST(LogSetup, LevelParsing) {
  using vlog::Level;
  // The first letter must match exactly; after it, case and underscores do not count. So "DE_BUG"
  // is a level, while "debug" and "_DEBUG" are not. Level::None is a level of its own, different
  // from the empty optional of a text that names none.
  const struct {
    const char* text;
    std::optional<Level> level;
  } cases[] = {
      {"DEBUG", Level::Debug}, {"Debug", Level::Debug},   {"DE_BUG", Level::Debug},
      {"D_E_B_U_G", Level::Debug}, {"debug", std::nullopt}, {"verbose", std::nullopt},
      {"", std::nullopt},      {"NONE", Level::None},     {"None", Level::None},
      {"TRACE", Level::Trace}, {"INFO", Level::Info},     {"NOTICE", Level::Notice},
      {"WARN", Level::Warn},   {"ERROR", Level::Error},   {"FATAL", Level::Fatal},
      {"_DEBUG", std::nullopt}, {"WARNING", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(vlog::parseLogLevel(c.text), c.level) << c.text;
}

using LogSetupRun = LogCapture;

TEST_F(LogSetupRun, OpensThePerRunFileAndSetsBothLevels) {
  const auto dir = freshTempDir("vlog_setup_test") / "logs";
  // The "logs" folder does not exist yet, so setup has to create it. The slash at the end is
  // optional: the second call leaves it out.
  const auto path = vlog::setupLogging(dir.string() + "/", "DEBUG");
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(vlog::logFilePath(), path);
  EXPECT_EQ(std::filesystem::path(path).parent_path(), dir);
  EXPECT_TRUE(std::regex_match(std::filesystem::path(path).filename().string(),
                               std::regex(R"(app_\d{8}_\d{6}\.log)")));
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  // The fixture had set both levels to Trace, so Debug can only come from the setup call.
  EXPECT_EQ(vlog::consoleLevel(), vlog::Level::Debug);
  EXPECT_EQ(vlog::fileLevel(), vlog::Level::Debug);

  vlog::setupLogging(dir.string(), "no such level");
  EXPECT_EQ(vlog::consoleLevel(), vlog::Level::Info);
  EXPECT_EQ(vlog::fileLevel(), vlog::Level::Info);
  EXPECT_EQ(console(), "");  // an unknown level is not reported
  vlog::closeLogFile();
  std::filesystem::remove_all(dir.parent_path());
}

TEST_F(LogSetupRun, UnwritableFolderLogsToTheConsoleOnly) {
  // A regular file stands where a parent folder is needed, so creating the folder fails even for
  // root, whom permission bits would not stop.
  const auto blocker = freshTempDir("vlog_setup_blocker") / "blocker";
  { std::ofstream(blocker) << "a file where the folder should be"; }
  EXPECT_EQ(vlog::setupLogging((blocker / "logs").string(), "INFO"), "");
  EXPECT_EQ(vlog::logFilePath(), "");
  EXPECT_EQ(vlog::consoleLevel(), vlog::Level::Info);
  std::filesystem::remove_all(blocker.parent_path());
}

namespace {
// A file that cannot be opened also reads as empty, so callers first assert that the log file
// opened.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST_F(LogSetupRun, EarlyLinesFollowTheLevelAndReachTheFileOnceItOpens) {
  const auto dir = freshTempDir("vlog_setup_early") / "logs";
  const vlog::Logger log{"veltrix-app"};
  vlog::beginLogging("WARN");
  EXPECT_EQ(vlog::consoleLevel(), vlog::Level::Warn);
  EXPECT_EQ(vlog::fileLevel(), vlog::Level::Warn);
  log.info("early info");
  log.warn("early warning");
  log.error("early error");
  EXPECT_EQ(console().find("early info"), std::string::npos) << console();
  EXPECT_NE(console().find("early warning"), std::string::npos) << console();

  const auto path = vlog::setupLogging(dir.string(), "WARN");
  ASSERT_FALSE(path.empty());
  log.warn("after the file opened");
  // Read while the log still has the file open, so the lines must already have left its buffers.
  const std::string file = readAll(path);
  const auto warning = file.find("early warning");
  const auto error = file.find("early error");
  const auto later = file.find("after the file opened");
  // npos is the largest value, so without these checks a missing line could pass the order
  // comparisons below.
  ASSERT_NE(warning, std::string::npos) << file;
  ASSERT_NE(error, std::string::npos) << file;
  ASSERT_NE(later, std::string::npos) << file;
  EXPECT_LT(warning, error);
  EXPECT_LT(error, later);
  EXPECT_EQ(file.find("early info"), std::string::npos) << file;
  EXPECT_EQ(file.find("early warning", warning + 1), std::string::npos) << "written once: " << file;
  EXPECT_EQ(file.find("\x1b"), std::string::npos) << "the file gets no colours";

  // Held lines go to the first file only; a later file starts empty.
  vlog::closeLogFile();
  const auto second = (dir / "second.log").string();
  ASSERT_TRUE(vlog::openLogFile(second));
  EXPECT_EQ(readAll(second), "");
  std::filesystem::remove_all(dir.parent_path());
}

// Logging goes on to the console alone, and nothing reports the missing file.
TEST_F(LogSetupRun, ALogFileThatCannotBeOpenedIsNotReported) {
  const auto blocker = freshTempDir("vlog_setup_unopenable") / "blocker";
  { std::ofstream(blocker) << "a file where the folder should be"; }
  const vlog::Logger log{"veltrix-app"};
  vlog::beginLogging("INFO");
  log.info("early line");
  EXPECT_EQ(vlog::setupLogging((blocker / "logs").string(), "INFO"), "");
  log.info("later line");
  const auto lines = consoleLines();
  // Exactly two lines: a report of the failed open would be a third.
  ASSERT_EQ(lines.size(), 2u) << console();
  EXPECT_NE(lines[0].find("early line"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("later line"), std::string::npos) << lines[1];

  // The early lines were on the console; they are not kept for a later file.
  const auto later = (blocker.parent_path() / "later.log").string();
  ASSERT_TRUE(vlog::openLogFile(later));
  EXPECT_EQ(readAll(later), "");
  std::filesystem::remove_all(blocker.parent_path());
}

namespace {
// Keeps the permission bits and drops the file type. A failed stat gives 0, which matches none of
// the expected modes.
unsigned modeOf(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}
}  // namespace

// What the user did is in the log: its folder and files are the owner's alone, also
// where an earlier run left them open to others.
TEST_F(LogSetupRun, TheFolderAndItsFilesAreTheOwnersAlone) {
  const auto root = freshTempDir("vlog_setup_modes");
  // The second round makes the folder beforehand with mode 0755, set by chmod because the umask
  // could narrow what create_directories gives; setup must tighten it to 0700.
  for (const bool existedOpen : {false, true}) {
    SCOPED_TRACE(existedOpen ? "folder left open" : "new folder");
    const auto dir = root / (existedOpen ? "open" : "new") / "logs";
    if (existedOpen) {
      std::filesystem::create_directories(dir);
      ::chmod(dir.c_str(), 0755);
    }
    const auto path = vlog::setupLogging(dir.string() + "/", "INFO");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(modeOf(dir), 0700u);
    EXPECT_EQ(modeOf(path), 0600u);
  }

  const auto earlier = root / "earlier.log";
  { std::ofstream(earlier) << "a line of an earlier run\n"; }
  ::chmod(earlier.c_str(), 0644);
  // Opens the existing file by its path, since setup would pick a name of its own; opening must
  // narrow 0644 to 0600.
  ASSERT_TRUE(vlog::openLogFile(earlier.string()));
  EXPECT_EQ(modeOf(earlier), 0600u);
  vlog::closeLogFile();
  std::filesystem::remove_all(root);
}
