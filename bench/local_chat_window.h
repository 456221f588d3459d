// What the benches of the chat window on the local backend share: a stored profile
// logged in on a fresh data folder, one-to-one chats whose histories are written straight
// into the backend's database, the services and the main module of the login, and the
// logged-in window (MainView.qml) offscreen with the Messages section shown; beside it, a
// bare Qt Quick window whose ListView swaps between two models of 20 ready rows.
//
//   bench::ChatWindow chats("veltrix-open-bench", {{"Peer 0", 1000}, {"Peer 1", 1000}});
//   const double ns = chats.open(chats.chatIdOf("Peer 0"));  // setActiveItem to its frame
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QPointer>
#include <QQuickView>
#include <QResource>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/startup/compiled_interface.h"
#include "bench/main_view_properties.h"
#include "bench/messages_new_signal.h"
#include "bench/offscreen_view.h"
#include "bench/process_start.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/rpc/rpc_core.h"
#include "core/signals/signal_receivers.h"
#include "core/tasks/thread_pool.h"
#include "modules/chat_section/chat_content/messages/module.h"
#include "modules/chat_section/chat_content/module.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "modules/main_module/delegate.h"
#include "modules/main_module/module.h"
#include "modules/main_module/view.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/sqlite_db.h"
#include "platform/backend/veltrix_backend.h"
#include "qml_bridge/message_list_item.h"
#include "qml_bridge/messages_model.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "services/message/service.h"
#include "services/shared_urls/service.h"
#include "services/signals/signals_manager.h"

namespace bench {

// The text of an export's answer, released as every caller must.
inline std::string takeReply(char* p) {
  std::string out = p ? p : "";
  Free(p);
  return out;
}

// The id and clock of the n-th stored message of the chat numbered `chat`: ids differ
// across chats, clocks grow with n.
inline std::string storedMessageId(int chat, int n) {
  char digits[80];
  std::snprintf(digits, sizeof digits, "0x%08x%056x", static_cast<unsigned>(chat), static_cast<unsigned>(n));
  return digits;
}
inline std::int64_t storedMessageClock(int n) { return 1700000000000 + n; }

// Writes into the logged-in profile's database as a backend method does: under the store
// lock, in one transaction. The simulated peers act on the profile from their own thread
// once it is logged in; a transaction begun beside theirs on the one connection fails.
inline void writeLocked(const std::function<void(local_backend::ProfileDb&)>& write) {
  local_backend::Backend::instance().runLocked([&](local_backend::MethodContext& c) {
    write(c.profile());
    return nlohmann::ordered_json();
  });
}

// A local profile logged in on a fresh data folder below the temporary folder, with a
// chat key in its settings and the user profile the modules read.
class LocalProfile {
 public:
  using Json = nlohmann::ordered_json;

