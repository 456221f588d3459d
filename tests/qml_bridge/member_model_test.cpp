/*
 * Exercises the member list model through its public calls, with a notification log beside it that
 * records each data, move, insert, remove, reset and count signal as text. Rows are shared items
 * built by small helpers, handed to setItems, addItems or updateToItems, and then read back by key
 * order or by role name. Most tests assert both the final rows and the exact sequence of signals,
 * since a view follows the signals and not the list. Taking the log also empties it, so the tests
 * call take() after their setup steps to keep that noise out of the next expectation. Role numbers
 * in the expected strings count from 257 in the order the first test lists.
 */
#include "qml_bridge/member_model.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "bridge_fixture.h"
#include "qml_bridge/guard_check.h"
#include "notification_log_fixture.h"
#include "records/contacts/contact_details.h"

using bridge::MemberItem;
using bridge::MemberModel;
using bridge::MemberRole;
using bridge::OnlineStatus;
using bridge::TrustStatus;
using bridge_test::NotificationLog;

namespace {

// The alias is derived from the key, so it differs from the display name and a test can tell which
// of the two a row shows. Items start offline unless told otherwise, which leaves the order to the
// names.
std::shared_ptr<MemberItem> member(const QString& key, const QString& displayName,
                                   OnlineStatus online = OnlineStatus::Inactive) {
  auto item = std::make_shared<MemberItem>();
  bridge::UserItem::Fields fields;
  fields.pubKey = key;
  fields.displayName = displayName;
  fields.alias = "alias-" + key;
  fields.onlineStatus = online;
  item->initUserItem(std::move(fields));
  return item;
}

// Each word is "key" or "key=name"; without a name the key doubles as the name. So "a=Ann" gives
// key a shown as Ann, and plain "b" gives key b shown as b.
MemberModel::Items members(const QStringList& keysAndNames) {
  MemberModel::Items items;
  for (const QString& word : keysAndNames) {
    const QStringList parts = word.split('=');
    items.push_back(member(parts[0], parts.value(1, parts[0])));
  }
  return items;
}

// Looks the role number up backwards from its name, so tests need not repeat numbers. A name the
// model does not list becomes role -1, outside the range 257 to 283.
QVariant roleOf(const MemberModel& model, int row, const char* name) {
  return model.data(model.index(row), model.roleNames().key(name, -1));
}

// Every key points at its own row.
void expectIndexConsistent(const MemberModel& model) {
  // Membership and count are checked here. The row a key leads to is checked in
  // RemovalsKeepTheIndex, by writing through the key and reading which row was announced.
  const QStringList keys = model.getItemPubKeys();
  for (int row = 0; row < keys.size(); ++row) EXPECT_TRUE(model.containsPubKey(keys[row]));
  EXPECT_EQ(model.getCount(), keys.size());
}

}  // namespace

TEST(MemberModelTest, RolesAreNumberedFrom257InOrder) {
  MemberModel model;
  const QHash<int, QByteArray> names = model.roleNames();
  const QList<QByteArray> expected{
      "pubKey", "compressedPubKey", "isCurrentUser", "displayName", "preferredDisplayName", "usesDefaultName",
      "ensName", "isEnsVerified", "localNickname", "alias", "icon", "colorId", "onlineStatus", "isContact",
      "isVerified", "isUntrustworthy", "trustStatus", "isBlocked", "contactRequest", "memberRole", "joined",
      "requestToJoinId", "requestToJoinLoading", "declineRequestToJoinLoading", "airdropAddress",
      "membershipRequestState", "emojiHash"};
  ASSERT_EQ(names.size(), expected.size());
  // There are 27 names, so the numbers run from 257 for pubKey to 283 for emojiHash. Inserting a
  // role in the middle would shift each later number, including those in the expected logs below.
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(names.value(257 + i), expected[i]) << 257 + i;

  // A row is needed first, otherwise the invalid answers below would come from the missing row and
  // not from the role. 256 and 284 lie just outside the range on either side, and row 1 is just
  // past the only row.
  model.setItems({member("k1", "Ann")});
  EXPECT_FALSE(model.data(model.index(0), 256).isValid());
  EXPECT_FALSE(model.data(model.index(0), 284).isValid());
  EXPECT_FALSE(model.data(model.index(1), 257).isValid());
  EXPECT_EQ(model.data(model.index(0), 257).toString(), "k1");
  EXPECT_EQ(model.property("count").toLongLong(), 1);
}

