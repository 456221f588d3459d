// The devices page of Settings in the logged-in window on the local backend: this
// device is listed and marked; naming it "Laptop" shows at once and again after the
// program starts anew; "Set up another device" asks the password and shows the
// connection string as text and as a QR code (a wrong password shows why none was
// made instead); a pairing that fails keeps its reason on screen; the entered string
// is checked before it is used; a device announced by a finished pairing is listed,
// paired, unpaired and deleted after the question; a second device (another process
// with a data folder of its own) that takes the shown string is listed at once and
// counted as paired. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/events/event_subscriptions.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/utils/keccak.h"
#include "modules/main_module/view.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/installations.h"
#include "platform/backend/local/keystore_transfer.h"
#include "records/accounts/account_dto.h"
#include "records/devices/local_pairing_status.h"
#include "services/accounts/service.h"
#include "services/devices/service.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "services/settings/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/eventually.h"
#include "tests/ui/logged_in_window_fixture.h"
#include "tests/ui/password_profile.h"
#include "tests/support/window_shot.h"

namespace {

using json = nlohmann::ordered_json;

const std::string kPassword = "first Pass 1";

class DevicesPageWindow : public ui_test::PasswordSettingsWindow {
 protected:
  DevicesPageWindow()
      : PasswordSettingsWindow("veltrix-devices-page", "0x" + std::string(64, 'c'), "devices-page", kPassword) {}

  void addServices(main_module::Services& services) override {
    global::getUserProfile()->setFixedData("Ada", QString::fromStdString(m_keyUid), "0x04", false, false);
    PasswordSettingsWindow::addServices(services);
    m_devices = std::make_shared<devices::Service>(m_events, m_pool, m_settings, m_accounts, nullptr);
    m_devices->init();
    services.devices = m_devices;
  }

  void SetUp() override {
    global::destroyUserProfile();
    LoggedInWindow::SetUp();
    if (HasFatalFailure()) return;
    showDevicesPage();
  }
  void TearDown() override {
    local_backend::keystores::stopOffering();
    LoggedInWindow::TearDown();
    stopServices();
    global::destroyUserProfile();
  }
  void stopServices() {
    if (m_devices) m_devices->destroy();
    if (m_settings) m_settings->destroy();
  }

  void showDevicesPage() {
    showSettingsPage("devices", "devicesSettings");
    if (HasFatalFailure()) return;
    ASSERT_NE(waitFor("deviceRow_" + ownId()), nullptr);
  }

  // The program ends and starts again on the same data with the profile open.
  void restart() {
    m_window.reset();
    m_module->destroy();
    m_module.reset();
    stopServices();
    reopen();
    startMainModule();
    openWindow();
    if (HasFatalFailure()) return;
    showDevicesPage();
  }

  QString ownId() const { return QString::fromStdString(storedSetting("installation-id").get<std::string>()); }
  QString shown(const QString& objectName, const char* property = "text") {
    QQuickItem* found = item(objectName);
    return found ? found->property(property).toString() : QString();
  }
  void press(QQuickItem* target, Qt::Key key) {
    ASSERT_NE(target, nullptr);
    target->forceActiveFocus();
    ASSERT_EVENTUALLY(target->hasActiveFocus());
    QTest::keyClick(m_window.get(), key);
  }
  // With pictures asked for, the window as it looks now.
  void shot(const QString& name) {
    keepShot(*m_window, name, 50);
  }
  // Set up another device with that password; the connection dialog is then shown.
  void setUpWith(const QString& password) {
    press(item("setUpAnotherDeviceButton"), Qt::Key_Return);
    ASSERT_EVENTUALLY(drawn("setUpDevicePasswordField") && item("setUpDevicePasswordField")->hasActiveFocus());
    ASSERT_EVENTUALLY(centredInWindow("setUpDevicePasswordField"));
    typeInto("setUpDevicePasswordField", password);
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    ASSERT_EVENTUALLY(drawn("closeConnectionStringButton"));
    ASSERT_EVENTUALLY(centredInWindow("closeConnectionStringButton"));
  }

