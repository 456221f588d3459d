// The top-level source folders form one stack, written once in the README: each folder
// includes only the folders below it. This reads every include of every source file and
// names the file and line of each one that reaches up or out of order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The folders of the README's "stack:" line, bottom first.
std::vector<std::string> readStack(const fs::path& readme) {
  std::ifstream in(readme);
  std::string line;
  // The whole line has to match, so "stack:" may be indented but no other text may stand before
  // it.
  const std::regex stackLine(R"(^\s*stack:\s*(.+)$)");
  std::smatch match;
  while (std::getline(in, line)) {
    if (!std::regex_match(line, match, stackLine)) continue;
    std::vector<std::string> folders;
    std::stringstream parts(match[1].str());
    std::string part;
    // "platform < core < records" splits at each '<' into three parts, and their blanks are
    // trimmed below. A part of blanks alone becomes empty and is dropped.
    while (std::getline(parts, part, '<')) {
      part.erase(0, part.find_first_not_of(" \t"));
      part.erase(part.find_last_not_of(" \t") + 1);
      if (!part.empty()) folders.push_back(part);
    }
    // The first matching line decides; later ones are not read.
    return folders;
  }
  // An unreadable file ends here too, so callers see an empty stack in both cases.
  return {};
}

// One line for each include against the stack: "file:line: includes "x" (folder above)".
// Relative includes that climb out of their folder are against it too, since they hide
// which folder they reach.
std::vector<std::string> includesAgainstStack(const fs::path& root, const std::vector<std::string>& stack) {
  std::vector<std::string> faults;
  // Only quoted includes match, with blanks allowed around the '#'; includes in angle brackets are
  // passed over.
  const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  // The rank is the folder's position in the stack, so a larger rank means a higher folder.
  for (std::size_t rank = 0; rank < stack.size(); ++rank) {
    const fs::path folder = root / stack[rank];
    if (!fs::exists(folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".c")) continue;
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        // Counted before any line is skipped, so numbers start at 1 and match an editor's.
        ++number;
        std::smatch match;
        if (!std::regex_search(line, match, include)) continue;
        const std::string target = match[1].str();
        const std::string where = fs::relative(entry.path(), root).string() + ":" + std::to_string(number) + ": ";
        // This has to come before the folder lookup: the first part of "../../app/main.h" is "..",
        // which is in no stack and would be passed over there.
        if (target.starts_with("../") || target.find("/../") != std::string::npos) {
          faults.push_back(where + "includes \"" + target + "\" by a relative path out of its folder");
          continue;
        }
        const std::string top = target.substr(0, target.find('/'));
        const auto it = std::find(stack.begin(), stack.end(), top);
        // A name without a slash, such as "local.h", or a first folder outside the stack has no
        // rank to compare.
        if (it == stack.end() || target.find('/') == std::string::npos) continue;
        const auto targetRank = std::size_t(it - stack.begin());
        // Equal ranks pass, so a folder may include itself. In the sample tree below, core (1)
        // including services (3) is a fault, while services including core is not.
        if (targetRank > rank)
          faults.push_back(where + "includes \"" + target + "\": " + top + "/ sits above " + stack[rank] + "/");
      }
    }
  }
  std::sort(faults.begin(), faults.end());
  return faults;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

// Owns one folder named after the process id, so keep only one alive at a time in a process.
class TemporaryTree {
 public:
  TemporaryTree() : m_root(fs::temp_directory_path() / ("include_stack_" + std::to_string(::getpid()))) {
    // Clears what an earlier process with the same id may have left; write() creates the folder
    // again.
    fs::remove_all(m_root);
  }
  ~TemporaryTree() { fs::remove_all(m_root); }
  void write(const std::string& path, const std::string& text) {
    fs::create_directories((m_root / path).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // scan reads it.
    std::ofstream(m_root / path) << text;
  }
  const fs::path& root() const { return m_root; }

 private:
  fs::path m_root;
};

}  // namespace

TEST(IncludeStack, TheReadmeNamesEveryTopLevelSourceFolderOnce) {
  const auto stack = readStack(fs::path(VELTRIX_SOURCE_DIR) / "README.md");
  // Comparing whole vectors also catches a wrong order or a repeated folder.
  EXPECT_EQ(stack, (std::vector<std::string>{"platform", "core", "records", "qml_bridge", "services", "modules", "app"}));
}

TEST(IncludeStack, NoSourceFileIncludesAFolderAboveItsOwn) {
  const fs::path root(VELTRIX_SOURCE_DIR);
  const auto stack = readStack(root / "README.md");
  // With an empty stack the scan would visit no folder and the test would pass without checking
  // anything.
  ASSERT_FALSE(stack.empty()) << "README.md has no \"stack:\" line";
  const auto faults = includesAgainstStack(root, stack);
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(IncludeStack, FaultsNameTheFileLineAndFolders) {
  TemporaryTree tree;
  tree.write("core/a.h", "#pragma once\n#include \"core/b.h\"\n#include <vector>\n  #  include \"services/s.h\"\n");
  tree.write("core/deep/c.cpp", "#include \"../../app/main.h\"\n#include \"platform/p.h\"\n");
  tree.write("services/s.h", "#include \"core/a.h\"\n#include \"records/r.h\"\n#include \"modules/m/x.h\"\n");
  tree.write("records/r.h", "#include \"local.h\"\n#include \"records/other/o.h\"\n");
  const std::vector<std::string> stack{"platform", "core", "records", "services", "modules", "app"};
  EXPECT_EQ(includesAgainstStack(tree.root(), stack),
            (std::vector<std::string>{
                "core/a.h:4: includes \"services/s.h\": services/ sits above core/",
                "core/deep/c.cpp:1: includes \"../../app/main.h\" by a relative path out of its folder",
                "services/s.h:3: includes \"modules/m/x.h\": modules/ sits above services/",
            }));
}