  explicit LocalProfile(const std::string& folder) {
    namespace fs = std::filesystem;
    m_dir = fs::temp_directory_path() / (folder + "-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    installBackendCallbacks();
    const std::string init = Json{{"dataDir", m_dir.string()}, {"logDir", (m_dir / "logs").string()}}.dump();
    takeReply(InitializeApplication(const_cast<char*>(init.c_str())));
    auto& backend = local_backend::Backend::instance();
    backend.profiles().put(m_keyUid, Json{{"name", "Bench"}, {"timestamp", 1}, {"key-uid", m_keyUid},
                                          {"images", Json::array()}, {"colorId", 1}, {"kdfIterations", 256000},
                                          {"quillet-pairing", ""}});
    backend.activate(m_keyUid);
    callPrivateRPC("settings_saveSetting", Json::array({"public-key", m_self}));
    global::getUserProfile()->setFixedData("Bench", QString::fromStdString(m_keyUid), QString::fromStdString(m_self),
                                           false, false);
  }
  ~LocalProfile() {
    takeReply(Logout());
    std::filesystem::remove_all(m_dir);
  }
  LocalProfile(const LocalProfile&) = delete;
  LocalProfile& operator=(const LocalProfile&) = delete;

  const std::filesystem::path& dir() const { return m_dir; }
  const std::string& self() const { return m_self; }

  // The one-to-one chat with the named peer, made through the backend, holding `count`
  // stored messages (every other one the user's) as wide as the backend's own; `chat`
  // numbers the chat for the message ids. Gives the chat's id.
  std::string chatWithHistory(const std::string& peer, int chat, int count) {
    const std::string chatId = local_backend::ChatStore::peerKey(peer);
    callPrivateRPC("chat_createOneToOneChat", Json::array({"", chatId, ""}));
    writeLocked([&](local_backend::ProfileDb& profile) {
      for (int n = 0; n < count; ++n) {
        const Json message = messageOf(chatId, n % 2 ? m_self : chatId, chat, n);
        profile.db().run("INSERT INTO messages (id, local_chat_id, clock, json) VALUES (?, ?, ?, ?)",
                         {storedMessageId(chat, n), chatId, static_cast<long long>(storedMessageClock(n)), message.dump()});
      }
    });
    return chatId;
  }

 public:
  // The n-th stored message of the chat numbered `chat`, as wide as the backend's own.
  static Json messageOf(const std::string& chatId, const std::string& from, int chat, int n, bool seen = true,
                        bool mentioned = false) {
    const std::string text = "Message number " + std::to_string(n) + " of a long history, with a few words more";
    const Json parsed = Json::array(
        {{{"type", "paragraph"}, {"children", Json::array({{{"type", ""}, {"literal", text}}})}}});
    return Json{{"id", storedMessageId(chat, n)},
                {"chatId", chatId},
                {"localChatId", chatId},
                {"from", from},
                {"alias", "Brave Quick Fox"},
                {"text", text},
                {"parsedText", parsed},
                {"contentType", 1},
                {"messageType", 1},
                {"timestamp", storedMessageClock(n)},
                {"clock", storedMessageClock(n)},
                {"seen", seen},
                {"mentioned", mentioned},
                {"outgoingStatus", ""},
                {"responseTo", ""},
                {"ensName", ""},
                {"editedAt", 0},
                {"links", Json::array()},
                {"linkPreviews", Json::array()},
                {"veltrixLinkPreviews", Json::array()},
                {"paymentRequests", Json::array()}};
  }

 private:
  std::filesystem::path m_dir;
  std::string m_keyUid = "0x" + std::string(64, 'b');
  std::string m_self = local_backend::ChatStore::peerKey("profile Bench");
};

// Lets the event loop run until `done` holds; false when `ms` passed first.
inline bool eventsUntil(const std::function<bool()>& done, int ms = 20000) {
  const QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  }
  return true;
}

inline constexpr int kWindowWidth = 1100;
inline constexpr int kWindowHeight = 1000;  // tall enough for a page of 20 rows

inline std::unique_ptr<QQuickView> shownView() {
  auto view = std::make_unique<QQuickView>();
  view->setResizeMode(QQuickView::SizeRootObjectToView);
  view->resize(kWindowWidth, kWindowHeight);
  return view;
}

// Whether the message list shows the chat's messages: its model is the chat's `model`,
// holding at least `rows` messages, and the newest row has its delegate.
inline bool listShowsMessagesOf(QQuickItem* list, const bridge::MessagesModel& model, std::size_t rows) {
  if (!list || !list->isVisible()) return false;
  if (list->property("model").value<QObject*>() != &model) return false;
  std::size_t messages = 0;
  for (const auto& row : model.items())
    if (static_cast<int>(row->contentType) > 0) ++messages;
  if (messages < rows) return false;
  QQuickItem* newest = nullptr;
  QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, newest), Q_ARG(int, 0));
  return newest != nullptr;
}

// The services and the main module of a login on the profile as it is when made, their
// data loaded and the Messages section built; no window. A signal text reaches them
// through `signalIntake()`, as the backend's callback hands it over.
class LoggedInStack {
 public:
  LoggedInStack() {
    main_module::Services services;
    services.chat = m_chat;
    services.contacts = m_contacts;
    services.messages = m_messages;
    services.community = m_community;
    services.sharedUrls = m_sharedUrls;
    m_module = std::make_unique<main_module::Module>(m_delegate, m_events, nullptr, services);
    m_module->load();
    m_contacts->init();
    m_chat->init();
    m_messages->init();
    m_community->init();
    m_ok = eventsUntil([&] { return m_module->personalChatSection() != nullptr; });
    if (!m_ok) std::fprintf(stderr, "the Messages section was not built\n");
  }
  ~LoggedInStack() {
    if (m_module) m_module->destroy();
    m_module.reset();
    m_community->destroy();
    m_messages->destroy();
    m_chat->destroy();
    m_contacts->destroy();
    m_pool->shutdown();
  }
  LoggedInStack(const LoggedInStack&) = delete;
  LoggedInStack& operator=(const LoggedInStack&) = delete;

