// The URL entry: held back until the application is ready, then normalised and
// announced.
#include "app/app_controller/urls_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"

namespace {

// The listener captures this, so a Fixture has to stay where it was built: a copy or a move would
// leave the emitter calling into the old object. The tests declare it ahead of the manager, which
// is therefore destroyed first.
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
  // The second URL replaces the start URL instead of queueing behind it. The comparison after the
  // release covers the whole list, so an announcement of "c/start" as well would fail it.
  manager.onUrlActivated(QStringLiteral("veltrix-app://u/later\n"));
  EXPECT_TRUE(f.announced.empty());
  manager.release();
  EXPECT_EQ(f.announced, std::vector<std::string>{kWeb + "u/later"});
  EXPECT_TRUE(manager.pendingUrl().isEmpty());
  // After the release nothing is held any more: the text is announced within this very call, with
  // no second release.
  manager.onUrlActivated(QStringLiteral("veltrix-app://c/now"));
  EXPECT_EQ(f.announced.back(), kWeb + "c/now");
}

// An empty held text means there is nothing to announce, yet the release still marks the
// application ready. An empty text that arrives after that is a different case and is announced.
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
  // The pending text is still in its raw form, scheme included, so normalising has not overwritten
  // what is held.
  EXPECT_EQ(manager.pendingUrl(), "veltrix-app://c/a");
  // Qt does not support exceptions that leave a slot it invoked, so this path has to contain them,
  // whereas release() passes them on to its caller.
  EXPECT_NO_THROW(manager.onUrlActivated(QStringLiteral("x")));
}

// Once ready, every text is announced, normalised, whatever it holds: the deep-link
// handling decides what it is (and the window opens only web links outside the
// program). An empty text, or one that only line breaks made, is announced empty.
TEST(UrlsManager, AnnouncesEveryTextOnceReady) {
  const std::string kHttp = kWebLinkPrefixHttp;
  const std::string longLink = kWeb + std::string(3000, 'a');
  struct Case {
    std::string raw;
    std::string announced;
  };
  for (const Case& c : {
           Case{"veltrix-app://c/abc", kWeb + "c/abc"},
           Case{kHttp + "c/abc", kHttp + "c/abc"},
           Case{"junk veltrix-app://cc/1", kWeb + "cc/1"},
           Case{longLink, longLink},
           Case{"javascript:alert(1)", "javascript:alert(1)"},
           Case{"file:///etc/passwd", "file:///etc/passwd"},
           Case{"https://example.org/c/abc", "https://example.org/c/abc"},
           Case{"Veltrix-App://c/abc", "Veltrix-App://c/abc"},
           Case{"\n", ""},
           Case{"", ""},
       }) {
    Fixture f;
    UrlsManager manager(f.events, QString());
    manager.release();
    manager.onUrlActivated(QString::fromStdString(c.raw));
    // One expected element means exactly one announcement: for "\n" the list must hold one empty
    // string, not be empty. The cut to 40 characters keeps the long link out of the failure
    // message.
    EXPECT_EQ(f.announced, std::vector<std::string>{c.announced}) << c.raw.substr(0, 40);
  }
}

// The held start URL is announced at the release, whatever it holds.
TEST(UrlsManager, AnnouncesAHeldTextThatIsNoLinkAtTheRelease) {
  Fixture f;
  UrlsManager manager(f.events, QStringLiteral("javascript:alert(1)"));
  manager.release();
  EXPECT_EQ(f.announced, std::vector<std::string>{"javascript:alert(1)"});
  EXPECT_TRUE(manager.pendingUrl().isEmpty());
}

}  // namespace
