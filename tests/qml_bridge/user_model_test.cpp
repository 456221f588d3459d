// The user list: rows in insertion order found by key, 28 roles from 257, and updates
// that report exactly the roles that changed, also when a receiver changes a row in turn.
#include "qml_bridge/user_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "bridge_fixture.h"
#include "notification_log_fixture.h"
#include "records/contacts/contact_details.h"

using bridge::OnlineStatus;
using bridge::TrustStatus;
using bridge::UserItem;
using bridge::UserModel;
using bridge_test::NotificationLog;

namespace {

std::shared_ptr<UserItem> user(const QString& key, const QString& displayName = {}) {
  auto item = std::make_shared<UserItem>();
  UserItem::Fields fields;
  fields.pubKey = key;
  fields.displayName = displayName.isNull() ? key : displayName;
  fields.alias = "alias-" + key;
  item->initUserItem(std::move(fields));
  return item;
}

UserModel::Items users(const QStringList& keys) {
  UserModel::Items items;
  for (const QString& word : keys) {
    const QStringList parts = word.split('=');
    items.push_back(user(parts[0], parts.value(1, parts[0])));
  }
  return items;
}

QStringList keysOf(const UserModel& model) {
  QStringList keys;
  for (int row = 0; row < model.rowCount(); ++row) keys << model.data(model.index(row), 257).toString();
  return keys;
}

QVariant roleOf(const UserModel& model, int row, const char* name) {
  return model.data(model.index(row), model.roleNames().key(name, -1));
}

// The model under Qt's tester from its empty state on.
struct Tested {
  UserModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

// updateItem with the row's present values unless the test changes them.
struct Update {
  QString displayName = "Ann";
  QString ensName;
  QString localNickname;
  QString alias = "alias-a";
  QString icon;
  TrustStatus trust = TrustStatus::Unknown;
  OnlineStatus online = OnlineStatus::Inactive;
  bool isContact = false;
  bool isBlocked = false;
  std::uint8_t contactRequest = 0;
  std::int64_t lastUpdated = 0;
  std::int64_t lastUpdatedLocally = 0;
  QString bio;
  QString thumbnail;
  QString large;
  bool received = false;
  bool sent = false;
  bool removed = false;

