#include "qml_bridge/market_leaderboard_model.h"

namespace bridge {

namespace {

const RoleTable<MarketLeaderboardItem>& leaderboardRoles() {
  static const RoleTable<MarketLeaderboardItem> table{
      role<&MarketLeaderboardItem::key>("key"),
      role<&MarketLeaderboardItem::name>("name"),
      role<&MarketLeaderboardItem::symbol>("symbol"),
      role<&MarketLeaderboardItem::image>("image"),
      role<&MarketLeaderboardItem::currentPrice>("currentPrice"),
      role<&MarketLeaderboardItem::marketCap>("marketCap"),
      role<&MarketLeaderboardItem::totalVolume>("totalVolume"),
      role<&MarketLeaderboardItem::priceChangePercentage24h>("priceChangePercentage24h"),
  };
  return table;
}

}  // namespace

MarketLeaderboardItem toMarketLeaderboardItem(const MarketItem& item) {
  return {item.id,           item.name,         item.symbol,       item.image,
          item.current_price, item.market_cap, item.total_volume, item.price_change_percentage_24h};
}

QList<int> marketLeaderboardChangedRoles(const MarketLeaderboardItem& before, const MarketLeaderboardItem& after) {
  using M = MarketLeaderboardModel;
  QList<int> roles;
  if (valuesDiffer(before.name, after.name)) roles.append(M::Name);
  if (valuesDiffer(before.symbol, after.symbol)) roles.append(M::Symbol);
  if (valuesDiffer(before.image, after.image)) roles.append(M::Image);
  if (valuesDiffer(before.currentPrice, after.currentPrice)) roles.append(M::CurrentPrice);
  if (valuesDiffer(before.marketCap, after.marketCap)) roles.append(M::MarketCap);
  if (valuesDiffer(before.totalVolume, after.totalVolume)) roles.append(M::TotalVolume);
  if (valuesDiffer(before.priceChangePercentage24h, after.priceChangePercentage24h))
    roles.append(M::PriceChangePercentage24h);
  return roles;
}

MarketLeaderboardModel::MarketLeaderboardModel(DataSource dataSource, QObject* parent)
    : RowsModel(leaderboardRoles(), parent), m_dataSource(std::move(dataSource)) {}

void MarketLeaderboardModel::refresh() {
  std::vector<MarketLeaderboardItem> items;
  if (m_dataSource) {
    const std::vector<MarketItem> page = m_dataSource();
    items.reserve(page.size());
    for (const MarketItem& entry : page) items.push_back(toMarketLeaderboardItem(entry));
  }
  syncListModel(*this, m_items, items, [](const MarketLeaderboardItem& item) -> const QString& { return item.key; },
                marketLeaderboardChangedRoles);
}

}  // namespace bridge