  std::shared_ptr<devices::Service> m_devices;
};

TEST_F(DevicesPageWindow, ThisDeviceIsMarkedAndItsNameSurvivesARestart) {
  const QString id = ownId();
  ASSERT_FALSE(id.isEmpty());
  ASSERT_EVENTUALLY(drawn("thisDeviceMark_" + id));
  EXPECT_EQ(shown("deviceName_" + id), "Unnamed device");
  ASSERT_EVENTUALLY_EQ(shown("pairedCountText"), QStringLiteral("Paired devices: 1"));
  EXPECT_FALSE(drawn("pairDeviceButton_" + id)) << "this device is not paired with itself";

  typeInto("deviceNameField", "Laptop");
  press(item("deviceNameField"), Qt::Key_Return);
  ASSERT_EVENTUALLY_EQ(shown("deviceName_" + id), QStringLiteral("Laptop"));
  EXPECT_EQ(shown("deviceNameField"), "");
  shot("devices-named");
  const json listed = callPrivateRPC("zephelext_getOurInstallations", json::array()).result;
  EXPECT_EQ(listed.at(0)["metadata"]["name"], "Laptop");

  restart();
  if (HasFatalFailure()) return;
  ASSERT_EVENTUALLY_EQ(shown("deviceName_" + id), QStringLiteral("Laptop"));
  EXPECT_TRUE(drawn("thisDeviceMark_" + id));
}

TEST_F(DevicesPageWindow, SettingUpAnotherDeviceShowsTheStringAndItsQrCode) {
  // Escape gives up at the password: nothing is offered, and the typed text goes.
  press(item("setUpAnotherDeviceButton"), Qt::Key_Return);
  ASSERT_EVENTUALLY(drawn("setUpDevicePasswordField") && item("setUpDevicePasswordField")->hasActiveFocus());
  typeInto("setUpDevicePasswordField", "typed then dropped");
  QTest::keyClick(m_window.get(), Qt::Key_Tab);
  ASSERT_EVENTUALLY(item("confirmSetUpDeviceButton")->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!drawn("setUpDevicePasswordField"));
  EXPECT_EQ(shown("setUpDevicePasswordField"), "");
  EXPECT_FALSE(drawn("closeConnectionStringButton"));

  // A wrong password: no string, and the dialog says why in place of one.
  setUpWith("not my password");
  if (HasFatalFailure()) return;
  ASSERT_EVENTUALLY(drawn("connectionStringErrorText"));
  EXPECT_EQ(shown("connectionStringErrorText"), "No connection string could be made: invalid password.");
  EXPECT_FALSE(drawn("connectionStringQr"));
  EXPECT_FALSE(drawn("connectionStringText"));
  EXPECT_FALSE(drawn("connectionDialogStateText")) << "no pairing runs to follow";
  shot("devices-connection-string-refused");
  press(item("closeConnectionStringButton"), Qt::Key_Return);
  ASSERT_EVENTUALLY(!drawn("closeConnectionStringButton"));

  setUpWith(QString::fromStdString(kPassword));
  if (HasFatalFailure()) return;
  const QString connection = shown("connectionStringText");
  EXPECT_TRUE(connection.startsWith("vxp1:")) << connection.toStdString();
  ASSERT_EVENTUALLY(drawn("connectionStringQr"));
  QQuickItem* qr = item("connectionStringQr");
  EXPECT_TRUE(qr->property("source").toString().startsWith("data:image/png;base64,")) << "the QR code of the string";
  ASSERT_EVENTUALLY(qr->property("status").toInt() == 1);  // Image.Ready
  EXPECT_EQ(shown("connectionDialogStateText"), "Waiting for the other device");
  EXPECT_FALSE(drawn("connectionStringErrorText")) << "the refusal before is not this set-up's";
  shot("devices-connection-string");
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!drawn("closeConnectionStringButton"));

  // A string entered is checked first; a malformed one is refused with the reason.
  typeInto("connectionStringInput", "vxp1:nonsense");
  press(item("inputConnectionStringButton"), Qt::Key_Return);
  ASSERT_EVENTUALLY_EQ(shown("connectionStringInputError"), QStringLiteral("invalid connection string"));
}

// The other device fails the pairing ("boom") and the backend's connection and process
// steps still come after: the dialog and the page keep saying that it failed and why.
TEST_F(DevicesPageWindow, APairingErrorKeepsItsReasonOnScreen) {
  setUpWith(QString::fromStdString(kPassword));
  if (HasFatalFailure()) return;
  ASSERT_EVENTUALLY_EQ(shown("connectionDialogStateText"), QStringLiteral("Waiting for the other device"));
  int updates = 0;
  EventSubscriptions counted{m_events};
  counted.on(devices::kLocalPairingStatusUpdateEvent, [&](const Args&) { ++updates; });
  local_backend::Backend::instance().runLocked([](local_backend::MethodContext& c) {
    c.signal("localPairing", json{{"type", "connection-success"}, {"action", 1}, {"error", ""}});
    c.signal("localPairing", json{{"type", "transfer-error"}, {"action", 2}, {"error", "boom"}});
    c.signal("localPairing", json{{"type", "connection-success"}, {"action", 1}, {"error", ""}});
    c.signal("localPairing", json{{"type", "process-success"}, {"action", 4}, {"error", ""}});
    return json();
  });
  ASSERT_EVENTUALLY(updates == 4);
  ASSERT_EVENTUALLY_EQ(shown("connectionDialogStateText"), QStringLiteral("Pairing failed: boom"));
  shot("devices-pairing-failed");
  press(item("closeConnectionStringButton"), Qt::Key_Return);
  ASSERT_EVENTUALLY(!drawn("closeConnectionStringButton"));
  ASSERT_EVENTUALLY_EQ(shown("localPairingStateText"), QStringLiteral("Pairing failed: boom"));
}

