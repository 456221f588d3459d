// The sticker lists under Qt's model tester: the recent list keeps one row per hash,
// newest on top; the pack list's lookups, flag changes (one notice with exactly the
// changed roles) and price texts.
#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

#include "modules/stickers/sticker_list.h"
#include "modules/stickers/sticker_pack_list.h"

namespace {

using namespace stickers_module;

// The role numbers stand here as literals, so a role that moves in the pack list makes these tests
// fail.
constexpr int kInstalled = 264, kBought = 265, kPending = 266;

// Reads role 258, the hash, from the top row down, so the first entry is the newest sticker.
QStringList hashes(const StickerList& list) {
  QStringList out;
  for (int row = 0; row < list.rowCount(); ++row) out << list.data(list.index(row), 258).toString();
  return out;
}

// The sticker's hash comes from the pack id: pack "1" holds "0x1a". The price is in the smallest
// unit, 18 decimals below the one shown.
StickerPackItem packItem(const QString& id, UInt256 price = 0) {
  const std::string key = id.toStdString();
  return {id, "Pack " + id, "Ann", price, "file:///p.png", {{"0x" + key + "a", key, "file:///a.png"}}, ""};
}

TEST(StickerListTest, NewStickersGoOnTopAndAKnownHashChangesNothing) {
  StickerList list;
  QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
  // Each add goes to row 0 and pushes the others down, so adding s1, s2, s3 reads back as s3, s2,
  // s1.
  for (const char* hash : {"s1", "s2", "s3"}) EXPECT_TRUE(list.addStickerToList({hash, "1", "u"}));
  EXPECT_EQ(hashes(list), (QStringList{"s3", "s2", "s1"}));
  // The hash alone decides what is known. The other pack id and url are dropped, and s2 neither
  // moves to the top nor changes.
  EXPECT_FALSE(list.addStickerToList({"s2", "9", "other url"}));
  EXPECT_EQ(hashes(list), (QStringList{"s3", "s2", "s1"}));
  EXPECT_EQ(inserted.count(), 3);
  EXPECT_EQ(list.data(list.index(0), 257).toString(), "u");
  EXPECT_EQ(list.data(list.index(0), 259).toString(), "1");
  // The roles end at 259, the pack id; one past it gives an invalid value.
  EXPECT_FALSE(list.data(list.index(0), 260).isValid());

  // The list is now t1, s3, s2, s1, with t1 from pack 2. Removing for pack 1 skips t1 and takes
  // s3, the topmost of that pack, leaving s2 and s1.
  list.addStickerToList({"t1", "2", "u"});
  EXPECT_TRUE(list.removeFirstOfPack("1"));
  EXPECT_EQ(hashes(list), (QStringList{"t1", "s2", "s1"}));
  EXPECT_FALSE(list.removeFirstOfPack("9"));
  list.clear();
  EXPECT_EQ(list.rowCount(), 0);
}

TEST(StickerPackListTest, LookupsFindTheTopmostRow) {
  StickerPackList packs;
  QAbstractItemModelTester tester(&packs, QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(packs.findIndexById("1", false), -1);
  auto first = std::make_shared<StickerList>(packItem("1").stickers);
  packs.addStickerPackToList(packItem("1"), first, false, false, false);
  packs.addStickerPackToList(packItem("2"), std::make_shared<StickerList>(), false, false, false);
  auto second = std::make_shared<StickerList>();
  // Pack id "1" is now in the list twice. Adds go on top, so the rows are the second "1", "2" and
  // the first "1".
  packs.addStickerPackToList(packItem("1"), second, false, false, false);
  EXPECT_EQ(packs.findIndexById("1", false), 0);
  EXPECT_EQ(packs.findIndexById("2", false), 1);
  // With true as second argument only installed packs count, and none is installed yet.
  EXPECT_EQ(packs.findIndexById("1", true), -1);
  packs.updatePackFlags("1", true, false);
  EXPECT_EQ(packs.findIndexById("1", true), 0);

  packs.findStickersById("1");
  EXPECT_EQ(packs.getFoundStickers().value<QObject*>(), second.get());
  // A search without a match also drops the result of the search before it, so no stale list stays
  // behind.
  packs.findStickersById("7");
  EXPECT_FALSE(packs.getFoundStickers().isValid());
  // Role 262 hands out the very list object given at the add; row 2 is the pack added first.
  EXPECT_EQ(packs.data(packs.index(2), 262).value<QObject*>(), first.get());
  EXPECT_FALSE(packs.data(packs.index(0), 256).isValid());
  EXPECT_FALSE(packs.data(packs.index(0), 267).isValid());
  EXPECT_FALSE(packs.data(packs.index(3), 258).isValid());
}

TEST(StickerPackListTest, FlagChangesAreAnnouncedOnceWithTheChangedRoles) {
  StickerPackList packs;
  QAbstractItemModelTester tester(&packs, QAbstractItemModelTester::FailureReportingMode::Fatal);
  packs.addStickerPackToList(packItem("1"), std::make_shared<StickerList>(), false, false, true);
  QSignalSpy changed(&packs, &QAbstractItemModel::dataChanged);

  // Installing sets bought as well and, with false as last argument, ends pending: three flags
  // change, in one notice.
  packs.updatePackFlags("1", true, false);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][2].value<QList<int>>(), (QList<int>{kInstalled, kBought, kPending}));
  packs.updatePackFlags("1", true, false);
  EXPECT_EQ(changed.count(), 1);

  // Uninstalling clears installed only. The pack stays bought, so only role 264 is announced.
  packs.updatePackFlags("1", false, false);
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(changed[1][2].value<QList<int>>(), (QList<int>{kInstalled}));
  EXPECT_TRUE(packs.data(packs.index(0), kBought).toBool());
  packs.updatePackFlags("9", true, true);
  EXPECT_EQ(changed.count(), 2);

  // A bought pack is not installed until its installation succeeds.
  packs.addStickerPackToList(packItem("2"), std::make_shared<StickerList>(), false, false, true);
  // Pack 2 was added last and is row 0. Installed was false and stays so, hence its role is
  // missing from the notice.
  packs.markPackBought("2");
  ASSERT_EQ(changed.count(), 3);
  EXPECT_EQ(changed[2][2].value<QList<int>>(), (QList<int>{kBought, kPending}));
  EXPECT_FALSE(packs.data(packs.index(0), kInstalled).toBool());
  EXPECT_FALSE(packs.data(packs.index(0), kPending).toBool());
}

TEST(StickerPackListTest, PricesShowEighteenDecimals) {
  StickerPackList packs;
  QAbstractItemModelTester tester(&packs, QAbstractItemModelTester::FailureReportingMode::Fatal);
  // The price is a whole number of units of 10^-18: 15 * 10^17 reads 1.5, and a single unit still
  // shows in the last digit.
  const struct {
    UInt256 price;
    const char* text;
  } cases[] = {{0, "0.000000000000000000"},
               {1, "0.000000000000000001"},
               {UInt256(15) * UInt256::pow10(17), "1.500000000000000000"},
               {UInt256::pow10(18), "1.000000000000000000"}};
  // Every round adds another pack on top under the same id, so row 0 is the one of the current
  // case.
  for (const auto& c : cases) {
    packs.addStickerPackToList(packItem("p", c.price), std::make_shared<StickerList>(), false, false, false);
    EXPECT_EQ(packs.data(packs.index(0), 260).toString(), c.text);
  }
  EXPECT_EQ(packs.data(packs.index(0), 257).toString(), "Ann");
  EXPECT_EQ(packs.data(packs.index(0), 259).toString(), "Pack p");
}

}  // namespace
