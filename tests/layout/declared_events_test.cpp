// Events are emitted and subscribed through their declarations (core/events/event.h),
// which pair each name with its record: this reads every source and test file and
// names each emission and each subscription that still spells its event name as a text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Folders and files whose emissions and subscriptions may name their events as texts.
const std::vector<std::string> kNamesAllowed = {
    // The event bus's own tests and benchmark exercise the plain-name forms themselves.
    "tests/core/events/",
    "bench/tasks_emit_bench.cpp",
};

const std::vector<std::string> kScanned = {"app", "bench", "core", "modules", "platform", "qml_bridge",
                                           "records", "services", "tests"};

bool startsWithAny(const std::string& path, const std::vector<std::string>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const std::string& prefix) { return path.rfind(prefix, 0) == 0; });
}

// A member call on the bus (or a subscriptions holder) whose whole first argument is a
// text, also when the text stands on the next line. A name put together at run time
// ("signal:" + type) is not a text alone and passes.
const std::regex& emissionCall() {
  static const std::regex call(R"((->|\.)\s*emitEvent\s*\(\s*"[^"\n]*"\s*,)");
  return call;
}
const std::regex& subscriptionCall() {
  static const std::regex call(R"((->|\.)\s*(on|once|onWithUUID|addHandler)\s*(<[^;{}()]*>)?\s*\(\s*"[^"\n]*"\s*,)");
  return call;
}

// "file:line: <the line>" for each call of the pattern, the line being the call's first.
std::vector<std::string> namedCalls(const fs::path& root, const std::vector<std::string>& allowed,
                                    const std::regex& call) {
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
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
        const auto at = static_cast<std::size_t>(it->position(0));
        const std::size_t lineStart = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
        const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(lineStart, lineEnd - lineStart);
        const auto code = line.find_first_not_of(" \t");
        if (code != std::string::npos && line.compare(code, 2, "//") == 0) continue;
        const auto number = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(lineStart), '\n');
        faults.push_back(rel + ":" + std::to_string(number) + ": " + line);
      }
    }
  }
  std::sort(faults.begin(), faults.end());
  return faults;
}

std::vector<std::string> namedEmissions(const fs::path& root, const std::vector<std::string>& allowed) {
  return namedCalls(root, allowed, emissionCall());
}
std::vector<std::string> namedSubscriptions(const fs::path& root, const std::vector<std::string>& allowed) {
  return namedCalls(root, allowed, subscriptionCall());
}
std::string joined(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const auto& line : lines) out << line << '\n';
  return out.str();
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
  const auto faults = namedEmissions(fs::path(VELTRIX_SOURCE_DIR), kNamesAllowed);
  EXPECT_TRUE(faults.empty()) << "emit these through their event's declaration:\n" << joined(faults);
}

TEST(DeclaredEvents, NoSubscriptionNamesItsEventByAText) {
  const auto faults = namedSubscriptions(fs::path(VELTRIX_SOURCE_DIR), kNamesAllowed);
  EXPECT_TRUE(faults.empty()) << "subscribe these through their event's declaration:\n" << joined(faults);
}

TEST(DeclaredEvents, TheScanFindsTextNamesAndPassesDeclarationsAndOtherCalls) {
  TemporaryTree tree;
  tree.write("services/a/service.cpp",
             "  m_events->emitEvent(\"chatUpdate\", args);\n"       // a text: found
             "  events.emitEvent( \"x\", Args{});\n"                // found, also with a space
             "  m_events->emitEvent(kChatUpdate, args);\n"          // a declaration: passes
             "  // m_events->emitEvent(\"inComment\", args);\n"     // a comment: passes
             "  fake_backend::emitEvent(\"node.login\", text);\n"  // the fake backend's signal: passes
             "  m_events->emitEvent(\n"                             // found on the line of the call
             "      \"nextLine\", args);\n");
  tree.write("services/allowed/service.cpp", "  m_events->emitEvent(\"allowed\", args);\n");
  tree.write("docs/notes.cpp", "  m_events->emitEvent(\"outside\", args);\n");
  EXPECT_EQ(namedEmissions(tree.root(), {"services/allowed/"}),
            (std::vector<std::string>{
                "services/a/service.cpp:1:   m_events->emitEvent(\"chatUpdate\", args);",
                "services/a/service.cpp:2:   events.emitEvent( \"x\", Args{});",
                "services/a/service.cpp:6:   m_events->emitEvent(",
            }));
}

TEST(DeclaredEvents, TheScanFindsTextNamedSubscriptionsOfEveryForm) {
  TemporaryTree tree;
  tree.write("modules/a/controller.cpp",
             "  m_subscriptions.on(\"chatUpdate\", handler);\n"                  // found
             "  events->once(\"x\", handler);\n"                                 // found
             "  const Uuid id = events->onWithUUID(\"y\", handler);\n"           // found
             "  events->addHandler(\"z\", id, handler);\n"                       // found
             "  on.on<ContactArgs>(\"contactUpdated\", handler);\n"              // found, with a record type
             "  m_subscriptions->on(\n"                                           // found on the line of the call
             "      \"nextLine\", handler);\n"
             "  m_subscriptions.on(kChatUpdate, handler);\n"                      // a declaration: passes
             "  events->on(\"signal:\" + type, handler);\n"                      // a name made at run time: passes
             "  // events->on(\"inComment\", handler);\n"                        // a comment: passes
             "  connect(button, &QPushButton::clicked, this, on(\"x\"));\n");    // not a member call: passes
  tree.write("modules/allowed/controller.cpp", "  events->on(\"allowed\", handler);\n");
  EXPECT_EQ(namedSubscriptions(tree.root(), {"modules/allowed/"}),
            (std::vector<std::string>{
                "modules/a/controller.cpp:1:   m_subscriptions.on(\"chatUpdate\", handler);",
                "modules/a/controller.cpp:2:   events->once(\"x\", handler);",
                "modules/a/controller.cpp:3:   const Uuid id = events->onWithUUID(\"y\", handler);",
                "modules/a/controller.cpp:4:   events->addHandler(\"z\", id, handler);",
                "modules/a/controller.cpp:5:   on.on<ContactArgs>(\"contactUpdated\", handler);",
                "modules/a/controller.cpp:6:   m_subscriptions->on(",
            }));
}
