// The market leaderboard: one row per entry of the current leaderboard page, refilled from
// the model's data source whenever a page arrives or an entry's prices move. Only the rows
// and roles that differ are announced, so a price tick on one entry is one dataChanged.
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <vector>

#include "qml_bridge/rows_model.h"

namespace bridge {

// One leaderboard entry as the market service delivers it (the fields the model reads).
struct MarketItem {
  QString id;
  QString symbol;
  QString name;
  QString image;
  double current_price = 0;
  double market_cap = 0;
  double total_volume = 0;
  double price_change_percentage_24h = 0;
};

struct MarketLeaderboardItem {
  QString key;
  QString name;
  QString symbol;
  QString image;
  double currentPrice = 0;
  double marketCap = 0;
  double totalVolume = 0;
  double priceChangePercentage24h = 0;
};

MarketLeaderboardItem toMarketLeaderboardItem(const MarketItem& item);

// name 258, symbol 259, image 260, currentPrice 261, marketCap 262, totalVolume 263,
// priceChangePercentage24h 264, in this order.
QList<int> marketLeaderboardChangedRoles(const MarketLeaderboardItem& before, const MarketLeaderboardItem& after);

class MarketLeaderboardModel : public RowsModel<MarketLeaderboardItem> {
  Q_OBJECT
 public:
  enum Role {
    Key = kFirstRole,
    Name,
    Symbol,
    Image,
    CurrentPrice,
    MarketCap,
    TotalVolume,
    PriceChangePercentage24h,
  };
  // The entries of the page, read in place (a pointer, so that a source cannot hand out
  // a temporary); null reads as no entries.
  using DataSource = std::function<const std::vector<MarketItem>*()>;

  explicit MarketLeaderboardModel(DataSource dataSource, QObject* parent = nullptr);

  // Brings the rows in line with the data source's current page (no count signal: the
  // model has none, the market view announces its counts itself).
  void refresh();

 private:
  DataSource m_dataSource;
};

}  // namespace bridge
