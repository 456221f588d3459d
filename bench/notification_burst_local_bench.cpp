// A burst of incoming messages of one chat in the logged-in window on the local backend,
// offscreen, with the program's notifications manager: 1,000 messages of a peer's chat
// (not the open one) come as the backend's "messages.new" signals, as fast as the intake
// takes them, first while the window is active (the window's banners), then while it is
// not (the desktop's notifications, on a private session bus with a recording
// Notifications service). Targets: the burst is one banner for 1,000 messages; on the
// desktop it is one notification that every later call replaces, saying 1,000 messages;
// and once both bursts have passed (the banner closed, the desktop's notification
// dismissed, the events taken) the resident memory is at most 10 MB above what it was
// before the first, in the same window of this run.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QSet>

#include <cstring>

#include "bench/local_chat_window.h"
#include "bench/notification_burst.h"
#include "bench/verdict.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/notifications_manager.h"
#include "platform/components/os_notification.h"
#include "services/global/global_events.h"
#include "services/settings/service.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kBurst = 1000;
constexpr double kMaxGrowthMb = 10;

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// The desktop's side: answers Notify with an id (a replacement of a notification still
// shown keeps its id) and records each call.
class Desktop : public QDBusVirtualObject {
 public:
  struct Call {
    QString summary;
    uint replacesId;
    uint id;
  };
  QList<Call> calls;
  QSet<uint> open;

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != kInterface || message.member() != QLatin1String("Notify")) return false;
    const QList<QVariant> a = message.arguments();
    const uint replacesId = a.value(1).toUInt();
    const uint id = open.contains(replacesId) ? replacesId : m_next++;
    open.insert(id);
    calls.append({a.value(3).toString(), replacesId, id});
    return connection.send(message.createReply(QVariant::fromValue(id)));
  }

 private:
  uint m_next = 1;
};

// A session bus of the bench's own, its address in the environment before anything
// reads it, with the desktop's service on it.
class PrivateBus {
 public:
  PrivateBus() {
    m_daemon.setProgram(QStringLiteral("dbus-daemon"));
    m_daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    m_daemon.start();
    if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000)) return;
    const QString address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    QDBusConnection service = QDBusConnection::connectToBus(address, QStringLiteral("bench-desktop"));
    m_ok = service.isConnected() && service.registerService(kInterface) &&
           service.registerVirtualObject(kPath, &desktop);
  }
  ~PrivateBus() {
    QDBusConnection::disconnectFromBus(QStringLiteral("bench-desktop"));
    m_daemon.kill();
    m_daemon.waitForFinished(5000);
  }
  bool ok() const { return m_ok; }
  // The user dismisses the notification (reason 2).
  void dismiss(uint id) {
    desktop.open.remove(id);
    QDBusMessage closed = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("NotificationClosed"));
    closed << id << uint(2);
    QDBusConnection(QStringLiteral("bench-desktop")).send(closed);
  }

  Desktop desktop;

 private:
  QProcess m_daemon;
  bool m_ok = false;
};

using bench::heapInUseMb;
using bench::residentMb;
using bench::settle;

std::string incomingText(const std::string& chatId, int n) { return bench::incomingText(chatId, "Peer 1", n); }

