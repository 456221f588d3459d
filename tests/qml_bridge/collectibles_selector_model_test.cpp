// A collectibles selector as QML uses it, its three kinds of model under Qt's model
// tester from the empty start: the source the module hands it, the filter setters
// (each rebuilding only on a change), the pinned collectible read from its JSON, the
// flat model and the groups' nested models that stay the same objects across rebuilds,
// and rows that survive a rebuild announced as changes, not as removals.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>

#include "qml_bridge/collectibles_selector_flat_model.h"
#include "qml_bridge/collectibles_selector_model.h"
#include "qml_bridge/collectibles_selector_source.h"
#include "tests/qml_bridge/collectibles_selector_fixture.h"

namespace {

using namespace bridge;

// The collectible with the name "Club <id>" for its community, if it has one.
CollectiblesSelectorSourceItem collectible(const QString& uid, qlonglong chain, const QString& collection,
                                           std::vector<CollectiblesSelectorOwnership> owners,
                                           const QString& community = {}, qlonglong level = 3) {
  auto item = bridge_test::collectible(uid, chain, collection, std::move(owners), community, level);
  item.communityName = community.isEmpty() ? QString() : "Club " + community;
  return item;
}

// Two accounts' collectibles on chains 1 and 10: a community's owner token and one of
// its ordinary tokens, and two of one collection outside communities.
std::vector<CollectiblesSelectorSourceItem> source() {
  return {collectible("1-0xa-1", 1, "1-0xa", {{"0xAA", 1}}),
          collectible("10-0xb-2", 10, "10-0xb", {{"0xbb", 2}}),
          collectible("1-0xa-3", 1, "1-0xa", {{"0xaa", 1}, {"0xbb", 1}}),
          collectible("1-0xc-4", 1, "1-0xc", {{"0xaa", 1}}, "0xc0", 0),
          collectible("1-0xd-5", 1, "1-0xd", {{"0xbb", 3}}, "0xc0", 2)};
}

std::vector<CollectiblesSelectorNetwork> networks() {
  return {{1, "Mainnet", "https://icons/1"}, {10, "Optimism", "https://icons/10"}};
}

QStringList column(const QAbstractItemModel& model, int role) {
  QStringList out;
  for (int row = 0; row < model.rowCount(); ++row) out << model.index(row, 0).data(role).toString();
  return out;
}

class CollectiblesSelectorModelTest : public ::testing::Test {
 protected:
  // Created empty, then the testers, then the source: the empty state is checked too.
  void SetUp() override { selector.setSourceData(source(), networks()); }

  // A tester for each nested model as it appears.
  void testNested() {
    for (const auto& model : selector.subitemsModels())
      if (!nestedTesters.count(model.get()))
        nestedTesters[model.get()] = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  QStringList flatKeys() const { return column(flat(), CollectiblesSelectorFlatModel::Key); }
  QStringList groupKeys() const { return column(selector, CollectiblesSelectorModel::Key); }
  CollectiblesSelectorFlatModel& flat() const { return selector.flatModel(); }

  CollectiblesSelectorModel selector;
  QAbstractItemModelTester groupTester{&selector, QAbstractItemModelTester::FailureReportingMode::Fatal};
  QAbstractItemModelTester flatTester{&selector.flatModel(), QAbstractItemModelTester::FailureReportingMode::Fatal};
  std::map<QObject*, std::unique_ptr<QAbstractItemModelTester>> nestedTesters;
};

// QML sees two signals, and the four filter properties are written, never announced: a
// selector's filter changes only through QML's own writes.
TEST(CollectiblesSelectorMetaObject, TwoSignalsAndFilterPropertiesWithoutNotify) {
  const QMetaObject& meta = CollectiblesSelectorModel::staticMetaObject;
  QStringList signalList;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).methodType() == QMetaMethod::Signal) signalList << QString(meta.method(i).methodSignature());
  EXPECT_EQ(signalList.join(' ').toStdString(), "countChanged() filteredFlatModelChanged()");
  QStringList properties;
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    const QMetaProperty p = meta.property(i);
    properties << QString(p.name()) + (p.isWritable() ? ":w" : "") +
                      (p.hasNotifySignal() ? ":" + QString(p.notifySignal().name()) : "");
  }
  EXPECT_EQ(properties.join(' ').toStdString(),
            "count:countChanged filteredFlatModel:filteredFlatModelChanged accountKey:w enabledChainId:w "
            "filterCommunityOwnerAndMasterTokens:w pinnedTokenJson:w");
}

