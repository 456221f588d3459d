// The market leaderboard: one row per entry of the current leaderboard page, refilled from
// the model's data source whenever a page arrives or an entry's prices move. Only the rows
// and roles that differ are announced, so a price tick on one entry is one dataChanged.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "qml_bridge/rows_model.h"

namespace bridge {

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

// One leaderboard entry as the market module hands it over: the row itself, so that a
// row that stays shares its texts with the entry and takes no conversion.
using MarketItem = MarketLeaderboardItem;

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
  // The same for a page of which only the rows at `rows` (any order, repeats allowed)
  // may differ from the model's: those rows are compared and announced as refresh would
  // announce them. Changes nothing and returns false when the page has another number of
  // rows, a position lies outside it or one of those rows has another key.
  bool refreshRows(const std::vector<MarketItem>& page, const std::vector<std::int64_t>& rows);

 private:
  DataSource m_dataSource;
};

}  // namespace bridge