  bool ok() const { return m_ok; }
  main_module::Module& module() const { return *m_module; }
  SignalsManager& signalIntake() { return m_signals; }
  const chat::Service& chats() const { return *m_chat; }
  const std::shared_ptr<EventEmitter>& events() const { return m_events; }
  const shared_urls::Service& sharedUrls() const { return *m_sharedUrls; }

 private:
  struct NoTasks : main_module::Delegate {
    void mainDidLoad() override {}
    void quitWithFailure(const QString&) override {}
  };

  std::shared_ptr<ThreadPool> m_pool = std::make_shared<ThreadPool>(3);
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  SignalsManager m_signals{m_events};
  std::shared_ptr<contacts::Service> m_contacts = std::make_shared<contacts::Service>(m_events, m_pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> m_chat = std::make_shared<chat::Service>(m_events, m_pool, m_contacts);
  std::shared_ptr<message::Service> m_messages =
      std::make_shared<message::Service>(m_events, m_pool, m_chat, m_contacts, nullptr, nullptr, nullptr);
  std::shared_ptr<community::Service> m_community =
      std::make_shared<community::Service>(m_events, m_pool, m_chat, nullptr, nullptr);
  std::shared_ptr<shared_urls::Service> m_sharedUrls = std::make_shared<shared_urls::Service>(m_events);
  NoTasks m_delegate;
  std::unique_ptr<main_module::Module> m_module;
  bool m_ok = false;
};

// The logged-in window of a profile whose one-to-one chats hold stored histories: the
// services of the login loaded, the main module built, its window offscreen on the
// Messages section, no chat open yet.
// How long a chat opening waits for a frame of its own before it asks for one.
constexpr int kFallbackNudgeMs = 500;

class ChatWindow {
 public:
  struct Chat {
    std::string peer;
    int messages = 0;
  };

  ChatWindow(const std::string& folder, const std::vector<Chat>& chats) : m_profile(folder) {
    static const bool resources =
        QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
    if (!resources) std::fprintf(stderr, "the interface resources are missing\n");
    // As the program: the QML compiled into it at build time, not compiled as it loads.
    static const bool compiled = resources && useCompiledInterface();
    (void)compiled;
    bench::startProcessState({"-d=" + (m_profile.dir() / "app").string()});
    global::getLocalAccountSensitiveSettings()->setFileName(QString::fromStdString(folder));
    for (std::size_t i = 0; i < chats.size(); ++i)
      m_chatIds.push_back(QString::fromStdString(m_profile.chatWithHistory(chats[i].peer, int(i), chats[i].messages)));
    // As in the program: the main module loads, the services load their data, and the
    // chat sections are built once chats, contacts and communities are in.
    m_stack = std::make_unique<LoggedInStack>();
    setSignalReceivers(&m_stack->signalIntake(), nullptr);
    if (!m_stack->ok()) return;
    m_window = shownView();
    m_window->setInitialProperties(bench::mainViewProperties(*m_window->engine(), m_stack->module().view()));
    m_window->setSource(QUrl(QStringLiteral("qrc:/main_module/MainView.qml")));
    if (m_window->status() != QQuickView::Ready) {
      std::fprintf(stderr, "%s\n", qPrintable(m_window->errors().value(0).toString()));
      m_window.reset();
      return;
    }
    m_window->show();
    m_stack->module().setActiveSectionById(QString::fromStdString(m_profile.self()));
    toFrameWhere(*m_window, [] {}, [] { return true; });
  }
  ~ChatWindow() {
    m_window.reset();
    clearSignalReceivers();
    m_stack.reset();
    global::destroyLocalAccountSensitiveSettings();
    global::destroyEngine();
  }
  ChatWindow(const ChatWindow&) = delete;
  ChatWindow& operator=(const ChatWindow&) = delete;

