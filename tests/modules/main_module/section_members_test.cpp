// The member list of a community section follows requests to join: a cancelled request
// takes its member out, and an accept or decline the user started shows as loading until
// any of its outcomes arrives. Sections and members the window does not have change
// nothing.
#include "qml_bridge/member_item.h"
#include "qml_bridge/member_model.h"
#include "qml_bridge/section_model.h"
#include "records/contacts/contact_details.h"
#include "window_links_fixture.h"

namespace {

using SectionMembersTest = main_module_test::WindowTest;

// The request id is derived from the key: "0xa" gets "request-0xa", the form that the cancelled
// request below passes.
std::shared_ptr<bridge::MemberItem> member(const std::string& key) {
  records::contacts::ContactDetails contact;
  contact.dto.id = key;
  return bridge::newMemberItemFromContact(contact, bridge::OnlineStatus::Inactive, 1,
                                          "request-" + QString::fromStdString(key), bridge::MemberRole::None, {},
                                          false);
}

// Adds one community section, 0xc0, with members 0xa and 0xb, to a window that has already loaded.
class Members : public SectionMembersTest {
 protected:
  void SetUp() override {
    SectionMembersTest::SetUp();
    // The model is reached through the loaded window, so this has to come before the section is
    // added.
    startLoaded();
    bridge::SectionItem community = bridge::initSectionItem(
        "0xc0", bridge::SectionType::Community, "Climbers", bridge::MemberRole::Owner, false, {}, {}, {}, {}, {}, {},
        {}, {}, false, 0, false, true, true, false, false, true, false, true, false, 0, false, false,
        {member("0xa"), member("0xb")}, 2, false, false, false, {}, 0);
    model().addItem(community);
    // A borrowed pointer: the section in the model keeps the list alive, so a test must not remove
    // that section.
    m_members = model().getSectionItemById("0xc0").allMembers.get();
    ASSERT_NE(m_members, nullptr);
  }
  // Looked up afresh for each check, since a removed member's pointer would no longer be valid;
  // null means the key is not listed.
  const bridge::MemberItem* find(const QString& key) const {
    for (const auto& item : m_members->items())
      if (item->pubKey == key) return item.get();
    return nullptr;
  }
  bridge::MemberModel* m_members = nullptr;
};

TEST_F(Members, AcceptAndDeclineShowAsLoadingUntilTheirOutcome) {
  struct Step {
    void (main_module::Module::*operation)(const QString&, const QString&);
    bool accepting;
    bool declining;
  };
  using M = main_module::Module;
  // Each loading step is followed by one of its outcomes, which must clear the flag, so every pair
  // starts from a row with both flags false.
  const Step steps[] = {
      {&M::onAcceptRequestToJoinLoading, true, false},  {&M::onAcceptRequestToJoinFailed, false, false},
      {&M::onAcceptRequestToJoinLoading, true, false},  {&M::onAcceptRequestToJoinFailedNoPermission, false, false},
      {&M::onAcceptRequestToJoinLoading, true, false},  {&M::onAcceptRequestToJoinSuccess, false, false},
      {&M::onDeclineRequestToJoinLoading, false, true}, {&M::onDeclineRequestToJoinFailed, false, false},
      {&M::onDeclineRequestToJoinLoading, false, true}, {&M::onDeclineRequestToJoinSuccess, false, false},
  };
  for (const Step& step : steps) {
    (m_module.get()->*step.operation)("0xc0", "0xa");
    EXPECT_EQ(find("0xa")->requestToJoinLoading, step.accepting);
    EXPECT_EQ(find("0xa")->declineRequestToJoinLoading, step.declining);
    // The neighbour shows that the change stays with the member named.
    EXPECT_FALSE(find("0xb")->requestToJoinLoading);
  }
  // Another section, or a member the list does not have: nothing.
  m_module->onAcceptRequestToJoinLoading("0xc9", "0xa");
  // The unchanged row count shows that an unknown key does not add a member.
  m_module->onAcceptRequestToJoinLoading("0xc0", "0xz");
  EXPECT_FALSE(find("0xa")->requestToJoinLoading);
  EXPECT_EQ(m_members->rowCount(), 2);
}

TEST_F(Members, ACancelledRequestTakesItsMemberOut) {
  m_module->communityMembershipRequestCanceled("0xc0", "request-0xa", "0xa");
  EXPECT_EQ(find("0xa"), nullptr);
  EXPECT_NE(find("0xb"), nullptr);
  // 0xb exists, but not in section 0xc9, so the request must not reach it by key alone.
  m_module->communityMembershipRequestCanceled("0xc9", "request-0xb", "0xb");
  EXPECT_NE(find("0xb"), nullptr);
}

}  // namespace
