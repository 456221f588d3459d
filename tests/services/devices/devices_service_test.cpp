// The devices service's pairing through the fake backend: receiving a profile from
// another device (the receiver configuration, the backend's reply read into the
// pairing status), the backend's pairing steps, and connection-string checks.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "core/utils/keccak.h"
#include "records/devices/device_events.h"
#include "records/devices/local_pairing_status.h"
#include "records/signals/message_signals.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "records/signals/local_pairing_signal.h"
#include "records/signals/payload_dtos.h"
#include "services/devices/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/gate.h"
#include "records/signals/signal_events.h"

namespace {

using nlohmann::ordered_json;
using devices::LocalPairingState;

std::vector<std::string> keysOf(const ordered_json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

class DevicesServiceTest : public LogCapture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_temp.isValid());
    std::ostringstream out;
    startup::releaseProcessState();
    startup::initProcessState({"-d=" + m_temp.path().toStdString(), "--log-level=TRACE"},
                              config::MapEnvironment({}, "/tmp"), {"veltrix", out});
    LogCapture::SetUp();
    fake_backend::reset();
    m_service->init();
    m_updates.on(devices::kLocalPairingStatusUpdateEvent, [this](const Args& args) {
      const auto& status = argsAs<devices::LocalPairingStatus>(args);
      m_seen.push_back({status.state, status.error, status.installationId()});
      m_emitted.push_back(&status);
    });
  }
  void TearDown() override {
    m_service->destroy();
    m_threadpool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }

  void step(const std::string& event) {
    const auto signal = signal_records::decodeLocalPairingSignal(SignalType::LocalPairing,
                                                                 R"({"type":"localPairing","event":)" + event + "}");
    const auto* pairing = dynamic_cast<const signal_records::LocalPairingSignal*>(signal.get());
    ASSERT_TRUE(pairing) << event;
    m_events->emitEvent(signal_records::kLocalPairingSignal, *pairing);
  }
  // Another device's installations, as the backend's new-messages signal brings them.
  void announce(const std::string& event) {
    const auto signal =
        signal_records::decodeMessageSignal(SignalType::MessagesNew, R"({"type":"messages.new","event":)" + event + "}");
    ASSERT_TRUE(signal);
    m_events->emitEvent(signal_records::kMessagesNewSignal, static_cast<const signal_records::MessageSignal&>(*signal));
  }
  // Starts a bootstrapping whose backend call answers `reply`; waits for its result.
  void bootstrap(const std::string& reply, std::size_t updatesBefore = 0) {
    fake_backend::scriptExport("InputConnectionStringForBootstrapping", reply);
    m_service->inputConnectionStringForBootstrapping("vxp1:abc");
    ASSERT_TRUE(runEventsUntil([&] { return m_seen.size() > updatesBefore; })) << reply;
  }

  struct Seen {
    LocalPairingState state;
    std::string error;
    std::string installationId;
  };

  QTemporaryDir m_temp;
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> m_threadpool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<devices::Service> m_service =
      std::make_shared<devices::Service>(m_events, m_threadpool, nullptr, nullptr, nullptr);
  std::vector<Seen> m_seen;
  std::vector<const devices::LocalPairingStatus*> m_emitted;
  EventSubscriptions m_updates{m_events};
};

