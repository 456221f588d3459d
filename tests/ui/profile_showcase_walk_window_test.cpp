// The profile showcase walked in the whole program on the local backend: the wallet's
// account is shown to everyone and a link is added (an address that is not a web
// address is refused), saved, and both read back after a restart; removing the link
// and saving again takes it out. A collectible the wallet owns and an asset it holds,
// shown to everyone, are kept over a restart and over a later save. Any QML warning or
// error fails the test.
#include <QQuickItem>
#include <QTest>
#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "tests/ui/community_window.h"
#include "tests/ui/program_window.h"

namespace {

using json = nlohmann::ordered_json;
using ui_test::until;

class ProfileShowcaseWalk : public ui_test::ProgramWindow {
 protected:
  void openShowcase() {
    click(waitFor("sectionButton_profileSettings"));
    ASSERT_NE(waitFor("settingsPageEntry_profile"), nullptr) << "entry";
    click(waitFor("settingsPageEntry_profile"));
    ASSERT_NE(waitFor("showcaseTab"), nullptr) << "tab";
    click(waitFor("showcaseTab"));
    ASSERT_NE(waitFor("showcaseSettings"), nullptr);
  }
  static json stored() { return callPrivateRPC("zephelext_getProfileShowcasePreferences", json::array()).result; }
  static std::string defaultAddress() {
    const json accounts = callPrivateRPC("accounts_getAccounts", json::array()).result;
    for (const auto& account : accounts)
      if (account.value("wallet", false)) return account.value("address", "");
    return "";
  }
  // The first shown choice box of a list whose rows are named `prefix` + key; the key
  // goes to `key`.
  QQuickItem* firstChoice(const QString& prefix, QString* key) {
    QQuickItem* found = nullptr;
    until([&] {
      QQuickWindow* w = window();
      found = w ? firstChoiceBelow(w->contentItem(), prefix, key) : nullptr;
      return found != nullptr;
    });
    return found;
  }
  static QQuickItem* firstChoiceBelow(QQuickItem* parent, const QString& prefix, QString* key) {
    for (QQuickItem* child : parent->childItems()) {
      const QString name = child->objectName();
      if (name.startsWith(prefix) && !name.endsWith("Box") && child->isVisible()) {
        if (QQuickItem* box = ui_test::findItem(child, name + "Box")) {
          *key = name.mid(prefix.size());
          return box;
        }
      }
      if (QQuickItem* below = firstChoiceBelow(child, prefix, key)) return below;
    }
    return nullptr;
  }
  void showToEveryone(QQuickItem* box) {
    QMetaObject::invokeMethod(box, "activated", Q_ARG(int, 3));
    ASSERT_TRUE(until([&] { return box->property("currentValue").toLongLong() == 3; }));
  }
  void save() {
    reach("saveShowcaseButton");
    ASSERT_TRUE(showsText("showcaseSaveStatus", "Saved"));
  }
};

TEST_F(ProfileShowcaseWalk, AnAccountAndALinkAreShownAndReadBackAfterARestart) {
  start();
  createProfile();
  const QString address = QString::fromStdString(defaultAddress());
  ASSERT_FALSE(address.isEmpty());
  openShowcase();
  if (HasFatalFailure()) return;

  QQuickItem* account = waitFor("showcaseAccount_" + address + "Box");
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->property("currentValue").toLongLong(), 0) << "not shown yet";
  // The list's choices: no one, verified contacts, contacts, everyone.
  QMetaObject::invokeMethod(account, "activated", Q_ARG(int, 3));
  ASSERT_TRUE(until([&] { return account->property("currentValue").toLongLong() == 3; }));

  typeInto("showcaseLinkText", "Blog");
  typeInto("showcaseLinkUrl", "javascript:alert(1)");
  EXPECT_FALSE(waitFor("addShowcaseLink")->isEnabled()) << "only web addresses are taken";
  typeInto("showcaseLinkUrl", "https://blog.invalid/ada");
  ASSERT_TRUE(until([&] { return waitFor("addShowcaseLink")->isEnabled(); }));
  reach("addShowcaseLink");
  ASSERT_NE(waitFor("showcaseLink_0"), nullptr);
  save();
  if (HasFatalFailure()) return;

