// The user profile and the loader deactivator.
#include <gtest/gtest.h>

#include "tests/services/signal_count.h"

#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/guard_check.h"
#include "services/global/loader_deactivator.h"
#include "services/global/user_profile.h"

namespace {

TEST(UserProfile, NamesAndChangeSignals) {
  global::UserProfile profile;
  SignalCount names(&profile, &global::UserProfile::nameChanged);
  profile.setFixedData("Brave Otter", "0xkey", "", true, false);
  // The fixed data sets the default name without a signal, so the counter starts from zero for the
  // setters below.
  EXPECT_EQ(names.count(), 0);
  EXPECT_EQ(profile.getName(), "Brave Otter");
  EXPECT_TRUE(profile.usesDefaultName());
  profile.setDisplayName("Ann");
  profile.setDisplayName("Ann");
  // Two calls, one signal: setting the same display name again is silent.
  EXPECT_EQ(names.count(), 1);
  EXPECT_FALSE(profile.usesDefaultName());
  profile.setPreferredName("ann.eth");
  EXPECT_EQ(profile.getName(), "ann.eth");
  profile.setThumbnailImage("file:///t.png");
  EXPECT_EQ(profile.getIcon(), profile.getThumbnailImage());
  EXPECT_FALSE(profile.getUsingBiometricLogin());
  EXPECT_TRUE(profile.getMigratedToColdWallet());
  fake_backend::reset();
  EXPECT_EQ(profile.getCompressedPubKey(), "");  // empty key: the conversion fails quietly
  EXPECT_EQ(bridge::unguardedEntries(profile), QStringList());
}

TEST(LoaderDeactivator, AtMostFiveChatsKeepTheirLoaders) {
  global::LoaderDeactivator loaders;
  using Loader = global::LoaderDeactivator::Loader;
  // A default Loader means that nothing had to give way.
  for (const char* chat : {"A", "B", "C", "D", "E"}) EXPECT_EQ(loaders.addLoader("s", chat), Loader());
  EXPECT_EQ(loaders.addLoader("s", "A"), Loader());  // held: keeps its place
  // The section is part of the key, so this "A" is a sixth entry and pushes out the oldest, ("s",
  // "A"). Had the repeated call above moved that one to the back, ("s", "B") would go here instead
  // of with "F" below.
  EXPECT_EQ(loaders.addLoader("other", "A"), Loader("s", "A"));
  EXPECT_EQ(loaders.addLoader("s", "F"), Loader("s", "B"));
}

}  // namespace
