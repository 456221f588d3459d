// Link previews of the text being typed: the plan's rules, the requests and the cache,
// the ask flag, the per-message and the stored setting.
#include "input_area_fixture.h"
#include "platform/backend/fake/fake_backend.h"
#include "modules/chat_section/chat_content/input_area/preserved_properties.h"
#include "modules/chat_section/chat_content/input_area/urls_model.h"
#include "qml_bridge/link_preview_model.h"
#include "records/messages/link_preview_objects.h"
#include "records/messages/message_events.h"
#include "records/settings/settings_event_args.h"
#include "records/settings/settings_events.h"
#include "services/settings/service.h"
#include "tests/support/environment.h"

namespace input_area_test {
namespace {

using Urls = std::vector<std::string>;

// Two tests below call SetUp and TearDown from their own bodies to get a fresh fixture for each
// case.
class UnfurlingTest : public InputAreaTest {
 protected:
  void SetUp() override { InputAreaTest::SetUp(); }
  // The mode is stored before the module is made, because the module starts from the stored
  // setting. Changing it later takes the settings event, or a new module.
  void make(UrlUnfurlingMode mode) {
    setStoredMode(mode);
    makeModule("chat");
  }
  // Types the text and answers its plan.
  void type(const std::string& text, const std::vector<PlanEntry>& plan) {
    // setText asks for the plan, so there is nothing to answer before it. It does not fill the
    // text in preservedProperties, which is what a reloaded plan is made from; tests that cause a
    // reload set that text themselves.
    view().setText(QString::fromStdString(text));
    answerPlan(plan);
  }
  // Keeps one inner list for each request, in the order they were made. That tells two URLs
  // fetched together from two separate requests.
  std::vector<Urls> requestedUrls() const {
    std::vector<Urls> requested;
    for (const auto& request : services->unfurlRequests) requested.push_back(request.urls);
    return requested;
  }
};

TEST_F(UnfurlingTest, ThePlanDecidesWhichUrlsGetAPreview) {
  // The number in an entry is the permission, as the names here show: 0 allowed, 1 ask first, 2
  // never, 3 unsupported. The last field marks a shared link, which is requested apart from
  // ordinary URLs.
  const PlanEntry a{"https://a.example", 0, false}, ask{"http://ask.example", 1, false},
      never{"https://never.example", 2, false}, unsupported{"https://x.example", 3, false},
      shared{"https://veltrix.invalid/u/abc", 0, true};
  // The previews follow the plan's order, while the requests are grouped and ordered as sent: with
  // a before shared in the plan, the rows keep that order but shared is fetched first. The limit
  // of five counts allowed URLs only. Seven allowed ones give five previews, while five allowed
  // ones plus one that needs consent give six.
  const struct {
    const char* what;
    UrlUnfurlingMode mode;
    std::vector<PlanEntry> plan;
    Urls previews;
    bool ask;
    std::vector<Urls> requests;
  } cases[] = {
      {"seven allowed URLs: five previews", UrlUnfurlingMode::EnableAll, allowedUrls(7),
       {"https://site1.example", "https://site2.example", "https://site3.example", "https://site4.example",
        "https://site5.example"},
       false,
       {{"https://site1.example", "https://site2.example", "https://site3.example", "https://site4.example",
         "https://site5.example"}}},
      // "Ask each time": no URL is fetched, not even one the backend allows, until the
      // user answers.
      {"consent asked for", UrlUnfurlingMode::Prompt, {ask, a}, {}, true, {}},
      {"consent asked for before any fetch", UrlUnfurlingMode::Prompt, {a, shared}, {}, true, {}},
      {"consent given by the setting, past the limit", UrlUnfurlingMode::EnableAll,
       [&] { auto p = allowedUrls(5); p.push_back(ask); return p; }(),
       {"https://site1.example", "https://site2.example", "https://site3.example", "https://site4.example",
        "https://site5.example", "http://ask.example"},
       false,
       {{"https://site1.example", "https://site2.example", "https://site3.example", "https://site4.example",
         "https://site5.example", "http://ask.example"}}},
      {"previews turned off: no consent, no question", UrlUnfurlingMode::DisableAll, {ask}, {}, false, {}},
      {"previews turned off: not even allowed URLs", UrlUnfurlingMode::DisableAll, {a, shared}, {}, false, {}},
      {"never and unsupported", UrlUnfurlingMode::EnableAll, {never, unsupported}, {}, false, {}},
      {"never and unsupported ask nothing", UrlUnfurlingMode::Prompt, {never, unsupported}, {}, false, {}},
      {"shared links first, as a request of their own", UrlUnfurlingMode::EnableAll, {a, shared},
       {"https://a.example", "https://veltrix.invalid/u/abc"}, false,
       {{"https://veltrix.invalid/u/abc"}, {"https://a.example"}}},
      {"own message links", UrlUnfurlingMode::EnableAll,
       {{"https://veltrix.invalid/m/abc", 0, true}, {"http://veltrix.invalid/m/abc", 0, false},
        {"veltrix-app://m/abc", 0, false}, {"https://other.example/m/abc", 0, false},
        {"https://veltrix.invalid/mx", 0, false}},
       {"https://other.example/m/abc", "https://veltrix.invalid/mx"}, false,
       {{"https://other.example/m/abc", "https://veltrix.invalid/mx"}}},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh fixture, so requests, cache and counters do not carry over
    // from the case before.
    SetUp();
    make(c.mode);
    int askSignals = 0;
    // Connected after the module is made, so only signals caused by typing and by the plan's
    // answer are counted.
    QObject::connect(&view(), &View::askToEnableLinkPreviewChanged, [&] { ++askSignals; });
    type("text", c.plan);
    Urls all;
    for (const auto& entry : c.plan) all.push_back(entry.url);
    // The URL list holds the whole plan, including URLs that get no preview because they are
    // forbidden, unsupported, over the limit or own message links.
    EXPECT_EQ(listedUrls(), all) << c.what;
    EXPECT_EQ(previewUrls(), c.previews) << c.what;
    EXPECT_EQ(view().getAskToEnableLinkPreview(), c.ask) << c.what;
    // One plan signals once, even where the flag stays false, since its setter signals on each
    // call. A second signal would mean the flag was set twice on the way.
    EXPECT_EQ(askSignals, 1) << c.what;
    EXPECT_EQ(requestedUrls(), c.requests) << c.what;
    TearDown();
  }
  // The loop ended with a TearDown and the framework runs another after this body, so the fixture
  // is set up once more for it.
  SetUp();
}

// A deployment's own web host: its message links get no preview, the default host's
// links are another site's.
TEST_F(UnfurlingTest, OwnMessageLinksAreThoseOfTheConfiguredWebHost) {
  // The override stays in place both while the module is made and while the plan is handled.
  test_env::set("VELTRIX_WEB_HOST", "chat.example");
  make(UrlUnfurlingMode::EnableAll);
  type("text", {{"https://chat.example/m/abc", 0, false},
                {"http://chat.example/m/abc", 0, false},
                {"https://veltrix.invalid/m/abc", 0, false}});
  // The environment belongs to the whole process, so the override is cleared here or later tests
  // would run with this host.
  test_env::clear("VELTRIX_WEB_HOST");
  EXPECT_EQ(previewUrls(), Urls({"https://veltrix.invalid/m/abc"}));
  EXPECT_EQ(listedUrls().size(), 3u);
}

TEST_F(UnfurlingTest, AskingThenAgreingForThisMessagePreviewsTheUrls) {
  make(UrlUnfurlingMode::Prompt);
  // Agreeing makes a new plan from this stored text, not from the last setText, so it must be set
  // before the question is answered. Its markup must not reach the plan request.
  view().preservedProperties().setText("<p>look: http://ask.example</p>");
  type("look: http://ask.example", {{"http://ask.example", 1, false}});
  EXPECT_TRUE(view().getAskToEnableLinkPreview());
  EXPECT_TRUE(previewUrls().empty());
  EXPECT_TRUE(services->unfurlRequests.empty());

  // The answer lowers the flag at once and asks for a second plan. Nothing is fetched until that
  // plan is answered.
  view().setLinkPreviewEnabledForCurrentMessage(true);
  EXPECT_FALSE(view().getAskToEnableLinkPreview());
  ASSERT_EQ(services->planRequests.size(), 2u);
  EXPECT_EQ(services->planRequests[1].text, "look: http://ask.example");  // the composer's text as plain text
  // The same entry as before, still with permission 1. It gets a preview this time only because
  // the message's own setting now allows it.
  answerPlan({{"http://ask.example", 1, false}});
  EXPECT_EQ(previewUrls(), Urls{"http://ask.example"});
  ASSERT_EQ(requestedUrls(), std::vector<Urls>{{"http://ask.example"}});
  answerUnfurl(services->unfurlRequests[0]);
  EXPECT_TRUE(view().linkPreviewModel().items()[0].unfurled);

  // After the send the stored setting is back: the next message asks again.
  view().sendMessage("look: http://ask.example", "", 1);
  EXPECT_EQ(module->controller().linkPreviewCurrentMessageSetting(), UrlUnfurlingMode::Prompt);
}

// "Not now" leaves the message without previews and without the question; the stored
// setting turned on meanwhile fetches at once, and the next message asks again.
TEST_F(UnfurlingTest, NotNowFetchesNothingForThisMessage) {
  make(UrlUnfurlingMode::Prompt);
  view().preservedProperties().setText("https://a.example");
  // The URL is allowed by the backend, yet the question is raised: under Prompt the user's consent
  // comes first.
  type("https://a.example", {{"https://a.example", 0, false}});
  EXPECT_TRUE(view().getAskToEnableLinkPreview());
  view().setLinkPreviewEnabledForCurrentMessage(false);
  EXPECT_FALSE(view().getAskToEnableLinkPreview());
  // Declining asks for a new plan too, and its answer must not raise the question again.
  answerPlan({{"https://a.example", 0, false}});
  EXPECT_FALSE(view().getAskToEnableLinkPreview());
  EXPECT_TRUE(previewUrls().empty());
  EXPECT_TRUE(services->unfurlRequests.empty());

  // Emptying the text ends the message, and the "not now" ends with it. Without this step the next
  // text would still count as declined.
  view().setText("");
  type("https://b.example", {{"https://b.example", 0, false}});
  EXPECT_TRUE(view().getAskToEnableLinkPreview());
  EXPECT_TRUE(services->unfurlRequests.empty());
  records::settings::UrlUnfurlingModeArgs changed;
  changed.value = UrlUnfurlingMode::EnableAll;
  // The settings event below plans this stored text again, so it has to hold the URL that is
  // expected to be fetched.
  view().preservedProperties().setText("https://b.example");
  events->emitEvent(records::settings::kUrlUnfurlingModeUpdated, changed);
  answerPlan({{"https://b.example", 0, false}});
  EXPECT_FALSE(view().getAskToEnableLinkPreview());
  // The one request in the whole test is for b. Nothing was ever fetched for a, which was
  // declined.
  EXPECT_EQ(requestedUrls(), std::vector<Urls>{{"https://b.example"}});
}

TEST_F(UnfurlingTest, APlanOrAnUnfurlingNoLongerAwaitedIsIgnored) {
  make(UrlUnfurlingMode::EnableAll);
  // Each setText replaces the plan being awaited. The id of the first request is kept so that its
  // answer can arrive late, after the second text.
  view().setText("https://old.example");
  const std::string stale = services->planRequests.back().requestUuid;
  view().setText("https://new.example");
  answerPlan(stale, {{"https://old.example", 0, false}});
  EXPECT_TRUE(listedUrls().empty());
  answerPlan({{"https://new.example", 0, false}});
  EXPECT_EQ(listedUrls(), Urls{"https://new.example"});
  answerPlan({{"https://again.example", 0, false}});  // answered once only
  EXPECT_EQ(listedUrls(), Urls{"https://new.example"});

  // The URL matches a row, but the request id is unknown. Answers are matched by id, so the row
  // stays as it was.
  answerUnfurl({{"https://new.example"}, "not-ours"});
  EXPECT_FALSE(view().linkPreviewModel().items()[0].unfurled);
  answerUnfurl(services->unfurlRequests.at(0));
  answerUnfurl(services->unfurlRequests.at(0));  // its answer came already
  EXPECT_TRUE(view().linkPreviewModel().items()[0].unfurled);
  // An answered request leaves the list, which is why the repeated answer finds nothing to match.
  EXPECT_TRUE(module->controller().unfurlRequests().empty());
}

TEST_F(UnfurlingTest, TheCacheSparesRequestsAndADismissedPreviewStaysDismissed) {
  make(UrlUnfurlingMode::EnableAll);
  type("https://a.example", {{"https://a.example", 0, false}});
  type("https://a.example https://b.example", {{"https://a.example", 0, false}, {"https://b.example", 0, false}});
  // a is asked for and not back yet, so only b is asked for.
  EXPECT_EQ(requestedUrls(), (std::vector<Urls>{{"https://a.example"}, {"https://b.example"}}));
  answerUnfurl(services->unfurlRequests[0]);
  answerUnfurl(services->unfurlRequests[1]);
  // Dismissing a has to outlast the next plan. The cache then holds it as immutable and without
  // its unfurled data, so it gets a row again but neither content nor a new request.
  view().removeLinkPreviewData(0);
  type("https://a.example https://b.example!", {{"https://a.example", 0, false}, {"https://b.example", 0, false}});
  EXPECT_EQ(services->unfurlRequests.size(), 2u);  // both from the cache
  EXPECT_EQ(previewUrls(), (Urls{"https://a.example", "https://b.example"}));
  EXPECT_FALSE(view().linkPreviewModel().items()[0].unfurled);
  EXPECT_TRUE(view().linkPreviewModel().items()[0].immutable);
  EXPECT_TRUE(view().linkPreviewModel().items()[1].unfurled);

  // A reload asks again, cache or not, while previews are on.
  view().reloadLinkPreview("https://b.example");
  // b is in the cache and would cost no request when typed, so this last request can only come
  // from the reload.
  EXPECT_EQ(requestedUrls().back(), Urls{"https://b.example"});
}

TEST_F(UnfurlingTest, AReloadNeedsPreviewsOn) {
  // These are the two stored modes under which nothing is fetched without the user's word.
  for (const UrlUnfurlingMode mode : {UrlUnfurlingMode::Prompt, UrlUnfurlingMode::DisableAll}) {
    SetUp();
    make(mode);
    view().preservedProperties().setText("https://a.example");
    view().reloadLinkPreview("https://a.example");
    EXPECT_TRUE(services->unfurlRequests.empty());
    // Turning previews on for this message is enough for a reload; the stored mode stays as it is.
    // This call also asks for a plan, but that is left unanswered, so the single request counted
    // below is the reload's.
    view().setLinkPreviewEnabledForCurrentMessage(true);
    view().reloadLinkPreview("https://a.example");
    EXPECT_EQ(services->unfurlRequests.size(), 1u);
    TearDown();
  }
  // Gives the framework's own TearDown a fixture to take down after the loop's last one.
  SetUp();
}

TEST_F(UnfurlingTest, AnEmptyTextClearsEverythingAndAwaitsNoPlan) {
  make(UrlUnfurlingMode::EnableAll);
  type("https://a.example", {{"https://a.example", 0, false}});
  // Puts the preview in the cache, so the later isCached check proves that the cache was emptied
  // and not merely never filled.
  answerUnfurl(services->unfurlRequests[0]);
  // This plan is left unanswered on purpose; its id is kept so that the answer can come after the
  // text is gone.
  view().setText("https://a.example http://ask.example");
  const std::string pending = services->planRequests.back().requestUuid;
  // Raised by hand, because the plan in this test does not raise the question under EnableAll.
  view().setAskToEnableLinkPreview(true);
  view().setText("");
  EXPECT_EQ(services->planRequests.size(), 2u);  // no plan for an empty text
  EXPECT_TRUE(listedUrls().empty());
  EXPECT_TRUE(previewUrls().empty());
  EXPECT_FALSE(view().getAskToEnableLinkPreview());
  EXPECT_FALSE(module->controller().linkPreviewCache().isCached("https://a.example"));
  // An empty id means that no plan is awaited, so the late answer below matches nothing.
  EXPECT_EQ(module->controller().textUrlsRequestUuid(), "");
  // The plan of the text before does not fill the emptied composer.
  answerPlan(pending, {{"https://a.example", 0, false}});
  EXPECT_TRUE(listedUrls().empty());
}

TEST_F(UnfurlingTest, TheStoredSettingIsFollowedAndSaved) {
  make(UrlUnfurlingMode::Prompt);
  view().preservedProperties().setText("https://a.example");
  records::settings::UrlUnfurlingModeArgs changed;
  changed.value = UrlUnfurlingMode::EnableAll;
  // The event changes the stored setting only; the current message keeps Prompt. It also plans the
  // composer's text again, which is the one plan request here, as this test never calls setText.
  events->emitEvent(records::settings::kUrlUnfurlingModeUpdated, changed);
  EXPECT_EQ(module->controller().linkPreviewPersistentSetting(), UrlUnfurlingMode::EnableAll);
  EXPECT_EQ(module->controller().linkPreviewCurrentMessageSetting(), UrlUnfurlingMode::Prompt);
  ASSERT_EQ(services->planRequests.size(), 1u);
  answerPlan({{"https://a.example", 0, false}});
  // The message's own setting is still Prompt, yet the URL is fetched: the stored setting turned
  // on is consent enough.
  EXPECT_EQ(services->unfurlRequests.size(), 1u);  // the reloaded plan unfurls

  // Saving goes through the backend, so the reply has to be scripted before the call. The checks
  // follow without running the event loop, so the change must have arrived by the time the call
  // returns.
  fake_backend::script("settings_saveSetting", "null");
  view().disableLinkPreview();  // stored through the settings service, which announces it
  EXPECT_EQ(module->controller().linkPreviewPersistentSetting(), UrlUnfurlingMode::DisableAll);
  EXPECT_EQ(settingsService->settings().urlUnfurlingMode, UrlUnfurlingMode::DisableAll);
}

TEST_F(UnfurlingTest, ContactPreviewsShowWhatIsKnownOfTheContact) {
  make(UrlUnfurlingMode::EnableAll);
  const std::string key = "0x04" + std::string(128, 'b');
  ContactDetails known;
  // The two names differ only in case, so the check below shows which of them the preview takes:
  // defaultDisplayName, not the record's displayName.
  known.defaultDisplayName = "Bob";
  known.dto.id = key;
  known.dto.displayName = "bob";
  services->knownContacts[key] = known;
  const std::string link = "https://veltrix.invalid/u/bob";
  const std::string stranger = "https://veltrix.invalid/u/who";
  type(link + " " + stranger, {{link, 0, true}, {stranger, 0, true}});
  UnfurledArgs unfurled;
  // Both links are shared ones and go out as one request, so one answer under that id carries both
  // previews.
  unfurled.facts.requestUuid = services->unfurlRequests.at(0).requestUuid;
  // The second key is not among the known contacts. It is spelled as std::string so that both
  // pairs have the same type, which the braced list needs.
  for (const auto& [url, id] : {std::pair{link, key}, std::pair{stranger, std::string("0x04cc")}}) {
    auto preview = records::messages::newLinkPreview(url);
    preview->previewType = records::messages::PreviewType::VeltrixContactPreview;
    preview->contactPreview = std::make_shared<records::messages::VeltrixContactLinkPreview>();
    preview->contactPreview->publicKey = id;
    preview->contactPreview->displayName = "as sent";
    unfurled.facts.linkPreviews.emplace_back(url, preview);
  }
  // Emitted directly, because this answer carries contact previews built here by hand.
  events->emitEvent(records::messages::kUrlsUnfurled, unfurled);
  const auto& rows = view().linkPreviewModel().items();
  EXPECT_EQ(rows[0].linkPreview->contactPreview->displayName, "Bob");
  // The expected hash contains the contact's key, which shows that it was made for this contact
  // and did not come with the preview.
  EXPECT_EQ(rows[0].linkPreview->contactPreview->emojiHash, "[\"" + key + "\"]");
  // Marks a row filled from the user's own contact data. The stranger's row keeps the name that
  // was sent and stays unmarked.
  EXPECT_TRUE(rows[0].isLocalData);
  EXPECT_EQ(rows[1].linkPreview->contactPreview->displayName, "as sent");
  EXPECT_FALSE(rows[1].isLocalData);
}

}  // namespace
}  // namespace input_area_test
