// The profile page's identity save through the fake backend: which calls go out for
// which JSON text, in which order, what the user profile shows afterwards, and that
// every outcome ends in exactly one of the view's two result signals.
#include "modules/profile_section/profile/module.h"

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "modules/profile_section/io_interface.h"
#include "modules/profile_section/profile/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/profile/service.h"
#include "services/settings/service.h"

namespace {

using json = nlohmann::ordered_json;

// The expected requests below and both entries of kStored spell this uid out as text, so a change
// here has to be made there too.
constexpr const char* kKeyUid = "0xprofilekey";
// The scripted reply to a stored picture. It lists the large image first, while images() prints
// the thumbnail first, so swapping the two shows up in the comparison.
constexpr const char* kStored =
    R"([{"keyUid":"0xprofilekey","type":"large","localUrl":"file:///data/large.png"},)"
    R"({"keyUid":"0xprofilekey","type":"thumbnail","localUrl":"file:///data/thumb.png"}])";

// Takes the section's place and counts the module's load report, so that a second report would be
// noticed as well as a missing one.
struct SectionProbe : profile_section::AccessInterface {
  int profileLoaded = 0;
  void profileModuleDidLoad() override { ++profileLoaded; }
};

// A request as "method params".
std::string shown(const std::string& request) {
  // A request such as {"method":"zephelext_setBio","params":["hi"]} becomes: zephelext_setBio
  // ["hi"]. Other fields, such as the id, are dropped so that expectations don't depend on them.
  // Text that isn't JSON throws here, and as the object is const, both keys must be present.
  const json parsed = json::parse(request);
  return parsed["method"].get<std::string>() + " " + parsed["params"].dump();
}

// Runs a real module, view and services over the fake backend and records what the view signals. A
// save is finished when the view's slot returns, so the tests compare results directly, without
// running an event loop.
class ProfileModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scripts and the request log are process-wide, so they are cleared before this test adds
    // its own.
    fake_backend::reset();
    for (const char* method : {"settings_saveSetting", "zephelext_setDisplayName", "zephelext_setBio",
                               "multiaccounts_deleteIdentityImage"})
      fake_backend::script(method, "null");
    // This method needs a real list of images: a reply without them counts as a failed save, as
    // AStoreReplyWithoutImagesFails shows.
    fake_backend::script("multiaccounts_storeIdentityImage", kStored);
    // Dropping the process-wide profile first makes the next getUserProfile() start from a fresh
    // one, without values from an earlier test.
    global::destroyUserProfile();
    global::getUserProfile()->setFixedData("ada", kKeyUid, "0x04", false, false);
    // Recognisable old pictures let a test tell a save that left them alone from one that replaced
    // them or emptied them.
    global::getUserProfile()->setThumbnailImage("old-thumb");
    global::getUserProfile()->setLargeImage("old-large");
    m_module.load();
    // The signals are connected after load(), so anything emitted while loading is not counted and
    // the tests start with no outcomes and no bio changes.
    QObject::connect(m_module.view(), &profile_section::profile::View::profileIdentitySaveSucceeded,
                     [this] { m_outcomes.push_back("succeeded"); });
    QObject::connect(m_module.view(), &profile_section::profile::View::profileIdentitySaveFailed,
                     [this] { m_outcomes.push_back("failed"); });
    QObject::connect(m_module.view(), &profile_section::profile::View::bioChanged, [this] { ++m_bioChanges; });
  }
  void TearDown() override {
    // The module goes first because it works with the settings service and the user profile, which
    // are taken down after it.
    m_module.destroy();
    m_settings->destroy();
    global::destroyUserProfile();
    fake_backend::reset();
  }

  // Saves the text and answers the requests that went out.
  std::vector<std::string> save(const std::string& text) {
    // The request log grows through the whole test, so the count before the save marks where its
    // own requests begin. With 4 requests before and 6 after, those at index 4 and 5 are returned.
    const std::size_t before = fake_backend::requests().size();
    m_module.view()->saveProfileIdentityChanges(QString::fromStdString(text));
    std::vector<std::string> sent;
    const auto all = fake_backend::requests();
    for (std::size_t i = before; i < all.size(); ++i) sent.push_back(shown(all[i]));
    return sent;
  }
  // Thumbnail, a space, then the large image. With both empty the result is a single space, not an
  // empty string.
  std::string images() const {
    return global::getUserProfile()->getThumbnailImage().toStdString() + " " +
           global::getUserProfile()->getLargeImage().toStdString();
  }

  // Members are built in this order and the module takes the ones above it in its constructor, so
  // m_module has to stay below the services and m_section.
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<settings::Service> m_settings = std::make_shared<settings::Service>(m_events);
  // The null argument is the thread pool, which the identity saves in these tests do without.
  std::shared_ptr<profile::Service> m_profile = std::make_shared<profile::Service>(m_events, nullptr, m_settings);
  SectionProbe m_section;
  profile_section::profile::Module m_module{m_section, m_events, m_profile, m_settings};
  std::vector<std::string> m_outcomes;
  int m_bioChanges = 0;
};

