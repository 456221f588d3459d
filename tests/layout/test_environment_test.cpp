// Tests change the environment while the program's threads read it, so they change it
// only through tests/support/environment.h, which keeps every such name in the
// environment block: this checks the helper and reads every test file for a direct
// change of one of those names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/environment.h"

namespace fs = std::filesystem;

namespace {

// "file:line: <the line>" for each setenv, unsetenv, qputenv or qunsetenv in tests/ that
// names one of the helper's names.
std::vector<std::string> directChanges(const fs::path& root) {
  std::string names;
  for (const test_env::Name& known : test_env::kChangedNames) names += (names.empty() ? "" : "|") + std::string(known.name);
  const std::regex change("\\b(setenv|unsetenv|qputenv|qunsetenv)\\s*\\(\\s*\"(" + names + ")\"");
  std::vector<std::string> faults;
  for (const auto& entry : fs::recursive_directory_iterator(root / "tests")) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string rel = fs::relative(entry.path(), root).generic_string();
    if (rel == "tests/support/environment.h" || rel == "tests/layout/test_environment_test.cpp") continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      if (std::regex_search(line, change)) faults.push_back(rel + ":" + std::to_string(number) + ": " + line);
  }
  return faults;
}

}  // namespace

TEST(TestEnvironment, NoTestChangesAKeptNameDirectly) {
  const auto faults = directChanges(fs::path(VELTRIX_SOURCE_DIR));
  std::string listed;
  for (const auto& fault : faults) listed += fault + "\n";
  EXPECT_TRUE(faults.empty()) << "change these through test_env (tests/support/environment.h):\n" << listed;
}

TEST(TestEnvironment, EveryNameStaysInTheBlockThroughSetClearAndScopes) {
  for (const test_env::Name& known : test_env::kChangedNames)
    ASSERT_NE(std::getenv(known.name), nullptr) << known.name << " is not in place before the tests";
  const std::string before = std::getenv("VELTRIX_WEB_HOST");
  {
    test_env::Scoped host("VELTRIX_WEB_HOST", "chat.example");
    EXPECT_STREQ(std::getenv("VELTRIX_WEB_HOST"), "chat.example");
    test_env::clear("VELTRIX_WEB_HOST");
    ASSERT_NE(std::getenv("VELTRIX_WEB_HOST"), nullptr);
    EXPECT_STREQ(std::getenv("VELTRIX_WEB_HOST"), "");
  }
  EXPECT_EQ(std::getenv("VELTRIX_WEB_HOST"), before);
  test_env::clear("TZ");
  ASSERT_NE(std::getenv("TZ"), nullptr);
  EXPECT_STREQ(std::getenv("TZ"), ":/etc/localtime");
}
