// What the benches of the whole logged-in program share: this process's memory figures, a
// new profile made and logged in by the local backend on the process's data folder, and
// the program's own AppController loaded into the window of main.qml, offscreen.
//
//   bench::ChildProgram child(argc, argv, dataDir);  // a new profile logged in
//   if (child.failure()) return child.failure();
//   bench::LoadedProgram program;                    // the window up, then load()
#pragma once

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QResource>
#include <QTimer>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_controller/app_controller.h"
#include "app/foundation/app_foundation.h"
#include "app/startup/allocator_settings.h"
#include "app/startup/compiled_interface.h"
#include "app/startup/render_loop.h"
#include "bench/local_chat_window.h"
#include "bench/process_start.h"
#include "core/config/process_state.h"
#include "core/signals/signal_receivers.h"
#include "modules/main_module/module.h"
#include "modules/main_module/view.h"
#include "platform/backend/local/messaging.h"
#include "platform/backend/veltrix_backend.h"
#include "services/global/qml_engine.h"
#include "services/quillet/service.h"
#include "services/signals/signals_manager.h"

namespace bench {

// A memory figure of this process in KiB: "VmRSS:" the resident set now, "VmHWM:" its peak.
inline long statusKib(const char* field = "VmRSS:") {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  return 0;
}

// A new profile made and logged in by the local backend on the process's data folder.
inline bool logInNewProfile();

// What a child round of the whole program starts with: the render loop of its platform,
// the application, the interface's resources, the data folder and a new profile logged
// in. `failure()` is 0, or the exit code the round ends with (said on the output).
class ChildProgram {
 public:
  ChildProgram(int& argc, char** argv, const std::string& dataDir) {
    qputenv("QSG_RENDER_LOOP", renderLoopFor(qgetenv("QT_QPA_PLATFORM")));
    m_app = std::make_unique<QGuiApplication>(argc, argv);
    quietLines();
    if (!QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"))) {
      m_failure = 2;
      return;
    }
    // As the program: the QML compiled into it at build time, not compiled as it loads.
    useCompiledInterface();
    bench::startProcessState({"-d=" + dataDir});
    if (!logInNewProfile()) {
      std::puts("the profile did not log in");
      m_failure = 3;
    }
  }
  int failure() const { return m_failure; }

 private:
  std::unique_ptr<QGuiApplication> m_app;
  int m_failure = 0;
};

inline bool logInNewProfile() {
  using Json = nlohmann::ordered_json;
  takeReply(InitializeApplication(
      const_cast<char*>(Json{{"dataDir", startup::folders().backendDataFolder}, {"logDir", startup::folders().logsFolder}}
                            .dump()
                            .c_str())));
  const std::string creation = Json{{"rootDataDir", startup::folders().backendDataFolder},
                                    {"kdfIterations", 4000},
                                    {"deviceName", ""},
                                    {"displayName", "Bench"},
                                    {"password", "0x" + std::string(64, 'a')},
                                    {"customizationColor", "primary"},
                                    {"thirdpartyServicesEnabled", false}}
                                   .dump();
  takeReply(CreateAccountAndLogin(const_cast<char*>(creation.c_str())));
  return eventsUntil([] { return Json::parse(takeReply(GetActiveAccount()), nullptr, false).contains("key-uid"); },
                     20000);
}

// The name of the peer numbered `i` of addPeerChats.
inline std::string peerName(int i) { return i == 0 ? "Echo" : "Peer " + std::to_string(i); }

// `count` one-to-one chats in all (Echo's is the first, then "Peer 1", "Peer 2", ...),
// written into the logged-in profile's database in one transaction: each peer a contact,
// each chat with an unread message from the peer as its newest, as the backend stores a
// peer's message, and `history` messages in all.
inline void addPeerChats(int count, int history = 1) {
  writeLocked([&](local_backend::ProfileDb& profile) {
    local_backend::ChatStore store(profile);
    const std::string self = profile.settings().value("public-key", std::string());
    for (int i = 0; i < count; ++i) {
      // Echo is a contact of every new profile already.
      const std::string name = peerName(i);
      const std::string key = local_backend::ChatStore::peerKey(name);
      if (i > 0) store.putContact(local_backend::ChatStore::contactOf(key, name));
      // The older messages, every other one the user's, as seen.
      for (int n = 0; n + 1 < history; ++n) {
        const std::string from = n % 2 ? self : key;
        profile.db().run("INSERT INTO messages (id, local_chat_id, clock, json) VALUES (?, ?, ?, ?)",
                         {storedMessageId(i, n), key, static_cast<long long>(storedMessageClock(n)),
                          LocalProfile::messageOf(key, from, i, n).dump()});
      }
      local_backend::messaging::storeInChat(store, local_backend::messaging::newChat(key, name, 1),
                                            LocalProfile::messageOf(key, key, i, history - 1, false), true);
    }
  });
}

// The key of the chat addPeerChats made with the peer numbered `i`.
inline std::string peerChatKey(int i) { return local_backend::ChatStore::peerKey(peerName(i)); }

// The logged-in profile's own chat key, which names its Messages section.
inline std::string ownChatKey() {
  std::string key;
  writeLocked([&](local_backend::ProfileDb& profile) { key = profile.settings().value("public-key", std::string()); });
  return key;
}

// The window shows the Messages section's chat list with `rows` rows, its first row drawn.
inline bool chatSectionShown(QQuickWindow& window, int rows) {
  QQuickItem* section = findItem(window.contentItem(), QStringLiteral("chatSectionView"));
  if (!section || !section->isVisible()) return false;
  QQuickItem* list = findItem(section, QStringLiteral("chatList"));
  if (!list || !list->isVisible() || list->property("count").toInt() != rows) return false;
  QQuickItem* first = nullptr;
  QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, first), Q_ARG(int, 0));
  return first != nullptr;
}