TEST_F(ProfileModuleTest, LoadReportsToTheSection) {
  EXPECT_TRUE(m_module.isLoaded());
  EXPECT_EQ(m_section.profileLoaded, 1);
  // The variant has to hold the view as a QObject pointer; with another kind of content value()
  // would give null and the comparison would fail.
  EXPECT_EQ(m_module.getModuleAsVariant().value<QObject*>(), m_module.view());
}

// QML sees the view's signals, slots and properties in this order; the page's own
// members (the showcase's load state, the community token keys) come last.
TEST_F(ProfileModuleTest, TheViewsMembersKeepTheirOrder) {
  const QMetaObject& meta = profile_section::profile::View::staticMetaObject;
  std::vector<std::string> signalNames, slotNames, properties;
  // Starting at methodOffset() skips what QObject itself declares. Whatever is not a signal lands
  // in slotNames, so an invokable method would be listed there too.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    (method.methodType() == QMetaMethod::Signal ? signalNames : slotNames).push_back(method.name().toStdString());
  }
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) properties.push_back(meta.property(i).name());
  // The whole lists are compared, so adding, removing or moving a member of the view means
  // changing the expectation here as well.
  EXPECT_EQ(signalNames, (std::vector<std::string>{"bioChanged", "profileIdentitySaveSucceeded", "profileIdentitySaveFailed",
                                                   "profileShowcasePreferencesSaveSucceeded",
                                                   "profileShowcasePreferencesSaveFailed", "showcasePreferencesLoadedChanged",
                                                   "showcasePreferencesLoadFailedChanged"}));
  EXPECT_EQ(slotNames, (std::vector<std::string>{
                           "getBio", "getShowcasePreferencesCommunitiesModel", "getShowcasePreferencesAccountsModel",
                           "getShowcasePreferencesCollectiblesModel", "getShowcasePreferencesAssetsModel",
                           "getShowcasePreferencesSocialLinksModel", "saveProfileIdentityChanges",
                           "saveProfileShowcasePreferences", "getProfileShowcaseSocialLinksLimit",
                           "getProfileShowcaseEntriesLimit", "requestProfileShowcasePreferences",
                           "getShowcasePreferencesLoaded", "getShowcasePreferencesLoadFailed",
                           "communityTokenShowcaseKeys"}));
  EXPECT_EQ(properties, (std::vector<std::string>{"bio", "showcasePreferencesCommunitiesModel",
                                                  "showcasePreferencesAccountsModel", "showcasePreferencesCollectiblesModel",
                                                  "showcasePreferencesAssetsModel", "showcasePreferencesSocialLinksModel",
                                                  "showcasePreferencesLoaded", "showcasePreferencesLoadFailed"}));
}

TEST_F(ProfileModuleTest, EachTextSendsItsCallsInOrder) {
  // Each row is one save. In the picture rows the file URI is sent as a decoded local path, and a
  // corner counts only if it is a JSON integer: 1.5 is sent as 0, and so is 3.0 despite its whole
  // value.
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> sent;
    const char* outcome;  // none: neither signal
  } cases[] = {
      {"nothing to change", "{}", {}, "succeeded"},
      {"a null name is no change", R"({"displayName":null})", {}, "succeeded"},
      {"name and bio",
       R"({"displayName":"Alice","bio":"hi"})",
       {R"(zephelext_setDisplayName ["Alice"])", R"(settings_saveSetting ["display-name","Alice"])",
        R"(zephelext_setBio ["hi"])", R"(settings_saveSetting ["bio","hi"])"},
       "succeeded"},
      {"a picture from a file URI, cropped",
       R"({"image":{"source":"file:///tmp/my%20pic.png","aX":1,"aY":2,"bX":30,"bY":40}})",
       {R"(multiaccounts_storeIdentityImage ["0xprofilekey","/tmp/my pic.png",1,2,30,40])"},
       "succeeded"},
      {"a blank source removes the picture", R"({"image":{"source":" \t\n"}})",
       {R"(multiaccounts_deleteIdentityImage ["0xprofilekey"])"}, "succeeded"},
      // A value of the wrong kind reads as its empty value, and is saved as such.
      {"a number as name",
       R"({"displayName":5,"bio":"hi"})",
       {R"(zephelext_setDisplayName [""])", R"(settings_saveSetting ["display-name",""])", R"(zephelext_setBio ["hi"])",
        R"(settings_saveSetting ["bio","hi"])"},
       "succeeded"},
      {"a text as picture removes it", R"({"image":"x"})", {R"(multiaccounts_deleteIdentityImage ["0xprofilekey"])"},
       "succeeded"},
      {"a float corner is 0",
       R"({"image":{"source":"/tmp/a.png","aX":1.5,"aY":2,"bX":3.0,"bY":4}})",
       {R"(multiaccounts_storeIdentityImage ["0xprofilekey","/tmp/a.png",0,2,0,4])"},
       "succeeded"},
      {"a number as source removes the picture", R"({"image":{"source":7}})",
       {R"(multiaccounts_deleteIdentityImage ["0xprofilekey"])"}, "succeeded"},
      {"JSON that is no object asks for nothing", R"(["Alice"])", {}, "succeeded"},
      // A text that is not JSON fails the call itself: nothing is sent, nothing answered.
      {"not JSON", "{displayName", {}, nullptr},
  };
  // The rows share one module and its state. The bio "hi" is saved by two of them and sent both
  // times, so a save does not leave out a value that is already set.
  for (const auto& c : cases) {
    m_outcomes.clear();
    EXPECT_EQ(save(c.text), c.sent) << c.what;
    // A null outcome turns into an empty list, which checks that neither signal came; otherwise
    // exactly one is expected.
    EXPECT_EQ(m_outcomes, c.outcome ? std::vector<std::string>{c.outcome} : std::vector<std::string>{}) << c.what;
  }
}

