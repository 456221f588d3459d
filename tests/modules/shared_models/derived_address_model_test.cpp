// The derived addresses: the item's copy that always announces, and the model's moving of
// rows whose details arrive to the end of the loaded run at the top.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include "modules/shared_models/derived_address_item.h"
#include "modules/shared_models/derived_address_model.h"
#include "tests/modules/shared_models/shared_models_fixture.h"
#include "tests/support/qt_printers.h"

using namespace shared_models;
using shared_models_test::ownMethods;
using shared_models_test::ownProperties;
using shared_models_test::SignalOrder;

namespace {

// In this mode the tester aborts the run at the first breach of the item model contract, such as
// row signals that don't fit the row count, instead of only logging it.
constexpr auto kFatal = QAbstractItemModelTester::FailureReportingMode::Fatal;

// Rows 0 to 4 get the addresses 0xabc0 to 0xabc4, none with details loaded. Only row 2 is already
// created, so a test can tell whether that value survives when the row is replaced.
std::vector<DerivedAddressItemPtr> fiveAddresses() {
  std::vector<DerivedAddressItemPtr> items;
  for (int i = 0; i < 5; ++i)
    items.push_back(newDerivedAddressItem(i, QStringLiteral("0xabc%1").arg(i), QStringLiteral("0x04%1").arg(i),
                                          QStringLiteral("m/44'/60'/0'/0/%1").arg(i), i == 2));
  return items;
}

// Reads the rows in model order, so one comparison checks both which rows exist and where they
// stand.
QStringList addresses(const DerivedAddressModel& model) {
  QStringList out;
  for (const auto& item : model.items()) out << item->getAddress();
  return out;
}

// The lists are compared whole and in order, so adding, renaming or reordering a signal, slot or
// property fails here. In a property entry, "w" marks a writable one and "-" in its place a
// read-only one; the last word is the notify signal.
TEST(DerivedAddressItem, MetaObjectKeepsTheOrderQmlBindsTo) {
  const QMetaObject& meta = DerivedAddressItem::staticMetaObject;
  EXPECT_STREQ(meta.className(), "shared_models::DerivedAddressItem");
  EXPECT_EQ(ownMethods(meta, QMetaMethod::Signal),
            QStringList({"orderChanged()", "addressChanged()", "publicKeyChanged()", "pathChanged()",
                         "alreadyCreatedChanged()", "hasActivityChanged()", "alreadyCreatedCheckedChanged()",
                         "detailsLoadedChanged()", "errorInScanningActivityChanged()"}));
  EXPECT_EQ(ownMethods(meta, QMetaMethod::Slot),
            QStringList({"getOrder()", "setOrder(qlonglong)", "getAddress()", "setAddress(QString)",
                         "getPublicKey()", "setPublicKey(QString)", "getPath()", "setPath(QString)",
                         "getAlreadyCreated()", "setAlreadyCreated(bool)", "getHasActivity()",
                         "setHasActivity(bool)", "getAlreadyCreatedChecked()", "setAlreadyCreatedChecked(bool)",
                         "getDetailsLoaded()", "setDetailsLoaded(bool)", "getErrorInScanningActivity()",
                         "setErrorInScanningActivity(bool)"}));
  EXPECT_EQ(ownProperties(meta),
            QStringList({"order qlonglong w orderChanged", "address QString w addressChanged",
                         "publicKey QString w publicKeyChanged", "path QString w pathChanged",
                         "alreadyCreated bool w alreadyCreatedChanged", "hasActivity bool w hasActivityChanged",
                         "alreadyCreatedChecked bool w alreadyCreatedCheckedChanged",
                         "detailsLoaded bool w detailsLoadedChanged",
                         "errorInScanningActivity bool w errorInScanningActivityChanged"}));
  EXPECT_STREQ(DerivedAddressModel::staticMetaObject.className(), "shared_models::DerivedAddressModel");
  EXPECT_EQ(ownProperties(DerivedAddressModel::staticMetaObject),
            QStringList({"count qlonglong - countChanged", "loadedCount qlonglong - loadedCountChanged"}));
}

// The first copy makes the target equal to the source and is not recorded. The second one writes
// only equal values, so the nine signals show that the setters don't compare before they announce.
TEST(DerivedAddressItem, SetItemCopiesEveryValueAndAnnouncesAllNineEvenWhenEqual) {
  const auto source = newDerivedAddressItem(3, "0xabc", "0x04", "m/44'/60'/0'/0/3", true, false, true, true, false);
  const auto target = newDerivedAddressItem();
  target->setItem(*source);
  // Attached after the first copy; otherwise its signals would be in the list as well.
  SignalOrder order(target.get());
  target->setItem(*source);
  EXPECT_EQ(order.take(), QStringList({"orderChanged", "addressChanged", "publicKeyChanged", "pathChanged",
                                       "alreadyCreatedChanged", "hasActivityChanged", "alreadyCreatedCheckedChanged",
                                       "detailsLoadedChanged", "errorInScanningActivityChanged"}));
  EXPECT_EQ(target->getOrder(), 3);
  EXPECT_EQ(target->getPath(), "m/44'/60'/0'/0/3");
  EXPECT_TRUE(target->getAlreadyCreated());
  EXPECT_FALSE(target->getHasActivity()) << "alreadyCreated and hasActivity are not swapped";
  EXPECT_TRUE(target->getDetailsLoaded());
}

// The steps build on each other: each starts from the row order the previous one left.
TEST(DerivedAddressModel, ArrivingDetailsMoveRowsToTheEndOfTheLoadedRun) {
  DerivedAddressModel model;
  QAbstractItemModelTester tester(&model, kFatal);
  model.setItems(fiveAddresses());
  QSignalSpy count(&model, &DerivedAddressModel::countChanged);
  QSignalSpy loaded(&model, &DerivedAddressModel::loadedCountChanged);

  struct Step {
    QString address;
    bool detailsLoaded;
    QStringList expected;
    qlonglong loadedCount;
  };
  // The updated row goes to the index right after the loaded rows. 0xabc3 moves to row 0 as
  // nothing is loaded yet; 0xabc0 is already at row 1 and stays. 0xABC4 arrives without loaded
  // details, so it moves to row 2 but the count stays 2. That is why 0xabc2 then lands at row 2
  // too, ahead of 0xabc4, and the count becomes 3.
  const std::vector<Step> steps{
      {"0xabc3", true, {"0xabc3", "0xabc0", "0xabc1", "0xabc2", "0xabc4"}, 1},
      {"0xabc0", true, {"0xabc3", "0xabc0", "0xabc1", "0xabc2", "0xabc4"}, 2},
      {"0xABC4", false, {"0xabc3", "0xabc0", "0xabc4", "0xabc1", "0xabc2"}, 2},
      {"0xabc2", true, {"0xabc3", "0xabc0", "0xabc2", "0xabc4", "0xabc1"}, 3},
  };
  int emitted = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.address.toStdString());
    model.updateDetails(step.address, true, step.detailsLoaded, false);
    ++emitted;
    EXPECT_EQ(addresses(model), step.expected);
    EXPECT_EQ(model.getLoadedCount(), step.loadedCount);
    EXPECT_EQ(model.getCount(), 5);
    // Both signals come once per update, even though the row count stays at 5 and the third step
    // leaves the loaded count at 2.
    EXPECT_EQ(count.count(), emitted);
    EXPECT_EQ(loaded.count(), emitted);
    // Where the window finds the moved row again, its address's case folded as here.
    EXPECT_EQ(model.rowOfAddress(step.address), step.expected.indexOf(step.address.toLower()));
  }
  EXPECT_EQ(model.rowOfAddress("0xabc9"), -1);
  // The update passes only the activity, loaded and error values. The checked flag is set along
  // with them, while the created flag, order and public key must be carried over from the row as
  // fiveAddresses() built it.
  const auto moved = model.getItemByAddress("0xabc2");
  ASSERT_NE(moved, nullptr);
  EXPECT_TRUE(moved->getAlreadyCreatedChecked());
  EXPECT_TRUE(moved->getHasActivity());
  EXPECT_TRUE(moved->getAlreadyCreated()) << "kept from the removed row";
  EXPECT_EQ(moved->getOrder(), 2);
  EXPECT_EQ(moved->getPublicKey(), "0x042");
}

