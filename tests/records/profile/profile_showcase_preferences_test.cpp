#include "records/profile/profile_showcase_preferences.h"

#include <gtest/gtest.h>

#include "tests/records/reader_error_of.h"

namespace {

using namespace records::profile;
using records::Mode;
using records::ReaderError;
using records::TypeTags;

using Prefs = std::shared_ptr<ProfileShowcasePreferencesDto>;

TEST(ProfileShowcasePreferencesTest, WritesEveryListWithTypeTagsInOrder) {
  ProfileShowcasePreferencesDto prefs;
  prefs.communities.push_back(std::make_shared<ProfileShowcaseCommunityPreference>(
      ProfileShowcaseCommunityPreference{"0xc1", ProfileShowcaseVisibility::ToContacts, 0}));
  prefs.communities.push_back(nullptr);
  prefs.accounts.push_back(std::make_shared<ProfileShowcaseAccountPreference>(
      ProfileShowcaseAccountPreference{"0xab", ProfileShowcaseVisibility::ToEveryone, 1}));
  prefs.collectibles.push_back(std::make_shared<ProfileShowcaseCollectiblePreference>(
      ProfileShowcaseCollectiblePreference{"0xcc", -5, "42", ProfileShowcaseVisibility::ToIDVerifiedContacts, -2}));
  prefs.verifiedTokens.push_back(std::make_shared<ProfileShowcaseVerifiedTokenPreference>(
      ProfileShowcaseVerifiedTokenPreference{"ETH", ProfileShowcaseVisibility::ToNoOne, 3}));
  prefs.unverifiedTokens.push_back(std::make_shared<ProfileShowcaseUnverifiedTokenPreference>(
      ProfileShowcaseUnverifiedTokenPreference{"0xdd", 10, ProfileShowcaseVisibility::ToContacts, 4}));
  prefs.socialLinks.push_back(std::make_shared<ProfileShowcaseSocialLinkPreference>(
      ProfileShowcaseSocialLinkPreference{"https://x.example/a", "me \"x\"", ProfileShowcaseVisibility::ToEveryone, 5}));

  EXPECT_EQ(records::toJson(prefs, TypeTags::On),
            R"({"$type":"ProfileShowcasePreferencesDto:ObjectType",)"
            R"("communities":[{"$type":"ProfileShowcaseCommunityPreference:ObjectType","communityId":"0xc1","showcaseVisibility":"ToContacts","order":0},null],)"
            R"("accounts":[{"$type":"ProfileShowcaseAccountPreference:ObjectType","address":"0xab","showcaseVisibility":"ToEveryone","order":1}],)"
            R"("collectibles":[{"$type":"ProfileShowcaseCollectiblePreference:ObjectType","contractAddress":"0xcc","chainId":-5,"tokenId":"42","showcaseVisibility":"ToIDVerifiedContacts","order":-2}],)"
            R"("verifiedTokens":[{"$type":"ProfileShowcaseVerifiedTokenPreference:ObjectType","symbol":"ETH","showcaseVisibility":"ToNoOne","order":3}],)"
            R"("unverifiedTokens":[{"$type":"ProfileShowcaseUnverifiedTokenPreference:ObjectType","contractAddress":"0xdd","chainId":10,"showcaseVisibility":"ToContacts","order":4}],)"
            R"("socialLinks":[{"$type":"ProfileShowcaseSocialLinkPreference:ObjectType","url":"https://x.example/a","text":"me \"x\"","showcaseVisibility":"ToEveryone","order":5}]})");

  // Read back leniently (the "$type" members skipped) and written again unchanged.
  const auto text = records::toJson(prefs, TypeTags::On);
  const auto back = records::fromJson<Prefs>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->communities.size(), 2u);
  EXPECT_EQ(back->communities[1], nullptr);
  EXPECT_EQ(back->collectibles[0]->chainId, -5);
  EXPECT_EQ(back->collectibles[0]->order, -2);
  EXPECT_EQ(records::toJson(*back, TypeTags::On), text);
}

TEST(ProfileShowcasePreferencesTest, EmptyAndNoneAreWrittenAsSuch) {
  EXPECT_EQ(records::toJson(Prefs{}, TypeTags::On), "null");
  EXPECT_EQ(records::toJson(ProfileShowcasePreferencesDto{}, TypeTags::Off),
            R"({"communities":[],"accounts":[],"collectibles":[],"verifiedTokens":[],"unverifiedTokens":[],"socialLinks":[]})");
}

TEST(ProfileShowcasePreferencesTest, ReadsDefaultsNullsAndVisibilities) {
  EXPECT_EQ(records::fromJson<Prefs>("null"), nullptr);

  const auto onlyLinks = records::fromJson<Prefs>(R"({"socialLinks":[{"url":"u"}]})");
  ASSERT_TRUE(onlyLinks);
  EXPECT_TRUE(onlyLinks->communities.empty());
  EXPECT_TRUE(onlyLinks->accounts.empty());
  ASSERT_EQ(onlyLinks->socialLinks.size(), 1u);
  EXPECT_EQ(onlyLinks->socialLinks[0]->showcaseVisibility, ProfileShowcaseVisibility::ToNoOne);
  EXPECT_EQ(onlyLinks->socialLinks[0]->order, 0);

  const struct {
    const char* text;
    ProfileShowcaseVisibility visibility;
  } cases[] = {{"ToNoOne", ProfileShowcaseVisibility::ToNoOne},
               {"ToIDVerifiedContacts", ProfileShowcaseVisibility::ToIDVerifiedContacts},
               {"ToContacts", ProfileShowcaseVisibility::ToContacts},
               {"ToEveryone", ProfileShowcaseVisibility::ToEveryone}};
  for (const auto& c : cases) {
    const auto entry = records::fromJson<ProfileShowcaseAccountPreference>(
        std::string(R"({"showcaseVisibility":")") + c.text + "\"}");
    EXPECT_EQ(entry.showcaseVisibility, c.visibility) << c.text;
  }
}

TEST(ProfileShowcasePreferencesTest, RejectsMalformedValues) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"communities":null})", "'[' expected"},
      {R"({"accounts":[1]})", "'{' expected"},
      {R"({"accounts":[{"showcaseVisibility":"tocontacts"}]})", "Invalid value for 'ProfileShowcaseVisibility'"},
      {R"({"accounts":[{"showcaseVisibility":"ToContacts "}]})", "Invalid value for 'ProfileShowcaseVisibility'"},
      {R"([])", "'{' expected"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readerErrorOf<Prefs>(c.text).message(), c.message) << c.text;
  }
  EXPECT_EQ(readerErrorOf<Prefs>(R"({"accounts":[{"showcaseVisibility":2}]})").kind(),
            ReaderError::Kind::UnexpectedToken);
}

TEST(ProfileShowcasePreferencesTest, StrictReadingNamesTheEntryType) {
  const char* tagged =
      R"({"$type":"ProfileShowcaseAccountPreference:ObjectType","address":"0xab","showcaseVisibility":"ToEveryone","order":1})";
  const auto entry = records::fromJson<ProfileShowcaseAccountPreference>(tagged);
  EXPECT_EQ(entry.address, "0xab");
  EXPECT_EQ(entry.showcaseVisibility, ProfileShowcaseVisibility::ToEveryone);
  EXPECT_EQ(entry.order, 1);

  const auto error = readerErrorOf<ProfileShowcaseAccountPreference>(tagged, Mode::Strict);
  EXPECT_EQ(error.kind(), ReaderError::Kind::UnexpectedField);
  EXPECT_EQ(error.typeName(), "ProfileShowcaseAccountPreference:ObjectType");
  EXPECT_EQ(readerErrorOf<Prefs>(R"({"extra":1})", Mode::Strict).typeName(),
            "ProfileShowcasePreferencesDto:ObjectType");
}

}  // namespace