TEST(MemberModelTest, ShownNameRules) {
  struct Case {
    const char* nickname;
    const char* ens;
    bool ensVerified;
    const char* display;
    const char* alias;
    const char* shown;
    bool usesDefault;
    const char* ensRole;
  };
  // Precedence is nickname, verified ENS name, display name, alias, and finally the fixed text
  // "zzz". In the third case the ENS name is unverified, so "Dee" is shown and the ensName role
  // reads empty. usesDefaultName is true in the last two cases, where neither a nickname, a
  // verified ENS name nor a display name exists.
  const Case cases[] = {
      {"nick", "x.eth", true, "Dee", "al", "nick", false, "x.eth"},
      {"", "x.eth", true, "Dee", "al", "x.eth", false, "x.eth"},
      {"", "x.eth", false, "Dee", "al", "Dee", false, ""},  // unverified ENS is never seen
      {"", "x.eth", false, "", "al", "al", true, ""},
      {"", "", false, "", "", "zzz", true, ""},
  };
  for (const Case& c : cases) {
    auto item = std::make_shared<MemberItem>();
    bridge::UserItem::Fields fields;
    fields.pubKey = "k";
    fields.localNickname = c.nickname;
    fields.ensName = c.ens;
    fields.isEnsVerified = c.ensVerified;
    fields.displayName = c.display;
    fields.alias = c.alias;
    item->initUserItem(std::move(fields));
    MemberModel model;
    model.setItems({item});
    EXPECT_EQ(roleOf(model, 0, "preferredDisplayName").toString(), c.shown) << c.shown;
    EXPECT_EQ(roleOf(model, 0, "usesDefaultName").toBool(), c.usesDefault) << c.shown;
    EXPECT_EQ(roleOf(model, 0, "ensName").toString(), c.ensRole) << c.shown;
  }
}

TEST(MemberModelTest, OrderIsOnlineThenNameCaseInsensitiveThenKey) {
  MemberModel model;
  auto online = member("k9", "zed", OnlineStatus::Online);
  auto noName = std::make_shared<MemberItem>();  // shown as "zzz"
  noName->pubKey = "k0";
  model.setItems({member("kb", "bob"), member("ka", "Bob"), noName, online, member("kc", "Émile"),
                  member("kd", "alice")});
  // k9 leads because it is online, although "zed" sorts late. "Bob" and "bob" tie without case, so
  // key ka goes before kb. "Émile" comes after even "zzz", so accented letters are not sorted next
  // to their plain ones.
  EXPECT_EQ(model.getItemPubKeys(), (QStringList{"k9", "kd", "ka", "kb", "k0", "kc"}));
  EXPECT_EQ(roleOf(model, 4, "preferredDisplayName").toString(), "zzz");
  expectIndexConsistent(model);
}

