#include "platform/components/veltrixq.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QDesktopServices>
#include <QFileOpenEvent>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubator>
#include <QtQml/qqml.h>
#include <QTemporaryDir>
#include <QThread>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace {

class Receiver : public QObject {
  Q_OBJECT
 public:
  QStringList texts;
  QList<QThread*> threads;
 public slots:
  void receive(const QString& text) {
    texts << text;
    threads << QThread::currentThread();
  }
};

// Collects the texts a QObject's one-text signal carries.
struct TextSpy {
  TextSpy(QObject* sender, const char* signal) {
    const int index = sender->metaObject()->indexOfSignal(signal);
    QObject::connect(sender, sender->metaObject()->method(index), &m_relay,
                     m_relay.metaObject()->method(m_relay.metaObject()->indexOfSlot("receive(QString)")));
  }
  QStringList& all() { return m_relay.texts; }

 private:
  Receiver m_relay;
};

// Runs the event loop until pred holds or a generous deadline passes.
template <typename Pred>
bool spinUntil(Pred pred) {
  QDeadlineTimer deadline(10000);
  while (!pred() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return pred();
}

TEST(VeltrixqInvoke, QueuesTheSlotCallOnTheReceiversThreadWithACopiedText) {
  Receiver receiver;
  std::thread worker([&] {
    std::string text = "héllo {\"a\":1}";
    veltrixq_invoke_method_queued(&receiver, "receive", text.c_str());
    text.assign(text.size(), 'x');  // the caller may reuse its text at once
  });
  worker.join();
  veltrixq_invoke_method_queued(&receiver, "receive", nullptr);
  EXPECT_TRUE(receiver.texts.isEmpty());  // nothing runs before the event loop does
  ASSERT_TRUE(spinUntil([&] { return receiver.texts.size() == 2; }));
  EXPECT_EQ(receiver.texts, (QStringList{QString::fromUtf8("héllo {\"a\":1}"), QString()}));
  EXPECT_EQ(receiver.threads.value(0), QThread::currentThread());
}

TEST(VeltrixqInvoke, IgnoresNullAndDeletedReceivers) {
  veltrixq_invoke_method_queued(nullptr, "receive", "x");
  auto* receiver = new Receiver;
  veltrixq_invoke_method_queued(receiver, "receive", "x");
  delete receiver;
  QCoreApplication::processEvents();  // must not touch the deleted receiver
  SUCCEED();
}

std::mutex g_messagesMutex;
std::vector<std::tuple<int, std::string, std::string>> g_messages;
void recordMessage(int type, const char* message, const char* category, const char*, const char*, int) {
  std::lock_guard lock(g_messagesMutex);
  g_messages.emplace_back(type, message ? message : "", category ? category : "");
}

TEST(VeltrixqMessageHandler, ForwardsQtMessagesWithTypeAndCategory) {
  g_messages.clear();
  veltrixq_installMessageHandler(&recordMessage);
  QLoggingCategory category("veltrixq.test");
  qCWarning(category) << "disk full";
  veltrixq_installMessageHandler(nullptr);
  qWarning("after uninstall");
  std::lock_guard lock(g_messagesMutex);
  ASSERT_EQ(g_messages.size(), 1u);
  EXPECT_EQ(std::get<0>(g_messages[0]), int(QtWarningMsg));
  EXPECT_EQ(std::get<1>(g_messages[0]), "disk full");
  EXPECT_EQ(std::get<2>(g_messages[0]), "veltrixq.test");
}

TEST(VeltrixqNetwork, EngineManagersUseABoundedDiskCacheInTheGivenFolder) {
  QTemporaryDir dir;
  const QString cacheDir = dir.path() + "/netcache";
  QQmlEngine engine;
  veltrixq_setupNetworkAccessManagerFactory(&engine, cacheDir.toUtf8().constData(), 536870912);
  auto* cache = qobject_cast<QNetworkDiskCache*>(engine.networkAccessManager()->cache());
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->cacheDirectory(), cacheDir + "/");
  EXPECT_EQ(cache->maximumCacheSize(), 536870912);
}

// The entries below the folder that group or others may read, write or enter.
QStringList openToOthers(const QString& root) {
  QStringList open;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & 077) != 0) open << path;
  }
  return open;
}