// Only a reply whose "error" is null is a success; every other reply leaves the
// pairing failed, with why.
TEST_F(DevicesServiceTest, TheBootstrappingReplyDecidesHowThePairingEnds) {
  struct Case {
    std::string reply;
    LocalPairingState state;
    std::string error;
    std::string installationId;
  };
  const std::vector<Case> cases{
      {R"({"error":null,"installationId":"abc"})", LocalPairingState::Finished, "", "abc"},
      {R"({"error":null,"installationId":7})", LocalPairingState::Finished, "", ""},
      {R"({"error":null})", LocalPairingState::Error, "the bootstrapping reply has no installationId member", ""},
      {R"({"error":"no device answered"})", LocalPairingState::Error, "no device answered", ""},
      {R"({"error":""})", LocalPairingState::Error, "error occurred", ""},
      {R"({"error":{"code":1}})", LocalPairingState::Error, "error occurred", ""},
      {R"({"installationId":"abc"})", LocalPairingState::Error, "the bootstrapping reply has no error member", ""},
      {R"([null])", LocalPairingState::Error, "the bootstrapping reply is not a JSON object", ""},
  };
  for (const Case& c : cases) {
    m_seen.clear();
    bootstrap(c.reply);
    ASSERT_EQ(m_seen.size(), 1u) << c.reply;
    EXPECT_EQ(m_seen[0].state, c.state) << c.reply;
    EXPECT_EQ(m_seen[0].error, c.error) << c.reply;
    EXPECT_EQ(m_seen[0].installationId, c.installationId) << c.reply;
  }
  EXPECT_NE(console().find("non-string error during inputConnectionStringForBootstrappingFinished"), std::string::npos);
  EXPECT_NE(console().find("code"), std::string::npos);  // the member itself, as JSON
  EXPECT_NE(console().find("failed to start bootstrapping device"), std::string::npos);

  // Text that is not JSON, and no text at all, fail with the reader's reason.
  for (const char* reply : {"oops", ""}) {
    m_seen.clear();
    bootstrap(reply);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].state, LocalPairingState::Error);
    EXPECT_FALSE(m_seen[0].error.empty());
  }
}

// The profile arrives step by step while the call runs; a step that failed keeps the
// pairing failed, with its reason, when the call then returns without an error. Every
// emission carries the service's one status.
TEST_F(DevicesServiceTest, BackendStepsFillTheStatusOfThePairingStarted) {
  step(R"({"type":"connection-success","action":1})");
  EXPECT_TRUE(m_seen.empty());  // no pairing started: nothing followed

  fake_backend::scriptExport("InputConnectionStringForBootstrapping", R"({"error":null,"installationId":"inst-1"})");
  m_service->inputConnectionStringForBootstrapping("vxp1:abc");
  ASSERT_TRUE(m_service->localPairingStatus());
  EXPECT_EQ(m_service->localPairingStatus()->state, LocalPairingState::Idle);
  step(R"({"type":"connection-success","action":1})");
  step(R"({"type":"received-account","action":2,"data":{"password":"0xsent","chatKey":"0xchat",)"
       R"("account":{"name":"Ann","key-uid":"0xabc"}}})");
  step(R"({"type":"received-installation","action":4,"data":{"id":"inst-1","enabled":true}})");
  const auto status = m_service->localPairingStatus();
  EXPECT_EQ(status->state, LocalPairingState::Transferring);
  EXPECT_EQ(status->account.keyUid, "0xabc");
  EXPECT_EQ(status->password, "0xsent");
  EXPECT_EQ(status->chatKey, "0xchat");
  EXPECT_TRUE(status->installation->enabled);
  ASSERT_TRUE(runEventsUntil([&] { return m_seen.size() == 4; }));
  EXPECT_EQ(m_seen.back().state, LocalPairingState::Finished);
  EXPECT_EQ(status->installationId(), "inst-1");
  for (const auto* emitted : m_emitted) EXPECT_EQ(emitted, status.get());

  // A new pairing, failed by a step before its call returns.
  m_seen.clear();
  m_service->inputConnectionStringForBootstrapping("vxp1:abc");
  step(R"({"type":"transfer-error","action":3,"error":"peer gone"})");
  ASSERT_TRUE(runEventsUntil([&] { return m_seen.size() == 2; }));
  EXPECT_EQ(m_seen[1].state, LocalPairingState::Error);
  EXPECT_EQ(m_seen[1].error, "peer gone");
  EXPECT_EQ(m_seen[1].installationId, "inst-1");
  EXPECT_NE(m_service->localPairingStatus(), status);  // the first pairing's status no longer changes
  EXPECT_EQ(status->state, LocalPairingState::Finished);
  // The password and chat key the other device sent are never written out.
  EXPECT_EQ(console().find("0xsent"), std::string::npos);
  EXPECT_EQ(console().find("0xchat"), std::string::npos);
}