// A device that pairs with this profile is announced as a finished pairing announces
// it: its row appears; pairing and unpairing it move the paired count; deleting it
// asks first.
TEST_F(DevicesPageWindow, AnAnnouncedDeviceIsPairedUnpairedAndDeletedAfterTheQuestion) {
  ASSERT_EVENTUALLY_EQ(shown("pairedCountText"), QStringLiteral("Paired devices: 1"));
  local_backend::Backend::instance().runLocked([](local_backend::MethodContext& c) {
    local_backend::addPairedInstallation(
        c, json{{"id", "phone-1"}, {"identity", "0x04"}, {"version", 1}, {"enabled", false}, {"timestamp", 5},
                {"metadata", {{"name", "Phone"}, {"deviceType", "android"}, {"fcmToken", ""}}}});
    return json();
  });
  ASSERT_EVENTUALLY_EQ(shown("deviceName_phone-1"), QStringLiteral("Phone"));
  EXPECT_FALSE(drawn("thisDeviceMark_phone-1"));
  EXPECT_EQ(shown("pairedCountText"), "Paired devices: 1");

  QQuickItem* pair = waitFor("pairDeviceButton_phone-1");
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->property("text").toString(), "Pair");
  press(pair, Qt::Key_Return);
  ASSERT_EVENTUALLY_EQ(shown("pairedCountText"), QStringLiteral("Paired devices: 2"));
  ASSERT_EVENTUALLY_EQ(pair->property("text").toString(), QStringLiteral("Unpair"));
  EXPECT_EQ(callPrivateRPC("accounts_hasPairedDevices", json::array()).result, true);
  press(pair, Qt::Key_Return);
  ASSERT_EVENTUALLY_EQ(shown("pairedCountText"), QStringLiteral("Paired devices: 1"));
  EXPECT_EQ(callPrivateRPC("accounts_hasPairedDevices", json::array()).result, false);

  QQuickItem* remove = waitFor("deleteDeviceButton_phone-1");
  press(remove, Qt::Key_Return);
  ASSERT_EVENTUALLY(drawn("confirmDeleteDevice") && item("confirmDeleteDevice")->hasActiveFocus());
  ASSERT_EVENTUALLY(centredInWindow("confirmDeleteDevice"));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!drawn("confirmDeleteDevice"));
  EXPECT_TRUE(drawn("deviceRow_phone-1")) << "Escape keeps the device";
  press(remove, Qt::Key_Return);
  ASSERT_EVENTUALLY(drawn("confirmDeleteDevice") && item("confirmDeleteDevice")->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(item("deviceRow_phone-1") == nullptr);
  EXPECT_EQ(shown("deviceOperationErrorText"), "");
  EXPECT_EQ(callPrivateRPC("zephelext_getOurInstallations", json::array()).result.size(), 1u);
}

// Another device names itself: a long name without spaces stays inside its row, shown
// cut short, while the row's marks and buttons keep their places inside it too, in
// the narrowest window the pages are drawn for.
TEST_F(DevicesPageWindow, ALongDeviceNameStaysInsideItsRow) {
  m_window->resize(1000, 700);
  const QString longName = QString("Workstation-").repeated(12);
  local_backend::Backend::instance().runLocked([&](local_backend::MethodContext& c) {
    local_backend::addPairedInstallation(
        c, json{{"id", "desk-1"}, {"identity", "0x04"}, {"version", 1}, {"enabled", true}, {"timestamp", 5},
                {"metadata", {{"name", longName.toStdString()}, {"deviceType", "linux"}, {"fcmToken", ""}}}});
    return json();
  });
  QQuickItem* name = waitFor("deviceName_desk-1");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->property("text").toString(), longName);
  QQuickItem* row = waitFor("deviceRow_desk-1");
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(settled(row));
  const auto inside = [&](QQuickItem* part) {
    const QRectF box = part->mapRectToItem(row, QRectF(0, 0, part->width(), part->height()));
    return box.left() >= 0 && box.right() <= row->width() + 0.5;
  };
  ASSERT_EVENTUALLY(name->width() > 0 && inside(name));
  EXPECT_LT(name->property("contentWidth").toReal(), name->property("implicitWidth").toReal()) << "cut short";
  // The name's neighbours: the device type and whether it is paired.
  for (QQuickItem* beside : name->parentItem()->childItems())
    if (beside->isVisible()) EXPECT_TRUE(inside(beside)) << beside->property("text").toString().toStdString();
  for (const char* part : {"pairDeviceButton_desk-1", "deleteDeviceButton_desk-1"}) {
    QQuickItem* found = waitFor(QString::fromLatin1(part));
    ASSERT_NE(found, nullptr) << part;
    EXPECT_TRUE(inside(found)) << part;
  }
  const QRectF inWindow = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
  EXPECT_LE(inWindow.right(), m_window->width());
  shot("devices-long-name");
}