  void apply(UserModel& model, const QString& key = "a") const {
    model.updateItem(key, displayName, ensName, localNickname, alias, icon, trust, online, isContact, isBlocked,
                     contactRequest, lastUpdated, lastUpdatedLocally, bio, thumbnail, large, received, sent, removed);
  }
};

}  // namespace

TEST(UserModelTest, RolesAreNumberedFrom257InOrder) {
  Tested t;
  const QHash<int, QByteArray> names = t.model.roleNames();
  const QList<QByteArray> expected{
      "pubKey", "compressedPubKey", "displayName", "preferredDisplayName", "usesDefaultName", "ensName",
      "isEnsVerified", "localNickname", "alias", "icon", "colorId", "onlineStatus", "isContact", "isVerified",
      "isUntrustworthy", "isBlocked", "contactRequest", "isCurrentUser", "lastUpdated", "lastUpdatedLocally", "bio",
      "thumbnailImage", "largeImage", "isContactRequestReceived", "isContactRequestSent", "isRemoved", "trustStatus",
      "emojiHash", "contactRequestText"};
  ASSERT_EQ(names.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(names.value(257 + i), expected[i]) << 257 + i;

  auto requester = user("k1");
  requester->contactRequestText = "Hi, <b>it's me</b>";
  t.model.addItem(requester);
  EXPECT_FALSE(t.model.data(t.model.index(0), 256).isValid());
  // Appended after the roles that were there, so none of theirs moves.
  EXPECT_EQ(t.model.data(t.model.index(0), UserModel::ContactRequestText).toString(), "Hi, <b>it's me</b>");
  EXPECT_EQ(int(UserModel::ContactRequestText), 285);
  EXPECT_FALSE(t.model.data(t.model.index(0), 286).isValid());
  EXPECT_FALSE(t.model.data(t.model.index(1), 257).isValid());
  EXPECT_EQ(t.model.data(t.model.index(0), 257).toString(), "k1");
  EXPECT_EQ(t.model.property("count").toLongLong(), 1);
  EXPECT_EQ(QString(t.model.metaObject()->className()), "bridge::UserModel");
}

TEST(UserModelTest, AddingKeepsInsertionOrderAndSkipsKnownKeys) {
  struct Case {
    const char* name;
    QStringList initial;
    QStringList added;
    QStringList log;
    QStringList keys;
  };
  const Case cases[] = {
      {"appended in the given order, not sorted", {"m"}, {"z", "a"}, {"insert 1-2", "count"}, {"m", "z", "a"}},
      {"a key twice in the batch: one row, one insert", {}, {"b=first", "c", "b=second"}, {"insert 0-1", "count"},
       {"b", "c"}},
      {"only known keys: no signal", {"a", "b"}, {"b", "a"}, {}, {"a", "b"}},
      {"an empty batch", {"a"}, {}, {}, {"a"}},
  };
  for (const Case& c : cases) {
    Tested t;
    t.model.addItems(users(c.initial));
    NotificationLog log(t.model, &UserModel::countChanged);
    t.model.addItems(users(c.added));
    EXPECT_EQ(log.take(), c.log) << c.name;
    EXPECT_EQ(keysOf(t.model), c.keys) << c.name;
  }
  Tested t;
  t.model.addItems(users({"b=first", "b=second"}));
  EXPECT_EQ(roleOf(t.model, 0, "displayName").toString(), "first");
  NotificationLog log(t.model, &UserModel::countChanged);
  t.model.addItem(user("b"));
  EXPECT_TRUE(log.take().isEmpty());
  t.model.addItem(user("c"));
  EXPECT_EQ(log.take(), (QStringList{"insert 1-1", "count"}));
}

TEST(UserModelTest, RemovalKeepsTheOtherRowsFindable) {
  Tested t;
  t.model.addItems(users({"a", "b", "c", "d"}));
  NotificationLog log(t.model, &UserModel::countChanged);
  t.model.removeItemById("b");
  EXPECT_EQ(log.take(), (QStringList{"remove 1-1", "count"}));
  EXPECT_FALSE(t.model.hasUser("b"));
  for (const char* key : {"a", "c", "d"}) EXPECT_TRUE(t.model.hasUser(key)) << key;
  t.model.removeItemById("b");
  EXPECT_TRUE(log.take().isEmpty());
  // The index still points at the right rows: removing the last one removes row 2.
  t.model.removeItemById("d");
  EXPECT_EQ(log.take(), (QStringList{"remove 2-2", "count"}));
  EXPECT_EQ(keysOf(t.model), (QStringList{"a", "c"}));
  t.model.addItem(user("b"));
  EXPECT_EQ(keysOf(t.model), (QStringList{"a", "c", "b"}));
}

TEST(UserModelTest, UpdateReportsTheChangedRolesInOrder) {
  struct Case {
    const char* name;
    std::function<void(Update&)> change;
    QStringList log;
  };
  const Case cases[] = {
      {"same values: nothing", [](Update&) {}, {}},
      {"an empty alias keeps the row's", [](Update& u) { u.alias = ""; }, {}},
      {"a new alias", [](Update& u) { u.alias = "other"; }, {"data 0-0 265"}},
      {"display name, shown name follows", [](Update& u) { u.displayName = "Bea"; }, {"data 0-0 259,260"}},
      {"nickname", [](Update& u) { u.localNickname = "Nick"; }, {"data 0-0 264,260"}},
      {"clearing the display name falls back to the alias",
       [](Update& u) { u.displayName = ""; },
       {"data 0-0 259,260,261"}},
      {"trust also announces both trust marks", [](Update& u) { u.trust = TrustStatus::Trusted; },
       {"data 0-0 283,271,270"}},
      {"every plain field",
       [](Update& u) {
         u.icon = "i";
         u.online = OnlineStatus::Online;
         u.isContact = true;
         u.isBlocked = true;
         u.contactRequest = 2;
         u.lastUpdated = 5;
         u.lastUpdatedLocally = 6;
         u.bio = "b";
         u.thumbnail = "t";
         u.large = "l";
         u.received = true;
         u.sent = true;
         u.removed = true;
       },
       {"data 0-0 266,268,269,272,273,275,276,277,278,279,280,281,282"}},
  };
  for (const Case& c : cases) {
    Tested t;
    t.model.addItems(users({"a=Ann", "b"}));
    NotificationLog log(t.model, &UserModel::countChanged);
    Update u;
    c.change(u);
    u.apply(t.model);
    EXPECT_EQ(log.take(), c.log) << c.name;
    EXPECT_EQ(keysOf(t.model), (QStringList{"a", "b"})) << c.name;  // rows never move
  }
  Tested t;
  t.model.addItems(users({"a=Ann"}));
  NotificationLog log(t.model);
  Update{}.apply(t.model, "x");
  EXPECT_TRUE(log.take().isEmpty());
}

TEST(UserModelTest, UnverifiedEnsIsNeverShownAndTheCurrentUserCarriesNoTrustMark) {
  Tested t;
  auto me = user("me", "Me");
  me->isCurrentUser = true;
  me->trustStatus = TrustStatus::Untrustworthy;
  auto other = user("o", "O");
  UserItem::Fields fields;
  fields.pubKey = "e";
  fields.ensName = "x.eth";
  fields.isEnsVerified = false;
  auto unverified = std::make_shared<UserItem>();
  unverified->initUserItem(fields);
  other->trustStatus = TrustStatus::Trusted;
  t.model.addItems({me, other, unverified});
  EXPECT_FALSE(roleOf(t.model, 0, "isUntrustworthy").toBool());
  EXPECT_FALSE(roleOf(t.model, 0, "isVerified").toBool());
  EXPECT_TRUE(roleOf(t.model, 1, "isVerified").toBool());
  EXPECT_EQ(roleOf(t.model, 2, "ensName").toString(), "");
  // The given ENS name is compared with the shown one: an unverified name reads as "".
  NotificationLog log(t.model);
  t.model.updateItem("e", "", "", "", "", "", TrustStatus::Unknown, OnlineStatus::Inactive, false, false, 0, 0, 0,
                     "", "", "", false, false, false);
  EXPECT_TRUE(log.take().isEmpty());
}

TEST(UserModelTest, ContactToUserItemTakesEveryField) {
  records::contacts::ContactDetails details;
  details.icon = "icon";
  details.colorId = 7;
  details.isCurrentUser = false;
  auto& dto = details.dto;
  dto.id = "0xk";
  dto.name = "n.eth";
  dto.ensVerified = true;
  dto.displayName = "Dee";
  dto.alias = "al";
  dto.localNickname = "nick";
  dto.lastUpdated = 11;
  dto.lastUpdatedLocally = 12;
  dto.bio = "bio";
  dto.image.thumbnail = "thumb";
  dto.image.large = "large";
  dto.added = true;
  dto.hasAddedUs = true;
  dto.compressedKey = "zQ3";
  dto.emojiHash = "[\"a\"]";
  dto.trustStatus = TrustStatus::Trusted;

  const struct {
    bool blocked;
    bool removed;
    std::uint8_t request;
    bool isContact;
    std::uint8_t shownRequest;
  } cases[] = {{false, false, 2, true, 2}, {true, false, 4, false, 4}, {false, true, 5, false, 0}};
  for (const auto& c : cases) {
    dto.blocked = c.blocked;
    dto.removed = c.removed;
    Tested t;
    t.model.addItem(bridge::contactToUserItem(details, OnlineStatus::Online, c.request));
    const QVariantList expected{"0xk", "zQ3", "Dee", "nick", false, "n.eth", true, "nick", "al", "icon", 7, 1,
                                c.isContact, true, false, c.blocked, c.shownRequest, false, 11, 12, "bio", "thumb",
                                "large", true, true, c.removed, 1, "[\"a\"]"};
    for (int i = 0; i < expected.size(); ++i)
      EXPECT_EQ(t.model.data(t.model.index(0), 257 + i), expected[i]) << 257 + i;
  }
}

TEST(UserModelTest, CountIsAQmlProperty) {
  Tested t;
  QSignalSpy counts(&t.model, &UserModel::countChanged);
  t.model.addItems(users({"a", "b"}));
  t.model.addItems(users({"a"}));
  EXPECT_EQ(counts.count(), 1);
  bool result = false;
  ASSERT_TRUE(QMetaObject::invokeMethod(&t.model, "hasUser", Q_RETURN_ARG(bool, result), Q_ARG(QString, "b")));
  EXPECT_TRUE(result);
  qlonglong count = 0;
  ASSERT_TRUE(QMetaObject::invokeMethod(&t.model, "getCount", Q_RETURN_ARG(qlonglong, count)));
  EXPECT_EQ(count, 2);
}

// setNames takes the names as UTF-8 and writes the nickname only when it differs from
// the row's as a text: equal texts beyond ASCII change nothing, and a nickname that is a
// prefix of the other, or differs after a character beyond ASCII, is a change. The row
// then reads the given text, ASCII or not, and broken bytes as the decoder reads them.
TEST(UserModelTest, SetNamesComparesUtf8NamesWithTheRowsAsTexts) {
  const struct {
    const char* held;
    const char* given;
    bool changes;
  } cases[] = {
      {"Nick", "Nick", false},
      {"", "", false},
      {"N\u00f8va \u2728 \U0001F31F", "N\u00f8va \u2728 \U0001F31F", false},
      {"\u00e9", "\u00e9", false},
      {"Nick", "Nick 1", true},
      {"Nick 1", "Nick", true},
      {"", "a", true},
      {"a", "", true},
      {"N\u00f8va", "N\u00f6va", true},
      {"N\u00f8va", "N\u00f8vb", true},
      {"\U0001F31F", "\u2728", true},
      {"ab", "\u00e9", true},
      {"Nick", "Nick\u00e9", true},
      // Qt's own comparison of a text with UTF-8 calls these two different.
      {"\u00c3ngel from the long road", "\u00c3ngel from the long road", false},
      // Ill-formed bytes read as the decoder's replacement characters, whichever they are.
      {"Nick\xe2\x9c", "Nick\xe2\x9c", false},
      {"\xff", "\xfe", false},
      {"a\xed\xa0\x80" "b", "a\xed\xa0\x80" "b", false},
      {"\xff", "\xef\xbf\xbd", false},
      {"\xff", "?", true},
  };
  for (const auto& c : cases) {
    Tested t;
    t.model.addItem(user("k", "Ann"));
    t.model.setNames("k", "Ann", "", c.held);
    QSignalSpy changed(&t.model, &QAbstractItemModel::dataChanged);
    t.model.setNames("k", "Ann", "", c.given);
    EXPECT_EQ(changed.count(), c.changes ? 1 : 0) << c.held << " -> " << c.given;
    EXPECT_EQ(roleOf(t.model, 0, "localNickname").toString(), QString::fromUtf8(c.given))
        << c.held << " -> " << c.given;
    const QString shown = *c.given ? QString::fromUtf8(c.given) : QStringLiteral("Ann");
    EXPECT_EQ(roleOf(t.model, 0, "preferredDisplayName").toString(), shown) << c.held << " -> " << c.given;
    if (c.changes && !changed.isEmpty())
      EXPECT_TRUE(changed.at(0).at(2).value<QList<int>>().contains(UserModel::LocalNickname)) << c.given;
  }
}

// Names of every length up to 20, with one character changed, or made non-ASCII, at each
// place, or a character added or taken at the end: the ASCII parts of a name are compared
// and converted in blocks of eight and four, the last block overlapping the one before,
// so a difference or a character beyond ASCII in any place of any block must be seen.
// Each case is a change exactly when the texts differ, and the row then reads the text.
TEST(UserModelTest, SetNamesSeesADifferenceInEveryPlaceOfANameOfAnyLength) {
  struct Case {
    std::string held;
    std::string given;
  };
  std::vector<Case> cases;
  for (std::size_t size = 0; size <= 20; ++size) {
    std::string base;
    for (std::size_t i = 0; i < size; ++i) base += char('a' + i);
    cases.push_back({base, base});
    cases.push_back({base, base + "x"});
    cases.push_back({base + "x", base});
    cases.push_back({base, base + "\u00e9"});
    for (std::size_t at = 0; at < size; ++at) {
      std::string other = base;
      other[at] = 'Z';
      cases.push_back({base, other});
      std::string wide = base;
      wide.replace(at, 1, "\u00e9");
      cases.push_back({base, wide});
      cases.push_back({wide, base});
      cases.push_back({wide, wide});
      // The same units read as Latin-1 bytes are another text.
      std::string latin = base;
      latin.replace(at, 1, "\u00c3\u00a9");
      cases.push_back({latin, wide});
    }
  }
  for (const Case& c : cases) {
    Tested t;
    t.model.addItem(user("k", "Ann"));
    t.model.setNames("k", c.held, "", c.held);
    QSignalSpy changed(&t.model, &QAbstractItemModel::dataChanged);
    t.model.setNames("k", c.given, "", c.given);
    const bool differs = QString::fromStdString(c.held) != QString::fromStdString(c.given);
    EXPECT_EQ(changed.count(), differs ? 1 : 0) << c.held << " -> " << c.given;
    EXPECT_EQ(roleOf(t.model, 0, "displayName").toString(), QString::fromStdString(c.given))
        << c.held << " -> " << c.given;
    EXPECT_EQ(roleOf(t.model, 0, "localNickname").toString(), QString::fromStdString(c.given))
        << c.held << " -> " << c.given;
  }
}

// A nickname change (the other names as the row has them) reports the nickname and, of
// the derived roles, exactly those whose values moved: the shown name unless another name still wins or the nickname equals it,
// usesDefaultName when the row had or gets no name of its own. Nothing else is touched.
TEST(UserModelTest, ANicknameChangeReportsTheNicknameAndTheDerivedRolesThatMoved) {
  const struct {
    const char* what;
    QString displayName;
    QString heldNickname;
    const char* givenNickname;
    QList<int> roles;
    QString shown;
    bool usesDefaultName;
  } cases[] = {
      {"a new nickname over a display name", "Ann", "", "Nick",
       {UserModel::LocalNickname, UserModel::PreferredDisplayName}, "Nick", false},
      {"a nickname changed", "Ann", "Nick", "Nico",
       {UserModel::LocalNickname, UserModel::PreferredDisplayName}, "Nico", false},
      {"a nickname equal to the display name", "Ann", "", "Ann", {UserModel::LocalNickname}, "Ann", false},
      {"a nickname cleared", "Ann", "Nick", "", {UserModel::LocalNickname, UserModel::PreferredDisplayName}, "Ann",
       false},
      {"a first name of the row's own", "", "", "Nick",
       {UserModel::LocalNickname, UserModel::PreferredDisplayName, UserModel::UsesDefaultName}, "Nick", false},
      {"the only own name cleared", "", "Nick", "",
       {UserModel::LocalNickname, UserModel::PreferredDisplayName, UserModel::UsesDefaultName}, "alias-k", true},
      {"a nickname equal to the alias shown", "", "", "alias-k",
       {UserModel::LocalNickname, UserModel::UsesDefaultName}, "alias-k", false},
  };
  for (const auto& c : cases) {
    Tested t;
    t.model.addItem(user("k", c.displayName));
    t.model.setNames("k", c.displayName.toStdString(), "", c.heldNickname.toStdString());
    QSignalSpy changed(&t.model, &QAbstractItemModel::dataChanged);
    t.model.setNames("k", c.displayName.toStdString(), "", c.givenNickname);
    ASSERT_EQ(changed.count(), 1) << c.what;
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 0) << c.what;
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 0) << c.what;
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), c.roles) << c.what;
    EXPECT_EQ(roleOf(t.model, 0, "preferredDisplayName").toString(), c.shown) << c.what;
    EXPECT_EQ(roleOf(t.model, 0, "usesDefaultName").toBool(), c.usesDefaultName) << c.what;
    EXPECT_EQ(roleOf(t.model, 0, "displayName").toString(), c.displayName) << c.what;
  }
}

