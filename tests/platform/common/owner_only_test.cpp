// Owner-only folders: created closed, closed when found open, and never a link's
// target changed (a link to /tmp must not close /tmp).
#include "platform/common/owner_only.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

unsigned modeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class OwnerOnly : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = fs::temp_directory_path() / ("owner_only_test_" + std::to_string(::getpid()));
    fs::remove_all(m_root);
    fs::create_directories(m_root);
  }
  void TearDown() override { fs::remove_all(m_root); }
  fs::path m_root;
};

TEST_F(OwnerOnly, FoldersEndClosedToEveryoneElse) {
  const struct {
    const char* what;
    std::function<fs::path(const fs::path&)> prepare;
    bool closed;
  } cases[] = {
      {"a new folder with missing parents", [](const fs::path& r) { return r / "a" / "b" / "logs"; }, true},
      {"a trailing separator",
       [](const fs::path& r) { return fs::path((r / "slash").string() + "/"); }, true},
      {"a folder left open",
       [](const fs::path& r) {
         fs::create_directories(r / "open");
         ::chmod((r / "open").c_str(), 0775);
         return r / "open";
       },
       true},
      {"a file in its place",
       [](const fs::path& r) {
         std::ofstream(r / "file") << "x";
         return r / "file";
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = c.prepare(m_root);
    EXPECT_EQ(makeOwnerOnlyFolder(path.string()), c.closed);
    EXPECT_EQ(isOwnerOnlyFolder(path.string()), c.closed);
    if (c.closed) EXPECT_EQ(modeOf(path), 0700u);
  }
  EXPECT_FALSE(makeOwnerOnlyFolder(""));
}

TEST_F(OwnerOnly, ALinkIsFollowedButItsOpenTargetIsLeftAlone) {
  fs::create_directories(m_root / "shared");
  ::chmod((m_root / "shared").c_str(), 01777);
  fs::create_directory_symlink(m_root / "shared", m_root / "tmp");
  EXPECT_FALSE(makeOwnerOnlyFolder((m_root / "tmp").string()));
  EXPECT_EQ(modeOf(m_root / "shared"), 01777u);

  fs::create_directories(m_root / "private");
  ::chmod((m_root / "private").c_str(), 0700);
  fs::create_directory_symlink(m_root / "private", m_root / "link");
  EXPECT_TRUE(makeOwnerOnlyFolder((m_root / "link").string()));
}

TEST_F(OwnerOnly, FilesAreClosedToEveryoneElse) {
  const fs::path file = m_root / "app.log";
  std::ofstream(file) << "a line";
  ::chmod(file.c_str(), 0644);
  EXPECT_TRUE(restrictFileToOwner(file.string()));
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_FALSE(restrictFileToOwner((m_root / "gone.log").string()));
}

// A tree opened by `chmod -R go+rX` (or by a library under umask 022) is closed again
// whole: folders 0700, files keep only their owner's bits; a link and what it names
// outside the tree are left as they are.
TEST_F(OwnerOnly, AnOpenTreeIsClosedWholeButNotThroughLinks) {
  const fs::path tree = m_root / "browser";
  fs::create_directories(tree / "0xabc" / "held-downloads");
  std::ofstream(tree / "0xabc" / "Cookies") << "c";
  std::ofstream(tree / "0xabc" / "held-downloads" / "run.sh") << "x";
  std::ofstream(m_root / "outside") << "o";
  fs::create_symlink(m_root / "outside", tree / "0xabc" / "link");
  for (const fs::path& folder : {tree, tree / "0xabc", tree / "0xabc" / "held-downloads"}) ::chmod(folder.c_str(), 0755);
  ::chmod((tree / "0xabc" / "Cookies").c_str(), 0644);
  ::chmod((tree / "0xabc" / "held-downloads" / "run.sh").c_str(), 0755);
  ::chmod((m_root / "outside").c_str(), 0644);

  EXPECT_TRUE(restrictTreeToOwner(tree.string() + "/"));
  EXPECT_EQ(modeOf(tree), 0700u);
  EXPECT_EQ(modeOf(tree / "0xabc"), 0700u);
  EXPECT_EQ(modeOf(tree / "0xabc" / "held-downloads"), 0700u);
  EXPECT_EQ(modeOf(tree / "0xabc" / "Cookies"), 0600u);
  EXPECT_EQ(modeOf(tree / "0xabc" / "held-downloads" / "run.sh"), 0700u);
  EXPECT_EQ(modeOf(m_root / "outside"), 0644u);
  EXPECT_TRUE(fs::is_symlink(tree / "0xabc" / "link"));

  EXPECT_FALSE(restrictTreeToOwner((m_root / "missing").string()));
  EXPECT_FALSE(restrictTreeToOwner((m_root / "outside").string()));
  EXPECT_FALSE(restrictTreeToOwner((tree / "0xabc" / "link").string()));
}

// What is made here is the owner's alone: the parents a folder needs, and a file made
// before a library writes into it; a file left open is closed, a link is not followed.
TEST_F(OwnerOnly, MadeParentsAndFilesAreTheOwnersAlone) {
  const mode_t before = ::umask(022);
  EXPECT_TRUE(makeOwnerOnlyFolder((m_root / "a" / "b" / "c").string()));
  EXPECT_TRUE(makeOwnerOnlyFile((m_root / "a" / "new.sqlite").string()));
  std::ofstream(m_root / "left-open") << "x";
  ::umask(before);
  EXPECT_EQ(modeOf(m_root / "a"), 0700u);
  EXPECT_EQ(modeOf(m_root / "a" / "b"), 0700u);
  EXPECT_EQ(modeOf(m_root / "a" / "new.sqlite"), 0600u);
  EXPECT_TRUE(makeOwnerOnlyFile((m_root / "left-open").string()));
  EXPECT_EQ(modeOf(m_root / "left-open"), 0600u);
  // A folder that was there keeps its rights.
  ::chmod(m_root.c_str(), 0755);
  EXPECT_TRUE(makeOwnerOnlyFolder((m_root / "d").string()));
  EXPECT_EQ(modeOf(m_root), 0755u);

  std::ofstream(m_root / "target") << "x";
  ::chmod((m_root / "target").c_str(), 0644);
  fs::create_symlink(m_root / "target", m_root / "link");
  EXPECT_FALSE(makeOwnerOnlyFile((m_root / "link").string()));
  EXPECT_EQ(modeOf(m_root / "target"), 0644u);
}

}  // namespace

namespace {

std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A new file is written whole and closed to others; a file or link already there is
// neither written through nor changed.
TEST_F(OwnerOnly, ANewFileIsWrittenOnlyWhereNothingIs) {
  const fs::path file = m_root / "picture.png";
  ASSERT_TRUE(writeNewOwnerOnlyFile(file.string(), std::string("bytes\0more", 10)));
  EXPECT_EQ(contentOf(file), std::string("bytes\0more", 10));
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_FALSE(writeNewOwnerOnlyFile(file.string(), "other"));
  EXPECT_EQ(contentOf(file), std::string("bytes\0more", 10));

  const fs::path target = m_root / "target";
  std::ofstream(target) << "kept";
  const fs::path link = m_root / "link.png";
  fs::create_symlink(target, link);
  EXPECT_FALSE(writeNewOwnerOnlyFile(link.string(), "through the link"));
  EXPECT_EQ(contentOf(target), "kept");
  EXPECT_FALSE(writeNewOwnerOnlyFile((m_root / "missing" / "x.png").string(), "x"));
}

}  // namespace
