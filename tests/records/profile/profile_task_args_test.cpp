#include "records/profile/profile_task_args.h"

#include "tests/records/task_arg_case.h"

namespace {

using namespace records::profile;

TEST(ProfileTaskArgsTest, PreferencesTravelAsANestedRecordWithTheirOwnType) {
  auto prefs = std::make_shared<ProfileShowcasePreferencesDto>();
  prefs->accounts.push_back(std::make_shared<ProfileShowcaseAccountPreference>());
  prefs->accounts[0]->address = "0xab";
  prefs->accounts[0]->showcaseVisibility = ProfileShowcaseVisibility::ToEveryone;
  prefs->accounts[0]->order = 1;
  expectTaskArgTexts({
      taskArgCase(filled<SaveProfileShowcasePreferencesTaskArg>(4, "asyncProfileShowcasePreferencesSaved",
                                                                [&](auto& a) { a.preferences = prefs; }),
                  R"({"$type":"SaveProfileShowcasePreferencesTaskArg:ObjectType","preferences":{"$type":"ProfileShowcasePreferencesDto:ObjectType",)"
                  R"("communities":[],"accounts":[{"$type":"ProfileShowcaseAccountPreference:ObjectType","address":"0xab","showcaseVisibility":"ToEveryone","order":1}],)"
                  R"("collectibles":[],"verifiedTokens":[],"unverifiedTokens":[],"socialLinks":[]},"vptr":4,"slot":"asyncProfileShowcasePreferencesSaved"})"),
      taskArgCase(filled<SaveProfileShowcasePreferencesTaskArg>(4, "asyncProfileShowcasePreferencesSaved", [](auto&) {}),
                  R"({"$type":"SaveProfileShowcasePreferencesTaskArg:ObjectType","preferences":null,"vptr":4,"slot":"asyncProfileShowcasePreferencesSaved"})"),
  });
  const auto back = decodeTaskArg<SaveProfileShowcasePreferencesTaskArg>(R"({"preferences":{"socialLinks":[null]}})");
  ASSERT_TRUE(back.preferences);
  ASSERT_EQ(back.preferences->socialLinks.size(), 1u);
  EXPECT_EQ(back.preferences->socialLinks[0], nullptr);
}

}  // namespace
