// The memory the Browser section takes: the logged-in window on the local backend
// (MainView.qml offscreen, the real main module with the bookmarks and dapp permission
// services), first on the Messages section, then on the Browser section with one tab
// showing the backend's loopback dapp page. Counted is the resident memory of this
// process and of every process below it (the web engine's zygote, renderer, GPU and
// utility processes), the logged-in window's own being the baseline of the same run.
// The verdict counts each resident page of those processes once, however many of them
// map it (the engine's large library above all), by the page frames their page maps name.
// The system's proportional set, which splits a shared page among the processes that map
// it, splits it with processes outside the program too: another Qt program running
// meanwhile (a second bench run beside this one) took 13 MB off the window's figure
// before the section and none after it, and the section seemed to add 160 MB. Where the
// page maps hide the frames (a user without the right to read them) the proportional set
// counts instead; the line says which. It and the resident sets added up, which count a
// shared page once per process, are printed beside it.
// Target: the section with its tab adds at most 150 MB.
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QResource>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/local_chat_window.h"
#include "bench/main_view_properties.h"
#include "bench/offscreen_view.h"
#include "bench/process_start.h"
#include "bench/verdict.h"
#include "modules/browser_section/module.h"
#include "platform/backend/local/test_dapp_server.h"
#include "platform/components/veltrixq.h"
#include "services/bookmarks/service.h"
#include "services/dapp_permissions/service.h"

namespace {

struct Footprint {
  std::size_t once = 0;          // each resident page once, by its frame; 0 where frames are hidden
  std::size_t proportional = 0;  // Pss: each shared page split among all processes that map it
  std::size_t resident = 0;      // the resident sets added up, shared pages once per process
};

// Adds the frames of the process's resident pages to `frames`. A mapping with nothing
// resident, or no access at all (the engine reserves terabytes so), is not read. Gives
// false when the page map names no frame for a resident page: it hides them from this
// user.
bool addFramesOf(pid_t pid, std::unordered_set<std::uint64_t>& frames) {
  const std::string base = "/proc/" + std::to_string(pid);
  std::ifstream smaps(base + "/smaps");
  // Read by pread: the page map answers reads of whole 8-byte entries only, which a
  // stream's buffer does not keep to.
  const int pagemap = ::open((base + "/pagemap").c_str(), O_RDONLY | O_CLOEXEC);
  if (!smaps || pagemap < 0) {  // gone meanwhile
    if (pagemap >= 0) ::close(pagemap);
    return true;
  }
  const auto pageSize = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  std::string line;
  std::uint64_t start = 0, end = 0;
  bool readable = false;
  std::vector<std::uint64_t> entries;
  while (std::getline(smaps, line)) {
    std::istringstream fields(line);
    std::string first;
    fields >> first;
    if (first.empty()) continue;
    if (first.back() != ':') {
      // "start-end perms offset device inode [path]": a mapping begins.
      std::string perms;
      fields >> perms;
      const auto dash = first.find('-');
      start = std::stoull(first.substr(0, dash), nullptr, 16);
      end = std::stoull(first.substr(dash + 1), nullptr, 16);
      readable = perms.rfind("---", 0) != 0;
      continue;
    }
    if (first != "Rss:" || !readable) continue;
    std::size_t kb = 0;
    fields >> kb;
    if (kb == 0) continue;
    entries.resize((end - start) / pageSize);
    const ssize_t bytes = ::pread(pagemap, entries.data(), entries.size() * sizeof(std::uint64_t),
                                  static_cast<off_t>(start / pageSize * sizeof(std::uint64_t)));
    const std::size_t read = bytes > 0 ? static_cast<std::size_t>(bytes) / sizeof(std::uint64_t) : 0;
    for (std::size_t i = 0; i < read; ++i) {
      const std::uint64_t entry = entries[i];
      if (!(entry >> 63 & 1)) continue;  // not present
      const std::uint64_t frame = entry & ((std::uint64_t{1} << 55) - 1);
      if (frame == 0) {
        ::close(pagemap);
        return false;
      }
      frames.insert(frame);
    }
  }
  ::close(pagemap);
  return true;
}

// The memory of this process and of all its descendants, read from /proc.
Footprint footprintWithChildren() {
  ::malloc_trim(0);
  std::map<pid_t, pid_t> parentOf;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // "pid (comm) state ppid ...": the command may hold spaces and parentheses.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    parentOf[static_cast<pid_t>(std::stol(name))] = parent;
  }
  std::set<pid_t> ours{::getpid()};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [pid, parent] : parentOf)
      if (!ours.count(pid) && ours.count(parent)) grew = ours.insert(pid).second || grew;
  }
  Footprint total;
  std::unordered_set<std::uint64_t> frames;
  bool framesShown = true;
  for (pid_t pid : ours) framesShown = addFramesOf(pid, frames) && framesShown;
  if (framesShown) total.once = frames.size() * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  for (pid_t pid : ours) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    std::size_t kb = 0;
    std::string unit;
    std::getline(rollup, key);  // the line of the address range
    while (rollup >> key >> kb >> unit) {
      if (key == "Rss:") total.resident += kb * 1024;
      if (key == "Pss:") total.proportional += kb * 1024;
    }
  }
  return total;
}

// The memory once the window stood still for a while: the engine's processes
// start and load lazily, so it is read after two quiet seconds.
Footprint settledFootprint(QQuickWindow& window) {
  bench::eventsUntil([] { return false; }, 2000);
  bench::toFrameWhere(window, [] {}, [] { return true; });
  return footprintWithChildren();
}

struct NoTasks : main_module::Delegate {
  void mainDidLoad() override {}
  void quitWithFailure(const QString&) override {}
};

