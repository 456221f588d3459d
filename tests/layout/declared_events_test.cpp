// Events are emitted through their declarations (core/events/event.h), which pair each
// name with its record: this reads every source and test file and names each emission
// that still spells its event name as a text.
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

// Folders whose emissions may name their events as texts.
const std::vector<std::string> kNamesAllowed = {
    // The event bus's own tests and benchmark exercise the plain-name forms themselves.
    "tests/core/events/",
    "bench/tasks_emit_bench.cpp",
};

// Temporary: these folders are being converted to declared events by the engineers who
// work in them now (the wallet's send, activity, addresses and buying, the transactions
// and the router), or still wait for their turn (the tests below). Remove a folder from here once it emits only declared events.
const std::vector<std::string> kBeingConverted = {
    "modules/wallet_section/send/",
    "modules/wallet_section/send_new/",
    "modules/wallet_section/activity/",
    "modules/wallet_section/saved_addresses/",
    "services/transaction/",
    "services/saved_address/",
    "records/router/",
    "records/activity/",
    "bench/router_routes_bench.cpp",
    "tests/app/",
    "tests/modules/",
    "tests/services/",
};

const std::vector<std::string> kScanned = {"app", "bench", "core", "modules", "platform", "qml_bridge",
                                           "records", "services", "tests"};

bool startsWithAny(const std::string& path, const std::vector<std::string>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const std::string& prefix) { return path.rfind(prefix, 0) == 0; });
}

// "file:line: <the line>" for each emission on the bus (a member call) whose first
// argument is a text.
std::vector<std::string> namedEmissions(const fs::path& root, const std::vector<std::string>& allowed) {
  const std::regex emission(R"((->|\.)\s*emitEvent\s*\(\s*")");
  std::vector<std::string> faults;
  for (const std::string& top : kScanned) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (!entry.is_regular_file()) continue;
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      if (startsWithAny(rel, allowed)) continue;
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        const auto code = line.find_first_not_of(" \t");
        if (code != std::string::npos && line.compare(code, 2, "//") == 0) continue;
        if (std::regex_search(line, emission)) faults.push_back(rel + ":" + std::to_string(number) + ": " + line);
      }
    }
  }
  std::sort(faults.begin(), faults.end());
  return faults;
}

std::string joined(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const auto& line : lines) out << line << '\n';
  return out.str();
}

std::vector<std::string> allowedFolders() {
  std::vector<std::string> all = kNamesAllowed;
  all.insert(all.end(), kBeingConverted.begin(), kBeingConverted.end());
  return all;
}

class TemporaryTree {
 public:
  TemporaryTree() : m_root(fs::temp_directory_path() / ("declared-events-" + std::to_string(::getpid()))) {
    fs::create_directories(m_root);
  }
  ~TemporaryTree() { fs::remove_all(m_root); }
  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((m_root / rel).parent_path());
    std::ofstream(m_root / rel) << text;
  }
  const fs::path& root() const { return m_root; }

 private:
  fs::path m_root;
};

}  // namespace

TEST(DeclaredEvents, NoEmissionNamesItsEventByAText) {
  const auto faults = namedEmissions(fs::path(VELTRIX_SOURCE_DIR), allowedFolders());
  EXPECT_TRUE(faults.empty()) << "emit these through their event's declaration:\n" << joined(faults);
}

TEST(DeclaredEvents, TheScanFindsTextNamesAndPassesDeclarationsAndOtherCalls) {
  TemporaryTree tree;
  tree.write("services/a/service.cpp",
             "  m_events->emitEvent(\"chatUpdate\", args);\n"       // a text: found
             "  events.emitEvent( \"x\", Args{});\n"                // found, also with a space
             "  m_events->emitEvent(kChatUpdate, args);\n"          // a declaration: passes
             "  // m_events->emitEvent(\"inComment\", args);\n"     // a comment: passes
             "  fake_backend::emitEvent(\"node.login\", text);\n"); // the fake backend's signal: passes
  tree.write("services/allowed/service.cpp", "  m_events->emitEvent(\"allowed\", args);\n");
  tree.write("docs/notes.cpp", "  m_events->emitEvent(\"outside\", args);\n");
  EXPECT_EQ(namedEmissions(tree.root(), {"services/allowed/"}),
            (std::vector<std::string>{
                "services/a/service.cpp:1:   m_events->emitEvent(\"chatUpdate\", args);",
                "services/a/service.cpp:2:   events.emitEvent( \"x\", Args{});",
            }));
}
