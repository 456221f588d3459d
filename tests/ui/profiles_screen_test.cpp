// The login screen as the program loads it, asynchronously, offscreen: the selected
// profile comes from the model's row, so the screen knows whom the typed password is
// for from the moment it is complete, before its list has made a single row, and it
// follows the model when the rows change. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "modules/onboarding/login_accounts_model.h"
#include "services/global/qml_engine.h"
#include "tests/support/eventually.h"
#include "tests/ui/qml_problems.h"

namespace {

// The screen inside an asynchronous loader, as the window loads the onboarding view,
// with a stand-in for the onboarding module that keeps the last login asked for. At
// the moment the screen is complete the harness notes what it knows of the selection.
const char* kHarness = R"(
import QtQuick
import "qrc:/onboarding" as Onboarding

Item {
    id: root
    width: 480
    height: 640
    required property var accounts
    property var atLoad: null
    property var lastLogin: null

    QtObject {
        id: fakeModule
        property int convertQuilletAccountState: 0
        property bool convertQuilletAccountRestartRequired: false
        function loginRequested(keyUid, flow, data) { root.lastLogin = { keyUid: keyUid, flow: flow, data: data } }
        function requestDeleteMultiaccount(keyUid) { return "" }
    }
    Loader {
        id: loader
        objectName: "screenLoader"
        anchors.fill: parent
        asynchronous: true
        sourceComponent: Component {
            Onboarding.ProfilesScreen {
                objectName: "profilesScreen"
                module: fakeModule
                accounts: root.accounts
                Component.onCompleted: root.atLoad = { keyUid: selectedKeyUid, name: selectedName, card: selectedIsCard }
            }
        }
    }
}
)";

onboarding::LoginAccountItem profile(const char* name, const char* keyUid, const char* pairing = "") {
  onboarding::LoginAccountItem item;
  item.username = name;
  item.keyUid = keyUid;
  item.quilletPairing = pairing;
  return item;
}

class ProfilesScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool resources =
        QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
    ASSERT_TRUE(resources);
    ASSERT_TRUE(m_dir.isValid());
    QFile harness(m_dir.filePath("harness.qml"));
    ASSERT_TRUE(harness.open(QIODevice::WriteOnly));
    harness.write(kHarness);
    harness.close();
    m_tester = std::make_unique<QAbstractItemModelTester>(&m_accounts, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m_accounts.setItems({profile("Ada", "0xada"), profile("Bob", "0xb0b", "card-pairing")});
    ui_test::QmlProblems::install();
  }
  void TearDown() override {
    m_window.reset();
    global::destroyEngine();
    ui_test::QmlProblems::uninstall();
    const QStringList problems = ui_test::QmlProblems::take();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
  }

  // Shows the harness and waits for the loader to finish the screen.
  QQuickItem* load() {
    m_window = std::make_unique<QQuickView>();
    m_window->setInitialProperties({{"accounts", QVariant::fromValue(static_cast<QObject*>(&m_accounts))}});
    m_window->setSource(QUrl::fromLocalFile(m_dir.filePath("harness.qml")));
    if (m_window->status() != QQuickView::Ready) {
      ADD_FAILURE() << m_window->errors().value(0).toString().toStdString();
      return nullptr;
    }
    m_window->show();
    QQuickItem* loader = ui_test::findItem(m_window->rootObject(), "screenLoader");
    if (!loader || !runEventsUntil([&] { return loader->property("status").toInt() == 1; }, 20000)) return nullptr;
    return loader->property("item").value<QQuickItem*>();
  }
  QQuickItem* item(const QString& name) { return ui_test::findItem(m_window->rootObject(), name); }
  QVariantMap atLoad() { return m_window->rootObject()->property("atLoad").toMap(); }

  QTemporaryDir m_dir;
  onboarding::LoginAccountsModel m_accounts;
  std::unique_ptr<QAbstractItemModelTester> m_tester;
  std::unique_ptr<QQuickView> m_window;
};

