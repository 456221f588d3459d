// The local backend's identity and showcase of the logged-in profile: name and bio kept,
// a picture cropped into a large image and a thumbnail beside the profile list (and
// removed again), only for the logged-in profile; the showcase kept within its limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Before Qt's headers, whose `signals` keyword the fixture uses as a name.
#include "tests/platform/backend/local/messaging_profile_fixture.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QUrl>

namespace {

using namespace local_backend_test;

// Works on the profile that MessagingProfile opens, whose key UID is m_keyUid. The tests call the
// backend by method name and then compare three things: the replies, the account entry in the
// profile list and the image files on disk.
class LocalProfileIdentity : public MessagingProfile {
 protected:
  LocalProfileIdentity() : MessagingProfile("veltrix-profile-identity", "0x" + std::string(64, '6')) {}

  // Reads the profile list straight from the backend, not through a call, so a test sees what is
  // kept there and not only what a reply said. The entry is dereferenced unchecked, so the profile
  // has to be listed already.
  json account() { return *local_backend::Backend::instance().profiles().account(m_keyUid); }
  // A 300x100 picture: red, then green, then blue thirds.
  std::string picture() {
    // The colour tells where a crop was taken: columns 0 to 99 are red, 100 to 199 green and 200
    // to 299 blue. PNG loses nothing, so the tests can compare colours exactly.
    QImage image(300, 100, QImage::Format_RGB32);
    for (int x = 0; x < 300; ++x)
      for (int y = 0; y < 100; ++y) image.setPixelColor(x, y, x < 100 ? Qt::red : x < 200 ? Qt::green : Qt::blue);
    // Each call writes the same path, so a second picture overwrites the first.
    const std::string path = (m_dir / "pick.png").string();
    EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    return path;
  }
  // The entry names its file as a URL, which has to become a local path before QImage can load it.
  // A missing or unreadable file gives a null image, not an error.
  static QImage stored(const json& entry) {
    return QImage(QUrl(QString::fromStdString(entry["localUrl"].get<std::string>())).toLocalFile());
  }
};

TEST_F(LocalProfileIdentity, NameAndBioAreKept) {
  EXPECT_EQ(result("zephelext_setDisplayName", json::array({"Alice"})), json());
  EXPECT_EQ(result("zephelext_setBio", json::array({"hi"})), json());
  reopen();
  const json settings = result("settings_getSettings", json::array());
  EXPECT_EQ(settings["display-name"], "Alice");
  EXPECT_EQ(settings["bio"], "hi");
  EXPECT_EQ(account()["name"], "Alice") << "the profile list shows the new name";
  // A bio has to be text: the number 5 gets an error and is not turned into "5".
  EXPECT_TRUE(call("zephelext_setBio", json::array({5})).contains("error"));
}

TEST_F(LocalProfileIdentity, APictureIsCroppedIntoTwoImagesAndRemoved) {
  // The middle third, corners given B before A.
  const json images = result("multiaccounts_storeIdentityImage", json::array({m_keyUid, picture(), 200, 100, 100, 0}));
  // The code below indexes both entries, so a wrong count has to end the test here.
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0]["type"], "large");
  EXPECT_EQ(images[1]["type"], "thumbnail");
  const QImage large = stored(images[0]), thumbnail = stored(images[1]);
  ASSERT_FALSE(large.isNull());
  ASSERT_FALSE(thumbnail.isNull());
  EXPECT_EQ(large.size(), QSize(240, 240));
  EXPECT_EQ(thumbnail.size(), QSize(80, 80));
  // The crop is 100 pixels wide and becomes 240, so each source column fills 2.4 columns. One red
  // column too many on the left would reach pixel 1, and a blue one on the right pixel 238.
  for (const QPoint at : {QPoint(1, 1), QPoint(238, 238), QPoint(120, 120)})
    EXPECT_EQ(large.pixelColor(at), QColor(Qt::green)) << at.x() << "," << at.y();
  EXPECT_EQ(account()["images"], images) << "the next login shows them";

  // A new picture replaces the files of the old one.
  const json again = result("multiaccounts_storeIdentityImage", json::array({m_keyUid, picture(), 0, 0, 100, 100}));
  // The old file has to be gone although the profile has a large image again, so the new one
  // cannot have taken the same file name.
  EXPECT_FALSE(std::filesystem::exists(QUrl(QString::fromStdString(images[0]["localUrl"])).toLocalFile().toStdString()));
  EXPECT_EQ(stored(again[0]).pixelColor(120, 120), QColor(Qt::red));

  EXPECT_EQ(result("multiaccounts_deleteIdentityImage", json::array({m_keyUid})), json());
  // Without a picture the entry holds an empty list, not null.
  EXPECT_EQ(account()["images"], json::array());
  EXPECT_FALSE(std::filesystem::exists(QUrl(QString::fromStdString(again[0]["localUrl"])).toLocalFile().toStdString()));
}

