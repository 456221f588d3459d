// The about service: the update check's exact request, every update signal relayed
// (an address only when https), a failed check only logged, and the node version
// text.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/signals/signal_events.h"
#include "services/about/about_events.h"
#include "services/about/service.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

// A copy of the event's three values, so the tests can compare what was relayed after the event
// arguments are gone.
struct Seen {
  bool available;
  std::string version;
  std::string url;
  bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints the members instead of raw bytes
// when a comparison fails.
void PrintTo(const Seen& s, std::ostream* out) { *out << s.available << " " << s.version << " " << s.url; }

class AboutServiceTest : public LogCapture {
 protected:
  // The base is set up first so that the console is captured from the start. The application
  // version is process-wide, so the old one is kept and put back in TearDown; 2.31.0 is the
  // version the request test expects to be sent.
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    m_version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("2.31.0"));
    events->on(about::kVersionFetched,
               [this](const about::VersionArgs& a) { seen.push_back({a.available, a.version, a.url}); });
  }
  void TearDown() override {
    service->destroy();
    QCoreApplication::setApplicationVersion(m_version);
    fake_backend::reset();
    LogCapture::TearDown();
  }
  // Stands in for the backend's update signal: the service sees it through the same emitter on
  // which the fixture listens for the relayed event.
  void update(bool available, const std::string& version, const std::string& url) {
    signal_records::UpdateAvailableSignal signal;
    signal.available = available;
    signal.version = version;
    signal.url = url;
    events->emitEvent(signal_records::kUpdateAvailableSignal, signal);
  }

  QString m_version;
  // Declared before service, whose initialiser uses it: members are initialised in declaration
  // order.
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<about::Service> service = std::make_shared<about::Service>(events, nullptr);
  std::vector<Seen> seen;
};

// One request comes from init and one from the explicit call, hence two.
TEST_F(AboutServiceTest, InitChecksOnceAndEachCheckSendsTheSameRequest) {
  fake_backend::script("updates_check", "null");
  service->init();
  service->checkForUpdates();
  const auto sent = fake_backend::requests("updates_check");
  ASSERT_EQ(sent.size(), 2u);
  // The id may differ from request to request, so it is set to 0 before the texts are compared.
  for (const auto& text : sent)
    EXPECT_EQ(std::regex_replace(text, std::regex(R"("id":\d+)"), R"("id":0)"),
              R"({"jsonrpc":"2.0","id":0,"method":"updates_check","params":[1,"desktop.veltrix.eth","2.31.0"]})");
  // The reply to the check announces nothing; listeners hear of an update through the signal.
  EXPECT_TRUE(seen.empty());
}

TEST_F(AboutServiceTest, EveryUpdateSignalIsRelayedWithAnAddressOnlyWhenHttps) {
  fake_backend::script("updates_check", "null");
  service->init();
  update(false, "", "");
  update(true, "2.32.0", "https://releases.veltrix.invalid/2.32.0");
  for (const char* url : {"http://releases.veltrix.invalid/2.32.0", "javascript:alert(1)", "file:///etc/passwd",
                          "veltrix-app://x", "https://", "HTTPS//x", " https://x"})
    update(true, "2.32.0", url);
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_EQ(seen[0], (Seen{false, "", ""}));
  EXPECT_EQ(seen[1], (Seen{true, "2.32.0", "https://releases.veltrix.invalid/2.32.0"}));
  for (std::size_t i = 2; i < seen.size(); ++i) EXPECT_EQ(seen[i], (Seen{true, "2.32.0", ""})) << i;
}

TEST_F(AboutServiceTest, AFailedCheckIsOnlyLogged) {
  fake_backend::scriptError("updates_check", -32000, "no release info");
  service->init();
  EXPECT_TRUE(seen.empty());
  const auto lines = consoleLinesWith("Error checking for updates");
  ASSERT_EQ(lines.size(), 1u) << console();
  EXPECT_NE(lines[0].find("no release info"), std::string::npos) << lines[0];
}

TEST_F(AboutServiceTest, TheNodeVersionIsItsTextOrEmpty) {
  fake_backend::script("web3_clientVersion", R"("veltrix-local/0.1")");
  EXPECT_EQ(service->getNodeVersion(), "veltrix-local/0.1");
  // Valid replies that are not texts give an empty version without an error line; a backend error
  // gives the same empty version and one line.
  for (const char* reply : {"5", "null", R"({"v":"x"})"}) {
    fake_backend::script("web3_clientVersion", reply);
    EXPECT_EQ(service->getNodeVersion(), "") << reply;
  }
  EXPECT_TRUE(consoleLinesWith("Error getting Node version").empty());
  fake_backend::scriptError("web3_clientVersion", -32000, "down");
  EXPECT_EQ(service->getNodeVersion(), "");
  EXPECT_EQ(consoleLinesWith("Error getting Node version").size(), 1u);
  EXPECT_NE(fake_backend::requests("web3_clientVersion")[0].find(R"("params":[])"), std::string::npos);
}

}  // namespace