// Any mix of names changed at once is one report of the names that changed, in the
// order display name, ENS name, nickname, then the shown name and usesDefaultName where
// they moved. The ENS name is not verified here, so it is never the shown name.
TEST(UserModelTest, ANamesChangeReportsEachMixOfChangedNamesInOneList) {
  using Names = std::array<const char*, 3>;  // display name, ENS name, nickname
  const struct {
    const char* what;
    Names held;
    Names given;
    QList<int> roles;
  } cases[] = {
      {"the display name shown", {"Ann", "", ""}, {"Bea", "", ""}, {UserModel::DisplayName, UserModel::PreferredDisplayName}},
      {"the display name behind a nickname", {"Ann", "", "Nan"}, {"Bea", "", "Nan"}, {UserModel::DisplayName}},
      {"the display name and the nickname", {"Ann", "", "Nan"}, {"Bea", "", "Bee"},
       {UserModel::DisplayName, UserModel::LocalNickname, UserModel::PreferredDisplayName}},
      {"a first display name", {"", "", ""}, {"Bea", "", ""},
       {UserModel::DisplayName, UserModel::PreferredDisplayName, UserModel::UsesDefaultName}},
      {"an ENS name not verified", {"Ann", "", ""}, {"Ann", "ann.eth", ""}, {UserModel::EnsName}},
      {"all three", {"Ann", "", ""}, {"Bea", "bea.eth", "Bee"},
       {UserModel::DisplayName, UserModel::EnsName, UserModel::LocalNickname, UserModel::PreferredDisplayName}},
      {"none", {"Ann", "", "Nan"}, {"Ann", "", "Nan"}, {}},
  };
  for (const auto& c : cases) {
    Tested t;
    t.model.addItem(user("k", "Ann"));
    t.model.setNames("k", c.held[0], c.held[1], c.held[2]);
    QSignalSpy changed(&t.model, &QAbstractItemModel::dataChanged);
    t.model.setNames("k", c.given[0], c.given[1], c.given[2]);
    ASSERT_EQ(changed.count(), c.roles.isEmpty() ? 0 : 1) << c.what;
    if (!c.roles.isEmpty()) EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), c.roles) << c.what;
  }
}