QQuickItem* browserView(QQuickItem* root) {
  QQuickItem* field = bench::findItem(root, "addressField");
  while (field && !field->property("tabCount").isValid()) field = field->parentItem();
  return field;
}

void measure() {
  bench::LocalProfile profile("veltrix-browser-memory-bench");
  if (!QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"))) {
    std::fprintf(stderr, "the interface resources are missing\n");
    return;
  }
  bench::startProcessState({"-d=" + (profile.dir() / "app").string()});
  global::getLocalAccountSensitiveSettings()->setFileName("veltrix-browser-memory-bench");

  auto pool = std::make_shared<ThreadPool>(3);
  auto events = std::make_shared<EventEmitter>();
  SignalsManager signalIntake{events};
  auto contacts = std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  auto chats = std::make_shared<chat::Service>(events, pool, contacts);
  auto messages = std::make_shared<message::Service>(events, pool, chats, contacts, nullptr, nullptr, nullptr);
  auto communities = std::make_shared<community::Service>(events, pool, chats, nullptr, nullptr);
  auto bookmarks = std::make_shared<bookmarks::Service>(events);
  main_module::Services services;
  services.chat = chats;
  services.contacts = contacts;
  services.messages = messages;
  services.community = communities;
  services.sharedUrls = std::make_shared<shared_urls::Service>(events);
  services.bookmarks = bookmarks;
  services.dappPermissions = std::make_shared<dapp_permissions::Service>();
  NoTasks delegate;
  auto module = std::make_unique<main_module::Module>(delegate, events, nullptr, services);
  module->load();
  contacts->init();
  chats->init();
  messages->init();
  communities->init();
  bookmarks->init();
  setSignalReceivers(&signalIntake, nullptr);
  if (!bench::eventsUntil([&] { return module->personalChatSection() != nullptr && module->browserSection(); })) {
    std::fprintf(stderr, "the sections were not built\n");
    return;
  }

  {
    // The window on the program's engine, which holds the modules' context properties.
    auto window = std::make_unique<QQuickView>(&global::getEngine(), nullptr);
    window->setResizeMode(QQuickView::SizeRootObjectToView);
    window->resize(bench::kWindowWidth, bench::kWindowHeight);
    window->setInitialProperties(bench::mainViewProperties(*window->engine(), module->view()));
    window->setSource(QUrl(QStringLiteral("qrc:/main_module/MainView.qml")));
    if (window->status() != QQuickView::Ready) {
      std::fprintf(stderr, "%s\n", qPrintable(window->errors().value(0).toString()));
      return;
    }
    window->show();
    module->setActiveSectionById(QString::fromStdString(profile.self()));
    const Footprint loggedIn = settledFootprint(*window);

    module->setActiveSectionById("browser");
    QQuickItem* view = nullptr;
    if (!bench::eventsUntil([&] { return (view = browserView(window->contentItem())) != nullptr; })) {
      std::fprintf(stderr, "the Browser section did not show\n");
      return;
    }
    const QString page = QString::fromStdString(local_backend::test_dapp::url());
    if (page.isEmpty()) {
      std::fprintf(stderr, "the loopback page is not served\n");
      return;
    }
    QMetaObject::invokeMethod(view, "open", Q_ARG(QVariant, page));
    const bool shown = bench::eventsUntil(
        [&] {
          QQuickItem* tab = bench::findItem(window->contentItem(), "webPage_0");
          return tab && !tab->property("loading").toBool() && tab->property("loadProgress").toInt() == 100 &&
                 !tab->property("title").toString().isEmpty();
        },
        60000);
    if (!shown) {
      std::fprintf(stderr, "the loopback page did not load\n");
      return;
    }
    const Footprint withBrowser = settledFootprint(*window);
    const double mb = 1024.0 * 1024.0;
    const double addedProportional = (double(withBrowser.proportional) - double(loggedIn.proportional)) / mb;
    const double addedResident = (double(withBrowser.resident) - double(loggedIn.resident)) / mb;
    const bool byFrames = loggedIn.once != 0 && withBrowser.once != 0;
    const double added = byFrames ? (double(withBrowser.once) - double(loggedIn.once)) / mb : addedProportional;
    char measured[400];
    std::snprintf(measured, sizeof measured,
                  "the section with one loopback tab added %.1f MB, %s (window %.1f MB, then %.1f MB, engine processes "
                  "counted; proportional sets: +%.1f MB, %.1f MB then %.1f MB; resident sets added up: +%.1f MB, %.1f "
                  "MB then %.1f MB); at most 150 MB",
                  added, byFrames ? "each page once" : "proportional, the page frames hidden",
                  double(byFrames ? loggedIn.once : loggedIn.proportional) / mb,
                  double(byFrames ? withBrowser.once : withBrowser.proportional) / mb, addedProportional,
                  double(loggedIn.proportional) / mb, double(withBrowser.proportional) / mb, addedResident,
                  double(loggedIn.resident) / mb, double(withBrowser.resident) / mb);
    bench::verdict("the Browser section with one loopback tab adds at most 150 MB", added <= 150.0, measured);
    window.reset();
  }
  clearSignalReceivers();
  module->destroy();
  module.reset();
  bookmarks.reset();
  communities->destroy();
  messages->destroy();
  chats->destroy();
  contacts->destroy();
  pool->shutdown();
  global::destroyLocalAccountSensitiveSettings();
  global::destroyEngine();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("VELTRIX_STANDIN_SPEED")) qputenv("VELTRIX_STANDIN_SPEED", "0");
  // Offscreen there is no GPU to draw with; a run as root has the engine without its sandbox.
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-logging --log-level=3");
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  veltrixq_initializeWebEngine();
  QGuiApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, measure);
}
