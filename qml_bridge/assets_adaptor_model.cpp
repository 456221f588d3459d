#include "qml_bridge/assets_adaptor_model.h"

#include <QStringList>

#include <algorithm>

namespace bridge {

namespace {

using Asset = AssetsAdaptorItem;

QVariant isCommunity(const Asset& a) { return a.communityId.isEmpty() ? QString() : QStringLiteral("community"); }
QVariant marketBalance(const Asset& a) { return a.balance * a.marketPrice; }
QVariant change1DayFiat(const Asset& a) {
  const double x = a.marketChangePct24hour / 100 + 1;
  return x != 0 ? (1 - 1 / x) * a.balance * a.marketPrice : 0.0;
}
QVariant chainIdsText(const Asset& a) {
  QStringList ids;
  for (qlonglong id : a.chainIds) ids << QString::number(id);
  return ids.join(QLatin1Char(','));
}

const RoleTable<Asset>& assetRoles() {
  static const RoleTable<Asset> table{
      role<&Asset::key>("key"),
      role<&Asset::name>("name"),
      role<&Asset::symbol>("symbol"),
      role<&Asset::logoUri>("logoUri"),
      role<&Asset::balance>("balance"),
      role<&Asset::balanceText>("balanceText"),
      role<&Asset::balanceLoading>("balanceLoading"),
      role<&Asset::error>("error"),
      role<&Asset::marketPrice>("marketPrice"),
      role<&Asset::marketChangePct24hour>("marketChangePct24hour"),
      role<&Asset::marketDetailsAvailable>("marketDetailsAvailable"),
      role<&Asset::marketDetailsLoading>("marketDetailsLoading"),
      role<&Asset::communityId>("communityId"),
      role<&Asset::communityName>("communityName"),
      role<&Asset::communityImage>("communityImage"),
      role<&Asset::canBeHidden>("canBeHidden"),
      role<&Asset::position>("position"),
      role<&Asset::visible>("visible"),
      role("isCommunity", &isCommunity),
      role("marketBalance", &marketBalance),
      role("change1DayFiat", &change1DayFiat),
      role("chainIds", &chainIdsText),
      role<&Asset::soulbound>("soulbound"),
      role<&Asset::ownerToken>("ownerToken"),
  };
  return table;
}

}  // namespace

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
  if (valuesDiffer(before.communityId, after.communityId)) roles << M::CommunityId << M::IsCommunity;
  const bool balance = valuesDiffer(before.balance, after.balance);
  const bool price = valuesDiffer(before.marketPrice, after.marketPrice);
  const bool change = valuesDiffer(before.marketChangePct24hour, after.marketChangePct24hour);
  if (balance) roles << M::Balance;
  if (price) roles << M::MarketPrice;
  if (change) roles << M::MarketChangePct24hour;
  if (balance || price) {
    roles << M::MarketBalance << M::Change1DayFiat;
  } else if (change) {
    roles << M::Change1DayFiat;
  }
  return roles;
}

AssetsAdaptorModel::AssetsAdaptorModel(QObject* parent) : RowsModel(assetRoles(), parent) {}

void AssetsAdaptorModel::setAllItems(std::vector<Asset> items) {
  m_allItems = std::move(items);
  refreshDisplayedAssets();
}

void AssetsAdaptorModel::setSorting(const QByteArray& roleName, Qt::SortOrder order) {
  m_sortRoleName = roleName;
  m_sortOrder = order;
  refreshDisplayedAssets();
}

void AssetsAdaptorModel::refreshDisplayedAssets() {
  std::vector<Asset> shown;
  for (const Asset& item : m_allItems)
    if (item.visible) shown.push_back(item);
  const int sortRole = roles().roleNumber(m_sortRoleName);
  if (sortRole >= 0) {
    // Values of the sort role, compared as QML would order them.
    std::stable_sort(shown.begin(), shown.end(), [&](const Asset& a, const Asset& b) {
      const QPartialOrdering order = QVariant::compare(roles().value(a, sortRole), roles().value(b, sortRole));
      return m_sortOrder == Qt::AscendingOrder ? order == QPartialOrdering::Less : order == QPartialOrdering::Greater;
    });
  }
  syncListModel(*this, m_items, shown, [](const Asset& a) -> const QString& { return a.key; },
                assetsAdaptorChangedRoles, [this] { emit countChanged(); });
}

qlonglong AssetsAdaptorModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace bridge