// The password and chat key another device sent reach the listeners with the status
// (the onboarding logs in with them) and are gone from it once the pairing has ended,
// finished or failed, whichever came first: the profile or the end.
TEST_F(DevicesServiceTest, AnEndedPairingKeepsNoReceivedSecret) {
  const std::string account = R"({"type":"received-account","action":2,"data":{"password":"0xsent",)"
                              R"("chatKey":"0xchat","account":{"name":"Ann","key-uid":"0xabc"}}})";
  std::vector<std::string> handedOver;
  EventSubscriptions secrets{m_events};
  secrets.on(devices::kLocalPairingStatusUpdateEvent, [&](const Args& args) {
    const auto& status = argsAs<devices::LocalPairingStatus>(args);
    handedOver.push_back(status.password + "|" + status.chatKey);
  });
  const auto wiped = [](const devices::LocalPairingStatus& status) {
    return status.password.empty() && status.chatKey.empty();
  };

  // The profile first, then the call's reply finishes the pairing.
  fake_backend::scriptExport("InputConnectionStringForBootstrapping", R"({"error":null,"installationId":"inst-1"})");
  m_service->inputConnectionStringForBootstrapping("vxp1:abc");
  auto status = m_service->localPairingStatus();
  step(account);
  EXPECT_EQ(status->password, "0xsent") << "kept while the pairing runs";
  ASSERT_TRUE(runEventsUntil([&] { return m_seen.size() == 2; }));
  EXPECT_EQ(status->state, LocalPairingState::Finished);
  EXPECT_TRUE(wiped(*status));
  EXPECT_EQ(status->account.keyUid, "0xabc") << "the profile itself stays";
  EXPECT_EQ(handedOver, (std::vector<std::string>{"0xsent|0xchat", "0xsent|0xchat"}));

  // The reply first: the profile that arrives after the end is handed over and wiped.
  m_seen.clear();
  handedOver.clear();
  m_service->inputConnectionStringForBootstrapping("vxp1:abc");
  status = m_service->localPairingStatus();
  ASSERT_TRUE(runEventsUntil([&] { return m_seen.size() == 1; }));
  ASSERT_EQ(status->state, LocalPairingState::Finished);
  step(account);
  EXPECT_TRUE(wiped(*status));
  EXPECT_EQ(handedOver, (std::vector<std::string>{"|", "0xsent|0xchat"}));

  // A failure after the profile: nothing is handed over for a login, nothing kept.
  m_seen.clear();
  handedOver.clear();
  fake_backend::scriptExport("InputConnectionStringForBootstrapping", R"({"error":"peer gone"})");
  m_service->inputConnectionStringForBootstrapping("vxp1:abc");
  status = m_service->localPairingStatus();
  step(account);
  ASSERT_TRUE(runEventsUntil([&] { return m_seen.size() == 2; }));
  EXPECT_EQ(status->state, LocalPairingState::Error);
  EXPECT_TRUE(wiped(*status));
  EXPECT_EQ(handedOver, (std::vector<std::string>{"0xsent|0xchat", "|"}));
}

// A reply names no pairing: a new pairing asked for while a receiving call runs
// waits for that call, and the old call's reply does not end the new pairing.
TEST_F(DevicesServiceTest, ANewPairingWaitsForTheRunningCallAndIgnoresItsReply) {
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  std::atomic<int> calls{0};
  fake_backend::onExport("InputConnectionStringForBootstrapping",
                         [&](const std::vector<std::string>& args) -> fake_backend::Reply {
                           if (calls++ == 0) {
                             std::unique_lock lock(mutex);
                             released.wait(lock, [&] { return release; });
                             return R"({"error":"the first device went away"})";
                           }
                           return R"({"error":null,"installationId":")" + args.at(0).substr(5) + R"("})";
                         });
  m_service->inputConnectionStringForBootstrapping("vxp1:first");
  ASSERT_TRUE(runEventsUntil([&] { return calls == 1; }));
  m_service->inputConnectionStringForBootstrapping("vxp1:second");
  {
    std::lock_guard lock(mutex);
    release = true;
  }
  released.notify_all();
  ASSERT_TRUE(runEventsUntil([&] { return !m_seen.empty(); }));
  EXPECT_EQ(m_seen[0].state, LocalPairingState::Finished);
  EXPECT_EQ(m_seen[0].installationId, "second");
  EXPECT_EQ(m_seen[0].error, "");
  const auto made = fake_backend::calls("InputConnectionStringForBootstrapping");
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].args.at(0), "vxp1:first");
  EXPECT_EQ(made[1].args.at(0), "vxp1:second");
  EXPECT_EQ(m_seen.size(), 1u);
}