TEST_F(ProfilesScreen, KnowsTheSelectedProfileBeforeItsListHasMadeARow) {
  QQuickItem* screen = load();
  ASSERT_NE(screen, nullptr);
  // Complete, the screen names the first profile, whether or not the list has made
  // its rows yet.
  const QVariantMap first = atLoad();
  EXPECT_EQ(first.value("keyUid").toString().toStdString(), "0xada");
  EXPECT_EQ(first.value("name").toString().toStdString(), "Ada");
  EXPECT_FALSE(first.value("card").toBool());

  // A typed password enables "Log in" at once, and the login names the profile.
  QQuickItem* field = item("loginPasswordField");
  QQuickItem* button = item("loginButton");
  ASSERT_TRUE(field && button);
  field->setProperty("text", QStringLiteral("secret words"));
  EXPECT_TRUE(button->isEnabled());
  QMetaObject::invokeMethod(button, "clicked");
  const QVariantMap login = m_window->rootObject()->property("lastLogin").toMap();
  EXPECT_EQ(login.value("keyUid").toString().toStdString(), "0xada");
  EXPECT_EQ(login.value("flow").toInt(), 1);
}

TEST_F(ProfilesScreen, TheSelectionFollowsTheModelsRows) {
  QQuickItem* screen = load();
  ASSERT_NE(screen, nullptr);
  // Each step changes the rows or the selected row; the screen's fields follow at once.
  const struct {
    const char* what;
    std::function<void()> change;
    const char* keyUid;
    const char* name;
    bool card;
  } steps[] = {
      {"the second row selected", [&] { screen->setProperty("selected", 1); }, "0xb0b", "Bob", true},
      {"the rows reordered", [&] { m_accounts.setItems({profile("Bob", "0xb0b", "p"), profile("Ada", "0xada")}); },
       "0xada", "Ada", false},
      {"the selected profile moved off its card", [&] {
         m_accounts.setItems({profile("Bob", "0xb0b"), profile("Ada", "0xada")});
         screen->setProperty("selected", 0);
       }, "0xb0b", "Bob", false},
      {"the selected row removed", [&] { m_accounts.removeItemByKeyUid("0xada"); m_accounts.removeItemByKeyUid("0xb0b"); },
       "", "", false},
  };
  for (const auto& step : steps) {
    step.change();
    EXPECT_EQ(screen->property("selectedKeyUid").toString().toStdString(), step.keyUid) << step.what;
    EXPECT_EQ(screen->property("selectedName").toString().toStdString(), step.name) << step.what;
    EXPECT_EQ(screen->property("selectedIsCard").toBool(), step.card) << step.what;
  }
  // Without a profile, a typed password logs nobody in.
  item("loginPasswordField")->setProperty("text", QStringLiteral("secret words"));
  EXPECT_FALSE(item("loginButton")->isEnabled());
}

// By keyboard: the arrow keys in the list choose the profile that the typed password
// logs into, as a click on its row does; the ring and the login agree.
TEST_F(ProfilesScreen, TheArrowKeysChooseTheProfileThatLogsIn) {
  m_accounts.setItems({profile("Ada", "0xada"), profile("Bob", "0xb0b"), profile("Cy", "0xc1")});
  QQuickItem* screen = load();
  ASSERT_NE(screen, nullptr);
  QQuickItem* list = item("profileList");
  ASSERT_NE(list, nullptr);
  const struct {
    Qt::Key key;
    const char* keyUid;
  } presses[] = {{Qt::Key_Down, "0xb0b"}, {Qt::Key_Down, "0xc1"}, {Qt::Key_Down, "0xc1"},
                 {Qt::Key_Up, "0xb0b"}};
  for (const auto& press : presses) {
    list->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(runEventsUntil([&] { return list->hasActiveFocus(); }, 20000));
    QTest::keyClick(m_window.get(), press.key);
    EXPECT_EQ(screen->property("selectedKeyUid").toString().toStdString(), press.keyUid);
    EXPECT_EQ(list->property("currentIndex").toInt(), screen->property("selected").toInt());
  }
  QTest::keyClick(m_window.get(), Qt::Key_Tab);
  QQuickItem* field = item("loginPasswordField");
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return field->hasActiveFocus(); }, 20000));
  field->setProperty("text", QStringLiteral("secret words"));
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_TRUE(runEventsUntil([&] { return m_window->rootObject()->property("lastLogin").isValid()
                                          && !m_window->rootObject()->property("lastLogin").isNull(); }, 20000));
  const QVariantMap login = m_window->rootObject()->property("lastLogin").toMap();
  EXPECT_EQ(login.value("keyUid").toString().toStdString(), "0xb0b");
  EXPECT_EQ(login.value("data").toString().toStdString(), R"({"password":"secret words"})");
}

}  // namespace