TEST_F(ProfileModuleTest, TheSavedIdentityShowsAtOnce) {
  save(R"({"displayName":"Alice","bio":"hi"})");
  EXPECT_EQ(m_module.view()->property("bio").toString().toStdString(), "hi");
  // Saving the bio takes two backend calls but may announce the change only once.
  EXPECT_EQ(m_bioChanges, 1);
  EXPECT_EQ(m_settings->settings().displayName, "Alice");
  save(R"({"image":{"source":"/tmp/a.png","aX":0,"aY":0,"bX":10,"bY":10}})");
  // The profile shows the URLs from the store reply, not the path that was picked.
  EXPECT_EQ(images(), "file:///data/thumb.png file:///data/large.png");
  save(R"({"image":{"source":""}})");
  EXPECT_EQ(images(), " ");
}

TEST_F(ProfileModuleTest, AFailedStepSkipsTheLaterOnes) {
  // This replaces the "null" reply from SetUp until the method is scripted again.
  fake_backend::scriptError("zephelext_setDisplayName", -32000, "refused");
  // Name, bio and picture are all asked for, but the name goes first and its refusal ends the
  // save. The request that failed is itself in the log, hence one entry and not none.
  EXPECT_EQ(save(R"({"displayName":"Alice","bio":"hi","image":{"source":""}})"),
            std::vector<std::string>{R"(zephelext_setDisplayName ["Alice"])"});
  EXPECT_EQ(m_outcomes, std::vector<std::string>{"failed"});
  EXPECT_EQ(m_bioChanges, 0);
  EXPECT_EQ(images(), "old-thumb old-large");

  // The settings refusing the name fails it as well, after the backend call.
  fake_backend::script("zephelext_setDisplayName", "null");
  // The name now passes the first call and fails at the second. Of the four calls that name and
  // bio would make, two go out and the bio's are never reached.
  fake_backend::scriptError("settings_saveSetting", -32000, "refused");
  m_outcomes.clear();
  EXPECT_EQ(save(R"({"displayName":"Alice","bio":"hi"})").size(), 2u);
  EXPECT_EQ(m_outcomes, std::vector<std::string>{"failed"});
}

TEST_F(ProfileModuleTest, AStoreReplyWithoutImagesFails) {
  // Replies that arrive without a backend error but hold no usable picture: the wrong JSON type,
  // no entries, and entries whose URLs are empty.
  const struct {
    const char* what;
    const char* reply;
  } replies[] = {{"an object", R"({"large":"x"})"},
                 {"an empty array", "[]"},
                 {"no URLs", R"([{"type":"large","localUrl":""},{"type":"thumbnail","localUrl":""}])"}};
  for (const auto& r : replies) {
    fake_backend::script("multiaccounts_storeIdentityImage", r.reply);
    m_outcomes.clear();
    // One request shows that the picture was sent, even without corners, and that the failure
    // comes from reading the reply.
    EXPECT_EQ(save(R"({"image":{"source":"/tmp/a.png"}})").size(), 1u) << r.what;
    EXPECT_EQ(m_outcomes, std::vector<std::string>{"failed"}) << r.what;
    // The old pictures stay through every round, so a reply is checked before the profile is
    // touched.
    EXPECT_EQ(images(), "old-thumb old-large") << r.what;
  }
  // Removing a picture follows the same rule: the profile keeps its images when the backend
  // refuses to delete them.
  fake_backend::scriptError("multiaccounts_deleteIdentityImage", -32000, "refused");
  m_outcomes.clear();
  save(R"({"image":{"source":""}})");
  EXPECT_EQ(m_outcomes, std::vector<std::string>{"failed"});
  EXPECT_EQ(images(), "old-thumb old-large");
}

}  // namespace
