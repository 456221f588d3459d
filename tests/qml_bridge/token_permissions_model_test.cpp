// The token permission models: rows built from a community's permissions, their criteria
// and channels as sub-models that a row keeps across updates, and the channel question.
#include "qml_bridge/token_permissions_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include "bridge_fixture.h"
#include "notification_log_fixture.h"
#include "records/communities/token_permission_dto.h"

using bridge::TokenCriteriaItem;
using bridge::TokenCriteriaModel;
using bridge::TokenPermissionChatListModel;
using bridge::TokenPermissionInput;
using bridge::TokenPermissionItem;
using bridge::TokenPermissionsModel;
using bridge_test::NotificationLog;
using records::messages::ChatDto;
using records::wallet::TokenCriteriaDto;
using records::wallet::TokenType;

namespace {

// Both amounts state the same quantity in different text: 1.5 with 18 decimals is
// 1500000000000000000 in the smallest unit. A check on the amount role can therefore tell which of
// the two fields a row shows.
TokenCriteriaDto criterion(TokenType type, records::wallet::ChainAddressTable contracts, const char* ens = "") {
  TokenCriteriaDto dto;
  dto.type = type;
  dto.symbol = "SNT";
  dto.name = "Token";
  dto.amount = "1.5";
  dto.amountInWei = "1500000000000000000";
  dto.decimals = 18;
  dto.ensPattern = ens;
  dto.contractAddresses = std::move(contracts);
  return dto;
}

ChatDto chat(const char* id, const char* name) {
  ChatDto dto;
  dto.id = id;
  dto.name = name;
  return dto;
}

// Chain 10 stands ahead of chain 1 in the contract table, so a key built from the first entry
// differs from one built from the lowest chain id. The private flag and state 2 are there to be
// read back from the built row.
TokenPermissionInput permission(const char* id, std::int64_t type = 1) {
  TokenPermissionInput input;
  input.id = id;
  input.type = type;
  input.tokenCriteria = {criterion(TokenType::ERC20, {{10, "0xb"}, {1, "0xa"}})};
  input.chatIds = {"c1"};
  input.isPrivate = true;
  input.state = 2;
  return input;
}

// Finds the role number by its name, as QML would. An unknown name gives role -1; without that
// fallback QHash::key would return 0, which is Qt::DisplayRole, a role a model may well answer.
QVariant at(const QAbstractItemModel& model, int row, const char* role) {
  return model.data(model.index(row, 0), model.roleNames().key(role, -1));
}

// Member order matters: the tester attaches to a finished model and is destroyed before it. In
// Fatal mode a broken model contract, such as a wrong row count inside an insert, aborts the run
// at once.
template <class Model>
struct Tested {
  Model model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

}  // namespace

// Roles must run without a gap from 257, which is Qt::UserRole + 1, in exactly this order. The
// signal texts expected further down depend on it: in the permissions table 260 is
// holdingsListModel, the fourth name (257 + 3).
TEST(TokenPermissionsModelTest, RoleTables) {
  const struct {
    QAbstractItemModel* model;
    QList<QByteArray> names;
  } cases[] = {
      {new TokenCriteriaModel, {"key", "type", "symbol", "shortName", "name", "amount", "available", "decimals"}},
      {new TokenPermissionChatListModel, {"key", "channelName"}},
      {new TokenPermissionsModel,
       {"id", "key", "permissionType", "holdingsListModel", "channelsListModel", "isPrivate", "tokenCriteriaMet",
        "permissionState"}},
  };
  for (const auto& c : cases) {
    // Takes over the pointer created in the table, so this model is freed at the end of its pass,
    // even when the size assertion leaves the test.
    std::unique_ptr<QAbstractItemModel> owned(c.model);
    const auto names = c.model->roleNames();
    ASSERT_EQ(names.size(), c.names.size());
    for (int i = 0; i < c.names.size(); ++i) EXPECT_EQ(names.value(257 + i), c.names[i]);
  }
}

// Three criteria cover the three ways a key comes about: an ERC20 token with contracts, an ENS
// pattern, and a token with no contract at all.
TEST(TokenPermissionsModelTest, ABuiltRowShowsWeiAmountsFirstContractKeysAndNothingMet) {
  TokenPermissionInput input = permission("p1");
  input.tokenCriteria.push_back(criterion(TokenType::ENS, {{1, "0xens"}}, "*.veltrix.eth"));
  input.tokenCriteria.push_back(criterion(TokenType::ERC721, {}));
  Tested<TokenPermissionsModel> t;
  t.model.setItems({bridge::buildTokenPermissionItem(input, {chat("c1", "general"), chat("c2", "news")})});

  EXPECT_EQ(at(t.model, 0, "id").toString(), "p1");
  EXPECT_EQ(at(t.model, 0, "key").toString(), "p1");
  EXPECT_EQ(at(t.model, 0, "permissionType").toLongLong(), 1);
  EXPECT_EQ(at(t.model, 0, "isPrivate").toBool(), true);
  EXPECT_EQ(at(t.model, 0, "tokenCriteriaMet").toBool(), false);
  EXPECT_EQ(at(t.model, 0, "permissionState").toLongLong(), 2);

  // A sub-model travels as a QObject pointer inside a QVariant. The cast gives null for any other
  // type, hence the assertion before the pointer is used.
  auto* holdings = qobject_cast<TokenCriteriaModel*>(at(t.model, 0, "holdingsListModel").value<QObject*>());
  ASSERT_NE(holdings, nullptr);
  QAbstractItemModelTester holdingsTester(holdings, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ASSERT_EQ(holdings->rowCount(), 3);
  // The ERC20 key joins the first listed chain and its address, 10 and 0xb. The ENS row uses its
  // pattern although it has a contract too, and an empty contract table leaves the key empty
  // rather than dropping the row.
  const struct {
    const char* key;
    std::int64_t type;
  } expected[] = {{"10-0xb", 1}, {"*.veltrix.eth", 5}, {"", 2}};
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(at(*holdings, row, "key").toString(), expected[row].key) << row;
    EXPECT_EQ(at(*holdings, row, "type").toLongLong(), expected[row].type) << row;
    EXPECT_EQ(at(*holdings, row, "amount").toString(), "1500000000000000000") << row;
    EXPECT_EQ(at(*holdings, row, "shortName"), at(*holdings, row, "symbol")) << row;
    EXPECT_EQ(at(*holdings, row, "available").toBool(), false) << row;
    EXPECT_EQ(at(*holdings, row, "decimals").toLongLong(), 18) << "the screen shows whole tokens from it";
  }
  // Both reads lie one past the end: row 3 of three rows, and role 265 after the eighth role, 264.
  // Each must give an invalid QVariant.
  EXPECT_FALSE(holdings->data(holdings->index(3), 257).isValid());
  EXPECT_FALSE(holdings->data(holdings->index(0), 265).isValid());

  auto* channels = qobject_cast<TokenPermissionChatListModel*>(at(t.model, 0, "channelsListModel").value<QObject*>());
  ASSERT_NE(channels, nullptr);
  // The input's chatIds name c1 alone, yet both channels appear: the sub-model's rows come from
  // the chats handed to the builder.
  EXPECT_EQ(channels->getCount(), 2);
  EXPECT_EQ(at(*channels, 1, "key").toString(), "c2");
  EXPECT_EQ(at(*channels, 1, "channelName").toString(), "news");
}

TEST(TokenPermissionsModelTest, UpdateKeepsTheSubModelsAndAnnouncesThem) {
  Tested<TokenPermissionsModel> t;
  t.model.setItems({bridge::buildTokenPermissionItem(permission("p1"), {chat("c1", "general")})});
  QObject* holdings = at(t.model, 0, "holdingsListModel").value<QObject*>();
  QObject* channels = at(t.model, 0, "channelsListModel").value<QObject*>();
  // Attached after the first fill, so the reset from setItems is not in the log and the lists
  // below hold nothing but what the updates cause.
  NotificationLog log(t.model, &TokenPermissionsModel::countChanged);
  QSignalSpy updated(&t.model, &TokenPermissionsModel::tokenCriteriaUpdated);
  QSignalSpy holdingsReset(holdings, SIGNAL(modelReset()));

  // The same item again: the sub-models are still reloaded and announced.
  t.model.updateItem("p1", bridge::buildTokenPermissionItem(permission("p1"), {chat("c1", "general")}));
  // No plain field differs, so just the two sub-model roles, 260 and 261, are announced. The
  // pointers behind them are unchanged, but their contents were reloaded.
  EXPECT_EQ(log.take(), (QStringList{"data 0-0 260,261"}));
  EXPECT_EQ(updated.count(), 1);
  EXPECT_EQ(holdingsReset.count(), 1);

  // A met check: criteria available, flags changed; the id stays, the objects stay.
  std::vector<TokenCriteriaItem> met = qobject_cast<TokenCriteriaModel*>(holdings)->getItems();
  for (auto& item : met) item.available = true;
  // Each plain field differs from the old row: type 1 becomes 3, private becomes false, met
  // becomes true, state 2 becomes 1. That adds roles 259 and 262 to 264 to the announcement. Roles
  // 257 and 258 stay out because the row keeps p1 and ignores the id "other".
  TokenPermissionItem next = bridge::initTokenPermissionItem("other", 3, met, {{"c9", "nine"}}, false, true, 1);
  t.model.updateItem("p1", next);
  EXPECT_EQ(log.take(), (QStringList{"data 0-0 259,260,261,262,263,264"}));
  EXPECT_EQ(updated.count(), 2);
  EXPECT_EQ(at(t.model, 0, "id").toString(), "p1");
  // A view bound to a sub-model holds this very object, so an update must refill it in place; a
  // replacement would leave the view on a stale list.
  EXPECT_EQ(at(t.model, 0, "holdingsListModel").value<QObject*>(), holdings);
  EXPECT_EQ(at(t.model, 0, "channelsListModel").value<QObject*>(), channels);
  EXPECT_TRUE(at(*qobject_cast<QAbstractItemModel*>(holdings), 0, "available").toBool());
  // The channel question is answered from the row's present channels. The update replaces them, so
  // c9 is in and c1 is out, not merged.
  EXPECT_TRUE(t.model.belongsToChat("p1", "c9"));
  EXPECT_FALSE(t.model.belongsToChat("p1", "c1"));

  // An unknown id: no signal at all.
  t.model.updateItem("nope", next);
  EXPECT_TRUE(log.take().isEmpty());
  EXPECT_EQ(updated.count(), 2);
  EXPECT_FALSE(t.model.belongsToChat("nope", "c9"));
}

TEST(TokenPermissionsModelTest, AddAndRemoveKeepTheOrder) {
  Tested<TokenPermissionsModel> t;
  NotificationLog log(t.model, &TokenPermissionsModel::countChanged);
  for (const char* id : {"a", "b", "c"}) t.model.addItem(bridge::buildTokenPermissionItem(permission(id), {}));
  // Each append announces its row first and the count after it, so a listener to the count already
  // finds the new row.
  EXPECT_EQ(log.take(), (QStringList{"insert 0-0", "count", "insert 1-1", "count", "insert 2-2", "count"}));
  t.model.removeItemWithId("b");
  EXPECT_EQ(log.take(), (QStringList{"remove 1-1", "count"}));
  EXPECT_EQ(at(t.model, 0, "id").toString(), "a");
  EXPECT_EQ(at(t.model, 1, "id").toString(), "c");
  // Removing b moves c from row 2 to row 1, and the lookup must give the present row. An id that
  // is gone gives -1.
  EXPECT_EQ(t.model.findIndexById("c"), 1);
  EXPECT_EQ(t.model.findIndexById("b"), -1);
  t.model.removeItemWithId("b");
  EXPECT_TRUE(log.take().isEmpty());
  // Unlike the removal of an absent id, setting a list announces a reset and the count even when
  // the new list is empty.
  t.model.setItems({});
  EXPECT_EQ(log.take(), (QStringList{"reset", "count"}));
  EXPECT_EQ(t.model.property("count").toLongLong(), 0);
}

// A criterion's key names the chain the backend listed first, not the lowest chain id,
// from the reply's text through the reader to the row; the criterion goes back to the
// backend in the order it came.
TEST(TokenPermissionsModelTest, ACriterionsKeyNamesTheBackendsFirstChain) {
  const struct {
    const char* addresses;
    const char* key;
    const char* written;
  } cases[] = {
      {R"({"10":"0xDEF","1":"0xAbC"})", "10-0xdef", R"({"10":"0xdef","1":"0xabc"})"},
      {R"({"1":"0xAbC","10":"0xDEF"})", "1-0xabc", R"({"1":"0xabc","10":"0xdef"})"},
      {R"({"137":"0x1","5":"0x2","42161":"0x3"})", "137-0x1", R"({"137":"0x1","5":"0x2","42161":"0x3"})"},
      {R"({})", "", R"({})"},
  };
  for (const auto& c : cases) {
    // The ordered parser keeps the members as they stand in the text. The plain nlohmann::json
    // type sorts its keys, which would put "1" ahead of "10" in the first case and lose the order
    // under test.
    const auto tree = nlohmann::ordered_json::parse(std::string(R"({"type":1,"contract_addresses":)") + c.addresses + "}");
    TokenPermissionInput input;
    input.id = "p";
    input.tokenCriteria = {records::communities::toTokenCriteriaDto(tree)};
    Tested<TokenPermissionsModel> t;
    t.model.setItems({bridge::buildTokenPermissionItem(input, {})});
    auto* holdings = qobject_cast<TokenCriteriaModel*>(at(t.model, 0, "holdingsListModel").value<QObject*>());
    ASSERT_NE(holdings, nullptr) << c.addresses;
    ASSERT_EQ(holdings->rowCount(), 1) << c.addresses;
    EXPECT_EQ(at(*holdings, 0, "key").toString(), c.key) << c.addresses;
    // The write starts from the record the reader made, not from the model's row. Its addresses
    // come out in small letters, 0xDEF as 0xdef, while the chains keep their places.
    EXPECT_EQ(records::communities::writeTokenCriteriaDto(input.tokenCriteria[0])["contract_addresses"].dump(),
              c.written)
        << c.addresses;
  }
}