// What the pages fetched is the owner's alone, under a umask that opens new files to
// everyone: an entry Qt writes straight to its file (a picture) and one it keeps in a
// buffer first (a text), and a cache an earlier run left open.
TEST(VeltrixqNetwork, TheDiskCacheIsTheOwnersAloneAlsoWhenFoundOpen) {
  QTemporaryDir dir;
  const QString cacheDir = dir.path() + "/netcache";
  ASSERT_TRUE(QDir().mkpath(cacheDir + "/data8/3"));
  QFile left(cacheDir + "/data8/3/old.d");
  ASSERT_TRUE(left.open(QIODevice::WriteOnly));
  left.close();
  for (const QString& path : {cacheDir, cacheDir + "/data8", cacheDir + "/data8/3"})
    ::chmod(QFile::encodeName(path).constData(), 0755);
  ::chmod(QFile::encodeName(left.fileName()).constData(), 0644);

  const mode_t before = ::umask(022);
  QQmlEngine engine;
  veltrixq_setupNetworkAccessManagerFactory(&engine, cacheDir.toUtf8().constData(), 536870912);
  QAbstractNetworkCache* cache = engine.networkAccessManager()->cache();
  ASSERT_NE(cache, nullptr);
  const struct {
    const char* url;
    const char* type;
  } entries[] = {{"https://img.example/ape.png", "image/png"}, {"https://img.example/notes.txt", "text/plain"}};
  for (const auto& entry : entries) {
    QNetworkCacheMetaData meta;
    meta.setUrl(QUrl(QString::fromLatin1(entry.url)));
    meta.setSaveToDisk(true);
    meta.setRawHeaders({{"Content-Type", entry.type}, {"Content-Length", "5"}});
    QIODevice* device = cache->prepare(meta);
    ASSERT_NE(device, nullptr) << entry.url;
    device->write("bytes");
    cache->insert(device);
  }
  ::umask(before);
  for (const auto& entry : entries) EXPECT_TRUE(cache->metaData(QUrl(QString::fromLatin1(entry.url))).isValid()) << entry.url;
  EXPECT_EQ(openToOthers(dir.path()), QStringList());
}

TEST(VeltrixqIncubation, AsynchronousCreationCompletesThroughTheController) {
  QQmlEngine engine;
  veltrixq_registerQmlTypes();
  veltrixq_installBoostedIncubationController(&engine, 12, 300, 2);
  ASSERT_NE(engine.incubationController(), nullptr);
  QQmlComponent component(&engine);
  qmlRegisterType<Receiver>("VeltrixqTest", 1, 0, "Thing");
  component.setData("import VeltrixQ 1.0\nimport VeltrixqTest 1.0\nThing { property var items: [1, 2, 3] }",
                    QUrl("qrc:/incubated.qml"));
  ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
  QQmlIncubator incubator(QQmlIncubator::Asynchronous);
  component.create(incubator);
  EXPECT_TRUE(incubator.isLoading());  // left to the controller's timer
  ASSERT_TRUE(spinUntil([&] { return incubator.isReady() || incubator.isError(); }));
  EXPECT_TRUE(incubator.isReady());
  delete incubator.object();
}

TEST(VeltrixqUrlScheme, FileOpenEventsAndOpenedUrlsOfOurSchemeBecomeUrlActivated) {
  QObject* handler = veltrixq_urlscheme_create();
  veltrixq_urlscheme_set_instance(handler);
  veltrixq_urlscheme_install_event_filter(handler);
  TextSpy spy(handler, "urlActivated(QString)");

  QFileOpenEvent ours(QUrl("veltrix-app://c/abc"));
  QCoreApplication::sendEvent(QCoreApplication::instance(), &ours);
  QFileOpenEvent other(QUrl("https://example.invalid/x"));
  QCoreApplication::sendEvent(QCoreApplication::instance(), &other);
  EXPECT_TRUE(QDesktopServices::openUrl(QUrl("veltrix-app://u/zQ3sh")));

  EXPECT_EQ(spy.all(), (QStringList{"veltrix-app://c/abc", "veltrix-app://u/zQ3sh"}));
  veltrixq_urlscheme_delete(handler);

  // After delete the application no longer routes to the handler.
  QFileOpenEvent late(QUrl("veltrix-app://late"));
  QCoreApplication::sendEvent(QCoreApplication::instance(), &late);
}

TEST(VeltrixqOsNotification, ShowsTheBadgeAndReportsClicks) {
  QObject* notification = veltrixq_osnotification_create();
  TextSpy clicked(notification, "notificationClicked(QString)");
  veltrixq_osnotification_show_badge_notification(notification, 3);
  EXPECT_EQ(notification->property("badgeCount").toInt(), 3);
  veltrixq_osnotification_show_badge_notification(notification, 0);
  EXPECT_EQ(notification->property("badgeCount").toInt(), 0);
  EXPECT_TRUE(QMetaObject::invokeMethod(notification, "showNotification", Q_ARG(QString, "Title"),
                                        Q_ARG(QString, "Body"), Q_ARG(QString, "{}")));
  QMetaObject::invokeMethod(notification, "activate", Q_ARG(QString, "{\"chatId\":\"x\"}"));
  EXPECT_EQ(clicked.all(), QStringList{"{\"chatId\":\"x\"}"});
  veltrixq_osnotification_delete(notification);
  veltrixq_osnotification_delete(nullptr);
  veltrixq_osnotification_show_badge_notification(nullptr, 1);
}

}  // namespace

#include "veltrixq_test.moc"
