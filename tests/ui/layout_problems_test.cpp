// The layout walk on small scenes offscreen: what it must name (overlapping labels or rows,
// a cut label, a text past the window or cut by a clipping box) and what it must leave alone
// (a label over its background, a control's own background, a badge meant to stand over, a
// raised banner, a label whose cut is meant, a list's rows scrolled out of view).
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <ostream>

#include "tests/core/tasks/run_events.h"
#include "tests/ui/layout_problems.h"
#include "tests/ui/logged_in_window_fixture.h"

namespace {

struct Scene {
  const char* name;
  const char* items;     // the window's content
  const char* expected;  // a part of the one problem named, or null for none
};

const Scene kScenes[] = {
    {"two labels over each other",
     "Label { objectName: 'first'; text: 'Hello there' }\n"
     "Label { objectName: 'second'; x: 20; text: 'General Kenobi' }",
     "Label #first \"Hello there\" overlaps Label #second"},
    {"two rows, each holding labels, over each other",
     "Row { objectName: 'upper'; Label { text: 'Upper row' } }\n"
     "Row { objectName: 'lower'; y: 6; Label { text: 'Lower row' } }",
     "Row #upper overlaps Row #lower"},
    {"an empty list's placeholder over the list",
     "ListView { anchors.fill: parent; model: 0 }\n"
     "Label { anchors.centerIn: parent; text: 'Nothing yet' }",
     nullptr},
    {"labels side by side", "Row { spacing: 4; Label { text: 'Hello' } Label { text: 'there' } }", nullptr},
    {"a label over the background stacked under it",
     "Rectangle { anchors.fill: parent; color: 'white' }\n"
     "Label { text: 'Faded out, not seen'; opacity: 0 }\n"
     "Label { text: 'On the background' }",
     nullptr},
    {"a button, its label over its own background",
     "Button { text: 'Send'; background: Label { text: 'a background that is a text' } }", nullptr},
    {"a badge meant to stand over an icon's corner",
     "Label { objectName: 'icon'; text: 'BELL'; font.pixelSize: 30 }\n"
     "Label { x: 20; y: 5; text: '3'; property bool overlapOk: true }",
     nullptr},
    {"a banner raised over the content",
     "Label { text: 'The content under the banner' }\n"
     "Button { z: 1; text: 'Banner' }",
     nullptr},
    {"a label cut short",
     "Label { objectName: 'cut'; width: 40; elide: Text.ElideRight; text: 'Show name and messages' }",
     "Label #cut \"Show name and messages\" is cut short"},
    {"another's name cut short where that is meant",
     "Label { width: 40; elide: Text.ElideRight; text: 'A very long display name'; property bool elideOk: true }",
     nullptr},
    {"a label that fits its room", "Label { width: 200; elide: Text.ElideRight; text: 'Fits' }", nullptr},
    {"a label past the window's right edge",
     "Label { objectName: 'far'; x: 280; text: 'Partly outside' }", "Label #far \"Partly outside\" stands past the window's edge"},
    {"a label cut by a box that clips",
     "Item { objectName: 'box'; width: 50; height: 50; clip: true\n"
     "  Label { objectName: 'inBox'; text: 'Wider than the box' } }",
     "box: Label #inBox \"Wider than the box\" is cut by Item #box"},
    {"a text that spills out of its button",
     "Button { objectName: 'narrow'; width: 40; contentItem: Text { text: 'Much longer than the button' } }",
     "stands out of its control Button #narrow"},
    {"rows of a list scrolled half out of view",
     "ListView { anchors.fill: parent; clip: true; contentY: 15; model: 30\n"
     "  delegate: Label { width: ListView.view.width; height: 40; text: 'Row ' + index } }",
     nullptr},
    {"a long text scrolled in a scroll view, a control",
     "ScrollView { width: 200; height: 60\n"
     "  TextArea { text: 'One\\nTwo\\nThree\\nFour\\nFive\\nSix\\nSeven' } }",
     nullptr},
    {"a row wider than its list, cut at the side it does not scroll to",
     "ListView { objectName: 'list'; width: 100; height: 100; clip: true; model: 1\n"
     "  delegate: Label { objectName: 'wide'; width: 300; height: 40; text: 'Row wider than the list it is in' } }",
     "Label #wide \"Row wider than the list it is in\" is cut by ListView #list"},
};

// A failing case says which scene it was.
void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

class LayoutProblemsScene : public ::testing::TestWithParam<Scene> {};

TEST_P(LayoutProblemsScene, NamesWhatAPersonSeesWrong) {
  const Scene& scene = GetParam();
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(QByteArrayLiteral("import QtQuick\nimport QtQuick.Controls\n"
                                      "Window { width: 300; height: 200; visible: true\n") +
                        scene.items + "\n}\n",
                    QUrl(QStringLiteral("qrc:/LayoutScene.qml")));
  std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
  ASSERT_NE(window, nullptr) << component.errorString().toStdString();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  // Laid out and drawn once: a text knows whether it is cut by then.
  window->grabWindow();
  const QStringList problems = ui_test::layoutProblems(window.get());
  if (!scene.expected) {
    EXPECT_TRUE(problems.isEmpty()) << scene.name << ":\n" << problems.join('\n').toStdString();
    return;
  }
  ASSERT_EQ(problems.size(), 1) << scene.name << ":\n" << problems.join('\n').toStdString();
  EXPECT_TRUE(problems.front().contains(QString::fromUtf8(scene.expected)))
      << scene.name << ": " << problems.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scenes, LayoutProblemsScene, ::testing::ValuesIn(kScenes));

// The window on a profile whose Wallet, where it opens, has no view yet (this window has
// no wallet modules, as the program has none until they are made).
class SectionWithoutItsView : public ui_test::LoggedInWindow {
 protected:
  SectionWithoutItsView()
      : LoggedInWindow("veltrix-layout-window", "0x" + std::string(64, 'f'), "layout-window-test") {}
};

// Such a section shows its name alone: the Home Page is not shown under the name.
TEST_F(SectionWithoutItsView, ShowsItsNameAloneNotOverTheHomePage) {
  QQuickItem* title = waitFor("sectionTitle");
  ASSERT_NE(title, nullptr);
  ASSERT_TRUE(settled(title));
  EXPECT_FALSE(drawn("homePage"));
  QStringList problems;
  runEventsUntil([&] {
    m_window->grabWindow();
    return (problems = ui_test::layoutProblems(m_window.get())).isEmpty();
  }, 3000);
  EXPECT_TRUE(problems.isEmpty()) << title->property("text").toString().toStdString() << ":\n"
                                  << problems.join('\n').toStdString();
}

}  // namespace