TEST(DerivedAddressModel, UpdateFoldsCaseButGetItemByAddressIsExact) {
  DerivedAddressModel model;
  QAbstractItemModelTester tester(&model, kFatal);
  model.setItems({newDerivedAddressItem(0, "0xabcdef")});
  // The exact lookup misses in upper case, yet the update on the next line finds the same row.
  // Callers that hold an address in another case can't rely on getItemByAddress.
  EXPECT_EQ(model.getItemByAddress("0xABCDEF"), nullptr);
  model.updateDetails("0xABCDEF", false, true, true);
  ASSERT_NE(model.getItemByAddress("0xabcdef"), nullptr);
  EXPECT_TRUE(model.getItemByAddress("0xabcdef")->getErrorInScanningActivity());

  QSignalSpy count(&model, &DerivedAddressModel::countChanged);
  QSignalSpy loaded(&model, &DerivedAddressModel::loadedCountChanged);
  // An update takes the row out and puts it back, so this spy would catch a removal made before
  // the address was found to be unknown.
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  // One character short of the stored address: a prefix is no match, and a miss leaves rows and
  // signals alone.
  model.updateDetails("0xabcde", true, true, false);
  EXPECT_EQ(count.count(), 0);
  EXPECT_EQ(loaded.count(), 0);
  EXPECT_EQ(removed.count(), 0);
}

