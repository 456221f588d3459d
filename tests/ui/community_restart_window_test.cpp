// A community made in the whole program survives the program: the controller starts on
// a data folder of the test's own, a new profile makes "Alpha" from the Communities
// Portal, the program stops, starts again on the same folder, logs in, and the portal
// lists Alpha's row and the sections bar its section, which opens. Any QML warning or
// error fails the test.
#include <gtest/gtest.h>

#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

class CommunityRestart : public ui_test::ProgramWindow {
 protected:
  void openPortal() {
    click(waitFor("sectionButton_communitiesPortal"));
    ASSERT_NE(waitFor("communitiesPortal"), nullptr);
  }
  // The id of the portal's row named `name`, once the portal shows it.
  QString portalRowNamed(const QString& name) {
    QString id;
    until([&] {
      QQuickItem* portal = item("communitiesPortal");
      if (portal) id = rowNamed(portal, name);
      return !id.isEmpty();
    });
    return id;
  }
  static QString rowNamed(QQuickItem* from, const QString& name) {
    static const QString prefix = QStringLiteral("portalCommunityName_");
    for (QQuickItem* child : from->childItems()) {
      if (child->objectName().startsWith(prefix) && child->isVisible() && child->property("text").toString() == name)
        return child->objectName().mid(prefix.size());
      if (const QString found = rowNamed(child, name); !found.isEmpty()) return found;
    }
    return {};
  }
};

TEST_F(CommunityRestart, AlphaHasItsRowAndSectionAgainWhenTheProgramStartsOnTheSameFolder) {
  start();
  createProfile();
  openPortal();
  ASSERT_NE(waitFor("portalNoCommunities"), nullptr);
  click(waitFor("portalCreateCommunity"));
  typeInto("communityNameField", "Alpha");
  typeInto("communityDescriptionField", "Made before the restart");
  click(waitFor("communityOnRequest"));
  click(waitFor("createCommunityButton"));
  ASSERT_NE(waitFor("chatSectionView"), nullptr) << "the new community's section opens";
  openPortal();
  const QString alpha = portalRowNamed("Alpha");
  ASSERT_FALSE(alpha.isEmpty());
  ASSERT_NE(waitFor("sectionButton_" + alpha), nullptr);
  shot("community_restart_before");

  stop();
  start();
  logIn();
  ASSERT_NE(waitFor("sectionButton_" + alpha), nullptr) << "Alpha's section is back in the bar";
  openPortal();
  EXPECT_EQ(portalRowNamed("Alpha"), alpha) << "the portal lists Alpha again";
  shot("community_restart_after");
  click(waitFor("sectionButton_" + alpha));
  ASSERT_NE(waitFor("chatSectionView"), nullptr);
  QQuickItem* name = waitFor("sectionName_" + alpha);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->property("text").toString(), "Alpha");

  // Made for members who join on request, its settings say so after the restart.
  click(waitFor("communityMenuButton"));
  QQuickItem* entry = nullptr;
  ASSERT_TRUE(until([&] { return (entry = item("editCommunity")) && entry->isVisible(); }));
  click(entry);
  QQuickItem* onRequest = waitFor("communityRequestToJoin");
  ASSERT_NE(onRequest, nullptr);
  EXPECT_TRUE(onRequest->property("checked").toBool());
}

}  // namespace
