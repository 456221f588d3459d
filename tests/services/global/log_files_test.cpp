// The log files below the data folder: which files count, the depth-first order, the
// limit, and that links lead nowhere outside (or inside) the folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/global/log_files.h"

namespace fs = std::filesystem;

namespace {

// Runs the log file search against a real folder tree built for each test and compares the JSON
// text or the parsed paths with what was put on disk. SetUp makes an empty data folder inside a
// private root, touch fills it, collect calls the search and decodes its array, and path builds
// the expected strings. The private root also leaves room for files outside the data folder, which
// the link test needs. TearDown removes the whole root.
class LogFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps test processes running side by side out of each other's
    // folders.
    m_root = fs::temp_directory_path() / ("utils_log_files_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_root);
    fs::create_directories(m_root / "data");
    m_data = m_root / "data";
  }
  void TearDown() override { fs::remove_all(m_root); }

  void touch(const fs::path& relative) {
    fs::create_directories((m_data / relative).parent_path());
    std::ofstream(m_data / relative) << "x";
  }
  // Parsing throws if the result is not valid JSON, and the conversion throws if it is not an
  // array of strings, so either one fails the test.
  std::vector<std::string> collect(std::string folder) const {
    const auto list = nlohmann::json::parse(global::collectLogFilesJson(folder));
    return list.get<std::vector<std::string>>();
  }
  std::vector<std::string> collect() const { return collect(m_data.string() + "/"); }
  std::string path(const fs::path& relative) const { return (m_data / relative).string(); }

  fs::path m_root, m_data;
};

TEST_F(LogFiles, MissingOrEmptyFolderGivesEmptyArray) {
  EXPECT_EQ(global::collectLogFilesJson(""), "[]");
  EXPECT_EQ(global::collectLogFilesJson((m_root / "missing/").string()), "[]");
  touch("notes.txt");
  EXPECT_EQ(global::collectLogFilesJson(m_data.string() + "/"), "[]");
  touch("file.log");
  EXPECT_EQ(global::collectLogFilesJson((m_data / "file.log").string()), "[]");  // not a folder
}

TEST_F(LogFiles, OnlyNamesEndingInLogInAnyCase) {
  // "old.log.1" and "x.logs" contain ".log" but do not end in it, and "log" has no dot.
  for (const char* name : {"app.log", "APP.LOG", "mixed.Log", "old.log.1", "x.logs", "log", "a.txt"}) touch(name);
  const auto found = collect();
  EXPECT_EQ(std::set<std::string>(found.begin(), found.end()),
            (std::set<std::string>{path("app.log"), path("APP.LOG"), path("mixed.Log")}));
  // The set above would hide a path listed twice; the size shows each came once.
  EXPECT_EQ(found.size(), 3u);
}

TEST_F(LogFiles, OwnFilesFirstThenSubfoldersDepthFirst) {
  touch("top.log");
  touch("a/a.log");
  touch("a/deep/deep.log");
  touch("b/b.log");
  const auto found = collect();
  // Which of a and b the file system lists last is its own affair; that one's whole
  // tree comes first, its own files before its subfolder's.
  const std::vector<std::string> aFirst{path("top.log"), path("a/a.log"), path("a/deep/deep.log"), path("b/b.log")};
  const std::vector<std::string> bFirst{path("top.log"), path("b/b.log"), path("a/a.log"), path("a/deep/deep.log")};
  EXPECT_TRUE(found == aFirst || found == bFirst) << nlohmann::json(found).dump();
  for (const auto& p : found) EXPECT_TRUE(fs::path(p).is_absolute()) << p;
}

TEST_F(LogFiles, AtMostTwoHundredPaths) {
  // 230 files here and one above them make 231 candidates. root.log is created last but must come
  // first, because a folder's own files go before its subfolders.
  for (int i = 0; i < 230; ++i) touch("many/" + std::to_string(i) + ".log");
  touch("root.log");
  const auto found = collect();
  EXPECT_EQ(found.size(), global::kMaxLogFiles);
  EXPECT_EQ(found[0], path("root.log"));
}

TEST_F(LogFiles, LinksAreNeitherListedNorFollowed) {
  fs::create_directories(m_root / "outside");
  std::ofstream(m_root / "outside" / "secret.log") << "x";
  fs::create_directory_symlink(m_root / "outside", m_data / "linked-dir");
  fs::create_symlink(m_root / "outside" / "secret.log", m_data / "linked.log");
  // A link back up into the data folder does not make the walk loop either.
  fs::create_directory_symlink(m_data, m_data / "loop");
  touch("own.log");
  EXPECT_EQ(collect(), std::vector<std::string>{path("own.log")});
}

TEST_F(LogFiles, UnreadableSubfolderIsSkipped) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  touch("locked/hidden.log");
  touch("open.log");
  fs::permissions(m_data / "locked", fs::perms::none);
  EXPECT_EQ(collect(), std::vector<std::string>{path("open.log")});
  // Gives the rights back so that TearDown can empty the folder. The check above is an EXPECT, so
  // this line runs even when it fails.
  fs::permissions(m_data / "locked", fs::perms::owner_all);
}

TEST_F(LogFiles, PathsAreEscapedAsJson) {
  touch("quote\"back\\slash.log");
  const std::string text = global::collectLogFilesJson(m_data.string());
  // Without the C++ escaping, the name quote"back\slash.log must appear as quote\"back\\slash.log.
  EXPECT_NE(text.find("quote\\\"back\\\\slash.log"), std::string::npos) << text;
  EXPECT_EQ(text.find(' '), std::string::npos);
}

}  // namespace
