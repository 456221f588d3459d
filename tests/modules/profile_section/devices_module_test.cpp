// The devices page through the fake backend: the installations model (under Qt's
// model tester) and its paired count, the module's load, its handling of loaded,
// announced and renamed installations with this device marked, pairing, unpairing
// and deleting, sync and advertise failures left to the backend bridge, and setting up another
// device: the user's password turned into a connection string, or the pairing's
// error shown instead.
#include "modules/profile_section/devices/module.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/keccak.h"
#include "modules/profile_section/devices/model.h"
#include "modules/profile_section/devices/view.h"
#include "modules/profile_section/io_interface.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/guard_check.h"
#include "records/devices/device_events.h"
#include "records/devices/local_pairing_status.h"
#include "records/signals/local_pairing_signal.h"
#include "records/signals/payload_dtos.h"
#include "records/signals/signal_events.h"
#include "services/devices/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/settings/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/gate.h"

namespace {

using nlohmann::ordered_json;
using profile_devices::DeviceItem;
using profile_devices::Model;
using profile_devices::Module;
using profile_devices::View;
using signal_records::InstallationDto;

const std::string kKeyUid = "0x0a11ce";
const std::string kMyId = "inst-me";

InstallationDto installation(const std::string& id, bool enabled, const std::string& name = "") {
  InstallationDto dto;
  dto.id = id;
  dto.enabled = enabled;
  dto.version = 1;
  dto.metadata.name = name;
  dto.metadata.deviceType = "linux";
  return dto;
}
DeviceItem item(const std::string& id, bool enabled, const std::string& name = "") {
  return profile_devices::makeDeviceItem(installation(id, enabled, name), false);
}
std::vector<std::string> idsOf(const Model& model) {
  std::vector<std::string> ids;
  for (int row = 0; row < model.rowCount(); ++row)
    ids.push_back(model.data(model.index(row), Model::InstallationId).toString().toStdString());
  return ids;
}
QList<int> rolesOf(const QSignalSpy& spy, int at) { return spy.at(at).at(2).value<QList<int>>(); }

// --- the model ---

TEST(DevicesModel, RowsRolesAndThePairedCount) {
  Model model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy count(&model, &Model::pairedCountChanged);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  EXPECT_EQ(model.getPairedCount(), 0);
  model.setItems({});
  EXPECT_EQ(count.count(), 0);

  auto first = installation("a", true, "Laptop");
  first.identity = "0x04";
  first.timestamp = 42;
  first.metadata.fcmToken = "tok";
  const auto current = profile_devices::makeDeviceItem(first, true);
  model.setItems({current, item("b", false), item("a", false)});
  EXPECT_EQ(model.getPairedCount(), 1);
  EXPECT_EQ(count.count(), 1);
  const QHash<int, QByteArray> names = model.roleNames();
  const std::vector<std::pair<int, QVariant>> expected{
      {257, "a"}, {258, "0x04"}, {259, 1LL}, {260, true}, {261, 42LL}, {262, "Laptop"},
      {263, "linux"}, {264, "tok"}, {265, true}};
  const char* roleNames[] = {"installationId", "identity", "version", "enabled", "timestamp", "name",
                             "deviceType", "fcmToken", "isCurrentDevice"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(names.value(expected[i].first), QByteArray(roleNames[i]));
    EXPECT_EQ(model.data(model.index(0), expected[i].first), expected[i].second) << roleNames[i];
  }
  EXPECT_EQ(model.data(model.index(0), 259).typeId(), QMetaType::LongLong);
  EXPECT_FALSE(model.data(model.index(0), 256).isValid());
  EXPECT_FALSE(model.data(model.index(0), 266).isValid());
  EXPECT_FALSE(model.data(model.index(3), 257).isValid());

  // Two rows of one id: every change acts on the first.
  EXPECT_EQ(model.findIndexByInstallationId("a"), 0);
  EXPECT_EQ(model.findIndexByInstallationId("A"), -1);
  auto same = installation("a", true, "Laptop");
  same.identity = "0x04";
  same.timestamp = 42;
  same.metadata.fcmToken = "tok";
  model.updateItem(same);
  EXPECT_EQ(changed.count(), 0);
  auto disabled = same;
  disabled.enabled = false;
  model.updateItem(disabled);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(rolesOf(changed, 0), QList<int>{260});
  EXPECT_EQ(model.getPairedCount(), 0);
  EXPECT_EQ(model.data(model.index(0), 265), true);  // the mark stays

  auto renamed = disabled;
  renamed.version = 2;
  renamed.metadata.name = "Desk";
  renamed.metadata.deviceType = "";
  model.updateItem(renamed);
  EXPECT_EQ(rolesOf(changed, 1), (QList<int>{259, 262, 263}));

  // Pairing a row counts it at once.
  model.setItemEnabled("b", true);
  EXPECT_EQ(rolesOf(changed, 2), QList<int>{260});
  EXPECT_EQ(model.getPairedCount(), 1);
  model.setItemEnabled("b", true);
  EXPECT_EQ(changed.count(), 3);
  model.updateItemName("b", "");
  EXPECT_EQ(changed.count(), 3);
  model.updateItemName("b", "Phone");
  EXPECT_EQ(rolesOf(changed, 3), QList<int>{262});
  EXPECT_TRUE(model.isDeviceSetup("b"));
  EXPECT_TRUE(model.isDeviceSetup("a"));
  EXPECT_FALSE(model.isDeviceSetup(""));

  model.addItem(item("c", false));
  EXPECT_EQ(idsOf(model), (std::vector<std::string>{"a", "b", "a", "c"}));
  model.removeItemById("a");
  model.removeItemById("nope");
  EXPECT_EQ(idsOf(model), (std::vector<std::string>{"b", "a", "c"}));
  model.removeItemById("b");
  EXPECT_EQ(model.getPairedCount(), 0);
  EXPECT_FALSE(model.isDeviceSetup("b"));
}

// A lookup finds a row by its id's exact bytes: non-ASCII ids match themselves only, and
// an ill-formed text matches no row, also not one whose id holds the replacement
// character that the text would decode to.
TEST(DevicesModel, LookupsMatchTheIdsBytesExactly) {
  Model model;
  const std::string longId = "\xc3\x83-laptop-in-the-long-hall";
  model.setItems({item("caf\xc3\xa9", true, "Laptop"), item("\xef\xbf\xbd", true, "Phone"), item("cafe", true),
                  item(longId, true)});
  const std::vector<std::pair<std::string, int>> cases{
      {"caf\xc3\xa9", 0}, {"cafe", 2}, {"caf\xc3\x89", -1}, {"caf", -1}, {"caf\xc3\xa9 ", -1},
      {"\xef\xbf\xbd", 1}, {"\xff", -1}, {"\xc3", -1}, {"", -1}, {longId, 3}};
  for (const auto& [id, row] : cases) EXPECT_EQ(model.findIndexByInstallationId(id), row) << id;
  EXPECT_TRUE(model.isDeviceSetup("\xef\xbf\xbd"));
  EXPECT_FALSE(model.isDeviceSetup("\xff"));
  EXPECT_FALSE(model.isDeviceSetup("cafe"));  // no name
  model.removeItemById("\xff");
  EXPECT_EQ(model.rowCount(), 4);
}

// --- the module ---

struct SectionProbe : profile_section::AccessInterface {
  int devicesLoaded = 0;
  void devicesModuleDidLoad() override { ++devicesLoaded; }
};

class DevicesModuleTest : public LogCapture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_temp.isValid());
    std::ostringstream out;
    startup::releaseProcessState();
    startup::initProcessState({"-d=" + m_temp.path().toStdString()}, config::MapEnvironment({}, "/tmp"),
                              {"veltrix", out});
    LogCapture::SetUp();
    global::destroyUserProfile();
    global::getUserProfile()->setFixedData("ada", QString::fromStdString(kKeyUid), "0x04", false, false);
    fake_backend::reset();
    records::settings::SettingsDto settings;
    settings.installationId = kMyId;
    settings.preferredName = "ada.eth";
    m_settings->setSettings(std::move(settings));
    m_service->init();
    m_module.load();
    m_tester = std::make_unique<QAbstractItemModelTester>(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  void TearDown() override {
    m_tester.reset();
    m_module.destroy();
    m_service->destroy();
    m_pool->shutdown();
    global::destroyUserProfile();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  View* view() const { return m_module.view(); }
  Model& model() const { return view()->devicesModel(); }
  void load(const std::string& installationsJson) {
    fake_backend::script("zephelext_getOurInstallations", installationsJson);
    QSignalSpy loaded(view(), &View::deviceSetupChanged);
    view()->loadDevices();
    ASSERT_TRUE(runEventsUntil([&] { return loaded.count() > 0; }));
  }
  void step(const std::string& event) {
    const auto signal = signal_records::decodeLocalPairingSignal(SignalType::LocalPairing,
                                                                 R"({"type":"localPairing","event":)" + event + "}");
    m_events->emitEvent(signal_records::kLocalPairingSignal,
                        static_cast<const signal_records::LocalPairingSignal&>(*signal));
  }

  QTemporaryDir m_temp;
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> m_pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<settings::Service> m_settings = std::make_shared<settings::Service>(m_events);
  std::shared_ptr<devices::Service> m_service =
      std::make_shared<devices::Service>(m_events, m_pool, m_settings, nullptr, nullptr);
  SectionProbe m_section;
  Module m_module{m_section, m_events, m_settings, m_service};
  std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(DevicesModuleTest, LoadsMarksThisDeviceAndFollowsTheEvents) {
  EXPECT_TRUE(m_module.isLoaded());
  EXPECT_EQ(m_section.devicesLoaded, 1);
  EXPECT_EQ(m_module.getModuleAsVariant().value<QObject*>(), view());
  EXPECT_EQ(bridge::unguardedEntries(*view()), QStringList());
  EXPECT_EQ(bridge::unguardedEntries(model()), QStringList());
  EXPECT_TRUE(fake_backend::requests("zephelext_getOurInstallations").empty());  // the page asks

  QSignalSpy loading(view(), &View::devicesLoadingChanged);
  load(R"([{"id":"other","enabled":true,"metadata":{"name":"Phone"}},)"
       R"({"id":"inst-me","enabled":true,"metadata":{"name":""}}])");
  EXPECT_EQ(loading.count(), 2);
  EXPECT_FALSE(view()->getDevicesLoading());
  EXPECT_EQ(idsOf(model()), (std::vector<std::string>{"other", "inst-me"}));
  EXPECT_EQ(model().data(model().index(0), Model::IsCurrentDevice), false);
  EXPECT_EQ(model().data(model().index(1), Model::IsCurrentDevice), true);
  EXPECT_EQ(model().getPairedCount(), 2);
  EXPECT_FALSE(view()->getIsDeviceSetup());

  // Naming this device: the request and the row; the set-up mark reads anew at once
  // and is announced by the next load only.
  fake_backend::script("zephelext_setInstallationName", "null");
  QSignalSpy setup(view(), &View::deviceSetupChanged);
  view()->setInstallationName(QString::fromStdString(kMyId), "Laptop");
  EXPECT_EQ(model().data(model().index(1), Model::Name), "Laptop");
  EXPECT_TRUE(view()->getIsDeviceSetup());
  EXPECT_EQ(setup.count(), 0);

  // An announced installation: a new one appended (marked when it is ours), a known one refreshed.
  devices::UpdateInstallationArgs update;
  update.installation = std::make_shared<InstallationDto>(installation("tablet", false, "Tablet"));
  m_events->emitEvent(devices::kUpdateDevice, update);
  update.installation = std::make_shared<InstallationDto>(installation("other", false, "Phone"));
  m_events->emitEvent(devices::kUpdateDevice, update);
  EXPECT_EQ(idsOf(model()), (std::vector<std::string>{"other", "inst-me", "tablet"}));
  EXPECT_EQ(model().getPairedCount(), 1);
  EXPECT_EQ(model().data(model().index(2), Model::IsCurrentDevice), false);

  // A failed load keeps the rows and shows its error until the next load starts.
  fake_backend::scriptError("zephelext_getOurInstallations", -32000, "timeout");
  QSignalSpy failed(view(), &View::devicesLoadingErrorChanged);
  view()->loadDevices();
  ASSERT_TRUE(runEventsUntil([&] { return failed.count() == 1; }));
  EXPECT_TRUE(view()->getDevicesLoadingError());
  EXPECT_FALSE(view()->getDevicesLoading());
  EXPECT_EQ(model().rowCount(), 3);
  load(R"([{"id":"inst-me","enabled":true}])");
  EXPECT_FALSE(view()->getDevicesLoadingError());
  EXPECT_EQ(idsOf(model()), std::vector<std::string>{"inst-me"});
}

// Pair, unpair and delete change the row only when the backend agreed; the paired
// count follows at once.
TEST_F(DevicesModuleTest, PairUnpairAndDeleteChangeTheRowOnSuccessOnly) {
  load(R"([{"id":"inst-me","enabled":true},{"id":"other","enabled":false}])");
  QSignalSpy count(&model(), &Model::pairedCountChanged);
  fake_backend::scriptError("zephelext_enableInstallation", -32000, "refused");
  EXPECT_NE(view()->pairDevice("other").toStdString().find("refused"), std::string::npos);
  EXPECT_EQ(model().data(model().index(1), Model::Enabled), false);
  EXPECT_NE(console().find("error in pairDevice: "), std::string::npos);

  fake_backend::script("zephelext_enableInstallation", "null");
  EXPECT_EQ(view()->pairDevice("other"), "");
  EXPECT_EQ(model().data(model().index(1), Model::Enabled), true);
  EXPECT_EQ(model().getPairedCount(), 2);
  EXPECT_EQ(count.count(), 1);

  fake_backend::script("zephelext_disableInstallation", "null");
  EXPECT_EQ(view()->unpairDevice("other"), "");
  EXPECT_EQ(model().getPairedCount(), 1);

  fake_backend::script("zephelext_deleteInstallation", "null");
  EXPECT_EQ(view()->deleteDevice("gone"), "");
  EXPECT_EQ(view()->deleteDevice("other"), "");
  EXPECT_EQ(idsOf(model()), std::vector<std::string>{"inst-me"});
}

// A failing sync or advertise ends at the view's boundary: the backend bridge's lines
// are the only ones, the module writes none of its own, and the page goes on.
TEST_F(DevicesModuleTest, SyncAndAdvertiseFailuresAreLeftToTheBridge) {
  fake_backend::script("zephelext_syncDevices", "null");
  view()->syncAll();
  ASSERT_EQ(fake_backend::requests("zephelext_syncDevices").size(), 1u);
  EXPECT_NE(fake_backend::requests("zephelext_syncDevices")[0].find(R"("params":["ada.eth",""])"), std::string::npos);
  fake_backend::scriptError("zephelext_syncDevices", -32000, "offline");
  fake_backend::scriptError("zephelext_sendPairInstallation", -32000, "offline");
  EXPECT_NO_THROW(view()->syncAll());
  EXPECT_NO_THROW(view()->advertise());
  EXPECT_EQ(fake_backend::requests("zephelext_sendPairInstallation").size(), 1u);
  EXPECT_EQ(consoleLinesWith("rpc response error").size(), 2u) << console();
  EXPECT_TRUE(consoleLinesWith("error in syncAllDevices").empty()) << console();
  EXPECT_TRUE(consoleLinesWith("error in advertise").empty()) << console();
}

// Setting up another device: the page asks for this profile's password; an answer
// gives the connection string of the logged-in profile, whatever key UID it names,
// and a cancelled one (neither password nor PIN) nothing.
TEST_F(DevicesModuleTest, SettingUpAnotherDeviceGivesTheConnectionStringOrTheError) {
  QSignalSpy asked(view(), &View::authenticationRequested);
  QSignalSpy popup(view(), &View::openPopupWithConnectionStringSignal);
  QSignalSpy failed(view(), &View::openPopupWithConnectionStringError);
  QSignalSpy status(view(), &View::localPairingStatusChanged);
  EXPECT_EQ(view()->getLocalPairingState(), 0);
  EXPECT_EQ(view()->getLocalPairingError(), "");
  EXPECT_EQ(view()->getLocalPairingInstallationId(), "");

  view()->generateConnectionStringAndRunSetupSyncingPopup(true);
  ASSERT_EQ(asked.count(), 1);
  EXPECT_EQ(asked.at(0).at(0).toString().toStdString(), kKeyUid);

  fake_backend::scriptExport("GetConnectionStringForBootstrappingAnotherDevice", "vxp1:abc");
  view()->authenticationCompleted("", "", QString::fromStdString(kKeyUid), "");
  EXPECT_TRUE(fake_backend::calls("GetConnectionStringForBootstrappingAnotherDevice").empty());
  EXPECT_EQ(popup.count(), 0);

  view()->authenticationCompleted("pw", "", "0xsomeoneelse", "0xchat");
  ASSERT_EQ(popup.count(), 1);
  EXPECT_EQ(popup.at(0).at(0).toString(), "vxp1:abc");
  const auto calls = fake_backend::calls("GetConnectionStringForBootstrappingAnotherDevice");
  ASSERT_EQ(calls.size(), 1u);
  const ordered_json config = ordered_json::parse(calls[0].args.at(0));
  EXPECT_EQ(config["senderConfig"]["password"], hashPassword("pw"));
  EXPECT_EQ(config["senderConfig"]["keyUID"], kKeyUid);
  EXPECT_EQ(config["senderConfig"]["chatKey"], "0xchat");
  EXPECT_EQ(config["senderConfig"]["messageSyncingEnabled"], true);

  // The other device's steps show; the sender finishes on the installation's success.
  step(R"({"type":"connection-success","action":1})");
  EXPECT_EQ(view()->getLocalPairingState(), 1);
  step(R"({"type":"process-success","action":4})");
  EXPECT_EQ(view()->getLocalPairingState(), 3);

  // An answer that is no connection string shows as the pairing's error, and the
  // dialog hears the reason, never an empty string to show.
  EXPECT_EQ(failed.count(), 0);
  fake_backend::scriptExport("GetConnectionStringForBootstrappingAnotherDevice", R"({"error":"invalid password"})");
  view()->authenticationCompleted("bad", "", QString::fromStdString(kKeyUid), "");
  EXPECT_EQ(popup.count(), 1);
  ASSERT_EQ(failed.count(), 1);
  EXPECT_EQ(failed.at(0).at(0).toString(), "invalid password");
  EXPECT_EQ(view()->getLocalPairingState(), 2);
  EXPECT_EQ(view()->getLocalPairingError(), "invalid password");

  // A new set-up shows its own pairing, not the last one's end.
  fake_backend::scriptExport("GetConnectionStringForBootstrappingAnotherDevice", "vxp1:def");
  view()->authenticationCompleted("pw", "", QString::fromStdString(kKeyUid), "");
  ASSERT_EQ(popup.count(), 2);
  EXPECT_EQ(popup.at(1).at(0).toString(), "vxp1:def");
  EXPECT_EQ(failed.count(), 1);
  EXPECT_EQ(view()->getLocalPairingState(), 0);
  EXPECT_EQ(view()->getLocalPairingError(), "");

  // A keystore transfer's status is not this page's.
  const int before = status.count();
  devices::LocalPairingStatus keystores(devices::PairingType::KeypairSync, devices::LocalPairingMode::Sender);
  m_events->emitEvent(devices::kLocalPairingStatusUpdateEvent, keystores);
  EXPECT_EQ(status.count(), before);

  EXPECT_EQ(view()->validateConnectionString(""), "an empty connection string provided");
  EXPECT_TRUE(view()->qrCode("vxp1:abc").startsWith("data:image/png;base64,"));
  EXPECT_EQ(view()->qrCode(""), "");
  EXPECT_EQ(console().find(hashPassword("pw")), std::string::npos);
}

// The page asks for the installations and, while the backend reads them, the user
// names this device, unpairs the phone and deletes an old laptop: the list that
// arrives, read before those changes, shows the new name, the phone unpaired and no old
// laptop.
TEST_F(DevicesModuleTest, TheListArrivingAfterTheUsersChangesKeepsThem) {
  load(R"([{"id":"inst-me","enabled":true},{"id":"phone","enabled":true,"metadata":{"name":"Phone"}},)"
       R"({"id":"old","enabled":true,"metadata":{"name":"Old laptop"}}])");
  auto gate = std::make_shared<Gate>();
  const OpenedAtExit opened{gate};
  auto reads = std::make_shared<std::atomic<int>>(0);
  fake_backend::onRpc("zephelext_getOurInstallations", [=](const std::string& request) -> fake_backend::Reply {
    reads->fetch_add(1);
    gate->wait();
    return R"({"jsonrpc":"2.0","id":)" + ordered_json::parse(request).at("id").dump() +
           R"(,"result":[{"id":"inst-me","enabled":true},{"id":"phone","enabled":true,"metadata":{"name":"Phone"}},)"
           R"({"id":"old","enabled":true,"metadata":{"name":"Old laptop"}}]})";
  });
  QSignalSpy loaded(view(), &View::deviceSetupChanged);
  view()->loadDevices();
  ASSERT_TRUE(runEventsUntil([&] { return reads->load() == 1; }));

  fake_backend::script("zephelext_setInstallationName", "null");
  fake_backend::script("zephelext_disableInstallation", "null");
  fake_backend::script("zephelext_deleteInstallation", "null");
  view()->setInstallationName(QString::fromStdString(kMyId), "Laptop");
  EXPECT_EQ(view()->unpairDevice("phone"), "");
  EXPECT_EQ(view()->deleteDevice("old"), "");
  EXPECT_EQ(model().getPairedCount(), 1);

  gate->release();
  ASSERT_TRUE(runEventsUntil([&] { return loaded.count() == 1; }));
  EXPECT_FALSE(view()->getDevicesLoading());
  EXPECT_EQ(idsOf(model()), (std::vector<std::string>{"inst-me", "phone"}));
  EXPECT_EQ(model().data(model().index(0), Model::Name).toString().toStdString(), "Laptop");
  EXPECT_TRUE(view()->getIsDeviceSetup());
  EXPECT_FALSE(model().data(model().index(1), Model::Enabled).toBool());
  EXPECT_EQ(model().getPairedCount(), 1);
}

// A page that is gone hears nothing more: its handlers go with its delete, the others'
// stay, and the events it listened to find nothing of it.
TEST_F(DevicesModuleTest, DeleteTakesTheHandlersAlong) {
  const auto counts = [this] {
    return std::vector<std::size_t>{m_events->handlerCount(devices::kDevicesLoaded),
                                    m_events->handlerCount(devices::kDevicesErrorLoading),
                                    m_events->handlerCount(devices::kUpdateDevice),
                                    m_events->handlerCount(devices::kInstallationNameUpdated),
                                    m_events->handlerCount(devices::kLocalPairingStatusUpdateEvent)};
  };
  const std::vector<std::size_t> before = counts();
  Module other{m_section, m_events, m_settings, m_service};
  other.load();
  std::vector<std::size_t> loaded = before;
  for (std::size_t& count : loaded) ++count;
  EXPECT_EQ(counts(), loaded);
  other.destroy();
  EXPECT_EQ(counts(), before);
  m_events->emitEvent(devices::kDevicesErrorLoading, Args{});
  devices::LocalPairingStatus status(devices::PairingType::AppSync, devices::LocalPairingMode::Sender);
  m_events->emitEvent(devices::kLocalPairingStatusUpdateEvent, status);
  other.destroy();  // a second delete is harmless
}

}  // namespace

