// The assets view's list: the visible assets in the chosen order, with four values
// computed from each row (isCommunity, marketBalance, change1DayFiat, chainIds as text).
// Rows of no community always come before community rows; within each block the rows
// follow the sort role and order, ties keeping the order they were handed over in.
#pragma once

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
  // The sort role by name ("name", "balance", "position", "marketPrice", "marketBalance",
  // "change1DayFiat"; any other keeps the given order) and the order (Qt::DescendingOrder,
  // 1, descending; any other ascending). Refreshes only when either differs; true when it did.
  bool setSorting(const QString& roleName, qlonglong order);
  const QString& sortRoleName() const { return m_sortRoleName; }
  qlonglong sortOrder() const { return m_sortOrder; }
  // The visible items, stably sorted, brought into the displayed rows.
  void refreshDisplayedAssets();

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;

 private:
  std::vector<AssetsAdaptorItem> m_allItems;
  QString m_sortRoleName = QStringLiteral("name");
  qlonglong m_sortOrder = Qt::DescendingOrder;
};

}  // namespace bridge
