/*
 * Checks how a small scale file sets QT_SCALE_FACTOR at start-up. Each test writes a file, applies
 * it, and looks at three places: standard output, the environment variable and the captured log. A
 * variable that is already set takes precedence, so it has to be cleared between runs.
 */
#include "core/log/ui_scale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/errors.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

// Clears the variable before and after each test, as it belongs to the whole process and would
// otherwise carry over.
class UiScale : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    m_dir = freshTempDir("vlog_ui_scale_test");
    ::unsetenv("QT_SCALE_FACTOR");
  }
  void TearDown() override {
    ::unsetenv("QT_SCALE_FACTOR");
    std::filesystem::remove_all(m_dir);
    LogCapture::TearDown();
  }

  std::string scaleFile(const std::string& content) {
    const auto path = (m_dir / "ui-scale").string();
    // The stream is a temporary, so the file is flushed and closed before the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // Applies the file and returns what went to standard output.
  std::string apply(const std::string& path) {
    ::testing::internal::CaptureStdout();
    vlog::applyUiScale(path);
    return ::testing::internal::GetCapturedStdout();
  }
  static std::string scaleFactor() {
    const char* value = std::getenv("QT_SCALE_FACTOR");
    // The marker keeps an unset variable apart from one set to an empty text.
    return value ? value : "<unset>";
  }

  std::filesystem::path m_dir;
};

}  // namespace

TEST_F(UiScale, NumbersAreClampedAndWrittenWithTwoDecimals) {
  // Values are held between 0.75 and 1.5: "2" becomes 1.5 and "-3" becomes 0.75. The printed
  // number keeps its digits while the variable gets two decimals, so 1.333 is set as 1.33.
  const struct {
    const char* content;
    const char* printed;
    const char* factor;
  } cases[] = {
      {"2", "1.5", "1.50"},       {"0.5", "0.75", "0.75"},     {"1", "1.0", "1.00"},
      {" 1.25\r\n", "1.25", "1.25"}, {"1.5", "1.5", "1.50"},   {"0.75", "0.75", "0.75"},
      {"1e0", "1.0", "1.00"},     {"-3", "0.75", "0.75"},      {"\t1.333\f", "1.333", "1.33"},
      {"+1.2", "1.2", "1.20"},    {"+.8", "0.8", "0.80"},      {"+2", "1.5", "1.50"},
  };
  for (const auto& c : cases) {
    ::unsetenv("QT_SCALE_FACTOR");
    EXPECT_EQ(apply(scaleFile(c.content)), std::string("[Debug] Setting custom UI scale to ") + c.printed + "\n")
        << c.content;
    EXPECT_EQ(scaleFactor(), c.factor) << c.content;
  }
}

TEST_F(UiScale, EmptyFileResetsWithoutTouchingTheEnvironment) {
  // A file with only white space counts as empty, not as malformed.
  EXPECT_EQ(apply(scaleFile("\n")), "[Debug] Resetting UI scale factor back to OS defaults\n");
  EXPECT_EQ(scaleFactor(), "<unset>");
  EXPECT_EQ(apply(scaleFile("")), "[Debug] Resetting UI scale factor back to OS defaults\n");
}

TEST_F(UiScale, MissingFileOrFolderIsSilent) {
  EXPECT_EQ(apply((m_dir / "absent").string()), "");
  // A folder in place of the file is treated like a missing file.
  EXPECT_EQ(apply(m_dir.string()), "");
  EXPECT_EQ(scaleFactor(), "<unset>");
  EXPECT_EQ(console(), "");
}

TEST_F(UiScale, MalformedFileIsLoggedAndIgnored) {
  // nan, inf and 0x1p0 are forms that strtod accepts, but here they are refused like any other
  // text.
  for (const char* content : {"big", "1.2x", "1.2 1.3", "nan", "inf", "0x1p0", "1,5", "+", "++1", "+-1", "-+1", "+ 1"}) {
    clearConsole();
    EXPECT_EQ(apply(scaleFile(content)), "") << content;
    EXPECT_EQ(scaleFactor(), "<unset>") << content;
    EXPECT_NE(console().find("Error parsing 'ui-scale' file contents, not a float"), std::string::npos) << content;
    EXPECT_NE(console().find("topic=veltrix-app"), std::string::npos);
    EXPECT_EQ(console().rfind("WRN", 0), 0u);
  }
}

// A scale file that is there but cannot be read is an error that ends start-up.
TEST_F(UiScale, UnreadableFileIsAnErrorThatEndsStartUp) {
  // A regular file whose reading fails (EIO at offset 0), whatever the rights.
  const std::string path = "/proc/self/mem";
  if (!std::filesystem::is_regular_file(path)) GTEST_SKIP() << "no /proc";
  EXPECT_THROW(vlog::applyUiScale(path), IoError);
  EXPECT_EQ(scaleFactor(), "<unset>");
}

TEST_F(UiScale, ScaleFactorAlreadySetWins) {
  ::setenv("QT_SCALE_FACTOR", "2", 1);
  // The file holds a valid scale, yet it only leads to a warning and the variable keeps its 2.
  EXPECT_EQ(apply(scaleFile("1.25")),
            "[Warning] QT_SCALE_FACTOR already set, will NOT enable custom Veltrix scaling\n");
  EXPECT_EQ(scaleFactor(), "2");
}