// Another device on this machine takes the string shown: the pairing ends as paired,
// the new device's row shows under its own name and the paired count follows.
TEST_F(DevicesPageWindow, ASecondDeviceTakesTheStringAndIsListedAsPaired) {
  ASSERT_EVENTUALLY_EQ(shown("pairedCountText"), QStringLiteral("Paired devices: 1"));
  setUpWith(QString::fromStdString(kPassword));
  if (HasFatalFailure()) return;
  const QString connection = shown("connectionStringText");
  ASSERT_TRUE(connection.startsWith("vxp1:")) << connection.toStdString();

  QProcess second;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("VELTRIX_STANDIN_SPEED", "0");
  second.setProcessEnvironment(environment);
  second.setProcessChannelMode(QProcess::MergedChannels);
  second.start(QStringLiteral(PAIRING_PEER),
               {"receive", QString::fromStdString((m_dir / "second-device").string()), connection});
  ASSERT_EVENTUALLY(second.state() == QProcess::NotRunning);
  const QString told = QString::fromUtf8(second.readAll());
  ASSERT_EQ(second.exitCode(), 0) << told.toStdString();
  const QString id = QString::fromStdString(json::parse(told.toStdString())["installationId"].get<std::string>());

  ASSERT_EVENTUALLY_EQ(shown("connectionDialogStateText"), QStringLiteral("Paired"));
  ASSERT_EVENTUALLY_EQ(shown("deviceName_" + id), QStringLiteral("Second"));
  EXPECT_FALSE(drawn("thisDeviceMark_" + id));
  ASSERT_EVENTUALLY_EQ(shown("pairedCountText"), QStringLiteral("Paired devices: 2"));
  EXPECT_EQ(callPrivateRPC("accounts_hasPairedDevices", json::array()).result, true);
  shot("devices-second-device-paired");
}

// The other way round: a string another device shows, entered here, brings its profile
// to this device. The pairing ends as paired, the profile is among this device's
// profiles, and the other device counts this one as paired.
TEST_F(DevicesPageWindow, AStringEnteredBringsTheOtherDevicesProfileHere) {
  QProcess other;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("VELTRIX_STANDIN_SPEED", "0");
  environment.insert("VELTRIX_STANDIN_ECHO", "0");
  other.setProcessEnvironment(environment);
  other.start(QStringLiteral(PAIRING_PEER), {"send", QString::fromStdString((m_dir / "other-device").string())});
  ASSERT_EVENTUALLY(other.canReadLine() || other.state() == QProcess::NotRunning);
  const QString connection = QString::fromUtf8(other.readLine()).trimmed();
  ASSERT_TRUE(connection.startsWith("vxp1:")) << connection.toStdString();

  typeInto("connectionStringInput", connection);
  press(item("inputConnectionStringButton"), Qt::Key_Return);
  ASSERT_EVENTUALLY_EQ(shown("localPairingStateText"), QStringLiteral("Paired"));
  const json accounts = local_backend::Backend::instance().runLocked(
      [](local_backend::MethodContext& c) { return c.profiles().accounts(); });
  bool received = false;
  for (const json& account : accounts) received = received || account.value("name", std::string()) == "Sender";
  EXPECT_TRUE(received) << accounts.dump();

  ASSERT_EVENTUALLY(other.state() == QProcess::NotRunning);
  ASSERT_EQ(other.exitCode(), 0);
  QString last;
  for (const QString& line : QString::fromUtf8(other.readAll()).split('\n', Qt::SkipEmptyParts)) last = line;
  const json told = json::parse(last.toStdString(), nullptr, false);
  ASSERT_TRUE(told.is_object() && told.contains("paired")) << last.toStdString();
  EXPECT_EQ(told["paired"], true);
  EXPECT_EQ(told["installations"].size(), 2u);
}

}  // namespace
