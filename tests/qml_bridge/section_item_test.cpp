/*
 * Checks what bridge::initSectionItem puts into a new section and how long the member and token
 * models behind it live. Two helpers build the input: one makes a member from a key and a name,
 * the other passes fixed values plus the members and tokens a test chooses. The first test reads a
 * new section back and makes sure a second one gets a member model of its own. The second follows
 * the shared models through copy, move and assignment until the last reference goes.
 */
#include "qml_bridge/section_item.h"

#include <gtest/gtest.h>

#include <QPointer>

#include "qml_bridge/member_model.h"
#include "qml_bridge/token_model.h"

using bridge::MemberItem;
using bridge::SectionItem;

namespace {

std::shared_ptr<MemberItem> member(const QString& key, const QString& name) {
  auto item = std::make_shared<MemberItem>();
  bridge::UserItem::Fields fields;
  fields.pubKey = key;
  fields.displayName = name;
  item->initUserItem(std::move(fields));
  return item;
}

SectionItem community(const std::vector<std::shared_ptr<MemberItem>>& members,
                      const std::vector<bridge::CommunityTokenItem>& tokens = {}) {
  return bridge::initSectionItem("0xc0", bridge::SectionType::Community, "Club", bridge::MemberRole::Admin, false,
                                 "desc", "intro", "outro", "img", "banner", "icon", "#fff", "[]", true, 3, false,
                                 true, true, false, false, true, false, true, false, 1, false, false, members, 2,
                                 true, false, true, tokens, 1);
}

}  // namespace

TEST(SectionItemTest, BuildsModelsOfItsOwn) {
  const SectionItem empty = community({});
  ASSERT_NE(empty.allMembers, nullptr);
  ASSERT_NE(empty.communityTokens, nullptr);
  EXPECT_EQ(empty.allMembers->getCount(), 0);
  EXPECT_EQ(empty.communityTokens->getCount(), 0);
  EXPECT_FALSE(empty.membersLoaded);
  EXPECT_FALSE(empty.tokensLoading);
  EXPECT_FALSE(empty.isPendingOwnershipRequest);
  EXPECT_EQ(empty.id, "0xc0");
  EXPECT_EQ(empty.sectionType, bridge::SectionType::Community);
  EXPECT_EQ(empty.notificationsCount, 3);
  EXPECT_TRUE(empty.canManageUsers);
  EXPECT_TRUE(empty.isMember);
  // The joined count is the 2 handed in, not the size of the member list, which is empty here.
  EXPECT_EQ(empty.joinedMembersCount, 2);
  EXPECT_TRUE(empty.encrypted);
  EXPECT_EQ(empty.activeMembersCount, 1);

  const SectionItem other = community({});
  EXPECT_NE(other.allMembers, empty.allMembers);

  // Given as k3, k1, k2 and read back as k1, k2, k3. The names rise in the same order as the keys,
  // so this result does not tell which of the two decides.
  const SectionItem withMembers = community({member("k3", "Cid"), member("k1", "Ann"), member("k2", "Bea")});
  EXPECT_EQ(withMembers.allMembers->getItemPubKeys(), (QStringList{"k1", "k2", "k3"}));
  EXPECT_FALSE(withMembers.membersLoaded);
}

TEST(SectionItemTest, CopiesShareTheModels) {
  auto first = std::make_unique<SectionItem>(community({member("k1", "Ann")}));
  SectionItem copy = *first;
  copy.allMembers->addItems({member("k2", "Bea")});
  EXPECT_TRUE(first->allMembers->hasMember("k2"));
  EXPECT_EQ(copy.communityTokens, first->communityTokens);

  // A QPointer turns null when its object is deleted and keeps nothing alive, so it can watch the
  // models without adding a reference.
  QPointer<bridge::MemberModel> members = first->allMembers.get();
  QPointer<bridge::TokenModel> tokens = first->communityTokens.get();
  // `copy` stays in scope to the end of the test, so the null checks at the end hold only if this
  // move took its references away.
  SectionItem moved = std::move(copy);
  first.reset();
  EXPECT_FALSE(members.isNull());  // the moved copy still holds them
  EXPECT_FALSE(tokens.isNull());
  SectionItem assigned = community({});
  assigned = moved;
  moved = community({});
  EXPECT_FALSE(members.isNull());
  assigned = community({});  // the last reference goes
  EXPECT_TRUE(members.isNull());
  EXPECT_TRUE(tokens.isNull());
}