// The receiver asks the backend to create a new profile's default request, written
// member by member with its wallet settings nested; the connection string goes
// unchecked, while validation refuses an empty one without asking the backend.
TEST_F(DevicesServiceTest, TheReceiverConfigurationIsANewProfilesRequest) {
  fake_backend::scriptExport("InputConnectionStringForBootstrapping", R"({"error":"no device"})");
  m_service->inputConnectionStringForBootstrapping("");
  ASSERT_TRUE(runEventsUntil([&] { return m_seen.size() == 1; }));
  const auto calls = fake_backend::calls("InputConnectionStringForBootstrapping");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args.at(0), "");
  const ordered_json config = ordered_json::parse(calls[0].args.at(1));
  EXPECT_EQ(keysOf(config), (std::vector<std::string>{"receiverConfig", "clientConfig"}));
  EXPECT_EQ(config["clientConfig"], ordered_json::object());
  EXPECT_EQ(keysOf(config["receiverConfig"]), std::vector<std::string>{"createAccount"});
  const ordered_json& request = config["receiverConfig"]["createAccount"];
  EXPECT_EQ(keysOf(request),
            (std::vector<std::string>{
                "rootDataDir", "kdfIterations", "deviceName", "displayName", "password", "imagePath",
                "imageCropRectangle", "customizationColor", "emoji", "zephelV2Fleet", "zephelV2Nameserver",
                "zephelV2LightClient", "zephelV2EnableStoreConfirmationForMessagesSent",
                "zephelV2EnableMissingMessageVerification", "logLevel", "logFilePath", "walletConnectProjectID",
                "logEnabled", "previewPrivacy", "autoRefreshTokensEnabled", "verifyTransactionURL", "verifyENSURL",
                "verifyENSContractAddress", "verifyTransactionChainID", "upstreamConfig", "networkID",
                "walletSecretsConfig", "walletConfig", "torrentConfigEnabled", "torrentConfigPort",
                "quilletInstanceUID", "quilletPairingDataFile", "thirdpartyServicesEnabled", "apiConfig"}));
  EXPECT_EQ(request["rootDataDir"], m_temp.path().toStdString() + "/data/");
  EXPECT_EQ(request["kdfIterations"], 256000);
  EXPECT_EQ(request["password"], "");
  EXPECT_EQ(request["customizationColor"], "primary");
  EXPECT_TRUE(request["zephelV2Nameserver"].is_null());
  EXPECT_TRUE(request["networkID"].is_null());
  EXPECT_EQ(request["logLevel"], "DEBUG");  // TRACE goes out as DEBUG
  EXPECT_TRUE(request["walletSecretsConfig"].is_object());
  EXPECT_EQ(keysOf(request["walletConfig"]),
            (std::vector<std::string>{"tokensListsAutoRefreshInterval", "tokensListsAutoRefreshCheckInterval",
                                      "marketDataFullDataRefreshInterval", "marketDataPriceRefreshInterval"}));
  EXPECT_EQ(request["torrentConfigEnabled"], false);
  EXPECT_EQ(request["thirdpartyServicesEnabled"], false);

  EXPECT_EQ(m_service->validateConnectionString(""), "an empty connection string provided");
  EXPECT_TRUE(fake_backend::calls("ValidateConnectionString").empty());
  fake_backend::scriptExport("ValidateConnectionString", "invalid connection string");
  EXPECT_EQ(m_service->validateConnectionString("abc"), "invalid connection string");
}

// --- the profile's installations ---

