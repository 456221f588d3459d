// The collectibles selector grouped: one row per community or collection, each with a
// nested model of the group's collectibles, kept in a table by group key. It owns the
// selector's flat model, the source the module last handed it and the filter QML sets;
// every change of either recomputes all three kinds of model.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

#include "qml_bridge/collectibles_selector_source.h"
#include "qml_bridge/collectibles_selector_subitems_model.h"
#include "qml_bridge/nested_model_table.h"
#include "qml_bridge/rows_model.h"

namespace bridge {

struct CollectiblesSelectorItem {
  QString key;
  QString groupName;
  QString icon;
  QString iconUrl;
  QString thumbnailUrl;
  QString imageUrl;
  QString mediaUrl;
  QString type;
  std::vector<CollectiblesSelectorSubitem> subitems;  // shown by the nested model
};

// groupName 258, icon 259, iconUrl 260, thumbnailUrl 261, imageUrl 262, mediaUrl 263,
// type 264, in this order.
QList<int> collectiblesSelectorChangedRoles(const CollectiblesSelectorItem& before,
                                            const CollectiblesSelectorItem& after);

class CollectiblesSelectorFlatModel;

class CollectiblesSelectorModel : public RowsModel<CollectiblesSelectorItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
  Q_PROPERTY(QVariant filteredFlatModel READ getFilteredFlatModel NOTIFY filteredFlatModelChanged)
  Q_PROPERTY(QString accountKey READ getAccountKey WRITE setAccountKey)
  Q_PROPERTY(qlonglong enabledChainId READ getEnabledChainId WRITE setEnabledChainId)
  Q_PROPERTY(bool filterCommunityOwnerAndMasterTokens READ getFilterCommunityOwnerAndMasterTokens WRITE
                 setFilterCommunityOwnerAndMasterTokens)
  Q_PROPERTY(QString pinnedTokenJson READ getPinnedTokenJson WRITE setPinnedTokenJson)
 public:
  enum Role { Key = kFirstRole, GroupName, Icon, IconUrl, ThumbnailUrl, ImageUrl, MediaUrl, Type, Subitems };

  explicit CollectiblesSelectorModel(QObject* parent = nullptr);
  ~CollectiblesSelectorModel() override;

  const NestedModelTable<CollectiblesSelectorSubitemsModel>& subitemsModels() const { return m_subitemsModels; }
  CollectiblesSelectorFlatModel& flatModel() const { return *m_flatModel; }
  const CollectiblesSelectorFilter& filter() const { return m_filter; }

  // The module's collectibles and networks, copied, then everything recomputed.
  void setSourceData(std::vector<CollectiblesSelectorSourceItem> sourceItems,
                     std::vector<CollectiblesSelectorNetwork> networks);
  // The flat rows, the groups' nested models and the group rows computed afresh from the
  // source and the filter and brought in by row key, so that surviving rows stay.
  void rebuildSelector();

  // The groups' nested models first (kept, brought up to date or made), then the rows; the
  // nested models of vanished groups live until the rows' removals are out.
  void rebuild(std::vector<CollectiblesSelectorItem> groups);

 signals:
  void countChanged();
  // Never emitted: the flat model of a selector is the same for its whole life.
  void filteredFlatModelChanged();

 public slots:
  qlonglong getCount() const;
  QVariant getFilteredFlatModel() const;
  // Each setter stores a value that differs (texts byte for byte) and rebuilds.
  void setAccountKey(const QString& accountKey);
  QString getAccountKey() const;
  // From then on only that chain's collectibles show; 0 included.
  void setEnabledChainId(qlonglong chainId);
  // 0 while no chain was set.
  qlonglong getEnabledChainId() const;
  void setFilterCommunityOwnerAndMasterTokens(bool value);
  bool getFilterCommunityOwnerAndMasterTokens() const;
  // {"key","name","icon"}: the pinned collectible, shown alone; a member that is no
  // string, or a text that is no JSON, reads as empty. The empty text pins nothing.
  void setPinnedTokenJson(const QString& value);
  QString getPinnedTokenJson() const;

 protected:
  QVariant dataImpl(int row, int role) const override;

 private:
  friend void syncCollectiblesSelectorItems(CollectiblesSelectorModel&, RowVector<CollectiblesSelectorItem>&,
                                            std::vector<CollectiblesSelectorItem>);
  NestedModelTable<CollectiblesSelectorSubitemsModel> m_subitemsModels;
  std::unique_ptr<CollectiblesSelectorFlatModel> m_flatModel;
  std::vector<CollectiblesSelectorSourceItem> m_sourceItems;
  std::vector<CollectiblesSelectorNetwork> m_networks;
  CollectiblesSelectorFilter m_filter;
  QString m_pinnedTokenJson;
};

// The grouped model's own rows brought in line with `newItems` (countChanged when rows came
// or went); its nested models must already be current.
void syncCollectiblesSelectorItems(CollectiblesSelectorModel& model, RowVector<CollectiblesSelectorItem>& items,
                                   std::vector<CollectiblesSelectorItem> newItems);

}  // namespace bridge
