// The assets view's list: the visible assets in the chosen order, with three values
// computed from each row (isCommunity, marketBalance, change1DayFiat).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

#include "qml_bridge/rows_model.h"

namespace bridge {

struct AssetsAdaptorItem {
  QString key;
  QString name;
  QString symbol;
  QString logoUri;
  double balance = 0;
  QString balanceText;
  bool balanceLoading = false;
  QString error;
  double marketPrice = 0;
  double marketChangePct24hour = 0;
  bool marketDetailsAvailable = false;
  bool marketDetailsLoading = false;
  QString communityId;
  QString communityName;
  QString communityImage;
  bool soulbound = false;
  bool ownerToken = false;
  bool canBeHidden = false;
  qlonglong position = 0;
  bool visible = false;
  std::vector<qlonglong> chainIds;
};

// The changed roles in the order of the checks: name 258, symbol 259, logoUri 260,
// balanceText 262, balanceLoading 263, error 264, marketDetailsAvailable 267,
// marketDetailsLoading 268, communityName 270, communityImage 271, canBeHidden 272,
// position 273, chainIds 278, soulbound 279, ownerToken 280, communityId 269 and 275,
// balance 261, marketPrice 265, marketChangePct24hour 266; then 276 and 277 when balance or
// marketPrice changed, else 277 when marketChangePct24hour changed.
QList<int> assetsAdaptorChangedRoles(const AssetsAdaptorItem& before, const AssetsAdaptorItem& after);

class AssetsAdaptorModel : public RowsModel<AssetsAdaptorItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
 public:
  enum Role {
    Key = kFirstRole,
    Name,
    Symbol,
    LogoUri,
    Balance,
    BalanceText,
    BalanceLoading,
    Error,
    MarketPrice,
    MarketChangePct24hour,
    MarketDetailsAvailable,
    MarketDetailsLoading,
    CommunityId,
    CommunityName,
    CommunityImage,
    CanBeHidden,
    Position,
    Visible,
    IsCommunity,
    MarketBalance,
    Change1DayFiat,
    ChainIds,
    Soulbound,
    OwnerToken,
  };

  explicit AssetsAdaptorModel(QObject* parent = nullptr);

  const std::vector<AssetsAdaptorItem>& allItems() const { return m_allItems; }
  void setAllItems(std::vector<AssetsAdaptorItem> items);
  // The role (by name) and order the displayed rows are sorted by; empty: as given.
  void setSorting(const QByteArray& roleName, Qt::SortOrder order);
  // The visible items, stably sorted, brought into the displayed rows.
  void refreshDisplayedAssets();

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;

 private:
  std::vector<AssetsAdaptorItem> m_allItems;
  QByteArray m_sortRoleName;
  Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

}  // namespace bridge