TEST(MemberModelTest, AddItemsInsertsRunsAndSkipsKnownKeys) {
  struct Case {
    const char* name;
    QStringList initial;
    QStringList added;
    QStringList log;
    QStringList keys;
  };
  const Case cases[] = {
      {"all after the last row: one run", {"a", "b"}, {"e", "c", "d"}, {"insert 2-4", "count"},
       {"a", "b", "c", "d", "e"}},
      {"between different rows: one run each", {"b", "d", "f"}, {"a", "c", "e"},
       {"insert 0-0", "insert 2-2", "insert 4-4", "count"}, {"a", "b", "c", "d", "e", "f"}},
      {"only known people", {"a", "b"}, {"b", "a"}, {}, {"a", "b"}},
      {"nothing", {"a"}, {}, {}, {"a"}},
      {"a repeated new key adds the first", {"a"}, {"c=first", "c=second"}, {"insert 1-1", "count"}, {"a", "c"}},
      {"into an empty model", {}, {"b", "a"}, {"insert 0-1", "count"}, {"a", "b"}},
  };
  for (const Case& c : cases) {
    MemberModel model;
    model.setItems(members(c.initial));
    // The log is attached after setItems, so the initial fill does not appear in it.
    NotificationLog log(model, &MemberModel::countChanged);
    model.addItems(members(c.added));
    // Row numbers hold for the list as it stands at that moment. Adding a, c, e to b, d, f inserts
    // a at 0, giving a b d f, then c at 2 and e at 4. The count is announced once, after the last
    // run, and not at all when no row was added.
    EXPECT_EQ(log.take(), c.log) << c.name;
    EXPECT_EQ(model.getItemPubKeys(), c.keys) << c.name;
    expectIndexConsistent(model);
  }
  // The table above sees only keys, which are the same whichever duplicate is kept; the display
  // name shows that it was the first.
  MemberModel model;
  model.setItems(members({"a"}));
  model.addItems(members({"c=first", "c=second"}));
  EXPECT_EQ(roleOf(model, 1, "displayName").toString(), "first");
}

TEST(MemberModelTest, UpdateItemReportsTheChangedRolesAndMoves) {
  MemberModel model;
  model.setItems(members({"a=Ann", "b=Bea", "c=Cid"}));
  NotificationLog log(model, &MemberModel::countChanged);

  // A new display name changes the shown name and the place.
  auto roles = model.updateItem("a", "Zoe", "", false, "", "", "", false, false, MemberRole::None, false, 0,
                                TrustStatus::Unknown, 0);
  // The shown name is derived from the display name, so 261 is reported along with 260. The
  // comparison is sensitive to order, with the derived role last.
  EXPECT_EQ(roles, (QList<int>{260, 261}));
  // Data is announced at the old row before the move. A move down follows Qt's rule that the
  // destination is counted before the row is taken out: 0->3 means behind the last of three rows,
  // so the row ends at 2.
  EXPECT_EQ(log.take(), (QStringList{"data 0-0 260,261", "move 0->3"}));
  EXPECT_EQ(model.getItemPubKeys(), (QStringList{"b", "c", "a"}));
  expectIndexConsistent(model);

  // An empty alias keeps the row's; a request state of 0 keeps the row's.
  model.setMembershipRequestState("b", 3);
  // Discards the data signal of the setter above, so that the empty log below speaks for
  // updateItem alone.
  log.take();
  roles = model.updateItem("b", "Bea", "", false, "", "", "", false, false, MemberRole::None, false, 0,
                           TrustStatus::Unknown, 0);
  EXPECT_TRUE(roles.isEmpty());
  EXPECT_TRUE(log.take().isEmpty());
  EXPECT_EQ(roleOf(model, 0, "alias").toString(), "alias-b");
  EXPECT_EQ(roleOf(model, 0, "membershipRequestState").toInt(), 3);

  // Moving up: the destination is the target row.
  roles = model.updateItem("a", "Aaron", "", false, "", "", "pic", true, false, MemberRole::Admin, true, 0,
                           TrustStatus::Unknown, 2);
  // The final argument, 2, arrives in contactRequest (275). The 0 before the trust status is the
  // membership request state, which is kept, so 282 is absent.
  EXPECT_EQ(roles, (QList<int>{260, 267, 270, 276, 277, 275, 261}));
  EXPECT_EQ(log.take(), (QStringList{"data 2-2 260,267,270,276,277,275,261", "move 2->0"}));
  EXPECT_EQ(model.getItemPubKeys(), (QStringList{"a", "b", "c"}));

  // A key without a row.
  EXPECT_TRUE(model.updateItem("x", "X", "", false, "", "", "", false, false, MemberRole::None, false, 0,
                               TrustStatus::Unknown, 0)
                  .isEmpty());
  EXPECT_TRUE(log.take().isEmpty());
}