// The listing task's result as the service reads it: a list in the reply's order,
// read leniently, or the loading error with the reason logged.
TEST_F(DevicesServiceTest, ListingTheInstallationsEmitsTheListOrTheLoadingError) {
  std::vector<std::vector<std::string>> loaded;
  std::vector<signal_records::InstallationDto> firstLoad;
  int errors = 0;
  m_updates.on(devices::kDevicesLoaded, [&](const devices::InstallationsArgs& args) {
    std::vector<std::string> ids;
    for (const auto& installation : args.installations) ids.push_back(installation->id);
    if (loaded.empty())
      for (const auto& installation : args.installations) firstLoad.push_back(*installation);
    loaded.push_back(ids);
  });
  m_updates.on(devices::kDevicesErrorLoading, [&](const Args&) { ++errors; });

  fake_backend::script("zephelext_getOurInstallations",
                       R"([{"id":"b","identity":"0x04","version":"3","enabled":1,"timestamp":7,"metadata":[1]},)"
                       R"({"id":"a","version":2,"enabled":true,"metadata":{"name":"Laptop","deviceType":"linux",)"
                       R"("fcmToken":5}},"x"])");
  m_service->loadDevices();
  ASSERT_TRUE(runEventsUntil([&] { return loaded.size() == 1; }));
  EXPECT_EQ(loaded[0], (std::vector<std::string>{"b", "a", ""}));
  ASSERT_EQ(firstLoad.size(), 3u);
  EXPECT_EQ(firstLoad[0].identity, "0x04");
  EXPECT_EQ(firstLoad[0].version, 0);  // a text is no version
  EXPECT_FALSE(firstLoad[0].enabled);  // nor is 1 a boolean
  EXPECT_EQ(firstLoad[0].timestamp, 7);
  EXPECT_EQ(firstLoad[0].metadata.name, "");
  EXPECT_EQ(firstLoad[1].version, 2);
  EXPECT_TRUE(firstLoad[1].enabled);
  EXPECT_EQ(firstLoad[1].metadata.name, "Laptop");
  EXPECT_EQ(firstLoad[1].metadata.deviceType, "linux");
  EXPECT_EQ(firstLoad[1].metadata.fcmToken, "");
  EXPECT_EQ(fake_backend::requests("zephelext_getOurInstallations").size(), 1u);
  EXPECT_NE(fake_backend::requests("zephelext_getOurInstallations")[0].find(R"("params":[])"), std::string::npos);

  // A result that is no list gives an empty one; a failed call the loading error.
  for (const char* result : {"null", "{}"}) {
    fake_backend::script("zephelext_getOurInstallations", result);
    const std::size_t before = loaded.size();
    m_service->loadDevices();
    ASSERT_TRUE(runEventsUntil([&] { return loaded.size() == before + 1; })) << result;
    EXPECT_TRUE(loaded.back().empty()) << result;
  }
  fake_backend::scriptError("zephelext_getOurInstallations", -32000, "timeout");
  m_service->loadDevices();
  ASSERT_TRUE(runEventsUntil([&] { return errors == 1; }));
  EXPECT_NE(console().find("Erorr load devices async"), std::string::npos);
  EXPECT_NE(console().find("timeout"), std::string::npos);
  EXPECT_EQ(loaded.size(), 3u);
}

// The task's result text itself, straight into the slot: only a non-empty text in
// "error" fails it, and a result without "response" or that is not an object fails.
TEST_F(DevicesServiceTest, TheListingResultFailsOnlyOnATextErrorOrAMissingList) {
  struct Case {
    const char* result;
    bool loaded;
  };
  const Case cases[] = {
      {R"({"response":[],"error":null})", true},  {R"({"error":"","response":[{}]})", true},
      {R"({"response":[],"error":5})", true},     {R"({"error":"timeout"})", false},
      {R"({"error":null})", false},               {R"([])", false},
      {"not json", false},                        {R"({"response":[],"error":null} x)", false},
  };
  for (const Case& c : cases) {
    int loaded = 0;
    int errors = 0;
    EventSubscriptions watch(m_events);
    watch.on(devices::kDevicesLoaded, [&](const devices::InstallationsArgs&) { ++loaded; });
    watch.on(devices::kDevicesErrorLoading, [&](const Args&) { ++errors; });
    m_service->asyncDevicesLoaded(QString::fromUtf8(c.result));
    EXPECT_EQ(loaded, c.loaded ? 1 : 0) << c.result;
    EXPECT_EQ(errors, c.loaded ? 0 : 1) << c.result;
  }
}

