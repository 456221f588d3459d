// The window's links: how a link's path is read, links held until the chats have
// loaded, the navigation each kind of link leads to, and the links that are none of
// the program's own (a "/wc?" counts only in the program's own links).
#include <QSignalSpy>

#include "core/events/event_emitter.h"
#include "modules/main_module/deep_link.h"
#include "modules/main_module/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/section_model.h"
#include "records/shared_urls/url_activated_args.h"
#include "tests/core/log/log_capture_fixture.h"
#include "window_links_fixture.h"

namespace {

using main_module_test::kUserKey;

TEST(DeepLinkPath, PrefixParametersAndSlashes) {
  struct Case {
    const char* link;
    const char* path;
  };
  const Case cases[] = {
      {"veltrix-app://chats/", "chats"},
      {"veltrix-app://ac?x=1", "ac"},
      {"veltrix-app:///contact-requests#top", "contact-requests"},
      {"veltrix-app://chats&a", "chats"},
      {"https://veltrix.invalid/chats", "chats"},
      {"http://veltrix.invalid/chats", "chats"},
      {"HTTPS://veltrix.invalid/chats", ""},  // prefixes compare byte for byte
      {"ftp://veltrix.invalid/chats", ""},
      {"https://other.example/chats", ""},
      {"veltrix-app://", ""},
      {"veltrix-app://p/zQ3abc?x", "p/zQ3abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(main_module::deepLinkPath(c.link), c.path) << c.link;
  EXPECT_EQ(main_module::cutAtLinkParameters("a#b?c"), "a");
  EXPECT_EQ(main_module::removeDeepLinkPrefix("veltrix-app://g/x"), "g/x");
}

class DeepLinkTest : public main_module_test::WindowTest {
 protected:
  main_module::View* view() { return m_module->view(); }
};

TEST_F(DeepLinkTest, LinksBeforeTheChatsHaveLoadedWaitAndOnlyTheLastOneOpens) {
  start(QString(), services());
  m_module->addChatSectionModule(kUserKey, std::make_unique<main_module_test::RecordingChatSection>(&m_sectionCalls));
  QSignalSpy list(view(), &main_module::View::navigateToMessageList);
  QSignalSpy center(view(), &main_module::View::openActivityCenter);
  m_events->emitEvent(kUrlActivatedEvent, UrlActivatedArgs("veltrix-app://ac"));
  m_module->activateVeltrixDeepLink("veltrix-app://chats");
  EXPECT_EQ(list.count() + center.count(), 0);
  emitLoaded();
  EXPECT_EQ(center.count(), 0);
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(m_module->getActiveSectionId(), kUserKey);
  EXPECT_TRUE(m_module->pendingDeepLink().isEmpty());
}

TEST_F(DeepLinkTest, PathsOpenTheirPlaces) {
  startLoaded();
  QSignalSpy popups(view(), &main_module::View::closePopupsRequested);
  QSignalSpy center(view(), &main_module::View::openActivityCenter);
  QSignalSpy list(view(), &main_module::View::navigateToMessageList);
  m_module->setActiveSectionById("wallet");

  m_module->activateVeltrixDeepLink("veltrix-app://contact-requests");
  ASSERT_EQ(center.count(), 1);
  EXPECT_EQ(center.takeFirst().at(0).toLongLong(), 5);
  m_module->activateVeltrixDeepLink("https://veltrix.invalid/ac/");
  ASSERT_EQ(center.count(), 1);
  EXPECT_EQ(center.takeFirst().at(0).toLongLong(), 0);
  m_module->activateVeltrixDeepLink("http://veltrix.invalid/chats?from=mail");
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(m_module->getActiveSectionId(), kUserKey);
  EXPECT_EQ(popups.count(), 3);
}

TEST_F(DeepLinkTest, PrivateChatLinksOpenTheirChat) {
  startLoaded();
  QSignalSpy details(view(), &main_module::View::navigateToMessageDetails);
  QSignalSpy url(view(), &main_module::View::openUrl);
  // Shown from another section. A one-to-one chat is handed to the personal section,
  // which brings itself forward; a group chat's link brings that section forward here.
  m_module->setActiveSectionById("wallet");
  m_sectionCalls.clear();
  m_module->activateVeltrixDeepLink("veltrix-app://p/0x04bb?share=1");
  m_module->activateVeltrixDeepLink("veltrix-app://g/name=Crew&a2=group-7&x");
  EXPECT_EQ(m_sectionCalls.join(' '), "oneToOne:0x04bb active:0x04aa chat:group-7");
  EXPECT_EQ(m_module->getActiveSectionId(), kUserKey);
  EXPECT_EQ(details.count(), 2);
  // A group chat the section does not hold stays in the personal section.
  m_sectionCalls.clear();
  m_module->activateVeltrixDeepLink("veltrix-app://g/a2=unknown");
  EXPECT_TRUE(m_sectionCalls.isEmpty());
  EXPECT_EQ(url.count(), 0);
  EXPECT_TRUE(fake_backend::requests("sharedurls_parseSharedURL").size() == 0);
}

TEST_F(DeepLinkTest, AMessageLinkOpensTheChatAtTheMessage) {
  startLoaded();
  fake_backend::script("sharedurls_parseMessageURL", R"({"communityId":"","chatId":"chat-1","messageId":"m-9"})");
  QSignalSpy details(view(), &main_module::View::navigateToMessageDetails);
  m_module->activateVeltrixDeepLink("https://veltrix.invalid/m/abc");
  EXPECT_EQ(details.count(), 1);
  EXPECT_EQ(m_sectionCalls.back(), "message:chat-1/m-9");
  EXPECT_TRUE(fake_backend::requests("sharedurls_parseSharedURL").empty());
}

TEST_F(DeepLinkTest, WalletConnectionLinksCountOnlyAmongTheProgramsOwnLinks) {
  startLoaded();
  fake_backend::scriptError("sharedurls_parseSharedURL", -32000, "not a veltrix shared url");
  QSignalSpy wc(view(), &main_module::View::wcLinkActivated);
  QSignalSpy url(view(), &main_module::View::openUrl);
  m_module->activateVeltrixDeepLink("veltrix-app://wc?uri=wc:abc@2");
  ASSERT_EQ(wc.count(), 1);
  EXPECT_EQ(wc.takeFirst().at(0).toString(), "veltrix-app://wc?uri=wc:abc@2");
  EXPECT_TRUE(fake_backend::requests("sharedurls_parseMessageURL").empty());

  // Someone else's page with "/wc?" in it is an ordinary link.
  m_module->activateVeltrixDeepLink("https://phish.example/wc?uri=wc:abc@2");
  EXPECT_EQ(wc.count(), 0);
  ASSERT_EQ(url.count(), 1);
  EXPECT_EQ(url.takeFirst().at(0).toString(), "https://phish.example/wc?uri=wc:abc@2");
}

// A community section "0xc0" holding the channel "0xc0ch-1".
class CommunityLinkTest : public DeepLinkTest {
 protected:
  void SetUp() override {
    DeepLinkTest::SetUp();
    startLoaded();
    model().addItem(bridge::initSectionItem("0xc0", bridge::SectionType::Community, "Climbers",
                                            bridge::MemberRole::None, false, {}, {}, {}, {}, {}, {}, {}, {}, false, 0,
                                            false, true, true, false, false, false, false, true, false, 0, false, false,
                                            {}, 0, false, false, false, {}, 0));
    m_module->addChatSectionModule(
        "0xc0", std::make_unique<main_module_test::RecordingChatSection>(&m_communityCalls, QStringList{"0xc0ch-1"}));
    fake_backend::scriptError("sharedurls_parseMessageURL", -32000, "not a veltrix message url");
  }
  QStringList m_communityCalls;
};

TEST_F(CommunityLinkTest, AChannelLinkOpensTheChannelOfAJoinedCommunity) {
  fake_backend::script("sharedurls_parseSharedURL",
                       R"({"community":{"communityId":"0xc0"},"channel":{"channelUuid":"ch-1"}})");
  m_module->activateVeltrixDeepLink("https://veltrix.invalid/cc/abc");
  EXPECT_EQ(m_module->getActiveSectionId(), "0xc0");
  ASSERT_FALSE(m_communityCalls.isEmpty());
  EXPECT_EQ(m_communityCalls.back(), "message:0xc0ch-1/");
}

TEST_F(CommunityLinkTest, AMessageLinkSwitchesToTheCommunityFirstAndGoesOnWhenTheChatIsNotThere) {
  fake_backend::script("sharedurls_parseMessageURL", R"({"communityId":"0xc0","chatId":"0xc0ch-9","messageId":"m"})");
  fake_backend::scriptError("sharedurls_parseSharedURL", -32000, "not a veltrix shared url");
  QStringList order;
  QObject::connect(view(), &main_module::View::navigateToMessageDetails,
                   [&] { order << "details in " + m_module->getActiveSectionId(); });
  QSignalSpy url(m_module->view(), &main_module::View::openUrl);
  m_module->activateVeltrixDeepLink("https://veltrix.invalid/m/xyz");
  EXPECT_EQ(order, QStringList{"details in 0xc0"});
  // The community does not hold the chat: the link goes on and ends as an ordinary link.
  EXPECT_EQ(fake_backend::requests("sharedurls_parseSharedURL").size(), 1u);
  EXPECT_EQ(url.count(), 1);
}

class DeepLinkLogTest : public LogCapture {};

// The window's module, set up and torn down by a test that captures the log first.
struct LinkWindow : main_module_test::WindowTest {
  using ModuleTest::TearDown;
  using WindowTest::SetUp;
  using WindowTest::startLoaded;
  void TestBody() override {}
};

TEST_F(DeepLinkLogTest, ALinkOfAnotherKindIsLoggedAndHandedBackAsALink) {
  LinkWindow window;
  window.SetUp();
  main_module::Module& module = window.startLoaded();
  fake_backend::scriptError("sharedurls_parseMessageURL", -32000, "not a veltrix message url");
  fake_backend::scriptError("sharedurls_parseSharedURL", -32000, "not a veltrix shared url");
  QSignalSpy url(module.view(), &main_module::View::openUrl);
  module.activateVeltrixDeepLink("ftp://files.example/a");
  EXPECT_EQ(url.count(), 1);
  EXPECT_NE(console().find("No generic navigation target found in deep link"), std::string::npos);
  // The expected refusal of an ordinary link is no error.
  EXPECT_EQ(console().find("failed to parse"), std::string::npos) << console();
  window.TearDown();
}

// A link that is no message link is asked as a message link first: the backend's
// "not this kind" answers of both parses are ordinary, and neither the service nor the
// module logs them as errors, whatever the link turns out to be. The backend call
// logs each error reply as it logs every one (two lines under "rpc").
TEST_F(DeepLinkLogTest, TheOrdinaryRefusalsOfTheParsesAreLoggedOnlyByTheBackendCall) {
  struct Case {
    const char* link;
    const char* sharedReply;  // none: the shared parse refuses too
    int urlsOpened;
  };
  const Case cases[] = {
      {"veltrix-app://c/G00AAAB", R"({"community":{"communityId":"0xc9"}})", 0},
      {"veltrix-app://u/G10AAAB", R"({"contact":{"publicKey":"zQ3shContact"}})", 0},
      {"ftp://files.example/a", nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    LinkWindow window;
    window.SetUp();
    main_module::Module& module = window.startLoaded();
    fake_backend::scriptError("sharedurls_parseMessageURL", -32000, "not a veltrix message url");
    if (c.sharedReply)
      fake_backend::script("sharedurls_parseSharedURL", c.sharedReply);
    else
      fake_backend::scriptError("sharedurls_parseSharedURL", -32000, "not a veltrix shared url");
    QSignalSpy url(module.view(), &main_module::View::openUrl);
    clearConsole();
    module.activateVeltrixDeepLink(c.link);
    EXPECT_EQ(fake_backend::requests("sharedurls_parseMessageURL").size(), 1u);
    EXPECT_EQ(fake_backend::requests("sharedurls_parseSharedURL").size(), 1u);
    EXPECT_EQ(url.count(), c.urlsOpened);
    std::size_t replyErrors = 0;
    for (const std::string& line : consoleLines()) {
      if (line.rfind("ERR", 0) != 0) continue;
      EXPECT_NE(line.find("topic=rpc"), std::string::npos) << line;
      if (line.find("rpc response error") != std::string::npos) ++replyErrors;
    }
    EXPECT_EQ(replyErrors, c.sharedReply ? 1u : 2u) << console();
    window.TearDown();
  }
}

}  // namespace