TEST_F(LocalProfileIdentity, APictureCallIsRefusedForAnotherProfileOrAnUnreadableFile) {
  // The picture is real, so a row that uses it can fail only for the reason it names.
  const std::string path = picture();
  const struct {
    const char* what;
    json params;
  } refused[] = {
      {"another key UID", json::array({"0x" + std::string(64, '7'), path, 0, 0, 10, 10})},
      {"a path as key UID", json::array({"../x", path, 0, 0, 10, 10})},
      {"no picture", json::array({m_keyUid, (m_dir / "none.png").string(), 0, 0, 10, 10})},
      {"a crop outside the picture", json::array({m_keyUid, path, 400, 400, 500, 500})},
      {"a float corner", json::array({m_keyUid, path, 0.5, 0, 10, 10})},
  };
  for (const auto& r : refused) EXPECT_TRUE(call("multiaccounts_storeIdentityImage", r.params).contains("error")) << r.what;
  EXPECT_TRUE(call("multiaccounts_deleteIdentityImage", json::array({"0x" + std::string(64, '7')})).contains("error"));
  // A refused call must leave no image entry behind.
  EXPECT_EQ(account()["images"], json::array());
}

TEST_F(LocalProfileIdentity, TheShowcaseIsKeptWithinItsLimits) {
  EXPECT_EQ(result("zephelext_getProfileShowcaseEntriesLimit", json::array()), 100);
  EXPECT_EQ(result("zephelext_getProfileShowcaseSocialLinksLimit", json::array()), 20);
  const json empty = result("zephelext_getProfileShowcasePreferences", json::array());
  for (const char* list : {"communities", "accounts", "collectibles", "verifiedTokens", "unverifiedTokens", "socialLinks"})
    EXPECT_EQ(empty[list], json::array()) << list;

  // Only two of the six lists are given. The others have to read back as empty lists, which
  // socialLinks stands for below.
  const json saved = {{"communities", json::array({json{{"communityId", "0xc1"}, {"showcaseVisibility", 2}, {"order", 0}}})},
                      {"accounts", json::array({json{{"address", "0xa1"}, {"showcaseVisibility", 2}, {"order", 1}}})}};
  EXPECT_EQ(result("zephelext_setProfileShowcasePreferences", json::array({saved})), json());
  reopen();
  const json read = result("zephelext_getProfileShowcasePreferences", json::array());
  EXPECT_EQ(read["communities"], saved["communities"]);
  EXPECT_EQ(read["accounts"], saved["accounts"]);
  EXPECT_EQ(read["socialLinks"], json::array());

  // 101 entries are one more than the limit of 100, and the 21 links below one more than 20.
  json tooMany = {{"communities", json::array()}};
  for (int i = 0; i < 101; ++i) tooMany["communities"].push_back({{"communityId", std::to_string(i)}});
  EXPECT_TRUE(call("zephelext_setProfileShowcasePreferences", json::array({tooMany})).contains("error"));
  json links = {{"socialLinks", json::array()}};
  for (int i = 0; i < 21; ++i) links["socialLinks"].push_back({{"url", "https://x"}, {"text", "x"}});
  EXPECT_TRUE(call("zephelext_setProfileShowcasePreferences", json::array({links})).contains("error"));
  // A refused save changes nothing: the community saved earlier is still there.
  EXPECT_EQ(result("zephelext_getProfileShowcasePreferences", json::array())["communities"], saved["communities"]);
}

}  // namespace
