/*
 * Drives a SectionModel through adding, inserting, removing, activating and editing, and compares
 * the exact notifications it sends with the expected ones. The fixture keeps Qt's model tester
 * attached and a log that writes each notification as a text line, and take() fetches the lines
 * gathered since the last call. Tests therefore empty the log after their setup, so that only the
 * step under test is compared. The bracketed numbers in those lines are role numbers, which the
 * first test ties to their names. The last test covers SectionDetails, a single section's values
 * with one signal per property.
 */
#include "qml_bridge/section_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "notification_log.h"
#include "qml_bridge/member_model.h"
#include "qml_bridge/section_details.h"
#include "qml_bridge/token_model.h"

using bridge::MemberItem;
using bridge::SectionDetails;
using bridge::SectionItem;
using bridge::SectionModel;
using bridge::SectionType;

namespace {

std::shared_ptr<MemberItem> member(const QString& key) {
  auto item = std::make_shared<MemberItem>();
  bridge::UserItem::Fields fields;
  fields.pubKey = key;
  fields.displayName = key;
  item->initUserItem(std::move(fields));
  return item;
}

// Equal arguments give items with equal values, which the tests of silent edits rely on. A section
// starts with no notifications, unmuted and not banned, so a later `false` or 0 for these is no
// change.
SectionItem section(const QString& id, SectionType type = SectionType::Community, bool enabled = true,
                    const std::vector<std::shared_ptr<MemberItem>>& members = {}) {
  return bridge::initSectionItem(id, type, "name-" + id, bridge::MemberRole::Admin, false, "desc", "intro",
                                 "outro", "img", "banner", "icon", "#fff", "[]", false, 0, false, enabled, true,
                                 false, false, true, false, true, false, 1, false, false, members, 2, true, false,
                                 true, {}, 1);
}

// A model under Qt's model tester from its empty state on, and the log of what it sent.
struct Fixture {
  // The order of these members matters: the tester is built from the model's address and so comes
  // after it, and it is destroyed before the model it watches.
  SectionModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
  bridge_test::Log log;
  Fixture() { log.follow(model, "s"); }
};

}  // namespace

