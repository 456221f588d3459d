/*
 * Keeps the leaderboard rows equal to a page of entries, by one of two paths. A full refresh pulls
 * the page from the data source and hands it to the shared list synchronisation; a partial refresh
 * takes the page from its caller and looks only at the given positions. Both use the same role
 * comparison, which leaves the key out because the key is what identifies a row.
 */
#include "qml_bridge/market_leaderboard_model.h"

#include <algorithm>
#include <array>

namespace bridge {

namespace {

const RoleTable<MarketLeaderboardItem>& leaderboardRoles() {
  using M = MarketLeaderboardModel;
  // Built on first use and shared by all instances of the model.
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

// Copies the row's values; a text equal to the one held is left as it is, which costs
// nothing where the two share their data.
void takeValues(MarketLeaderboardItem& row, const MarketLeaderboardItem& from) {
  const auto takeText = [](QString& kept, const QString& text) {
    if (valuesDiffer(kept, text)) kept = text;
  };
  takeText(row.key, from.key);
  takeText(row.name, from.name);
  takeText(row.symbol, from.symbol);
  takeText(row.image, from.image);
  row.currentPrice = from.currentPrice;
  row.marketCap = from.marketCap;
  row.totalVolume = from.totalVolume;
  row.priceChangePercentage24h = from.priceChangePercentage24h;
}

}  // namespace

// A price tick compares every row of the page: the role lists are shared copies of one
// list per combination of changed roles, so that no row allocates one of its own.
QList<int> marketLeaderboardChangedRoles(const MarketLeaderboardItem& before, const MarketLeaderboardItem& after) {
  using M = MarketLeaderboardModel;
  // 264 - 258 + 1 = 7 compared roles, hence 128 lists. This relies on the roles from Name to
  // PriceChangePercentage24h being consecutive; a role added among them also needs its own mark
  // below.
  constexpr int kCompared = M::PriceChangePercentage24h - M::Name + 1;
  static const std::array<QList<int>, 1u << kCompared> lists = [] {
    std::array<QList<int>, 1u << kCompared> all;
    // Bit 0 stands for Name, so mask 9 (bits 0 and 3) gives the list 258, 261: name and
    // currentPrice, in ascending order.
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
  // Static, so the page can be passed by reference in both cases without copying it. An empty
  // source or a null page therefore syncs against no entries.
  static const std::vector<MarketItem> kNoEntries;
  const std::vector<MarketItem>* page = m_dataSource ? m_dataSource() : nullptr;
  syncListModel(*this, m_items, page ? *page : kNoEntries,
                [](const MarketLeaderboardItem& item) -> const QString& { return item.key; },
                marketLeaderboardChangedRoles);
}

bool MarketLeaderboardModel::refreshRows(const std::vector<MarketItem>& page, const std::vector<std::int64_t>& rows) {
  if (page.size() != std::size_t(m_items.size())) return false;
  // Sorting puts neighbouring rows side by side for the grouping below, and dropping repeats keeps
  // a row from being recorded twice: 7, 5, 6, 5 becomes 5, 6, 7.
  std::vector<std::int64_t> sorted(rows);
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  struct Change {
    qsizetype row;
    QList<int> roles;
  };
  // Differences are collected first and written only after every position has passed, so a false
  // return leaves the model untouched.
  std::vector<Change> changes;
  changes.reserve(sorted.size());
  for (const std::int64_t row : sorted) {
    // The page and the model have equal row counts here, so this one bound covers both.
    if (row < 0 || std::size_t(row) >= page.size()) return false;
    const MarketLeaderboardItem& before = m_items[qsizetype(row)];
    const MarketLeaderboardItem& after = page[std::size_t(row)];
    // Another key means another entry stands at this position, which is more than a change of
    // values.
    if (valuesDiffer(before.key, after.key)) return false;
    QList<int> roles = marketLeaderboardChangedRoles(before, after);
    if (!roles.isEmpty()) changes.push_back({qsizetype(row), std::move(roles)});
  }
  // One dataChanged per run of consecutive rows with the same roles, as a whole refresh
  // sends them.
  for (std::size_t start = 0; start < changes.size();) {
    // A run ends at a gap or at a different role list. If rows 3, 4 and 5 changed, the first two
    // in price only and the last also in volume, the signals cover 3 to 4 and then 5.
    std::size_t end = start + 1;
    while (end < changes.size() && changes[end].row == changes[end - 1].row + 1 &&
           changes[end].roles == changes[start].roles)
      ++end;
    // The values go in before the signal, since a view may read the rows as soon as it is
    // notified.
    for (std::size_t i = start; i < end; ++i) takeValues(m_items[changes[i].row], page[std::size_t(changes[i].row)]);
    notifyDataChanged(int(changes[start].row), int(changes[end - 1].row), changes[start].roles);
    start = end;
  }
  // Also reached when no row differed, in which case nothing was announced.
  return true;
}

}  // namespace bridge
