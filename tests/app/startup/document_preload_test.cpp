// A preloaded document serves the engine's later load of the same address: read whole,
// or still under way when the load comes; a broken one fails the load as it would
// without the preload; and the preload never outlives its engine's objects.
#include "app/startup/document_preload.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QTemporaryDir>
#include <QUrl>

#include "tests/support/eventually.h"

namespace {

constexpr const char* kWindowless = R"(
import QtQuick
Item { objectName: "preloaded"; width: 10; Rectangle { width: parent.width } }
)";
constexpr const char* kBroken = R"(
import QtQuick
Item { notAProperty: 1 }
)";

QUrl writeDocument(const QTemporaryDir& dir, const char* name, const char* text) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(text);
  return QUrl::fromLocalFile(path);
}

struct Case {
  const char* name;
  bool waitForTheReading;  // the load comes once the preload read the document, or at once
};

class DocumentPreloadLoad : public ::testing::TestWithParam<Case> {};

TEST_P(DocumentPreloadLoad, ServesTheLoadOfTheSameDocument) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QUrl url = writeDocument(dir, "Preloaded.qml", kWindowless);
  QQmlApplicationEngine engine;
  auto preload = std::make_unique<DocumentPreload>(engine, url);
  if (GetParam().waitForTheReading) ASSERT_EVENTUALLY(!preload->isLoading());
  // The file is gone: only what the preload read can serve the load.
  if (GetParam().waitForTheReading) ASSERT_TRUE(QFile::remove(url.toLocalFile()));

  engine.load(url);
  ASSERT_EQ(engine.rootObjects().size(), 1);
  QObject* root = engine.rootObjects().first();
  EXPECT_EQ(root->objectName(), QStringLiteral("preloaded"));
  EXPECT_EQ(root->children().size(), 1);
  // The preload hears of the finished reading through the event loop.
  ASSERT_EVENTUALLY(!preload->isLoading());

  preload.reset();
  ASSERT_EQ(engine.rootObjects().size(), 1);
  EXPECT_EQ(engine.rootObjects().first()->objectName(), QStringLiteral("preloaded"));
}

INSTANTIATE_TEST_SUITE_P(Timings, DocumentPreloadLoad,
                         ::testing::Values(Case{"ReadWhole", true}, Case{"StillReading", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentPreload, ABrokenDocumentFailsTheLoadAsWithoutIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QUrl url = writeDocument(dir, "Broken.qml", kBroken);
  QQmlApplicationEngine engine;
  int failures = 0;
  QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, [&] { ++failures; });
  DocumentPreload preload(engine, url);
  ASSERT_EVENTUALLY(!preload.isLoading());
  engine.load(url);
  EXPECT_TRUE(engine.rootObjects().isEmpty());
  EXPECT_EQ(failures, 1);
}

// The engine destroys what the preload holds along with its own objects; the preload
// ended after it touches nothing of it.
TEST(DocumentPreload, EndsAfterItsEngine) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QUrl url = writeDocument(dir, "Preloaded.qml", kWindowless);
  std::unique_ptr<DocumentPreload> preload;
  {
    QQmlApplicationEngine engine;
    preload = std::make_unique<DocumentPreload>(engine, url);
    EXPECT_EQ(engine.findChildren<QQmlComponent*>().size(), 1);
  }
  EXPECT_FALSE(preload->isLoading());
  preload.reset();
}

}  // namespace