TEST(MemberModelTest, TrustChangeOnTheCurrentUser) {
  MemberModel model;
  auto me = member("me", "Me");
  me->isCurrentUser = true;
  model.setItems({me});
  NotificationLog log(model);
  model.updateContactFields("me", "Me", "", false, "", "", "", false, false, TrustStatus::Trusted, 0);
  // All three trust roles are announced, yet on the current user's own row isVerified and
  // isUntrustworthy still read false. Only trustStatus shows the stored value.
  EXPECT_EQ(log.take(), (QStringList{"data 0-0 273,272,271"}));
  EXPECT_FALSE(roleOf(model, 0, "isVerified").toBool());
  EXPECT_FALSE(roleOf(model, 0, "isUntrustworthy").toBool());
  EXPECT_EQ(roleOf(model, 0, "trustStatus").toInt(), 1);
}

TEST(MemberModelTest, SingleFieldSetters) {
  MemberModel model;
  model.setItems(members({"a", "b"}));
  NotificationLog log(model, &MemberModel::countChanged);
  model.setIcon("a", "pic");
  model.setIcon("a", "pic");
  model.setRequestToJoinLoading("b", true);
  model.setDeclineRequestToJoinLoading("b", true);
  model.setMembershipRequestState("b", 2);
  // Unlike updateItem, where 0 means keep, this setter stores 0 and announces the change.
  model.setMembershipRequestState("b", 0);
  model.setIcon("nobody", "pic");
  model.setOnlineStatus("b", OnlineStatus::Online);
  model.setOnlineStatus("b", OnlineStatus::Online);
  // Repeating a value or naming an unknown key leaves no entry, so nine calls give six data
  // entries and one move. Going online lifts b above a, which makes a row 1 for the next step.
  EXPECT_EQ(log.take(), (QStringList{"data 0-0 267", "data 1-1 279", "data 1-1 280", "data 1-1 282",
                                     "data 1-1 282", "data 1-1 269", "move 1->0"}));
  model.setName("a", "a", "", "Nick");
  // The nickname changes the shown name but not the place, because b is online and stays first.
  EXPECT_EQ(log.take(), (QStringList{"data 1-1 265,261"}));
  EXPECT_EQ(model.getItemPubKeys(), (QStringList{"b", "a"}));
}

TEST(MemberModelTest, AirdropAddressesOfPeopleWhoJoinLater) {
  MemberModel model;
  model.setItems(members({"a"}));
  NotificationLog log(model);
  // No row has this key yet, so the address is remembered without any signal and given to the row
  // once it is added. An empty address drops the remembered one.
  model.setAirdropAddress("b", "0xb");
  model.setAirdropAddress("c", "0xc");
  model.setAirdropAddress("c", "");  // forgotten
  EXPECT_TRUE(log.take().isEmpty());
  model.addItems(members({"b", "c"}));
  EXPECT_EQ(roleOf(model, 1, "airdropAddress").toString(), "0xb");
  EXPECT_EQ(roleOf(model, 2, "airdropAddress").toString(), "");
  log.take();
  model.setAirdropAddress("a", "0xa");
  model.setAirdropAddress("a", "0xa");
  EXPECT_EQ(log.take(), (QStringList{"data 0-0 281"}));

  model.setAirdropAddress("d", "0xd");
  // Replacing the whole list picks up remembered addresses just as addItems does.
  model.setItems(members({"d"}));
  EXPECT_EQ(roleOf(model, 0, "airdropAddress").toString(), "0xd");
}

