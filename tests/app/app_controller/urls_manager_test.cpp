// The URL entry: held back until the application is ready, then normalised and
// announced.
#include "app/app_controller/urls_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

struct Fixture {
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::vector<std::string> announced;
  Fixture() {
    events->on(kUrlActivatedEvent,
               [this](const Args& args) { announced.push_back(argsAs<UrlActivatedArgs>(args).url); });
  }
};

const std::string kWeb = kWebLinkPrefix;

TEST(UrlsManager, NormalisesBlanksLineBreaksAndTheScheme) {
  struct Case {
    const char* raw;
    std::string expected;
  };
  for (const Case& c : {
           Case{"veltrix-app://c/abc", kWeb + "c/abc"},
           Case{" veltrix-app://u/xyz\r\n", kWeb + "u/xyz"},
           Case{"abcveltrix-app://c/1", kWeb + "c/1"},
           Case{"veltrix-app://", kWeb},
           Case{"veltrix-app://veltrix-app://x", kWeb + "veltrix-app://x"},
           Case{"https://example.org/a b", "https://example.org/ab"},
           Case{"https://example.org/x\r", "https://example.org/x\r"},
           Case{"\n", ""},
           Case{"tab\there", "tab\there"},
       }) {
    EXPECT_EQ(UrlsManager::normalise(QString::fromUtf8(c.raw)), c.expected) << c.raw;
  }
}

TEST(UrlsManager, HoldsOnlyTheLatestUrlUntilReleased) {
  Fixture f;
  UrlsManager manager(f.events, QStringLiteral("veltrix-app://c/start"));
  manager.onUrlActivated(QStringLiteral("veltrix-app://u/later\n"));
  EXPECT_TRUE(f.announced.empty());
  manager.release();
  EXPECT_EQ(f.announced, std::vector<std::string>{kWeb + "u/later"});
  EXPECT_TRUE(manager.pendingUrl().isEmpty());
  manager.onUrlActivated(QStringLiteral("veltrix-app://c/now"));
  EXPECT_EQ(f.announced.back(), kWeb + "c/now");
}

TEST(UrlsManager, ReleaseWithoutUrlAnnouncesNothing) {
  Fixture f;
  UrlsManager manager(f.events, QString());
  manager.release();
  EXPECT_TRUE(manager.appReady());
  EXPECT_TRUE(f.announced.empty());
}

TEST(UrlsManager, FailingListenerKeepsTheUrlPendingAndDoesNotEscapeTheSlot) {
  auto events = std::make_shared<EventEmitter>();
  events->on(kUrlActivatedEvent, [](const Args&) { throw std::runtime_error("listener failed"); });
  UrlsManager manager(events, QStringLiteral("veltrix-app://c/a"));
  EXPECT_THROW(manager.release(), std::runtime_error);
  EXPECT_EQ(manager.pendingUrl(), "veltrix-app://c/a");
  EXPECT_NO_THROW(manager.onUrlActivated(QStringLiteral("x")));
}

// Whatever any process of the user or the desktop hands over reaches the deep-link
// handling only when it is a link of the program: its scheme or its web links, over
// https or http, of at most 2,048 bytes once normalised. Anything else is dropped
// with a warning that names its size, never its text.
TEST(UrlsManager, AnnouncesOnlyLinksOfTheProgramUpToTheirSizeLimit) {
  const std::string kHttp = kWebLinkPrefixHttp;
  const std::string atLimit = kWeb + std::string(2048 - kWeb.size(), 'a');
  struct Case {
    std::string raw;
    bool announced;
  };
  for (const Case& c : {
           Case{"veltrix-app://c/abc", true},
           Case{kWeb + "u/xyz", true},
           Case{kHttp + "c/abc", true},
           Case{"junk veltrix-app://cc/1", true},
           Case{atLimit, true},
           Case{atLimit + "a", false},
           Case{"veltrix-app://" + std::string(3000, 'x'), false},
           Case{std::string(3072, 'x'), false},
           Case{"javascript:alert(1)", false},
           Case{"JAVASCRIPT:alert('veltrix.invalid/')", false},
           Case{"file:///etc/passwd", false},
           Case{"https://example.org/c/abc", false},
           Case{"https://veltrix.invalid.example.org/c/abc", false},
           Case{"Veltrix-App://c/abc", false},
           Case{"\n", false},
           Case{"", false},
       }) {
    ConsoleCapture console;
    Fixture f;
    UrlsManager manager(f.events, QString());
    manager.release();
    manager.onUrlActivated(QString::fromStdString(c.raw));
    const std::string shown = c.raw.substr(0, 40);
    EXPECT_EQ(f.announced.size(), c.announced ? 1u : 0u) << shown;
    const auto warnings = console.linesWith("dropped a URL that is no link of the program");
    EXPECT_EQ(warnings.size(), c.announced ? 0u : 1u) << shown;
    if (!c.announced && !warnings.empty() && c.raw.size() > 8)
      EXPECT_EQ(warnings[0].find(c.raw.substr(0, 8)), std::string::npos) << "the text is logged: " << shown;
  }
}

// The held start URL takes the same check at the release.
TEST(UrlsManager, DropsAHeldUrlThatIsNoLinkAtTheRelease) {
  ConsoleCapture console;
  Fixture f;
  UrlsManager manager(f.events, QStringLiteral("javascript:alert(1)"));
  manager.release();
  EXPECT_TRUE(f.announced.empty());
  EXPECT_TRUE(manager.pendingUrl().isEmpty());
  EXPECT_EQ(console.linesWith("dropped a URL").size(), 1u);
}

}  // namespace
