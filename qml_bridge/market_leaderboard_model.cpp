#include "qml_bridge/market_leaderboard_model.h"

#include <array>

namespace bridge {

namespace {

const RoleTable<MarketLeaderboardItem>& leaderboardRoles() {
  using M = MarketLeaderboardModel;
  static const RoleTable<MarketLeaderboardItem> table{
      role<M::Key, &MarketLeaderboardItem::key>("key"),
      role<M::Name, &MarketLeaderboardItem::name>("name"),
      role<M::Symbol, &MarketLeaderboardItem::symbol>("symbol"),
      role<M::Image, &MarketLeaderboardItem::image>("image"),
      role<M::CurrentPrice, &MarketLeaderboardItem::currentPrice>("currentPrice"),
      role<M::MarketCap, &MarketLeaderboardItem::marketCap>("marketCap"),
      role<M::TotalVolume, &MarketLeaderboardItem::totalVolume>("totalVolume"),
      role<M::PriceChangePercentage24h, &MarketLeaderboardItem::priceChangePercentage24h>("priceChangePercentage24h"),
  };
  return table;
}

}  // namespace

MarketLeaderboardItem toMarketLeaderboardItem(const MarketItem& item) {
  return {item.id,           item.name,         item.symbol,       item.image,
          item.current_price, item.market_cap, item.total_volume, item.price_change_percentage_24h};
}

// A price tick compares every row of the page: the role lists are shared copies of one
// list per combination of changed roles, so that no row allocates one of its own.
QList<int> marketLeaderboardChangedRoles(const MarketLeaderboardItem& before, const MarketLeaderboardItem& after) {
  using M = MarketLeaderboardModel;
  constexpr int kCompared = M::PriceChangePercentage24h - M::Name + 1;
  static const std::array<QList<int>, 1u << kCompared> lists = [] {
    std::array<QList<int>, 1u << kCompared> all;
    for (unsigned mask = 0; mask < all.size(); ++mask)
      for (int bit = 0; bit < kCompared; ++bit)
        if (mask & (1u << bit)) all[mask].append(M::Name + bit);
    return all;
  }();
  unsigned mask = 0;
  const auto mark = [&mask](bool differs, int role) {
    if (differs) mask |= 1u << (role - M::Name);
  };
  mark(valuesDiffer(before.name, after.name), M::Name);
  mark(valuesDiffer(before.symbol, after.symbol), M::Symbol);
  mark(valuesDiffer(before.image, after.image), M::Image);
  mark(valuesDiffer(before.currentPrice, after.currentPrice), M::CurrentPrice);
  mark(valuesDiffer(before.marketCap, after.marketCap), M::MarketCap);
  mark(valuesDiffer(before.totalVolume, after.totalVolume), M::TotalVolume);
  mark(valuesDiffer(before.priceChangePercentage24h, after.priceChangePercentage24h), M::PriceChangePercentage24h);
  return lists[mask];
}

MarketLeaderboardModel::MarketLeaderboardModel(DataSource dataSource, QObject* parent)
    : RowsModel(leaderboardRoles(), parent), m_dataSource(std::move(dataSource)) {}

void MarketLeaderboardModel::refresh() {
  std::vector<MarketLeaderboardItem> items;
  if (const std::vector<MarketItem>* page = m_dataSource ? m_dataSource() : nullptr) {
    items.reserve(page->size());
    for (const MarketItem& entry : *page) items.push_back(toMarketLeaderboardItem(entry));
  }
  syncListModel(*this, m_items, items, [](const MarketLeaderboardItem& item) -> const QString& { return item.key; },
                marketLeaderboardChangedRoles);
}

}  // namespace bridge