TEST_F(CollectiblesSelectorModelTest, TheSourceShowsEveryOwnedCollectibleGroupedWithCommunitiesFirst) {
  testNested();
  EXPECT_EQ(flatKeys(), (QStringList{"1-0xc-4", "1-0xd-5", "1-0xa-1", "1-0xa-3", "10-0xb-2"}));
  EXPECT_EQ(column(flat(), CollectiblesSelectorFlatModel::Uid), flatKeys());
  EXPECT_EQ(column(flat(), CollectiblesSelectorFlatModel::ChainName),
            (QStringList{"Mainnet", "Mainnet", "Mainnet", "Mainnet", "Optimism"}));
  EXPECT_EQ(column(flat(), CollectiblesSelectorFlatModel::Balance), (QStringList{"1", "3", "1", "2", "2"}));
  // count: groups for the selector, collectibles for the flat model.
  EXPECT_EQ(groupKeys(), (QStringList{"0xc0", "1-0xa", "10-0xb"}));
  EXPECT_EQ(selector.getCount(), 3);
  EXPECT_EQ(flat().property("count").toLongLong(), 5);
  EXPECT_EQ(column(selector, CollectiblesSelectorModel::GroupName),
            (QStringList{"Club 0xc0", "name of 1-0xa", "name of 10-0xb"}));
  EXPECT_EQ(column(selector, CollectiblesSelectorModel::Type), (QStringList{"community", "other", "other"}));
  auto* community = selector.index(0, 0).data(CollectiblesSelectorModel::Subitems).value<QObject*>();
  auto* nested = qobject_cast<QAbstractItemModel*>(community);
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(column(*nested, CollectiblesSelectorSubitemsModel::Key), (QStringList{"1-0xc", "1-0xd"}));
  EXPECT_EQ(column(*nested, CollectiblesSelectorSubitemsModel::Balance), (QStringList{"1", "1"}));
}

TEST_F(CollectiblesSelectorModelTest, EachSetterRebuildsOnlyWhenItChangesSomething) {
  QSignalSpy flatReset(&flat(), &QAbstractItemModel::modelReset);
  QSignalSpy flatRemoved(&flat(), &QAbstractItemModel::rowsRemoved);
  QSignalSpy flatInserted(&flat(), &QAbstractItemModel::rowsInserted);
  QSignalSpy flatChanged(&flat(), &QAbstractItemModel::dataChanged);
  const auto quiet = [&] {
    return flatReset.isEmpty() && flatRemoved.isEmpty() && flatInserted.isEmpty() && flatChanged.isEmpty();
  };
  const auto clear = [&] {
    flatReset.clear();
    flatRemoved.clear();
    flatInserted.clear();
    flatChanged.clear();
  };

  // The account, in any letter case of either side.
  selector.setAccountKey("0xAa");
  EXPECT_EQ(selector.getAccountKey(), "0xAa");
  EXPECT_EQ(flatKeys(), (QStringList{"1-0xc-4", "1-0xa-1", "1-0xa-3"}));
  EXPECT_EQ(column(flat(), CollectiblesSelectorFlatModel::Balance), (QStringList{"1", "1", "1"}));
  clear();
  selector.setAccountKey("0xAa");
  EXPECT_TRUE(quiet());

  // One chain, then the owner and master tokens left out.
  EXPECT_EQ(selector.getEnabledChainId(), 0);
  selector.setAccountKey("");
  selector.setEnabledChainId(10);
  EXPECT_EQ(selector.getEnabledChainId(), 10);
  EXPECT_EQ(flatKeys(), (QStringList{"10-0xb-2"}));
  selector.setEnabledChainId(1);
  EXPECT_EQ(flatKeys(), (QStringList{"1-0xc-4", "1-0xd-5", "1-0xa-1", "1-0xa-3"}));
  clear();
  selector.setEnabledChainId(1);
  EXPECT_TRUE(quiet());
  selector.setFilterCommunityOwnerAndMasterTokens(true);
  EXPECT_TRUE(selector.getFilterCommunityOwnerAndMasterTokens());
  EXPECT_EQ(flatKeys(), (QStringList{"1-0xd-5", "1-0xa-1", "1-0xa-3"}));
  clear();
  selector.setFilterCommunityOwnerAndMasterTokens(true);
  EXPECT_TRUE(quiet());
  // A chain filter stays once set: chain 0 has no collectibles here.
  selector.setEnabledChainId(0);
  EXPECT_EQ(selector.getEnabledChainId(), 0);
  EXPECT_TRUE(flatKeys().isEmpty());
  EXPECT_EQ(selector.getCount(), 0);
  EXPECT_TRUE(selector.subitemsModels().isEmpty());

  // Through QML's property writes as well.
  EXPECT_TRUE(selector.setProperty("enabledChainId", qlonglong(10)));
  EXPECT_EQ(flatKeys(), (QStringList{"10-0xb-2"}));
}

