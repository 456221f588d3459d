// The roles of the collectibles lists, pinned by name and number, what a trait and an
// ownership row answer for them, and how a view that reaches the end of the paged list
// asks for more.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "modules/wallet_section/collectibles/entry_models.h"
#include "modules/wallet_section/collectibles/paged_model.h"
#include "tests/qml_bridge/role_names_pin.h"

using wallet_collectibles::CollectiblesPagedModel;
using wallet_collectibles::OwnershipModel;
using wallet_collectibles::TraitModel;

// The three list models are built directly, without a module or a backend, and read the way a view
// reads them. Role numbers start at 257 and follow the order of the names, so a role added in the
// middle shifts every later number; the row test therefore also reads the first number past the
// last role. Only the paged model offers paging, through canFetchMore and fetchMore.
TEST(CollectiblesModelsRoles, NamesFrom257InOrder) {
  CollectiblesPagedModel paged;
  bridge_test::expectRoleNames(
      paged, {"uid", "chainId", "contractAddress", "tokenId", "name", "imageUrl", "thumbnailUrl", "mediaUrl",
              "mediaType", "backgroundColor", "collectionUid", "collectionName", "collectionSlug",
              "collectionImageUrl", "ownership", "communityId", "communityPrivilegesLevel", "tokenType", "soulbound",
              "metadataAvailable"});
  TraitModel traits;
  bridge_test::expectRoleNames(traits, {"traitType", "value", "displayType", "maxValue"});
  OwnershipModel owners;
  bridge_test::expectRoleNames(owners, {"accountAddress", "balance", "txTimestamp"});
}

// The list interface's paging is the hasMore property and the loadMoreItems request of
// the loadMore slot; other lists have none.
TEST(CollectiblesModelsRoles, APagedListFetchesMoreThroughTheListInterfaceWhileItHasMore) {
  CollectiblesPagedModel paged;
  QSignalSpy asked(&paged, &CollectiblesPagedModel::loadMoreItems);
  // The order true, false matters: the list is left saying it has no more when fetchMore is called
  // below.
  for (const bool hasMore : {true, false}) {
    paged.setItems({}, 0, hasMore);
    EXPECT_EQ(paged.canFetchMore(QModelIndex()), paged.property("hasMore").toBool());
    EXPECT_EQ(paged.canFetchMore(QModelIndex()), hasMore);
  }
  paged.fetchMore(QModelIndex());
  // One request is expected although hasMore is now false: fetchMore passes the call on, and
  // asking canFetchMore first is the view's part.
  EXPECT_EQ(asked.count(), 1);
  EXPECT_EQ(paged.rowCount(), 0);
  TraitModel traits;
  EXPECT_FALSE(traits.canFetchMore(QModelIndex()));
}

TEST(CollectiblesModelsRoles, TraitAndOwnershipRowsAnswerEachRole) {
  TraitModel traits;
  // Attached before setItems, so the tester also follows the change from no rows to one; in Fatal
  // mode a broken model rule aborts the run.
  QAbstractItemModelTester traitTester{&traits, QAbstractItemModelTester::FailureReportingMode::Fatal};
  auto trait = std::make_shared<collectibles::CollectibleTrait>();
  trait->trait_type = "Eyes";
  trait->value = "Blue";
  trait->display_type = "string";
  trait->max_value = "10";
  traits.setItems({trait});
  const QModelIndex t = traits.index(0);
  EXPECT_EQ(traits.data(t, TraitModel::TraitType), QVariant(QString("Eyes")));
  EXPECT_EQ(traits.data(t, TraitModel::Value), QVariant(QString("Blue")));
  EXPECT_EQ(traits.data(t, TraitModel::DisplayType), QVariant(QString("string")));
  EXPECT_EQ(traits.data(t, TraitModel::MaxValue), QVariant(QString("10")));
  // Four roles from 257 end at 260, so 261 is the first number without an answer.
  EXPECT_FALSE(traits.data(t, 261).isValid());

  OwnershipModel owners;
  QAbstractItemModelTester ownerTester{&owners, QAbstractItemModelTester::FailureReportingMode::Fatal};
  auto owner = std::make_shared<collectibles::CollectibleOwnershipDto>();
  owner->address = "0xabc";
  owner->txTimestamp = 1700;
  owners.setItems({owner});
  const QModelIndex o = owners.index(0);
  EXPECT_EQ(owners.data(o, OwnershipModel::AccountAddress), QVariant(QString("0xabc")));
  // The balance was never set, so the expected text is taken from the record's own default value.
  EXPECT_EQ(owners.data(o, OwnershipModel::Balance), QVariant(QString::fromStdString(owner->balance.toDecimal())));
  EXPECT_EQ(owners.data(o, OwnershipModel::TxTimestamp), QVariant(qlonglong(1700)));
  // Three roles end at 259; 260 is a role of the trait list but not of this one.
  EXPECT_FALSE(owners.data(o, 260).isValid());
}