TEST(SectionModelTest, RolesFrom257InOrderAndDataOutsideThemIsEmpty) {
  Fixture f;
  const QHash<int, QByteArray> names = f.model.roleNames();
  const QList<QByteArray> expected{
      "id", "sectionType", "name", "memberRole", "isControlNode", "description", "introMessage", "outroMessage",
      "image", "bannerImageData", "icon", "color", "tags", "hasNotification", "notificationsCount", "active",
      "enabled", "joined", "spectated", "isMember", "canJoin", "canManageUsers", "canRequestAccess", "access",
      "ensOnly", "muted", "allMembers", "joinedMembersCount", "historyArchiveSupportEnabled",
      "pinMessageAllMembersEnabled", "encrypted", "communityTokens", "amIBanned", "isPendingOwnershipRequest",
      "activeMembersCount", "membersLoaded", "tokensLoading"};
  // The 37 names take the roles 257 to 293, so 256 and 294, tried below, are the nearest numbers
  // outside. Inserting a name in the middle shifts the later ones and with them the numbers
  // expected in the other tests.
  ASSERT_EQ(names.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(names.value(257 + i), expected[i]) << 257 + i;

  f.model.addItem(section("c1", SectionType::Community, true, {member("0xa")}));
  const QModelIndex index = f.model.index(0);
  EXPECT_EQ(f.model.data(index, 257).toString(), "c1");
  // The enum leaves the model as a 64-bit integer, not as its own type; Community arrives as 3.
  EXPECT_EQ(f.model.data(index, 258).typeId(), QMetaType::LongLong);
  EXPECT_EQ(f.model.data(index, 258).toLongLong(), 3);
  EXPECT_EQ(f.model.data(index, 260).toLongLong(), qlonglong(bridge::MemberRole::Admin));
  // The member and token models are handed out as plain QObject pointers, so a reader has to cast
  // them back.
  auto* members = qobject_cast<bridge::MemberModel*>(f.model.data(index, 283).value<QObject*>());
  ASSERT_NE(members, nullptr);
  EXPECT_EQ(members->getCount(), 1);
  EXPECT_NE(qobject_cast<bridge::TokenModel*>(f.model.data(index, 288).value<QObject*>()), nullptr);
  EXPECT_FALSE(f.model.data(index, 256).isValid());
  EXPECT_FALSE(f.model.data(index, 294).isValid());
  EXPECT_FALSE(f.model.data(f.model.index(1), 257).isValid());
}

TEST(SectionModelTest, AddingInsertingAndRemovingSendOneNotificationEach) {
  Fixture f;
  f.model.addItems({});
  EXPECT_TRUE(f.log.take().isEmpty());

  f.model.addItems({section("a"), section("b")});
  EXPECT_EQ(f.log.take(), (QStringList{"s insert 0-1", "s count"}));
  f.model.addItem(section("a"));  // present already
  // An id that is present already is neither inserted again nor moved: `b` stays in row 1 although
  // row 0 is asked for.
  f.model.insertItem(section("b"), 0);
  EXPECT_TRUE(f.log.take().isEmpty());

  // The rows become a, c, b and then, with `d` appended, a, c, b, d, hence the inserts at 1 and 3.
  // Removing `c` later moves `d` from row 3 to row 2.
  f.model.insertItem(section("c"), 1);
  f.model.addItem(section("d"));
  EXPECT_EQ(f.log.take(), (QStringList{"s insert 1-1", "s count", "s insert 3-3", "s count"}));
  EXPECT_EQ(f.model.getItemIndex("c"), 1);

  f.model.removeItem("nope");
  EXPECT_TRUE(f.log.take().isEmpty());
  f.model.removeItem("c");
  EXPECT_EQ(f.log.take(), (QStringList{"s remove 1-1", "s count"}));
  EXPECT_EQ(f.model.getCount(), 3);
  EXPECT_EQ(f.model.getItemIndex("d"), 2);
}

TEST(SectionModelTest, LookupsOfUnknownIdsGiveEmptyAnswers) {
  Fixture f;
  f.model.addItems({section("w", SectionType::Wallet, false), section("w2", SectionType::Wallet, true),
                    section("w", SectionType::Browser)});
  EXPECT_TRUE(f.model.getSectionItemById("x").id.isEmpty());
  EXPECT_EQ(f.model.getItemIndex("x"), -1);
  EXPECT_FALSE(f.model.hasItem("x"));
  EXPECT_EQ(f.model.getSectionNameById("x"), "");
  EXPECT_EQ(f.model.getSectionByIdJson("x"), "");
  // The first row of an id and of a type counts.
  EXPECT_EQ(f.model.getSectionItemById("w").sectionType, SectionType::Wallet);
  // Type 1 is Wallet. Its first row, `w`, is disabled and decides the answer, although `w2` is an
  // enabled wallet.
  EXPECT_FALSE(f.model.getItemEnabledBySectionType(1));
  EXPECT_FALSE(f.model.getItemEnabledBySectionType(5));
  EXPECT_FALSE(f.model.getItemEnabledBySectionType(11));
  EXPECT_TRUE(f.model.getItemEnabledBySectionType(10));
}

TEST(SectionModelTest, ActivationMovesTheFlagAndClearsItOnAnUnknownId) {
  Fixture f;
  f.model.addItems({section("a"), section("b"), section("c")});
  f.log.take();
  f.model.setActiveSection("b");
  // Role 272 is `active`. No row was active before, so only the row that gains the flag is
  // announced.
  EXPECT_EQ(f.log.take(), (QStringList{"s changed 1-1 [272]"}));
  f.model.setActiveSection("b");  // cleared, then set
  EXPECT_EQ(f.log.take(), (QStringList{"s changed 1-1 [272]", "s changed 1-1 [272]"}));
  EXPECT_TRUE(f.model.getSectionItemById("b").active);
  // An unknown id still takes the flag from `b`, which leaves the model without an active section.
  f.model.setActiveSection("nope");
  EXPECT_EQ(f.log.take(), (QStringList{"s changed 1-1 [272]"}));
  for (const SectionItem& item : f.model.items()) EXPECT_FALSE(item.active) << item.id.toStdString();
}

TEST(SectionModelTest, SectionJsonHasItsTwentySevenKeysInOrder) {
  Fixture f;
  SectionItem item = section("c1");
  item.name = QStringLiteral("Club \"Ü\"");
  item.notificationsCount = 4;
  // Appears in the JSON under another key, nbMembers. The section type is not among the keys.
  item.joinedMembersCount = 12;
  f.model.addItem(item);
  EXPECT_EQ(f.model.getSectionByIdJson("c1").toStdString(),
            R"({"id":"c1","name":"Club \"Ü\"","memberRole":4,"isControlNode":false,"description":"desc",)"
            R"("introMessage":"intro","outroMessage":"outro","image":"img","bannerImageData":"banner",)"
            R"("icon":"icon","color":"#fff","tags":"[]","hasNotification":false,"notificationsCount":4,)"
            R"("active":false,"enabled":true,"joined":true,"spectated":false,"canJoin":false,)"
            R"("canManageUsers":true,"canRequestAccess":false,"isMember":true,"amIBanned":false,"access":1,)"
            R"("ensOnly":false,"nbMembers":12,"encrypted":true})");
}