TEST(DerivedAddressModel, AReplacedRowsOldObjectKeepsItsValuesUntilReleased) {
  // A QPointer turns null when its object is destroyed and doesn't keep it alive, so it can
  // observe the deletion.
  QPointer<QObject> watched;
  {
    DerivedAddressModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    model.setItems(fiveAddresses());
    // Role 257 is Qt::UserRole + 1, the model's single role, and answers the row's object.
    QObject* old = model.data(model.index(1), 257).value<QObject*>();
    watched = old;
    // Nothing is loaded yet, so row 1 moves to row 0. The new values go into a new object there,
    // which is why the old one still says its details aren't loaded.
    model.updateDetails("0xabc1", true, true, false);
    ASSERT_FALSE(watched.isNull()) << "deleted through the event loop, not at once";
    EXPECT_FALSE(old->property("detailsLoaded").toBool()) << "the old object keeps its old values";
    EXPECT_NE(model.data(model.index(0), 257).value<QObject*>(), old);
  }
  // No event loop runs in the test, so the pending deletions have to be delivered by hand. The
  // model is already gone here, so nothing holds the old object any more.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
}

TEST(DerivedAddressModel, ClearingAnEmptyModelStillResetsAndAnnounces) {
  DerivedAddressModel model;
  QAbstractItemModelTester tester(&model, kFatal);
  // All four handlers write into one list, which gives the order between signals that separate
  // spies could not show. The counts come after the reset, so a listener that reads the model then
  // sees the new rows.
  QStringList order;
  QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, [&] { order << "aboutToReset"; });
  QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { order << "reset"; });
  QObject::connect(&model, &DerivedAddressModel::countChanged, [&] { order << "count"; });
  QObject::connect(&model, &DerivedAddressModel::loadedCountChanged, [&] { order << "loaded"; });
  model.clearItems();
  EXPECT_EQ(order, QStringList({"aboutToReset", "reset", "count", "loaded"}));
  EXPECT_EQ(model.roleNames(), (QHash<int, QByteArray>{{257, "addressDetails"}}));
  model.setItems(fiveAddresses());
  // Neither a role past the single one nor a row past the last (five rows end at index 4) gives a
  // value.
  EXPECT_FALSE(model.data(model.index(0), 258).isValid());
  EXPECT_FALSE(model.data(model.index(5), 257).isValid());
}

}  // namespace