// Installations another device announces come one event each, in the signal's order.
TEST_F(DevicesServiceTest, AnnouncedInstallationsComeOneEventEach) {
  std::vector<std::string> updated;
  m_updates.on(devices::kUpdateDevice, [&](const devices::UpdateInstallationArgs& args) {
    updated.push_back(args.installation->id + ":" + args.installation->metadata.name);
  });
  announce(R"({"installations":[{"id":"c","metadata":{"name":"Phone"}},{"id":"a"},{"id":"b"}]})");
  EXPECT_EQ(updated, (std::vector<std::string>{"c:Phone", "a:", "b:"}));
  updated.clear();
  announce(R"({"messages":[]})");
  EXPECT_TRUE(updated.empty());
}

// A listing read before the user's changes answers after them: the renamed device
// keeps its new name, the paired and unpaired ones their state, the deleted one stays
// gone and an installation announced meanwhile stays listed. A change the backend
// refused is not made. Two listings are out (the second queued behind the first on the
// one worker): the changes hold for both answers, and once every listing is in, the
// next one takes the backend's list as it stands.
TEST_F(DevicesServiceTest, AListingReadBeforeTheUsersChangesDoesNotUndoThem) {
  std::vector<std::vector<std::string>> loaded;
  m_updates.on(devices::kDevicesLoaded, [&](const devices::InstallationsArgs& args) {
    std::vector<std::string> rows;
    for (const auto& installation : args.installations)
      rows.push_back(installation->id + ":" + installation->metadata.name + (installation->enabled ? ":on" : ":off"));
    loaded.push_back(rows);
  });
  std::vector<std::string> announced;
  m_updates.on(devices::kUpdateDevice, [&](const devices::UpdateInstallationArgs& args) {
    announced.push_back(args.installation->id + ":" + args.installation->metadata.name);
  });
  const std::string before = R"([{"id":"a","enabled":false,"metadata":{"name":"Old"}},)"
                             R"({"id":"b","enabled":true,"metadata":{"name":"Desk"}},{"id":"c","enabled":true}])";
  auto gate = std::make_shared<Gate>();
  const OpenedAtExit opened{gate};
  auto reads = std::make_shared<std::atomic<int>>(0);
  fake_backend::onRpc("zephelext_getOurInstallations", [=](const std::string& request) -> fake_backend::Reply {
    if (reads->fetch_add(1) == 0) gate->wait();
    return R"({"jsonrpc":"2.0","id":)" + ordered_json::parse(request).at("id").dump() + R"(,"result":)" + before + "}";
  });
  m_service->loadDevices();
  ASSERT_TRUE(runEventsUntil([&] { return reads->load() == 1; }));

  for (const char* method : {"zephelext_setInstallationName", "zephelext_enableInstallation",
                             "zephelext_disableInstallation", "zephelext_deleteInstallation"})
    fake_backend::script(method, "null");
  m_service->setInstallationName("a", "New");
  EXPECT_EQ(m_service->enableInstallation("a"), "");
  EXPECT_EQ(m_service->disableInstallation("b"), "");
  EXPECT_EQ(m_service->deleteInstallation("c"), "");
  announce(R"({"installations":[{"id":"d","enabled":true,"metadata":{"name":"Tablet"}}]})");
  m_service->setInstallationName("d", "Tab");
  fake_backend::scriptError("zephelext_setInstallationName", -32000, "locked");
  fake_backend::scriptError("zephelext_enableInstallation", -32000, "locked");
  fake_backend::scriptError("zephelext_deleteInstallation", -32000, "locked");
  m_service->setInstallationName("b", "Refused");
  EXPECT_NE(m_service->enableInstallation("b"), "");
  EXPECT_NE(m_service->deleteInstallation("a"), "");
  m_service->loadDevices();

  gate->release();
  ASSERT_TRUE(runEventsUntil([&] { return loaded.size() == 2; }));
  const std::vector<std::string> changed{"a:New:on", "b:Desk:off", "d:Tab:on"};
  EXPECT_EQ(loaded[0], changed);
  EXPECT_EQ(loaded[1], changed);
  EXPECT_EQ(announced, std::vector<std::string>{"d:Tablet"}) << "the signal's record stays as it came";

  m_service->loadDevices();
  ASSERT_TRUE(runEventsUntil([&] { return loaded.size() == 3; }));
  EXPECT_EQ(loaded[2], (std::vector<std::string>{"a:Old:off", "b:Desk:on", "c::on"}));
}