// A receiver of one row's names change that changes another row's names in turn:
// each receiver still reads the roles of the report it is handling, and a later change
// reports only its own roles.
TEST(UserModelTest, ANicknameChangeMadeFromAReceiverLeavesTheReportBeingHandled) {
  Tested t;
  t.model.addItems(users({"a=", "b=Bob"}));
  bool nested = false;
  QObject::connect(&t.model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& first, const QModelIndex&) {
    if (first.row() != 0 || nested) return;
    nested = true;
    t.model.setNames("b", "Bob", "", "Bobby");
  });
  std::vector<std::pair<int, QList<int>>> seen;
  QObject::connect(&t.model, &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                     EXPECT_EQ(first.row(), last.row());
                     seen.emplace_back(first.row(), roles);
                   });
  t.model.setNames("a", "", "", "Nan");
  using Seen = std::vector<std::pair<int, QList<int>>>;
  EXPECT_EQ(seen, (Seen{{1, {UserModel::LocalNickname, UserModel::PreferredDisplayName}},
                        {0, {UserModel::LocalNickname, UserModel::PreferredDisplayName, UserModel::UsesDefaultName}}}));
  EXPECT_EQ(roleOf(t.model, 1, "preferredDisplayName").toString(), "Bobby");
  EXPECT_EQ(roleOf(t.model, 0, "preferredDisplayName").toString(), "Nan");

  seen.clear();
  t.model.setNames("a", "", "", "Nana");
  EXPECT_EQ(seen, (Seen{{0, {UserModel::LocalNickname, UserModel::PreferredDisplayName}}}));
  seen.clear();
  t.model.setNames("a", "", "", "Nana");
  t.model.setNames("nobody", "", "", "Nan");
  EXPECT_TRUE(seen.empty());
}