TEST(SectionModelTest, EditingSendsTheChangedRolesOnceAndAlwaysSyncsMembers) {
  Fixture f;
  f.model.addItem(section("c1", SectionType::Community, true, {member("0xa"), member("0xb")}));
  // Keeps a reference to the row's member model, so the checks after each edit can show that the
  // same object is refilled and not replaced.
  auto members = f.model.getSectionItemById("c1").allMembers;
  f.log.take();

  // Equal values, no members: no row signal, but the members follow (to none).
  f.model.editItem(section("c1"));
  EXPECT_TRUE(f.log.take().isEmpty());
  EXPECT_EQ(members->getCount(), 0);

  SectionItem edited = section("c1", SectionType::Wallet, true, {member("0xc")});
  edited.name = "renamed";
  edited.muted = true;
  edited.joinedMembersCount = 9;
  edited.description = "other";
  edited.amIBanned = true;  // never taken from an edit
  f.model.editItem(edited);
  // These are name, description, muted and joinedMembersCount, in ascending order of role whatever
  // order they were set in above. Role 258 is missing because the section type is not taken from
  // an edit either, as the stored Community shows.
  EXPECT_EQ(f.log.take(), (QStringList{"s changed 0-0 [259,262,282,284]"}));
  const SectionItem stored = f.model.getSectionItemById("c1");
  EXPECT_EQ(stored.sectionType, SectionType::Community);
  EXPECT_FALSE(stored.amIBanned);
  // The edited item came with a member model of its own. The row keeps its old model, so views
  // bound to it stay valid, and only the content changes, to the single member 0xc.
  EXPECT_EQ(stored.allMembers, members);
  EXPECT_EQ(members->getCount(), 1);

  f.model.editItem(section("nope"));
  EXPECT_TRUE(f.log.take().isEmpty());
}

