// The overflow row handed its entries as one array, offscreen: an entry that goes while
// the row still holds the array (the model that made it changed, or the page is being
// torn down) is read as no entry at all, whatever the row lays out next. Any QML warning
// fails the test.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QResource>
#include <QTest>

#include <memory>
#include <vector>

#include "tests/core/tasks/run_events.h"
#include "tests/ui/qml_problems.h"

namespace {

class OverflowRowEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool resources =
        QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
    ASSERT_TRUE(resources);
    ui_test::QmlProblems::install();
  }
  void TearDown() override {
    ui_test::QmlProblems::uninstall();
    const QStringList problems = ui_test::QmlProblems::take();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
  }
  // Made beside the row's own file, so that the scene finds the row and the theme.
  QObject* make(const QByteArray& text) {
    QQmlComponent component(&m_engine);
    component.setData(text, QUrl(QStringLiteral("qrc:/controls/OverflowRowScene.qml")));
    QObject* made = component.create();
    EXPECT_NE(made, nullptr) << component.errorString().toStdString();
    return made;
  }

  QQmlEngine m_engine;
};

TEST_F(OverflowRowEntries, AnEntryThatGoesIsReadAsNone) {
  std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(
      make("import QtQuick\nWindow { width: 400; height: 80; visible: true\n"
           "  OverflowRow { objectName: 'row'; width: parent.width; height: 40 } }\n")));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QQuickItem* row = window->findChild<QQuickItem*>("row");
  ASSERT_NE(row, nullptr);
  std::vector<std::unique_ptr<QObject>> entries;
  QVariantList list;
  for (const char* name : {"first", "second", "third"}) {
    entries.emplace_back(make(QByteArray("import QtQml\nOverflowEntry { name: '") + name + "'; text: '" + name +
                              " entry' }\n"));
    ASSERT_NE(entries.back(), nullptr);
    list << QVariant::fromValue(entries.back().get());
  }
  row->setProperty("entryList", list);
  ASSERT_TRUE(runEventsUntil([&] { return ui_test::findItem(row, "second") != nullptr; }));
  // The middle entry goes; the row, narrowed, lays its buttons out again.
  entries[1].reset();
  for (const qreal width : {120.0, 60.0, 400.0}) {
    row->setWidth(width);
    QCoreApplication::processEvents();
  }
  window->grabWindow();
  // The entries left stand in the row as before.
  for (const char* name : {"first", "third"}) {
    QQuickItem* button = ui_test::findItem(row, name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->isVisible()) << name;
  }
}

}  // namespace
