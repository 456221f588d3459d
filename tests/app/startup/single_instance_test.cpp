// The single-instance guard: key derivation and the hand-over between two guards.
#include "app/startup/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QUuid>

#include "core/errors.h"

namespace {

// A socket name of its own for each test, so that parallel runs do not meet.
QString uniqueKey() { return SingleInstance::keyFor(QUuid::createUuid().toString().toStdString()); }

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

TEST(SingleInstanceKeyTest, FirstHalfOfTheKeccakDigestInUpperCaseHex) {
  // Keccak-256 with Keccak's own padding, not SHA3-256.
  EXPECT_EQ(SingleInstance::keyFor(""), "C5D2460186F7233C927E7DB2DCC703C0");
  EXPECT_EQ(SingleInstance::keyFor("abc"), "4E03657AEA45A94FC7D47BA826C8D667");
  EXPECT_EQ(SingleInstance::keyFor("/home/ann/.local/share/Veltrix/").size(), 32);
  EXPECT_NE(SingleInstance::keyFor("/data/v/"), SingleInstance::keyFor("/data/v//"));
  EXPECT_NE(SingleInstance::keyFor("/data/v/"), SingleInstance::keyFor("/Data/v/"));
}

TEST(SingleInstanceTest, SecondInstanceHandsItsUrlToTheFirst) {
  const QString key = uniqueKey();
  SingleInstance first(key, "veltrix-app://ignored-by-the-first");
  EXPECT_FALSE(first.secondInstance());
  Recorder recorder(first);

  SingleInstance second(key, "veltrix-app://u/zQ3sh");
  EXPECT_TRUE(second.secondInstance());

  ASSERT_TRUE(processEventsUntil([&] { return !recorder.events.isEmpty(); }));
  EXPECT_EQ(recorder.detected, 1);
  EXPECT_EQ(recorder.events, QStringList{"veltrix-app://u/zQ3sh\n"});
}

TEST(SingleInstanceTest, SecondInstanceWithoutUrlSendsNothing) {
  const QString key = uniqueKey();
  SingleInstance first(key, "");
  Recorder recorder(first);
  {
    SingleInstance second(key, "");
    EXPECT_TRUE(second.secondInstance());
  }
  ASSERT_TRUE(processEventsUntil([&] { return recorder.detected > 0; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(recorder.detected, 1);
  EXPECT_TRUE(recorder.events.isEmpty());
}

TEST(SingleInstanceTest, ListensForTheSameUserOnly) {
  const QString key = uniqueKey();
  SingleInstance first(key, "");
  const QFileInfo socket(QDir::tempPath() + "/" + key);
  ASSERT_TRUE(socket.exists()) << socket.filePath().toStdString();
  const auto permissions = socket.permissions();
  EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                              QFileDevice::WriteOther));
}

TEST(SingleInstanceTest, FailedListenIsAnError) {
  // A name with a folder that does not exist cannot be listened on.
  EXPECT_THROW(SingleInstance("/no-such-folder-for-veltrix/" + uniqueKey(), ""), IoError);
}

TEST(SingleInstanceTest, TeardownFreesTheNameForTheNextRun) {
  const QString key = uniqueKey();
  { SingleInstance first(key, ""); }
  SingleInstance next(key, "");
  EXPECT_FALSE(next.secondInstance());
}

}  // namespace
