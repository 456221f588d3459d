// The memory the Browser section takes: the logged-in window on the local backend
// (MainView.qml offscreen, the real main module with the bookmarks and dapp permission
// services), first on the Messages section, then on the Browser section with one tab
// showing the backend's loopback dapp page. Counted is the resident memory of this
// process and of every process below it (the web engine's zygote, renderer, GPU and
// utility processes), the logged-in window's own being the baseline of the same run.
// The verdict counts the proportional set (a page that several of those processes map,
// the engine's large library above all, split among them, so that it counts once in
// all); the resident sets added up, which count such a page once per process, are
// printed beside it. Target: the section with its tab adds at most 150 MB.
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QResource>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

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
  std::size_t proportional = 0;  // Pss: each shared page split among the processes that map it
  std::size_t resident = 0;      // the resident sets added up, shared pages once per process
};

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
    const double added = (double(withBrowser.proportional) - double(loggedIn.proportional)) / mb;
    const double addedResident = (double(withBrowser.resident) - double(loggedIn.resident)) / mb;
    char measured[300];
    std::snprintf(measured, sizeof measured,
                  "the section with one loopback tab added %.1f MB proportional (window %.1f MB, then %.1f MB, "
                  "engine processes counted; resident sets added up: +%.1f MB, %.1f MB then %.1f MB); at most 150 MB",
                  added, double(loggedIn.proportional) / mb, double(withBrowser.proportional) / mb, addedResident,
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