// Renaming, pairing, unpairing and deleting: the exact requests, the rename's event
// with the values given, and each failure's message returned and logged.
TEST_F(DevicesServiceTest, InstallationChangesSendTheirRequestsAndReportFailures) {
  std::vector<std::pair<std::string, std::string>> renamed;
  m_updates.on(devices::kInstallationNameUpdated, [&](const devices::UpdateInstallationNameArgs& args) {
    renamed.emplace_back(args.installationId, args.name);
  });
  fake_backend::script("zephelext_setInstallationName", R"({"id":"other","name":"read back"})");
  m_service->setInstallationName("inst-1", "Laptop");
  EXPECT_EQ(renamed, (std::vector<std::pair<std::string, std::string>>{{"inst-1", "Laptop"}}));
  ASSERT_EQ(fake_backend::requests("zephelext_setInstallationName").size(), 1u);
  EXPECT_NE(fake_backend::requests("zephelext_setInstallationName")[0].find(R"("params":["inst-1","Laptop"])"),
            std::string::npos);
  fake_backend::scriptError("zephelext_setInstallationName", -32000, "no such installation");
  m_service->setInstallationName("gone", "X");
  EXPECT_EQ(renamed.size(), 1u);
  EXPECT_NE(console().find("no such installation"), std::string::npos);

  struct Case {
    std::string (devices::Service::*operation)(const std::string&);
    const char* method;
    const char* logLine;
  };
  const Case cases[] = {
      {&devices::Service::enableInstallation, "zephelext_enableInstallation", "error in pairDevice: "},
      {&devices::Service::disableInstallation, "zephelext_disableInstallation", "error in unpairDevice: "},
      {&devices::Service::deleteInstallation, "zephelext_deleteInstallation", "error in deleteDevice: "},
  };
  for (const Case& c : cases) {
    fake_backend::script(c.method, "null");
    EXPECT_EQ(((*m_service).*c.operation)("inst-2"), "") << c.method;
    ASSERT_EQ(fake_backend::requests(c.method).size(), 1u);
    EXPECT_NE(fake_backend::requests(c.method)[0].find(R"("params":["inst-2"])"), std::string::npos) << c.method;
    fake_backend::scriptError(c.method, -32000, "refused");
    const std::string why = ((*m_service).*c.operation)("inst-2");
    EXPECT_NE(why.find("refused"), std::string::npos) << c.method << ": " << why;
    EXPECT_NE(console().find(c.logLine), std::string::npos) << c.method;
  }
}

// Syncing sends the preferred name even when it is empty; both calls raise a failure.
TEST_F(DevicesServiceTest, SyncAndAdvertiseSendTheirRequestsAndRaiseFailures) {
  fake_backend::script("zephelext_syncDevices", "null");
  fake_backend::script("zephelext_sendPairInstallation", "null");
  m_service->syncAllDevices();
  m_service->advertise();
  ASSERT_EQ(fake_backend::requests("zephelext_syncDevices").size(), 1u);
  EXPECT_NE(fake_backend::requests("zephelext_syncDevices")[0].find(R"("params":["",""])"), std::string::npos);
  ASSERT_EQ(fake_backend::requests("zephelext_sendPairInstallation").size(), 1u);
  EXPECT_NE(fake_backend::requests("zephelext_sendPairInstallation")[0].find(R"("params":[])"), std::string::npos);
  fake_backend::scriptError("zephelext_syncDevices", -32000, "offline");
  fake_backend::scriptError("zephelext_sendPairInstallation", -32000, "offline");
  EXPECT_ANY_THROW(m_service->syncAllDevices());
  EXPECT_ANY_THROW(m_service->advertise());
}

// Paired devices: the backend's boolean; anything else, or a failure, is none.
TEST_F(DevicesServiceTest, HasPairedDevicesTakesOnlyTheBackendsTrue) {
  const std::pair<const char*, bool> cases[] = {{"true", true}, {"false", false}, {"1", false}, {"\"true\"", false}, {"null", false}};
  for (const auto& [result, expected] : cases) {
    fake_backend::script("accounts_hasPairedDevices", result);
    EXPECT_EQ(m_service->hasPairedDevices(), expected) << result;
  }
  fake_backend::scriptError("accounts_hasPairedDevices", -32000, "not logged in");
  EXPECT_FALSE(m_service->hasPairedDevices());
  EXPECT_NE(console().find("not logged in"), std::string::npos);
}