TEST(MemberModelTest, RemovalsKeepTheIndex) {
  MemberModel model;
  model.setItems(members({"a", "b", "c"}));
  NotificationLog log(model, &MemberModel::countChanged);
  model.removeItemById("a");
  model.removeItemById("nobody");
  EXPECT_EQ(log.take(), (QStringList{"remove 0-0", "count"}));
  model.setIcon("c", "pic");  // the index points c at row 1 now
  EXPECT_EQ(log.take(), (QStringList{"data 1-1 267"}));
  EXPECT_TRUE(model.hasMember("b"));
  EXPECT_FALSE(model.hasMember("a"));
  expectIndexConsistent(model);
}

TEST(MemberModelTest, UpdateToItems) {
  MemberModel model;
  NotificationLog log(model, &MemberModel::countChanged);
  model.updateToItems({});
  EXPECT_TRUE(log.take().isEmpty());

  model.setItems(members({"a=Ann", "b=Bea", "c=Cid"}));
  model.setOnlineStatus("c", OnlineStatus::Online);
  log.take();
  auto newB = member("b", "Abe");
  newB->colorId = 7;  // not taken over: colour, status and airdrop address stay
  // The order given does not matter; the model sorts by its own rule. c is passed in as inactive
  // but keeps its online status, so it stays at row 0 and gets no data signal.
  model.updateToItems({member("d", "Dan"), newB, member("c", "Cid")});
  // Before the call the rows are c, a, b. Removing a at row 1 moves b up to 1, where its new name
  // is announced, and d then goes in at 2. The count is announced after the removal and again
  // after the insertion.
  EXPECT_EQ(log.take(), (QStringList{"remove 1-1", "count", "data 1-1 260,261", "insert 2-2", "count"}));
  EXPECT_EQ(model.getItemPubKeys(), (QStringList{"c", "b", "d"}));
  EXPECT_EQ(roleOf(model, 1, "colorId").toInt(), 0);
  EXPECT_EQ(roleOf(model, 0, "onlineStatus").toInt(), 1);
  expectIndexConsistent(model);

  model.updateToItems({});
  EXPECT_EQ(log.take(), (QStringList{"reset", "count"}));
  EXPECT_EQ(model.getCount(), 0);
}

TEST(MemberModelTest, MemberFromContact) {
  records::contacts::ContactDetails details;
  details.dto.id = "0x04ab";
  details.dto.name = "x.eth";
  details.dto.ensVerified = true;
  details.dto.displayName = "Dee";
  details.dto.added = true;
  details.dto.hasAddedUs = true;
  // A request state of 7 comes out as 0 in the item, as checked below.
  details.dto.contactRequestState = 7;
  details.dto.trustStatus = TrustStatus::Untrustworthy;
  details.icon = "pic";
  details.colorId = 4;
  auto item = bridge::newMemberItemFromContact(details, OnlineStatus::Online, 1, "req", MemberRole::Owner,
                                               "0xair", true);
  EXPECT_EQ(item->pubKey, "0x04ab");
  EXPECT_EQ(item->preferredDisplayName(), "x.eth");
  EXPECT_TRUE(item->isContact);
  EXPECT_EQ(item->contactRequest, 0);
  EXPECT_EQ(item->colorId, 4);
  EXPECT_EQ(item->requestToJoinId, "req");
  EXPECT_FALSE(item->requestToJoinLoading);
  // Both sides have still added each other, so blocking alone is what ends the contact here.
  details.dto.blocked = true;
  EXPECT_FALSE(bridge::newMemberItemFromContact(details, OnlineStatus::Online, 1, "", MemberRole::None, "", false)
                   ->isContact);
}

TEST(MemberModelTest, SlotsAreGuarded) {
  MemberModel model;
  // The check answers with a list of entries, and a single one in it fails the test.
  EXPECT_EQ(bridge::unguardedEntries(model), QStringList());
}