TEST_F(CollectiblesSelectorModelTest, APinnedCollectibleShowsAloneWhateverTheFilterAndItsJsonIsReadLeniently) {
  selector.setAccountKey("0xaa");
  selector.setEnabledChainId(10);
  selector.setFilterCommunityOwnerAndMasterTokens(true);
  // An owner token on another chain, held by the account: shown alone under the key given.
  selector.setPinnedTokenJson(R"({"key":"1-0XC-4","name":7,"icon":"https://i"})");
  EXPECT_EQ(selector.getPinnedTokenJson(), R"({"key":"1-0XC-4","name":7,"icon":"https://i"})");
  EXPECT_EQ(selector.filter().pinnedKey, "1-0XC-4");
  EXPECT_EQ(selector.filter().pinnedName, "");
  EXPECT_EQ(flatKeys(), (QStringList{"1-0XC-4"}));
  EXPECT_EQ(column(flat(), CollectiblesSelectorFlatModel::Uid), (QStringList{"1-0XC-4"}));
  // Held only by another account: the sum over all owners.
  selector.setPinnedTokenJson(R"({"key":"1-0xd-5"})");
  EXPECT_EQ(column(flat(), CollectiblesSelectorFlatModel::Balance), (QStringList{"3"}));
  // Not a collectible of the source: the placeholder from the key's pieces.
  selector.setPinnedTokenJson(R"({"key":"10-0xe-9","name":"Ghost","icon":"https://g"})");
  EXPECT_EQ(flatKeys(), (QStringList{"10-0xe-9"}));
  EXPECT_EQ(column(flat(), CollectiblesSelectorFlatModel::Name), (QStringList{"Ghost"}));
  EXPECT_EQ(column(flat(), CollectiblesSelectorFlatModel::IconUrl), (QStringList{"https://icons/10"}));
  EXPECT_EQ(column(flat(), CollectiblesSelectorFlatModel::TokenType), (QStringList{"2"}));
  EXPECT_EQ(groupKeys(), (QStringList{""}));

  // No JSON: kept as given, nothing pinned; the empty text too.
  selector.setPinnedTokenJson("{not json");
  EXPECT_EQ(selector.getPinnedTokenJson(), "{not json");
  EXPECT_EQ(selector.filter().pinnedKey, "");
  EXPECT_EQ(flatKeys(), (QStringList{}));  // the account holds nothing on chain 10
  selector.setPinnedTokenJson(R"(["key"])");
  EXPECT_EQ(selector.filter().pinnedKey, "");
  selector.setPinnedTokenJson(R"({"key":"1-0xa-1"})");
  EXPECT_EQ(flatKeys(), (QStringList{"1-0xa-1"}));
  selector.setPinnedTokenJson("");
  EXPECT_EQ(selector.filter().pinnedKey, "");
  EXPECT_TRUE(flatKeys().isEmpty());
}

TEST_F(CollectiblesSelectorModelTest, TheFlatAndNestedModelsStayTheSameObjectsAndKeptRowsOnlyChange) {
  testNested();
  QSignalSpy flatModelChanged(&selector, &CollectiblesSelectorModel::filteredFlatModelChanged);
  QObject* flatObject = selector.getFilteredFlatModel().value<QObject*>();
  EXPECT_EQ(flatObject, static_cast<QObject*>(&flat()));
  QObject* community = selector.index(0, 0).data(CollectiblesSelectorModel::Subitems).value<QObject*>();

  // A new balance and a new name: one change of each kept row, with the changed roles.
  auto changed = source();
  changed[1].ownership = {{"0xbb", 7}};
  changed[3].communityName = "Club renamed";
  QSignalSpy flatRemoved(&flat(), &QAbstractItemModel::rowsRemoved);
  QSignalSpy flatChanged(&flat(), &QAbstractItemModel::dataChanged);
  QSignalSpy groupsRemoved(&selector, &QAbstractItemModel::rowsRemoved);
  QSignalSpy groupsChanged(&selector, &QAbstractItemModel::dataChanged);
  selector.setSourceData(changed, networks());
  testNested();
  EXPECT_TRUE(flatRemoved.isEmpty());
  EXPECT_TRUE(groupsRemoved.isEmpty());
  ASSERT_EQ(flatChanged.size(), 2);
  const auto rolesOf = [](const QList<QVariant>& args) { return args.at(2).value<QList<int>>(); };
  EXPECT_EQ(flatChanged[0].at(0).toModelIndex().row(), 0);
  EXPECT_EQ(rolesOf(flatChanged[0]), (QList<int>{CollectiblesSelectorFlatModel::CommunityName}));
  EXPECT_EQ(flatChanged[1].at(0).toModelIndex().row(), 4);
  EXPECT_EQ(rolesOf(flatChanged[1]), (QList<int>{CollectiblesSelectorFlatModel::Balance}));
  ASSERT_EQ(groupsChanged.size(), 1);
  EXPECT_EQ(rolesOf(groupsChanged[0]), (QList<int>{CollectiblesSelectorModel::GroupName}));

  EXPECT_EQ(selector.getFilteredFlatModel().value<QObject*>(), flatObject);
  EXPECT_EQ(selector.index(0, 0).data(CollectiblesSelectorModel::Subitems).value<QObject*>(), community);
  EXPECT_TRUE(flatModelChanged.isEmpty());

  // Everything gone: no rows, no nested models, the counts announced.
  QSignalSpy groupCount(&selector, &CollectiblesSelectorModel::countChanged);
  QSignalSpy flatCount(&flat(), &CollectiblesSelectorFlatModel::countChanged);
  selector.setSourceData({}, networks());
  EXPECT_EQ(selector.rowCount(), 0);
  EXPECT_EQ(flat().rowCount(), 0);
  EXPECT_TRUE(selector.subitemsModels().isEmpty());
  EXPECT_EQ(groupCount.size(), 1);
  EXPECT_EQ(flatCount.size(), 1);
}

}  // namespace