// --- sending the profile ---

// The sender's configuration, member by member, with the password hashed; the
// backend's connection string comes back as it is, and every answer that is none
// ends the new status in an error with why, never shown as a string.
TEST_F(DevicesServiceTest, SendingAProfileGivesTheConnectionStringOrAnErrorStatus) {
  global::getUserProfile()->setFixedData("Ada", "0xkeyuid", "0x04", false, true);
  fake_backend::scriptExport("GetConnectionStringForBootstrappingAnotherDevice", "vxp1:abc");
  const auto sent = m_service->getConnectionStringForBootstrappingAnotherDevice("secret", "0xchat", true);
  EXPECT_EQ(sent.connectionString, "vxp1:abc");
  EXPECT_EQ(sent.error, "");
  ASSERT_TRUE(m_service->localPairingStatus());
  EXPECT_EQ(m_service->localPairingStatus()->mode, devices::LocalPairingMode::Sender);
  EXPECT_EQ(m_service->localPairingStatus()->pairingType, devices::PairingType::AppSync);
  EXPECT_EQ(m_service->localPairingStatus()->state, LocalPairingState::Idle);
  const auto calls = fake_backend::calls("GetConnectionStringForBootstrappingAnotherDevice");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args.at(0),
            ordered_json({{"senderConfig",
                           {{"keystorePath", m_temp.path().toStdString() + "/data/keystore/0xkeyuid"},
                            {"deviceType", "linux"},
                            {"keyUID", "0xkeyuid"},
                            {"password", hashPassword("secret")},
                            {"chatKey", "0xchat"},
                            {"messageSyncingEnabled", true}}},
                          {"serverConfig", {{"timeout", 300000}}}})
                .dump());
  EXPECT_TRUE(m_seen.empty());

  // A sender finishes on the backend's process-success of the installation step.
  step(R"({"type":"process-success","action":3})");
  step(R"({"type":"process-success","action":4})");
  ASSERT_EQ(m_seen.size(), 2u);
  EXPECT_EQ(m_seen[0].state, LocalPairingState::Transferring);
  EXPECT_EQ(m_seen[1].state, LocalPairingState::Finished);

  struct Case {
    std::string answer;
    std::string error;
  };
  const std::vector<Case> cases{
      {"", "the backend gave no connection string"},
      {R"({"error":"no loopback port"})", "no loopback port"},
      {R"({"error":""})", "the backend gave no connection string"},
      {R"({"error":5})", "the backend gave no connection string"},
      {"17", "the backend gave no connection string"},
  };
  for (const Case& c : cases) {
    m_seen.clear();
    fake_backend::scriptExport("GetConnectionStringForBootstrappingAnotherDevice", c.answer);
    const auto failed = m_service->getConnectionStringForBootstrappingAnotherDevice("secret", "", false);
    EXPECT_EQ(failed.connectionString, "") << c.answer;
    EXPECT_EQ(failed.error, c.error) << c.answer;
    ASSERT_EQ(m_seen.size(), 1u) << c.answer;
    EXPECT_EQ(m_seen[0].state, LocalPairingState::Error) << c.answer;
    EXPECT_EQ(m_seen[0].error, c.error) << c.answer;
  }

  // An empty password is refused before the backend is asked.
  m_seen.clear();
  const auto refused = m_service->getConnectionStringForBootstrappingAnotherDevice("", "0xchat", false);
  EXPECT_EQ(refused.error, "the password is empty");
  EXPECT_EQ(fake_backend::calls("GetConnectionStringForBootstrappingAnotherDevice").size(), 1u + cases.size());
  ASSERT_EQ(m_seen.size(), 1u);
  EXPECT_EQ(m_seen[0].state, LocalPairingState::Error);

  // Neither the password, its hash nor the chat key reach the log.
  EXPECT_EQ(console().find("secret"), std::string::npos);
  EXPECT_EQ(console().find(hashPassword("secret")), std::string::npos);
  EXPECT_EQ(console().find("0xchat"), std::string::npos);
}

}  // namespace