  const json kept = stored();
  ASSERT_EQ(kept["accounts"].size(), 1u) << kept.dump();
  EXPECT_EQ(kept["accounts"][0].value("address", ""), address.toStdString());
  EXPECT_EQ(kept["accounts"][0].value("showcaseVisibility", -1), 3);
  ASSERT_EQ(kept["socialLinks"].size(), 1u) << kept.dump();
  EXPECT_EQ(kept["socialLinks"][0].value("url", ""), "https://blog.invalid/ada");
  EXPECT_EQ(kept["socialLinks"][0].value("text", ""), "Blog");

  stop();
  start();
  logIn();
  openShowcase();
  if (HasFatalFailure()) return;
  account = waitFor("showcaseAccount_" + address + "Box");
  ASSERT_NE(account, nullptr);
  ASSERT_TRUE(until([&] { return account->property("currentValue").toLongLong() == 3; }));
  ASSERT_NE(waitFor("removeShowcaseLink_0"), nullptr);
  reach("removeShowcaseLink_0");
  ASSERT_TRUE(until([&] { return item("showcaseLink_0") == nullptr; }));
  save();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(stored()["socialLinks"].empty()) << stored().dump();
  EXPECT_EQ(stored()["accounts"].size(), 1u);
}

}  // namespace

namespace {

TEST_F(ProfileShowcaseWalk, ACollectibleAndAnAssetShownToEveryoneAreKeptOverARestart) {
  start();
  createProfile();
  openShowcase();
  if (HasFatalFailure()) return;

  QString collectible;
  QString asset;
  QQuickItem* collectibleBox = firstChoice("showcaseCollectible_", &collectible);
  ASSERT_NE(collectibleBox, nullptr) << "the wallet's collectibles are listed";
  QQuickItem* assetBox = firstChoice("showcaseAsset_", &asset);
  ASSERT_NE(assetBox, nullptr) << "the wallet's assets are listed";
  EXPECT_EQ(collectibleBox->property("currentValue").toLongLong(), 0) << "not shown yet";
  showToEveryone(collectibleBox);
  if (HasFatalFailure()) return;
  showToEveryone(assetBox);
  if (HasFatalFailure()) return;
  // The lists grew as the wallet's models filled: the page is laid out again before
  // the button below them is reached.
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), waitFor("saveShowcaseButton")));
  save();
  if (HasFatalFailure()) return;

  const QStringList parts = collectible.split('+');
  ASSERT_EQ(parts.size(), 3) << collectible.toStdString();
  const auto keptAsSaved = [&](const json& kept) {
    const auto collectibles = kept.find("collectibles");
    const auto tokens = kept.find("verifiedTokens");
    ASSERT_TRUE(collectibles != kept.end() && collectibles->size() == 1u) << kept.dump();
    const json& c = (*collectibles)[0];
    EXPECT_EQ(c.value("chainId", std::int64_t(-1)), parts[0].toLongLong());
    EXPECT_EQ(c.value("contractAddress", ""), parts[1].toStdString());
    EXPECT_EQ(c.value("tokenId", ""), parts[2].toStdString());
    EXPECT_EQ(c.value("showcaseVisibility", -1), 3);
    ASSERT_TRUE(tokens != kept.end() && tokens->size() == 1u) << kept.dump();
    EXPECT_EQ((*tokens)[0].value("symbol", ""), asset.toStdString());
    EXPECT_EQ((*tokens)[0].value("showcaseVisibility", -1), 3);
  };
  keptAsSaved(stored());
  if (HasFatalFailure()) return;

  stop();
  start();
  logIn();
  openShowcase();
  if (HasFatalFailure()) return;
  collectibleBox = waitFor("showcaseCollectible_" + collectible + "Box");
  ASSERT_NE(collectibleBox, nullptr);
  ASSERT_TRUE(until([&] { return collectibleBox->property("currentValue").toLongLong() == 3; }));
  assetBox = waitFor("showcaseAsset_" + asset + "Box");
  ASSERT_NE(assetBox, nullptr);
  ASSERT_TRUE(until([&] { return assetBox->property("currentValue").toLongLong() == 3; }));
  shot("showcase_collectibles_assets");
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), waitFor("saveShowcaseButton")));
  // A save that changes nothing keeps them as they were.
  save();
  if (HasFatalFailure()) return;
  keptAsSaved(stored());
}

}  // namespace