  bool ok() const { return bool(m_window); }
  QQuickWindow& window() const { return *m_window; }
  const QString& chatId(std::size_t i) const { return m_chatIds.at(i); }
  chat_section::Module& section() const { return *m_stack->module().personalChatSection(); }
  LoggedInStack& stack() const { return *m_stack; }
  bridge::MessagesModel& messagesOf(const QString& chatId) const {
    return section().chatContentModule(chatId)->messagesModule().model();
  }
  // The chat's composer: the input area's view, as QML receives it.
  QObject* composerOf(const QString& chatId) const {
    return section().chatContentModule(chatId)->inputAreaModule().getModuleAsVariant().value<QObject*>();
  }
  // The shown message list: the window keeps the lists of a few chats opened lately, and
  // only the shown one carries the name.
  QQuickItem* messageList() const {
    if (!m_messageList || m_messageList->objectName() != QLatin1String("messageList"))
      m_messageList = findItem(m_window->contentItem(), QStringLiteral("messageList"));
    return m_messageList;
  }

  // Whether the window's message list shows the chat's messages (see listShowsMessagesOf).
  bool showsMessagesOf(const QString& chatId, std::size_t rows) const {
    return listShowsMessagesOf(messageList(), messagesOf(chatId), rows);
  }

  // The nanoseconds from setActiveItem (the slot a click calls) to the first frame
  // that shows the chat's newest `rows` messages. The page arrives from the task pool
  // and asks for its frames itself, as in the program: frames forced every 50 ms were
  // drawn in the middle of openings of about that length, a render on the main thread
  // the program does not make.
  double open(const QString& chatId, std::size_t rows) {
    chat_section::View* view = section().view();
    return toFrameWhere(
        *m_window, [&] { view->setActiveItem(chatId); }, [&] { return showsMessagesOf(chatId, rows); }, 5000,
        kFallbackNudgeMs);
  }

  const std::string& self() const { return m_profile.self(); }

 private:
  LocalProfile m_profile;
  std::vector<QString> m_chatIds;
  std::unique_ptr<LoggedInStack> m_stack;
  std::unique_ptr<QQuickView> m_window;
  mutable QPointer<QQuickItem> m_messageList;
};

// `count` chats with the peers "Peer 0", "Peer 1", ..., each holding `stored` messages.
inline std::vector<ChatWindow::Chat> peersWithHistories(int count, int stored) {
  std::vector<ChatWindow::Chat> chats;
  for (int i = 0; i < count; ++i) chats.push_back({"Peer " + std::to_string(i), stored});
  return chats;
}

// A bare Qt Quick window of the chat window's size whose ListView shows one of two
// models of 20 ready rows (a name and a line of text each), swapped on each call.
class BareList {
 public:
  BareList() {
    m_view = shownView();
    QQmlComponent component(m_view->engine());
    component.setData(R"(
import QtQuick
Item {
  property bool second: false
  ListModel { id: first }
  ListModel { id: other }
  Component.onCompleted: {
    for (let i = 0; i < 20; ++i) {
      first.append({ name: "Brave Quick Fox", line: "Message number " + i + " of a long history, with a few words more" })
      other.append({ name: "Calm Red Heron", line: "Another message " + i + " of another history, with a few words more" })
    }
  }
  ListView {
    anchors.fill: parent
    verticalLayoutDirection: ListView.BottomToTop
    spacing: 2
    model: parent.second ? other : first
    delegate: Column {
      required property string name
      required property string line
      width: ListView.view.width
      Text { text: name; font.bold: true }
      Text { text: line; width: parent.width; wrapMode: Text.Wrap }
    }
  }
}
)",
                      QUrl());
    m_view->setContent(QUrl(), &component, component.create());
    if (!m_view->rootObject()) {
      std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
      return;
    }
    m_view->show();
    toFrameWhere(*m_view, [] {}, [] { return true; });
  }

  bool ok() const { return m_view && m_view->rootObject(); }

  // The nanoseconds from the swap of the models to the next frame.
  double swapRows() {
    m_second = !m_second;
    return toFrameWhere(*m_view, [&] { m_view->rootObject()->setProperty("second", m_second); }, [] { return true; });
  }

 private:
  std::unique_ptr<QQuickView> m_view;
  bool m_second = false;
};

// Whether the windows of a bench are shown; when not, a verdict line says so.
inline bool windowsShown(bool shown) {
  if (!shown) verdict("the bench's windows are shown", false, "a window could not be made");
  return shown;
}

// The main of a chat window bench: offscreen unless a platform is asked for, the log
// lines below warnings filtered out, then `verdicts`.
inline int runChatWindowBench(int argc, char** argv, const std::function<void()>& verdicts) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  quietLines();
  verdicts();
  return 0;
}

}  // namespace bench
