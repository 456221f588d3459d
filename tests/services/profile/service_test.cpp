// The profile service keeps the user profile in step with the event bus: backend
// signal texts go through the signals manager, the settings event is emitted as the
// settings service emits it.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "core/events/event_emitter.h"
#include "records/settings/settings_events.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/profile/service.h"
#include "services/signals/signals_manager.h"
#include "tests/services/signal_count.h"

namespace {

// What the user profile shows: display name, thumbnail and large image.
struct Shown {
  // Aggregate order is display name, thumbnail, large image, which the braced triples in the tests
  // rely on: {"Bob", "bt", "bl"} sets them in that order.
  std::string displayName, thumbnail, large;
  // The defaulted comparison covers all three texts, so one EXPECT_EQ also catches a field that
  // changed when it should have stayed.
  bool operator==(const Shown&) const = default;
};

// GoogleTest prints a failed comparison through this operator, so a mismatch shows the texts
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "{" << s.displayName << ", " << s.thumbnail << ", " << s.large << "}";
}

class ProfileServiceTest : public ::testing::Test {
 protected:
  // Replaces the process-wide profile and gives each field a known old value, so "left alone" can
  // be told from "cleared". The table test also calls this directly before each case.
  void SetUp() override {
    global::destroyUserProfile();
    profile()->setDisplayName("Before");
    profile()->setThumbnailImage("old-thumbnail");
    profile()->setLargeImage("old-large");
  }
  // The service goes first, so it no longer follows events when the profile is destroyed. The last
  // test has already destroyed the service by then, so destroy() has to bear a second call.
  void TearDown() override {
    m_service->destroy();
    global::destroyUserProfile();
  }

  // Looks the profile up on each call instead of keeping a pointer, which would dangle after
  // destroyUserProfile().
  static global::UserProfile* profile() { return global::getUserProfile(); }
  static Shown shown() {
    return {profile()->getDisplayName().toStdString(), profile()->getThumbnailImage().toStdString(),
            profile()->getLargeImage().toStdString()};
  }

  void signal(const std::string& text) { m_signals.handleSignal(text); }

  // Must stay declared before the next two members: members are initialised in declaration order,
  // and both take this emitter in their initialisers.
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  SignalsManager m_signals{m_events};
  std::unique_ptr<profile::Service> m_service = std::make_unique<profile::Service>(m_events, nullptr, nullptr);
};

// Constructing the service must not subscribe it. The signal sent here is the one that gives
// thumbnail "t" and large "l" in the first case of the next test, where init() has run.
TEST_F(ProfileServiceTest, NothingIsFollowedBeforeInit) {
  for (const char* name : {"signal:messages.new", "displayNameUpdated", "signal:backedup.profile"})
    EXPECT_EQ(m_events->handlerCount(name), 0u) << name;
  signal(R"({"type":"messages.new","event":{"identityImages":{"thumbnail":{"localUrl":"t"},"large":{"localUrl":"l"}}}})");
  EXPECT_EQ(shown(), (Shown{"Before", "old-thumbnail", "old-large"}));
}

// An empty name from the settings event clears the shown name, while an empty name in a backup
// leaves "Before" standing. For new messages a large image without a thumbnail changes nothing,
// yet in a backup each image counts on its own.
TEST_F(ProfileServiceTest, SignalsAndSettingsEventsUpdateTheUserProfile) {
  const struct {
    const char* what;
    std::string signalText;  // empty: the settings event instead
    std::string displayName;  // the settings event's value
    Shown after;
  } cases[] = {
      {"new messages with both images",
       R"({"type":"messages.new","event":{"identityImages":{"thumbnail":{"localUrl":"t"},"large":{"localUrl":"l"}}}})",
       "",
       {"Before", "t", "l"}},
      {"new messages with the large image only",
       R"({"type":"messages.new","event":{"identityImages":{"large":{"localUrl":"l"}}}})",
       "",
       {"Before", "old-thumbnail", "old-large"}},
      {"new messages with the thumbnail only",
       R"({"type":"messages.new","event":{"identityImages":{"thumbnail":{"localUrl":"t"}}}})",
       "",
       {"Before", "t", "old-large"}},
      {"new messages without images", R"({"type":"messages.new","event":{"chats":[]}})", "",
       {"Before", "old-thumbnail", "old-large"}},
      {"the saved display name", "", "Ann", {"Ann", "old-thumbnail", "old-large"}},
      {"the saved display name, even empty", "", "", {"", "old-thumbnail", "old-large"}},
      {"a backup with name and images",
       R"({"type":"backedup.profile","event":{"backedUpProfile":{"displayName":"Bob","images":[)"
       R"({"type":"thumbnail","localUrl":"bt"},{"type":"large","localUrl":"bl"}]}}})",
       "",
       {"Bob", "bt", "bl"}},
      {"a backup with images and no name",
       R"({"type":"backedup.profile","event":{"backedUpProfile":{"displayName":"","images":[)"
       R"({"type":"thumbnail","localUrl":"bt"}]}}})",
       "",
       {"Before", "bt", "old-large"}},
      {"a backup with a name and the large image only",
       R"({"type":"backedup.profile","event":{"backedUpProfile":{"displayName":"Bob","images":[)"
       R"({"type":"large","localUrl":"bl"}]}}})",
       "",
       {"Bob", "old-thumbnail", "old-large"}},
      {"a backup with a name and no images",
       R"({"type":"backedup.profile","event":{"backedUpProfile":{"displayName":"Bob","images":[]}}})", "",
       {"Bob", "old-thumbnail", "old-large"}},
  };
  // Called once although SetUp() swaps the profile for each case, so the cases pass only if the
  // service writes to the current profile and not to one remembered from here.
  m_service->init();
  for (const auto& c : cases) {
    SetUp();
    // The signal text alone picks the route, so a row with both texts empty still emits the
    // settings event, with an empty name.
    if (c.signalText.empty())
      m_events->emitEvent(records::settings::kDisplayNameUpdated,
                          records::settings::SettingsTextValueArgs(c.displayName));
    else
      signal(c.signalText);
    EXPECT_EQ(shown(), c.after) << c.what;
  }
}

TEST_F(ProfileServiceTest, AChangeIsAnnouncedOnceAndDestroyStopsFollowing) {
  m_service->init();
  // Both counters are created after SetUp() has written its values, so only changes made by the
  // signals below count.
  SignalCount names(profile(), &global::UserProfile::nameChanged);
  SignalCount images(profile(), &global::UserProfile::imageChanged);
  const std::string backup =
      R"({"type":"backedup.profile","event":{"backedUpProfile":{"displayName":"Bob","images":[)"
      R"({"type":"thumbnail","localUrl":"bt"}]}}})";
  signal(backup);
  // The repeated backup carries the values already shown, so both counts must stay at 1 and not
  // reach 2.
  signal(backup);
  EXPECT_EQ(names.count(), 1);
  EXPECT_EQ(images.count(), 1);

  m_service->destroy();
  for (const char* name : {"signal:messages.new", "displayNameUpdated", "signal:backedup.profile"})
    EXPECT_EQ(m_events->handlerCount(name), 0u) << name;
  // The handler counts show that nothing is subscribed; this emission checks the effect, as "Late"
  // must not replace "Bob".
  m_events->emitEvent(records::settings::kDisplayNameUpdated, records::settings::SettingsTextValueArgs("Late"));
  EXPECT_EQ(profile()->getDisplayName(), "Bob");
}

}  // namespace