TEST(SectionModelTest, SingleValueUpdatesSendOnlyRealChanges) {
  Fixture f;
  f.model.addItems({section("b", SectionType::Browser, false), section("c"), section("b2", SectionType::Browser)});
  f.log.take();
  QSignalSpy visibility(&f.model, &SectionModel::sectionVisibilityUpdated);

  // Both values equal the stored ones, and the next calls repeat a stored value or name an unknown
  // id, so none of the three sends anything.
  f.model.updateNotifications("c", false, 0);
  f.model.setMuted("c", false);
  f.model.setTokensLoading("nope", true);
  EXPECT_TRUE(f.log.take().isEmpty());
  f.model.updateNotifications("c", true, 3);
  // The flag is already true and only the count goes from 3 to 5, so role 271 stands alone,
  // without 270.
  f.model.updateNotifications("c", true, 5);
  f.model.setMuted("c", true);
  f.model.setAmIBanned("c", true);
  f.model.setIsPendingOwnershipRequest("c", true);
  f.model.setTokensLoading("c", true);
  EXPECT_EQ(f.log.take(), (QStringList{"s changed 1-1 [270,271]", "s changed 1-1 [271]", "s changed 1-1 [282]",
                                       "s changed 1-1 [289]", "s changed 1-1 [290]", "s changed 1-1 [293]"}));

  f.model.setBrowserSectionEnabled(true);
  // Row 0 is the disabled browser section. Row 2 is one too, but it was enabled from the start and
  // has nothing to announce.
  EXPECT_EQ(f.log.take(), (QStringList{"s changed 0-0 [273]"}));
  EXPECT_EQ(visibility.count(), 1);

  f.model.setMembers("c", {member("0xa")});
  f.model.setMembers("c", {member("0xa"), member("0xb")});
  // Role 292 is membersLoaded. The first setMembers turns it on, and the second finds it on
  // already, so two calls send one notification.
  EXPECT_EQ(f.log.take(), (QStringList{"s changed 1-1 [292]"}));
  f.model.addMemberItem("c", member("0xc"));
  f.model.setMembersAirdropAddress("c", {{"0xa", "0xairdrop"}});
  // Changes inside the member list are not changes of the section's row, so the section model
  // stays silent.
  EXPECT_TRUE(f.log.take().isEmpty());
  const SectionItem item = f.model.getSectionItemById("c");
  EXPECT_EQ(item.allMembers->getCount(), 3);
  EXPECT_EQ(item.allMembers->items().front()->airdropAddress, "0xairdrop");
}

TEST(SectionModelTest, BrowserSwitchWithoutBrowserRowStillReportsVisibility) {
  Fixture f;
  f.model.addItem(section("c"));
  f.log.take();
  QSignalSpy visibility(&f.model, &SectionModel::sectionVisibilityUpdated);
  // No row can change here, yet the signal goes out, so a listener hears of the switch even when
  // there is no browser section.
  f.model.setBrowserSectionEnabled(false);
  EXPECT_TRUE(f.log.take().isEmpty());
  EXPECT_EQ(visibility.count(), 1);
}

TEST(SectionDetailsTest, StoresAllValuesBeforeSignallingTheChangedOnes) {
  SectionDetails details;
  // The values before a section is set: an empty id, type 7 and not joined.
  EXPECT_EQ(details.getId(), "");
  EXPECT_EQ(details.getSectionType(), 7);
  EXPECT_FALSE(details.getJoined());

  QStringList seen;
  // Builds a slot that notes its label together with all three values as they stand when the
  // signal arrives. It holds `seen` and `details` by reference, so both must outlive the
  // connections.
  auto record = [&](const char* name) {
    return [&seen, &details, name] {
      seen << QStringLiteral("%1 %2/%3/%4")
                  .arg(name, details.getId())
                  .arg(details.getSectionType())
                  .arg(details.getJoined());
    };
  };
  QObject::connect(&details, &SectionDetails::idChanged, record("id"));
  QObject::connect(&details, &SectionDetails::sectionTypeChanged, record("type"));
  QObject::connect(&details, &SectionDetails::joinedChanged, record("joined"));

  details.setActiveSectionData(section("c1"));
  // The first line already shows the new id, type 3 and joined 1. Had each value been stored just
  // before its own signal, the id line would still carry type 7 and joined 0.
  EXPECT_EQ(seen, (QStringList{"id c1/3/1", "joined c1/3/1", "type c1/3/1"}));
  seen.clear();
  details.setActiveSectionData(section("c1"));
  EXPECT_TRUE(seen.isEmpty());
  SectionItem wallet = section("c1", SectionType::Wallet);
  details.setActiveSectionData(wallet);
  // Only the type differs, from 3 (Community) to 1 (Wallet), so the id and joined signals stay
  // away.
  EXPECT_EQ(seen, (QStringList{"type c1/1/1"}));
}
