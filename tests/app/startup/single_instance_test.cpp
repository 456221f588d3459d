// The single-instance guard: key derivation, where the socket sits, and the
// hand-over between two guards.
#include "app/startup/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QUuid>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/errors.h"

namespace {

// A socket path of its own for each test, so that parallel runs do not meet.
class SocketFolder {
 public:
  QString path(const QString& name = QStringLiteral("guard")) const { return m_dir.filePath(name); }
  QString folder() const { return m_dir.path(); }

 private:
  QTemporaryDir m_dir;
};

mode_t modeOf(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

// Runs the event loop until the condition holds or five seconds pass.
bool processEventsUntil(const std::function<bool()>& condition) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

struct Recorder {
  explicit Recorder(SingleInstance& guard) {
    QObject::connect(&guard, &SingleInstance::secondInstanceDetected, [this] { ++detected; });
    QObject::connect(&guard, &SingleInstance::eventReceived, [this](const QString& text) { events << text; });
  }
  int detected = 0;
  QStringList events;
};

// A socket file that nothing listens on, as a crashed run leaves it.
void leaveStaleSocket(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

TEST(SingleInstanceKeyTest, FirstHalfOfTheKeccakDigestInUpperCaseHex) {
  // Keccak-256 with Keccak's own padding, not SHA3-256.
  EXPECT_EQ(SingleInstance::keyFor(""), "C5D2460186F7233C927E7DB2DCC703C0");
  EXPECT_EQ(SingleInstance::keyFor("abc"), "4E03657AEA45A94FC7D47BA826C8D667");
  EXPECT_EQ(SingleInstance::keyFor("/home/ann/.local/share/Veltrix/").size(), 32);
  EXPECT_NE(SingleInstance::keyFor("/data/v/"), SingleInstance::keyFor("/data/v//"));
  EXPECT_NE(SingleInstance::keyFor("/data/v/"), SingleInstance::keyFor("/Data/v/"));
}

TEST(SingleInstanceTest, SecondInstanceHandsItsUrlToTheFirst) {
  const SocketFolder sockets;
  SingleInstance first({sockets.path()}, "veltrix-app://ignored-by-the-first");
  EXPECT_FALSE(first.secondInstance());
  Recorder recorder(first);

  SingleInstance second({sockets.path()}, "veltrix-app://u/zQ3sh");
  EXPECT_TRUE(second.secondInstance());

  ASSERT_TRUE(processEventsUntil([&] { return !recorder.events.isEmpty(); }));
  EXPECT_EQ(recorder.detected, 1);
  EXPECT_EQ(recorder.events, QStringList{"veltrix-app://u/zQ3sh\n"});
}

TEST(SingleInstanceTest, SecondInstanceWithoutUrlSendsNothing) {
  const SocketFolder sockets;
  SingleInstance first({sockets.path()}, "");
  Recorder recorder(first);
  {
    SingleInstance second({sockets.path()}, "");
    EXPECT_TRUE(second.secondInstance());
  }
  ASSERT_TRUE(processEventsUntil([&] { return recorder.detected > 0; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(recorder.detected, 1);
  EXPECT_TRUE(recorder.events.isEmpty());
}

TEST(SingleInstanceTest, ListensForTheSameUserOnly) {
  const SocketFolder sockets;
  SingleInstance first({sockets.path()}, "");
  const QFileInfo socket(sockets.path());
  ASSERT_TRUE(socket.exists()) << socket.filePath().toStdString();
  EXPECT_EQ(modeOf(socket.filePath()) & 077, 0u);
}

TEST(SingleInstanceTest, FailedListenIsAnError) {
  const SocketFolder sockets;
  // Folders that do not exist cannot be listened in.
  EXPECT_THROW(SingleInstance({sockets.path("no-such-folder/guard"), sockets.path("nor-this/guard")}, ""), IoError);
  EXPECT_THROW(SingleInstance(QStringList{}, ""), IoError);
}

TEST(SingleInstanceTest, TeardownFreesTheNameForTheNextRun) {
  const SocketFolder sockets;
  { SingleInstance first({sockets.path()}, ""); }
  SingleInstance next({sockets.path()}, "");
  EXPECT_FALSE(next.secondInstance());
}

// Whatever sits at the preferred path without answering never keeps the program
// from starting, and a second start still finds the first.
TEST(SingleInstanceTest, AnEntryThatDoesNotAnswerNeverStopsAStart) {
  const std::vector<std::pair<const char*, std::function<void(const QString&)>>> entries = {
      {"socket left by a crash", [](const QString& path) { leaveStaleSocket(path); }},
      {"plain file",
       [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
       }},
      {"folder with content",
       [](const QString& path) {
         ASSERT_TRUE(QDir().mkpath(path + "/inside"));
       }},
      {"dangling link", [](const QString& path) { ASSERT_TRUE(QFile::link(path + ".gone", path)); }},
  };
  for (const auto& [what, place] : entries) {
    SCOPED_TRACE(what);
    const SocketFolder sockets;
    const QStringList paths{sockets.path("preferred"), sockets.path("fallback")};
    place(paths.front());

    SingleInstance first(paths, "");
    EXPECT_FALSE(first.secondInstance());
    Recorder recorder(first);
    SingleInstance second(paths, "veltrix-app://u/x");
    EXPECT_TRUE(second.secondInstance());
    EXPECT_TRUE(processEventsUntil([&] { return !recorder.events.isEmpty(); }));
  }
}

class SocketPathsTest : public ::testing::Test {
 public:
  std::string dataFolder() const { return (m_data.path() + "/").toStdString(); }
  QString key() const { return SingleInstance::keyFor(dataFolder()); }
  QString tmpPath() const { return m_data.filePath("tmp"); }
  QString runtimeDir(mode_t mode) const {
    const QString path = m_runtime.path();
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
  }

  QTemporaryDir m_data;
  QTemporaryDir m_runtime;
};

TEST_F(SocketPathsTest, RuntimeFolderFirstWhenItIsPrivateThenTheDataFolder) {
  const QString fallback = tmpPath() + "/" + key();
  struct Case {
    const char* what;
    std::function<QString(SocketPathsTest&)> runtime;
    bool runtimeUsed;
  };
  const std::vector<Case> cases = {
      {"owner-only runtime folder", [](SocketPathsTest& t) { return t.runtimeDir(0700); }, true},
      {"with a trailing separator", [](SocketPathsTest& t) { return t.runtimeDir(0700) + "/"; }, true},
      {"runtime folder others may enter", [](SocketPathsTest& t) { return t.runtimeDir(0755); }, false},
      {"runtime folder others may write", [](SocketPathsTest& t) { return t.runtimeDir(0777); }, false},
      {"no runtime folder", [](SocketPathsTest&) { return QString(); }, false},
      {"a missing runtime folder", [](SocketPathsTest& t) { return t.m_runtime.filePath("gone"); }, false},
      {"a relative runtime folder", [](SocketPathsTest&) { return QStringLiteral("run/user"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString runtime = c.runtime(*this);
    const QStringList paths = SingleInstance::socketPathsFor(dataFolder(), runtime);
    QStringList expected;
    if (c.runtimeUsed) expected << m_runtime.path() + "/" + key();
    expected << fallback;
    EXPECT_EQ(paths, expected);
    // Never the shared temporary folder.
    for (const QString& path : paths) EXPECT_FALSE(path.startsWith(QDir::tempPath() + "/" + key()));
  }
}

TEST_F(SocketPathsTest, TheDataFoldersTmpIsMadeOwnerOnly) {
  EXPECT_FALSE(QFileInfo::exists(tmpPath()));
  SingleInstance::socketPathsFor(dataFolder(), QString());
  EXPECT_EQ(modeOf(tmpPath()), 0700u);

  ::chmod(QFile::encodeName(tmpPath()).constData(), 0755);
  SingleInstance::socketPathsFor(dataFolder(), QString());
  EXPECT_EQ(modeOf(tmpPath()), 0700u);
}

// Anyone may create the key's name in the shared temporary folder; it does not
// matter to the guard, whose socket sits in a private folder.
TEST_F(SocketPathsTest, AFolderNamedAfterTheKeyInTheSharedTmpDoesNotStopAStart) {
  const QString squatted = QDir::tempPath() + "/" + key();
  ASSERT_TRUE(QDir().mkpath(squatted));
  SingleInstance guard(SingleInstance::socketPathsFor(dataFolder(), QString()), "");
  EXPECT_FALSE(guard.secondInstance());
  QDir().rmdir(squatted);
}

TEST_F(SocketPathsTest, TwoStartsOnOneDataFolderMeetWhenTheFirstHadToFallBack) {
  const QString runtime = runtimeDir(0700);
  const QStringList paths = SingleInstance::socketPathsFor(dataFolder(), runtime);
  ASSERT_EQ(paths.size(), 2);
  ASSERT_TRUE(QDir().mkpath(paths.front()));  // the runtime name is taken by a folder

  SingleInstance first(paths, "");
  ASSERT_FALSE(first.secondInstance());
  ASSERT_TRUE(QDir().rmdir(paths.front()));  // and is free again at the second start
  SingleInstance second(SingleInstance::socketPathsFor(dataFolder(), runtime), "");
  EXPECT_TRUE(second.secondInstance());
}

// A data folder where no guard can listen and no usable runtime folder: the refusal
// names each place it looked at and why it could not listen there. (Tests may run
// as root, whom rights do not stop: a file in the place of tmp/ and a socket name too
// long for the system stand for a folder that cannot be written.)
TEST_F(SocketPathsTest, ARefusedStartNamesEveryPathAndWhyItWasPassedOver) {
  struct Case {
    const char* what;
    std::function<QString(SocketPathsTest&)> runtime;
    QString below;  // the data folder's place below the temporary folder
    bool tmpIsAFile;
    QString runtimeWhy;
    QString tmpWhy;
  };
  const QString deep = QString(60, 'd') + "/" + QString(60, 'e');
  const std::vector<Case> cases = {
      {"no runtime folder, a file in the place of tmp/", [](SocketPathsTest&) { return QString(); }, "data", true,
       "XDG_RUNTIME_DIR is not set", "tmp cannot be made a folder of this user closed to others"},
      {"an open runtime folder, a name too long", [](SocketPathsTest& t) { return t.runtimeDir(0755); }, deep, false,
       "XDG_RUNTIME_DIR is not a folder of this user closed to others", "QLocalServer::listen"},
      {"a relative runtime folder, a file in the place of tmp/", [](SocketPathsTest&) { return QStringLiteral("run/user"); },
       "data", true, "XDG_RUNTIME_DIR is not an absolute path", "tmp cannot be made a folder of this user closed to others"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir temp;
    const QString data = temp.filePath(c.below);
    ASSERT_TRUE(QDir().mkpath(data));
    if (c.tmpIsAFile) {
      QFile file(data + "/tmp");
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const std::string folder = (data + "/").toStdString();
    QStringList passedOver;
    const QStringList paths = SingleInstance::socketPathsFor(folder, c.runtime(*this), &passedOver);
    std::string message;
    try {
      SingleInstance guard(paths, "", passedOver);
    } catch (const IoError& error) {
      message = error.what();
    }
    const QString text = QString::fromStdString(message);
    const QString key = SingleInstance::keyFor(folder);
    EXPECT_TRUE(text.contains("QLocalServer.listen failed on every socket path: ")) << message;
    EXPECT_TRUE(text.contains(key + " (" + c.runtimeWhy + ")")) << message;
    EXPECT_TRUE(text.contains(data + "/tmp/" + key + " (")) << message;
    EXPECT_TRUE(text.contains(c.tmpWhy)) << message;
  }
}

}  // namespace
