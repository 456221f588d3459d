/*
 * Keeps the full list of assets apart from the rows on display and derives the second from the
 * first. New items or new sort settings lead to one refresh, which filters by visibility, sorts a
 * copy and merges the result into the displayed rows by key. The merge relies on a field-by-field
 * comparison to learn which roles of a surviving row changed. Values computed from several fields
 * share their formulas between the role table and the sort, so rows are ordered by the same
 * numbers the view reads.
 */
#include "qml_bridge/assets_adaptor_model.h"

#include <QStringList>

#include <algorithm>

namespace bridge {

namespace {

using Asset = AssetsAdaptorItem;

// The role holds text, "community" or empty, not a boolean.
QVariant isCommunity(const Asset& a) { return a.communityId.isEmpty() ? QString() : QStringLiteral("community"); }
double marketBalanceOf(const Asset& a) { return a.balance * a.marketPrice; }
QVariant marketBalance(const Asset& a) { return marketBalanceOf(a); }
// The fiat value gained over the day; a price that fell by all of it gains nothing.
double change1DayFiatOf(const Asset& a) {
  // x is today's price over yesterday's, so 1 - 1/x is the share of today's value gained since. A
  // balance of 2 at a price of 110 after +10% gives x = 1.1 and a gain of 220 - 200 = 20. A change
  // of -100% makes x zero, which the next line keeps out of the division.
  const double x = a.marketChangePct24hour / 100 + 1;
  return x != 0 ? (1 - 1 / x) * (a.balance * a.marketPrice) : 0.0;
}
QVariant change1DayFiat(const Asset& a) { return change1DayFiatOf(a); }
QVariant chainIdsText(const Asset& a) {
  QStringList ids;
  for (qlonglong id : a.chainIds) ids << QString::number(id);
  return ids.join(QLatin1Char(','));
}

// Plain fields are bound by member pointer and computed values by function. The table is built
// once, on first use, and shared by the models.
const RoleTable<Asset>& assetRoles() {
  using M = AssetsAdaptorModel;
  static const RoleTable<Asset> table{
      role<M::Key, &Asset::key>("key"),
      role<M::Name, &Asset::name>("name"),
      role<M::Symbol, &Asset::symbol>("symbol"),
      role<M::LogoUri, &Asset::logoUri>("logoUri"),
      role<M::Balance, &Asset::balance>("balance"),
      role<M::BalanceText, &Asset::balanceText>("balanceText"),
      role<M::BalanceLoading, &Asset::balanceLoading>("balanceLoading"),
      role<M::Error, &Asset::error>("error"),
      role<M::MarketPrice, &Asset::marketPrice>("marketPrice"),
      role<M::MarketChangePct24hour, &Asset::marketChangePct24hour>("marketChangePct24hour"),
      role<M::MarketDetailsAvailable, &Asset::marketDetailsAvailable>("marketDetailsAvailable"),
      role<M::MarketDetailsLoading, &Asset::marketDetailsLoading>("marketDetailsLoading"),
      role<M::CommunityId, &Asset::communityId>("communityId"),
      role<M::CommunityName, &Asset::communityName>("communityName"),
      role<M::CommunityImage, &Asset::communityImage>("communityImage"),
      role<M::CanBeHidden, &Asset::canBeHidden>("canBeHidden"),
      role<M::Position, &Asset::position>("position"),
      role<M::Visible, &Asset::visible>("visible"),
      role<M::IsCommunity>("isCommunity", &isCommunity),
      role<M::MarketBalance>("marketBalance", &marketBalance),
      role<M::Change1DayFiat>("change1DayFiat", &change1DayFiat),
      role<M::ChainIds>("chainIds", &chainIdsText),
      role<M::Soulbound, &Asset::soulbound>("soulbound"),
      role<M::OwnerToken, &Asset::ownerToken>("ownerToken"),
  };
  return table;
}

}  // namespace

// Compares two states of one row. The key is left out because rows are matched by it, and
// visibility because displayed rows have passed that filter. A new field that backs a role needs a
// check here, or its change goes unreported.
QList<int> assetsAdaptorChangedRoles(const Asset& before, const Asset& after) {
  using M = AssetsAdaptorModel;
  QList<int> roles;
  auto check = [&](const auto& a, const auto& b, int role) { appendIfDiffers(roles, a, b, role); };
  check(before.name, after.name, M::Name);
  check(before.symbol, after.symbol, M::Symbol);
  check(before.logoUri, after.logoUri, M::LogoUri);
  check(before.balanceText, after.balanceText, M::BalanceText);
  check(before.balanceLoading, after.balanceLoading, M::BalanceLoading);
  check(before.error, after.error, M::Error);
  check(before.marketDetailsAvailable, after.marketDetailsAvailable, M::MarketDetailsAvailable);
  check(before.marketDetailsLoading, after.marketDetailsLoading, M::MarketDetailsLoading);
  check(before.communityName, after.communityName, M::CommunityName);
  check(before.communityImage, after.communityImage, M::CommunityImage);
  check(before.canBeHidden, after.canBeHidden, M::CanBeHidden);
  check(before.position, after.position, M::Position);
  check(before.chainIds, after.chainIds, M::ChainIds);
  check(before.soulbound, after.soulbound, M::Soulbound);
  check(before.ownerToken, after.ownerToken, M::OwnerToken);
  // The isCommunity text is computed from the id, so both roles are reported together.
  if (valuesDiffer(before.communityId, after.communityId)) roles << M::CommunityId << M::IsCommunity;
  const bool balance = valuesDiffer(before.balance, after.balance);
  const bool price = valuesDiffer(before.marketPrice, after.marketPrice);
  const bool change = valuesDiffer(before.marketChangePct24hour, after.marketChangePct24hour);
  if (balance) roles << M::Balance;
  if (price) roles << M::MarketPrice;
  if (change) roles << M::MarketChangePct24hour;
  // Both computed amounts depend on balance and price, but the percentage affects the day's gain
  // alone. The else keeps Change1DayFiat from being listed twice when several inputs change at
  // once.
  if (balance || price) {
    roles << M::MarketBalance << M::Change1DayFiat;
  } else if (change) {
    roles << M::Change1DayFiat;
  }
  return roles;
}

AssetsAdaptorModel::AssetsAdaptorModel(QObject* parent) : RowsModel(assetRoles(), parent) {}

void AssetsAdaptorModel::setAllItems(std::vector<Asset> items) {
  // Hidden items are kept too; the refresh picks the visible ones from this list.
  m_allItems = std::move(items);
  refreshDisplayedAssets();
}

bool AssetsAdaptorModel::setSorting(const QString& roleName, qlonglong order) {
  // Equal settings return early and spare the sort and merge. An unknown role name is still stored
  // and counts as a change.
  if (!valuesDiffer(roleName, m_sortRoleName) && order == m_sortOrder) return false;
  m_sortRoleName = roleName;
  m_sortOrder = order;
  refreshDisplayedAssets();
  return true;
}

namespace {

int compareFloats(double a, double b) {
  if (a == b) return 0;
  return a < b ? -1 : 1;  // a NaN on either side counts as greater
}

// Compares UTF-8 bytes, which gives code point order, the same in any system language. It is
// case-sensitive: "Zebra" sorts before "apple".
int compareTexts(const QString& a, const QString& b) {
  const QByteArray x = a.toUtf8();
  const QByteArray y = b.toUtf8();
  return x < y ? -1 : (y < x ? 1 : 0);
}

enum class SortKey { None, Name, Balance, Position, MarketPrice, MarketBalance, Change1DayFiat };

// Names must match exactly. Anything else, the empty name included, yields None, which compares
// rows as equal so that the stable sort leaves them in the given order.
SortKey sortKeyOf(const QString& name) {
  if (name == u"name") return SortKey::Name;
  if (name == u"balance") return SortKey::Balance;
  if (name == u"position") return SortKey::Position;
  if (name == u"marketPrice") return SortKey::MarketPrice;
  if (name == u"marketBalance") return SortKey::MarketBalance;
  if (name == u"change1DayFiat") return SortKey::Change1DayFiat;
  return SortKey::None;
}

int compareBy(SortKey key, const Asset& a, const Asset& b) {
  switch (key) {
    case SortKey::Name:
      return compareTexts(a.name, b.name);
    case SortKey::Balance:
      return compareFloats(a.balance, b.balance);
    case SortKey::Position:
      return a.position < b.position ? -1 : (a.position > b.position ? 1 : 0);
    case SortKey::MarketPrice:
      return compareFloats(a.marketPrice, b.marketPrice);
    case SortKey::MarketBalance:
      // Computed from the fields on each comparison, through the same helper as the role's value.
      return compareFloats(marketBalanceOf(a), marketBalanceOf(b));
    case SortKey::Change1DayFiat:
      return compareFloats(change1DayFiatOf(a), change1DayFiatOf(b));
    case SortKey::None:
      break;
  }
  return 0;
}

}  // namespace

// Works on copies, so m_allItems keeps its order and its hidden items for the next refresh.
void AssetsAdaptorModel::refreshDisplayedAssets() {
  std::vector<Asset> shown;
  for (const Asset& item : m_allItems)
    if (item.visible) shown.push_back(item);
  const SortKey key = sortKeyOf(m_sortRoleName);
  const bool descending = m_sortOrder == Qt::DescendingOrder;
  std::stable_sort(shown.begin(), shown.end(), [&](const Asset& a, const Asset& b) {
    // Rows of no community first, whatever the sort settings.
    const bool communityA = !a.communityId.isEmpty();
    const bool communityB = !b.communityId.isEmpty();
    // True when b is the community row, which puts a first. This comes before the direction is
    // applied, so a descending sort does not move community rows to the top.
    if (communityA != communityB) return communityB;
    const int order = compareBy(key, a, b);
    // Descending flips the test rather than reversing the sorted list, so tied rows keep their
    // given order in both directions.
    return descending ? order > 0 : order < 0;
  });
  // Hands over the wanted rows with the means to match and compare them, instead of replacing
  // m_items outright.
  syncListModel(*this, m_items, shown, [](const Asset& a) -> const QString& { return a.key; },
                assetsAdaptorChangedRoles, [this] { emit countChanged(); });
}

qlonglong AssetsAdaptorModel::getCount() const {
  // Counts the displayed rows; hidden assets are not included.
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace bridge
