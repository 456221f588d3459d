// The owner of a community in the logged-in window on the local backend: Nova asks to
// join the community the user made, the owner accepts her request from "Requests to
// join", then bans her with all her messages through "Manage members", which shows as
// a banner and as her new standing (14, banned with her messages). The unban shows as
// 13; once she is accepted again, removing her shows as 9. Any QML warning fails the
// test.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QStringList>

#include <algorithm>
#include <vector>

#include "modules/main_module/ephemeral_notification_model.h"
#include "records/communities/community_event_args.h"
#include "tests/ui/community_window.h"
#include "records/communities/community_events.h"

namespace {

class CommunityOwnerRequestsWindow : public ui_test::CommunityWindow {
 protected:
  // The banners' titles as they come, however short each one stays.
  void beforeWindow() override {
    auto& banners = m_module->view()->viewEphemeralNotificationModel();
    QObject::connect(&banners, &QAbstractItemModel::rowsInserted, &banners, [this, &banners](const QModelIndex&, int first, int last) {
      for (int row = first; row <= last; ++row) m_banners << banners.items()[std::size_t(row)].title;
    });
    m_events->on(records::communities::kCommunityMemberStatusChanged, [this](const Args& args) {
      if (const auto* state = dynamic_cast<const records::communities::CommunityMemberStateArgs*>(&args))
        m_states.push_back(int(state->state));
    });
  }
  bool bannerEndingWith(const QString& text) {
    return runEventsUntil([&] {
      return std::any_of(m_banners.begin(), m_banners.end(), [&](const QString& title) { return title.endsWith(text); });
    });
  }
  bool isMember(const QString& communityId, const std::string& key) {
    const auto community = m_community->getCommunityById(communityId.toStdString());
    return std::any_of(community->members.begin(), community->members.end(),
                       [&](const auto& member) { return member.id == key; });
  }
  // One member action from "Manage members" on Nova's key.
  void moderate(const std::string& nova, const QString& button, bool withMessages = false) {
    click(item("communityMenuButton"));
    pick("membersDialogItem");
    ASSERT_TRUE(runEventsUntil([&] { return drawn("memberKeyField"); }));
    typeInto("memberKeyField", QString::fromStdString(nova));
    if (withMessages) click(waitFor("deleteAllMessages"));
    click(waitFor(button));
    click(waitFor("closeMembers"));
    ASSERT_TRUE(runEventsUntil([&] { return !drawn("memberKeyField"); }));
  }

  // Nova asks to join; the owner accepts her request from "Requests to join".
  void acceptNovasRequest(const QString& communityId, std::string& nova) {
    ui_test::runActionNow({{"do", "joinRequest"}, {"peer", "Nova"}, {"communityId", communityId.toStdString()}});
    std::string requestId;
    ASSERT_TRUE(runEventsUntil([&] {
      const auto community = m_community->getCommunityById(communityId.toStdString());
      if (community->pendingRequestsToJoin.empty()) return false;
      requestId = community->pendingRequestsToJoin.front().id;
      nova = community->pendingRequestsToJoin.front().publicKey;
      return true;
    })) << "Nova's request reaches the owner";

    click(item("communityMenuButton"));
    pick("joinRequestsItem");
    ASSERT_TRUE(runEventsUntil([&] { return drawn("joinRequestIdField"); }));
    typeInto("joinRequestIdField", QString::fromStdString(requestId));
    click(waitFor("acceptRequestToJoinCommunity"));
    ASSERT_TRUE(runEventsUntil([&] { return isMember(communityId, nova); })) << "Nova is a member once accepted";
    EXPECT_TRUE(m_community->getCommunityById(communityId.toStdString())->pendingRequestsToJoin.empty());
    click(waitFor("closeJoinRequests"));
    ASSERT_TRUE(runEventsUntil([&] { return !drawn("joinRequestIdField"); }));
  }
  // The owner's action on Nova from "Manage members", its banner and her standing after it.
  void moderateAndExpect(const std::string& nova, const QString& button, bool withMessages, const QString& banner,
                         int state) {
    m_states.clear();
    moderate(nova, button, withMessages);
    ASSERT_TRUE(bannerEndingWith(banner)) << statesText() << m_banners.join('|').toStdString();
    ASSERT_TRUE(runEventsUntil([&] { return !m_states.empty(); }));
    EXPECT_EQ(m_states.back(), state) << button.toStdString();
  }

  std::string statesText() const {
    std::string text = "states:";
    for (int state : m_states) text += " " + std::to_string(state);
    return text + "; banners: ";
  }

  QStringList m_banners;
  std::vector<int> m_states;
};

TEST_F(CommunityOwnerRequestsWindow, TheOwnerAcceptsBansUnbansAndRemovesNova) {
  const QString birds = createFromTheBar();
  ASSERT_FALSE(birds.isEmpty());
  std::string nova;
  acceptNovasRequest(birds, nova);
  if (HasFatalFailure()) return;

  // The banner and her state come with the call's answer, the community without her by
  // the backend's signal: either may come first.
  moderateAndExpect(nova, "banUserFromCommunity", true, " was banned from Birds", 14);
  EXPECT_TRUE(runEventsUntil([&] { return !isMember(birds, nova); })) << "Nova stays a member once banned";
  moderateAndExpect(nova, "unbanUserFromCommunity", false, " was unbanned from Birds", 13);

  acceptNovasRequest(birds, nova);
  if (HasFatalFailure()) return;
  moderateAndExpect(nova, "removeUserFromCommunity", false, " was kicked from Birds", 9);
  EXPECT_TRUE(runEventsUntil([&] { return !isMember(birds, nova); })) << "Nova stays a member once removed";
}

}  // namespace
