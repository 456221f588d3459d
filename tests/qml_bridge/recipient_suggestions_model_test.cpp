// The recipients a send form offers: own accounts, then saved addresses, then contacts
// by their ENS names (named by their own names, not by the ENS names they are shown by), each whose name or address holds the typed text (letter case and
// surrounding spaces aside); never the sender, an address once (its first row that holds
// the text), no row without an address. Typing filters the same rows again, and the rows follow changes of
// the lists underneath.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <memory>
#include <utility>
#include <vector>

#include "qml_bridge/qml_types/recipient_suggestions_model.h"

namespace {

using qml_types::RecipientSuggestionsModel;

constexpr int kFirstRole = Qt::UserRole + 1;

// A list with the two roles a source names, filled row by row; like a contact's, its
// shown name is its address (a contact shown by its ENS name).
class Rows : public QStandardItemModel {
 public:
  Rows(QByteArray nameRole, QByteArray addressRole)
      : m_nameRole(std::move(nameRole)), m_addressRole(std::move(addressRole)) {}
  QHash<int, QByteArray> roleNames() const override {
    return {{kFirstRole, "other"}, {kFirstRole + 1, m_addressRole}, {kFirstRole + 2, m_nameRole},
            {kFirstRole + 3, "preferredDisplayName"}};
  }
  void add(const QString& name, const QString& address) {
    auto* row = new QStandardItem;
    row->setData(address, kFirstRole + 1);
    row->setData(name, kFirstRole + 2);
    row->setData(address, kFirstRole + 3);
    appendRow(row);
  }

 private:
  QByteArray m_nameRole;
  QByteArray m_addressRole;
};

const QString kOwn = "0xAa00000000000000000000000000000000000001";
const QString kSavings = "0x5a7e000000000000000000000000000000000001";
const QString kShop = "0x5000000000000000000000000000000000000002";

class RecipientSuggestionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tester = std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setExcludedAddress(kOwn.toLower());
    model.setAccounts(&accounts);
    model.setSavedAddresses(&saved);
    model.setContacts(&contacts);
    accounts.add("Main", kOwn);
    accounts.add("Savings", kSavings);
    saved.add("Shop", kShop);
    saved.add("Savings again", kSavings.toUpper().replace("0X", "0x"));
    saved.add("No address", "");
    contacts.add("Nova", "nova.eth");
    contacts.add("Echo", "");
  }
  // Each row as "name address kind".
  std::vector<QString> rows() const {
    std::vector<QString> out;
    for (int row = 0; row < model.rowCount(); ++row) {
      const QModelIndex index = model.index(row, 0);
      out.push_back(index.data(RecipientSuggestionsModel::NameRole).toString() + " " +
                    index.data(RecipientSuggestionsModel::AddressRole).toString() + " " +
                    QString::number(index.data(RecipientSuggestionsModel::KindRole).toInt()));
    }
    return out;
  }

  Rows accounts{"name", "address"};
  Rows saved{"name", "address"};
  Rows contacts{"displayName", "ensName"};
  RecipientSuggestionsModel model;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(RecipientSuggestionsTest, TypedTextFiltersTheThreeListsInTheirOrder) {
  const QString account = QString::number(RecipientSuggestionsModel::Account);
  const QString savedKind = QString::number(RecipientSuggestionsModel::SavedAddress);
  const QString contact = QString::number(RecipientSuggestionsModel::Contact);
  const std::vector<QString> all = {"Savings " + kSavings + " " + account, "Shop " + kShop + " " + savedKind,
                                    "Nova nova.eth " + contact};
  // No text: every row with an address, the sender and a second row of an address left out.
  EXPECT_EQ(rows(), all);
  EXPECT_EQ(model.count(), 3);
  const struct {
    QString typed;
    std::vector<QString> offered;
  } cases[] = {
      {"sav", {all[0]}},                         // part of a name
      {"  NOV ", {all[2]}},                      // letter case and spaces aside
      {"0x5", {all[0], all[1]}},                 // part of an address
      // The saved row of an account's address, when only it holds the text.
      {"AGAIN", {"Savings again " + kSavings.toUpper().replace("0X", "0x") + " " + savedKind}},
      {"main", {}},                              // the sender is never offered
      {"nova.eth", {all[2]}},                    // a contact's ENS name is its address
      {"echo", {}},                              // a contact without one is not offered
      {"", all},
  };
  for (const auto& c : cases) {
    model.setText(c.typed);
    EXPECT_EQ(rows(), c.offered) << c.typed.toStdString();
    EXPECT_EQ(model.count(), static_cast<int>(c.offered.size())) << c.typed.toStdString();
  }
}

TEST_F(RecipientSuggestionsTest, RowsFollowTheListsAndTheSender) {
  model.setText("s");
  ASSERT_EQ(model.count(), 2);  // Savings, Shop
  // The account named Savings goes: the saved row of its address comes in.
  accounts.removeRow(1);
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_TRUE(rows()[1].startsWith("Savings again")) << rows()[1].toStdString();
  // A contact renamed into the text comes in; the sender switched is offered.
  contacts.item(0)->setData("Nova's shop", kFirstRole + 2);
  model.setExcludedAddress(kShop);
  model.setText("");
  std::vector<QString> names;
  for (const QString& row : rows()) names.push_back(row.section(' ', 0, -3));
  EXPECT_EQ(names, (std::vector<QString>{"Main", "Savings again", "Nova's shop"}));
  // A list replaced or gone.
  Rows other{"name", "address"};
  other.add("Cold", "0xc0");
  model.setAccounts(&other);
  EXPECT_EQ(rows().front(), "Cold 0xc0 0");
  model.setContacts(nullptr);
  EXPECT_EQ(model.count(), 2);
}

// A list handed over before it has rows or roles of its own (a filter whose list comes
// later, as QML binds them) is read by the roles it has once it gets them.
TEST_F(RecipientSuggestionsTest, AListWhoseRolesComeLaterIsReadByThem) {
  QSortFilterProxyModel later;
  model.setContacts(&later);
  model.setText("nova");
  EXPECT_EQ(model.count(), 0);
  later.setSourceModel(&contacts);
  EXPECT_EQ(rows(), std::vector<QString>{"Nova nova.eth " + QString::number(RecipientSuggestionsModel::Contact)});
  model.setContacts(nullptr);
}

}  // namespace