void verdicts() {
  PrivateBus bus;
  if (!bench::verdict("a private session bus with a Notifications service", bus.ok(), "dbus-daemon")) return;
  bench::ChatWindow window("veltrix-notification-burst-bench", {{"Peer 0", 20}, {"Peer 1", 20}});
  if (!bench::windowsShown(window.ok())) return;
  window.open(window.chatId(0), 20);

  bool active = true;
  main_module::NotificationsManager manager(window.stack().events(),
                                            std::make_shared<settings::Service>(window.stack().events()));
  manager.setWindowActive([&active] { return active; });
  manager.setOsNotification(new veltrixq::OsNotification);
  QObject::connect(global::getGlobalEvents(), &global::GlobalEvents::showMessageNotification, &manager,
                   &main_module::NotificationsManager::onShowMessageNotification);
  main_module::EphemeralNotificationModel& banners = window.stack().module().view()->viewEphemeralNotificationModel();

  const std::string peerChat = window.chatId(1).toStdString();
  int next = 0;
  const auto burst = [&] {
    for (int i = 0; i < kBurst; ++i) {
      window.stack().signalIntake().handleSignal(incomingText(peerChat, next++));
      QCoreApplication::processEvents();
      // The program takes each signal inside its event loop, which then deletes what
      // the handling let go of (the list's rows leaving the view); this loop runs
      // outside one, where processEvents leaves those deletions for the next loop.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bench::toFrameWhere(window.window(), [] {}, [] { return true; });
  };
  const auto closeBanners = [&] {
    while (!banners.items().empty()) banners.removeItemWithId(banners.items().front().id);
  };

  // One message and its banner first, so that what any first banner makes is there before.
  window.stack().signalIntake().handleSignal(incomingText(peerChat, next++));
  bench::eventsUntil([&] { return !banners.items().empty(); }, 5000);
  closeBanners();
  settle(1000);
  const double before = residentMb();
  const double heapBefore = heapInUseMb();

  burst();
  const double afterBanners = residentMb();
  const auto& shown = banners.items();
  const bool oneBanner = shown.size() == 1 && shown.front().messageCount == kBurst;
  bench::verdict("a burst of 1,000 messages of one chat while the window is active: one banner for all of them",
                 oneBanner,
                 std::to_string(shown.size()) + " banners" +
                     (shown.empty() ? std::string()
                                    : ", the first \"" + shown.front().title.toStdString() + "\" for " +
                                          std::to_string(shown.front().messageCount) + " messages") +
                     "; RSS " + std::to_string(int(afterBanners)) +
                     " MB after it, " + std::to_string(int(before)) + " MB before");
  closeBanners();

  active = false;
  burst();
  const QString last = QStringLiteral(": %1 new messages").arg(kBurst);
  const bool lastShown = bench::eventsUntil(
      [&] { return !bus.desktop.calls.isEmpty() && bus.desktop.calls.constLast().summary.endsWith(last); }, 20000);
  QSet<uint> ids;
  bool replacing = true;
  for (int i = 0; i < bus.desktop.calls.size(); ++i) {
    ids.insert(bus.desktop.calls[i].id);
    if (i > 0 && bus.desktop.calls[i].replacesId != bus.desktop.calls[0].id) replacing = false;
  }
  bench::verdict("the same burst while the window is inactive: one desktop notification that each later call "
                 "replaces, saying 1,000 messages",
                 lastShown && ids.size() == 1 && replacing,
                 std::to_string(bus.desktop.calls.size()) + " Notify calls for " + std::to_string(kBurst) +
                     " messages, " + std::to_string(ids.size()) + " notification ids, the last \"" +
                     (bus.desktop.calls.isEmpty() ? std::string() : bus.desktop.calls.constLast().summary.toStdString()) +
                     "\"");

  for (uint id : ids) bus.dismiss(id);
  settle(2000);
  const double after = residentMb();
  char measured[256];
  std::snprintf(measured, sizeof measured,
                "RSS %.1f MB before the bursts, %.1f MB after the banners' burst, %.1f MB once both passed: "
                "%.1f MB more (at most %.0f); heap in use %.1f MB before, %.1f MB after",
                before, afterBanners, after, after - before, kMaxGrowthMb, heapBefore, heapInUseMb());
  bench::verdict("the memory of two bursts of 1,000 messages is given back once they have passed: at most 10 MB "
                 "above the resident set before them",
                 after - before <= kMaxGrowthMb, measured);
  QObject::disconnect(global::getGlobalEvents(), nullptr, &manager, nullptr);
}

}  // namespace

int main(int argc, char** argv) { return bench::runChatWindowBench(argc, argv, verdicts); }