// The hand-over after the login, to mainLoaded, then the Messages section shown with
// `rows` chats listed (through the slot a click on its button calls): 0, or the exit
// code the round ends with (said on the output).
template <class Program>
int loadAndShowMessages(Program& program, int rows) {
  program.load();
  if (!eventsUntil([&] { return program.mainView().getMainLoaded(); }, 20000)) {
    std::puts("mainLoaded never came");
    return 5;
  }
  QQuickWindow& window = program.window();
  const QString self = QString::fromStdString(ownChatKey());
  toFrameWhere(
      window, [&] { program.controller().mainModule()->setActiveSectionById(self); },
      [&] { return chatSectionShown(window, rows); }, 20000);
  if (!chatSectionShown(window, rows)) {
    std::puts("the Messages section did not show its chats");
    return 6;
  }
  return 0;
}

// Lets the event loop run for `ms`: the deletions and the collection of the script heap
// that follow a change, before a reading of the memory.
inline void letEventsRun(int ms) {
  eventsUntil([] { return false; }, ms);
}

// The program's foundation and AppController with the window of main.qml shown and drawn,
// the signal receivers installed; destroyed as the program's end does. `load()` is the
// hand-over from onboarding after a login.
class LoadedProgram {
 public:
  LoadedProgram() : m_foundation(newAppFoundation()) {
    m_controller = newAppController(m_foundation);
    setSignalReceivers(m_foundation->signalsManager.get(), m_controller->quilletService().get());
    installBackendCallbacks();
    m_controller->setupQml();
    m_window = qobject_cast<QQuickWindow*>(global::getEngine().rootObjects().value(0));
    m_mainView = m_controller->mainModule() ? m_controller->mainModule()->view() : nullptr;
    if (m_window) toFrameWhere(*m_window, [] {}, [] { return true; });
    // The heaps capped once the first frame is drawn, as the program caps them.
    configureAllocator();
  }
  ~LoadedProgram() {
    clearSignalReceivers();
    m_controller->destroy();
    m_controller.reset();
    deleteAppFoundation(*m_foundation);
  }
  LoadedProgram(const LoadedProgram&) = delete;
  LoadedProgram& operator=(const LoadedProgram&) = delete;

  bool ok() const { return m_window && m_mainView; }
  QQuickWindow& window() const { return *m_window; }
  main_module::View& mainView() const { return *m_mainView; }
  AppController& controller() const { return *m_controller; }
  void load() {
    m_controller->load();
    m_controller->activatePendingUrl();
  }

 private:

  std::shared_ptr<AppFoundation> m_foundation;
  std::shared_ptr<AppController> m_controller;
  QQuickWindow* m_window = nullptr;
  main_module::View* m_mainView = nullptr;
};

// The longest the main thread goes without turning its event loop while it runs: a timer
// due every millisecond, and the longest time between two of its turns (a call that holds
// the thread, such as one made between start and the next turn, included).
class MainThreadGaps {
 public:
  MainThreadGaps() {
    m_heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_heartbeat, &QTimer::timeout, [this] { beat(); });
  }
  // Starts over: the longest gap so far is forgotten.
  void start() {
    m_longest = 0;
    m_beat.start();
    m_heartbeat.start(1);
  }
  // The longest gap, the one up to now included.
  double stop() {
    m_heartbeat.stop();
    beat();
    return m_longest;
  }

 private:
  void beat() {
    m_longest = std::max(m_longest, double(m_beat.nsecsElapsed()));
    m_beat.restart();
  }
  QTimer m_heartbeat;
  QElapsedTimer m_beat;
  double m_longest = 0;
};

}  // namespace bench
