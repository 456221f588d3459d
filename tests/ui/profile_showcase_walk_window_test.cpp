// The profile showcase walked in the whole program on the local backend: the wallet's
// account is shown to everyone and a link is added (an address that is not a web
// address is refused), saved, and both read back after a restart; removing the link
// and saving again takes it out. Any QML warning or error fails the test.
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
