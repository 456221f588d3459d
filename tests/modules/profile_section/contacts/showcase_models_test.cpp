// The three contact showcase models under Qt's model tester: roles numbered from 0 with
// the fields' names (Qt's display role is the first field), empty answers outside the
// rows and roles, and a whole reset for every change, an empty one included.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QMetaObject>
#include <QSignalSpy>

#include <memory>

#include "modules/profile_section/contacts/showcase_contact_account_model.h"
#include "modules/profile_section/contacts/showcase_contact_generic_model.h"
#include "modules/profile_section/contacts/showcase_contact_social_link_model.h"

namespace {

using namespace profile_contacts;

// Checks the showcase models through Qt's item model interface, each held together with a fatal
// model tester and two reset spies. Rows go in through setItems as brace lists in the order of the
// fields, which is also the order of the roles, and come out through data() by role number. The
// spies are attached as soon as the model exists, so their counts are totals over the model's
// life.
template <class Model>
struct Tested {
  Model model;
  // Tester and spies take the model's address, so they are declared after it: they are constructed
  // later and destroyed earlier.
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
  QSignalSpy resets{&model, &QAbstractItemModel::modelReset};
  QSignalSpy aboutToReset{&model, &QAbstractItemModel::modelAboutToBeReset};
};

QHash<int, QByteArray> namesFrom0(std::initializer_list<const char*> names) {
  QHash<int, QByteArray> table;
  // A name's place in the list is its role number: {"url", "text"} gives 0 for url and 1 for text.
  int role = 0;
  for (const char* name : names) table.insert(role++, name);
  return table;
}

TEST(ContactShowcaseModels, RolesStartAt0WithTheFieldsNames) {
  EXPECT_EQ(ShowcaseContactGenericModel().roleNames(), namesFrom0({"showcaseKey", "showcasePosition"}));
  EXPECT_EQ(ShowcaseContactAccountModel().roleNames(),
            namesFrom0({"address", "name", "emoji", "colorId", "showcasePosition"}));
  EXPECT_EQ(ShowcaseContactSocialLinkModel().roleNames(), namesFrom0({"url", "text", "showcasePosition"}));

  Tested<ShowcaseContactAccountModel> accounts;
  accounts.model.setItems({{"0xa", "Main", "🐳", "blue", 3}, {"0xb", "", "", "", -1}});
  const QModelIndex first = accounts.model.index(0, 0);
  EXPECT_EQ(first.data(Qt::DisplayRole).toString(), "0xa");
  // Qt's decoration role has the value 1, so with roles numbered from 0 it answers with the second
  // field, the name.
  EXPECT_EQ(first.data(Qt::DecorationRole).toString(), "Main");
  EXPECT_EQ(first.data(2).toString(), "🐳");
  EXPECT_EQ(first.data(3).toString(), "blue");
  // The type is checked too, so that a narrower integer or a text would fail even if it converted
  // to 3.
  EXPECT_EQ(first.data(4).typeId(), QMetaType::LongLong);
  EXPECT_EQ(first.data(4).toLongLong(), 3);
  // A negative position comes through as it is and is not turned into 0 or an empty value.
  EXPECT_EQ(accounts.model.index(1, 0).data(4).toLongLong(), -1);

  Tested<ShowcaseContactSocialLinkModel> links;
  links.model.setItems({{"https://example.com/nova", "<b>site</b>", 1}});
  // Markup in a link's text is handed on unchanged, so how it is shown is up to the QML that
  // displays it.
  EXPECT_EQ(links.model.index(0, 0).data(1).toString(), "<b>site</b>");
}

TEST(ContactShowcaseModels, OutsideTheRowsAndRolesIsEmpty) {
  Tested<ShowcaseContactGenericModel> generic;
  // One row with the roles 0 and 1, so role 2 and row 1 below are the first ones past the end.
  generic.model.setItems({{"10+0xab+7", 0}});
  const struct {
    const char* label;
    QModelIndex index;
    int role;
  } cases[] = {
      {"a role past the last", generic.model.index(0, 0), 2},
      {"a negative role", generic.model.index(0, 0), -1},
      {"the row after the last", generic.model.index(1, 0), 0},
      {"an invalid index", QModelIndex(), 0},
      {"another column", generic.model.index(0, 1), 0},
  };
  for (const auto& c : cases) EXPECT_FALSE(generic.model.data(c.index, c.role).isValid()) << c.label;
  // The one valid cell still answers, so the empty results above are not just a model without
  // data.
  EXPECT_EQ(generic.model.index(0, 0).data(0).toString(), "10+0xab+7");
}

TEST(ContactShowcaseModels, EveryChangeIsOneWholeResetEvenWhenEmpty) {
  Tested<ShowcaseContactGenericModel> generic;
  generic.model.setItems({});
  EXPECT_EQ(generic.aboutToReset.count(), 1);
  EXPECT_EQ(generic.resets.count(), 1);
  generic.model.setItems({{"a", 1}, {"b", 2}});
  EXPECT_EQ(generic.model.rowCount(), 2);
  // QML empties a model by its one slot; any other name does nothing.
  EXPECT_FALSE(QMetaObject::invokeMethod(&generic.model, "setItems"));
  // The refused call left both rows in place.
  EXPECT_EQ(generic.model.rowCount(), 2);
  ASSERT_TRUE(QMetaObject::invokeMethod(&generic.model, "clear"));
  EXPECT_EQ(generic.model.rowCount(), 0);
  ASSERT_TRUE(QMetaObject::invokeMethod(&generic.model, "clear"));
  // Four changes, four resets: the empty setItems, the one with two rows, the clear that emptied
  // them and the clear on an already empty model.
  EXPECT_EQ(generic.resets.count(), 4);
  EXPECT_EQ(generic.aboutToReset.count(), 4);

  Tested<ShowcaseContactSocialLinkModel> links;
  ASSERT_TRUE(QMetaObject::invokeMethod(&links.model, "clear"));
  EXPECT_EQ(links.resets.count(), 1);
}

}  // namespace
