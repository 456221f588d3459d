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
#include "records/devices/local_pairing_status.h"
#include "records/signals/local_pairing_signal.h"
#include "records/signals/payload_dtos.h"
#include "services/devices/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"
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

}  // namespace
