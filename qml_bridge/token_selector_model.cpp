#include "qml_bridge/token_selector_model.h"

#include <utility>

namespace bridge {

namespace {

QVariant nestedRole(const TokenSelectorItem&) { return QVariant(); }  // answered from the tables

const RoleTable<TokenSelectorItem>& selectorRoles() {
  static const RoleTable<TokenSelectorItem> table{
      role<&TokenSelectorItem::key>("key"),
      role<&TokenSelectorItem::name>("name"),
      role<&TokenSelectorItem::symbol>("symbol"),
      role<&TokenSelectorItem::logoUri>("logoUri"),
      role<&TokenSelectorItem::decimals>("decimals"),
      role<&TokenSelectorItem::cryptoPrice>("cryptoPrice"),
      role<&TokenSelectorItem::currentBalance>("currentBalance"),
      role<&TokenSelectorItem::currencyBalance>("currencyBalance"),
      role<&TokenSelectorItem::sectionFlag>("sectionName"),
      role("balances", &nestedRole),
      role("tokens", &nestedRole),
  };
  return table;
}

const QString& keyOf(const TokenSelectorItem& item) { return item.key; }

}  // namespace

QList<int> tokenSelectorChangedRoles(const TokenSelectorItem& before, const TokenSelectorItem& after) {
  using M = TokenSelectorModel;
  QList<int> roles;
  if (valuesDiffer(before.name, after.name)) roles.append(M::Name);
  if (valuesDiffer(before.symbol, after.symbol)) roles.append(M::Symbol);
  if (valuesDiffer(before.logoUri, after.logoUri)) roles.append(M::LogoUri);
  if (before.decimals != after.decimals) roles.append(M::Decimals);
  if (valuesDiffer(before.cryptoPrice, after.cryptoPrice)) roles.append(M::CryptoPrice);
  if (valuesDiffer(before.currentBalance, after.currentBalance)) roles.append(M::CurrentBalance);
  if (valuesDiffer(before.currencyBalance, after.currencyBalance)) roles.append(M::CurrencyBalance);
  if (before.sectionFlag != after.sectionFlag) roles.append(M::SectionName);
  return roles;
}

void syncTokenSelectorBalancesModels(NestedModelTable<TokenSelectorBalancesModel>& balancesModels,
                                     const std::vector<TokenSelectorItem>& newItems) {
  refreshNestedModels(
      balancesModels, newItems, keyOf,
      [](TokenSelectorBalancesModel& model, const TokenSelectorItem& item) { model.syncRows(item.balances); },
      [](const TokenSelectorItem& item) { return makeNestedModel<TokenSelectorBalancesModel>(item.balances); });
}

void syncTokenSelectorTokensModels(NestedModelTable<TokenSelectorTokensModel>& tokensModels,
                                   const std::vector<TokenSelectorItem>& newItems) {
  refreshNestedModels(
      tokensModels, newItems, keyOf,
      [](TokenSelectorTokensModel& model, const TokenSelectorItem& item) { model.replaceIfDifferent(item.tokens); },
      [](const TokenSelectorItem& item) { return makeNestedModel<TokenSelectorTokensModel>(item.tokens); });
}

void syncTokenSelectorItems(TokenSelectorModel& model, RowVector<TokenSelectorItem>& items,
                            std::vector<TokenSelectorItem> newItems) {
  syncListModel(model, items, newItems, keyOf, tokenSelectorChangedRoles, [&model] { emit model.countChanged(); });
}

TokenSelectorModel::TokenSelectorModel(bool groupedKind, QObject* parent)
    : RowsModel(selectorRoles(), parent), m_groupedKind(groupedKind) {}

void TokenSelectorModel::rebuild() {
  std::vector<TokenSelectorItem> items;
  if (m_sources.items) {
    for (TokenSelectorItem& item : m_sources.items(*this)) {
      if (!item.communityId.isEmpty() && !m_showCommunityAssets) continue;
      item.sectionFlag = item.currentBalance != 0;  // a NaN balance counts as one
      item.currencyBalance = item.cryptoPrice * item.currentBalance;
      items.push_back(std::move(item));
    }
  }
  applyItems(std::move(items));
}

void TokenSelectorModel::applyItems(std::vector<TokenSelectorItem> items) {
  // The old tables keep the nested models of vanished tokens until the rows are removed.
  const auto oldBalances = m_balancesModels;
  const auto oldTokens = m_tokensModels;
  syncTokenSelectorBalancesModels(m_balancesModels, items);
  syncTokenSelectorTokensModels(m_tokensModels, items);
  syncTokenSelectorItems(*this, m_items, std::move(items));
}

QVariant TokenSelectorModel::dataImpl(int row, int role) const {
  const TokenSelectorItem& item = m_items[row];
  switch (role) {
    case SectionName:
      return item.sectionFlag ? m_ownedSectionName : m_popularSectionName;
    case Balances:
      return nestedModelValue(m_balancesModels, item.key);
    case Tokens:
      return nestedModelValue(m_tokensModels, item.key);
    default:
      return RowsModel::dataImpl(row, role);
  }
}

bool TokenSelectorModel::usesPrimarySource() const {
  return m_searchString.isEmpty() && m_groupedKind && m_enabledChains.empty() && m_sources.primaryPresent;
}

qlonglong TokenSelectorModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

void TokenSelectorModel::setSectionNames(const QString& owned, const QString& popular) {
  BRIDGE_SLOT {
    const bool differ = valuesDiffer(owned, m_ownedSectionName) || valuesDiffer(popular, m_popularSectionName);
    m_ownedSectionName = owned;
    m_popularSectionName = popular;
    if (differ && !m_items.empty()) notifyDataChanged(0, int(m_items.size()) - 1, {SectionName});
  };
}

void TokenSelectorModel::setAccountAddress(const QString& address) {
  BRIDGE_SLOT {
    if (!valuesDiffer(address, m_accountAddress)) return;
    m_accountAddress = address;
    rebuild();
    emit accountAddressChanged();
  };
}

QString TokenSelectorModel::getAccountAddress() const {
  BRIDGE_SLOT { return m_accountAddress; };
}

void TokenSelectorModel::setEnabledChainId(qlonglong chainId) {
  BRIDGE_SLOT {
    std::vector<qlonglong> chains{chainId};
    if (chains == m_enabledChains) return;
    m_enabledChains = std::move(chains);
    rebuild();
    emit enabledChainIdChanged();
  };
}

qlonglong TokenSelectorModel::getEnabledChainId() const {
  BRIDGE_SLOT { return m_enabledChains.empty() ? qlonglong(-1) : m_enabledChains.front(); };
}

void TokenSelectorModel::setShowZeroBalanceForDefaultTokens(bool value) {
  BRIDGE_SLOT {
    if (value == m_showZeroBalanceForDefaultTokens) return;
    m_showZeroBalanceForDefaultTokens = value;
    rebuild();
    emit showZeroBalanceForDefaultTokensChanged();
  };
}

bool TokenSelectorModel::getShowZeroBalanceForDefaultTokens() const {
  BRIDGE_SLOT { return m_showZeroBalanceForDefaultTokens; };
}

void TokenSelectorModel::setShowCommunityAssets(bool value) {
  BRIDGE_SLOT {
    if (value == m_showCommunityAssets) return;
    m_showCommunityAssets = value;
    rebuild();
    emit showCommunityAssetsChanged();
  };
}

bool TokenSelectorModel::getShowCommunityAssets() const {
  BRIDGE_SLOT { return m_showCommunityAssets; };
}

void TokenSelectorModel::search(const QString& keyword) {
  BRIDGE_SLOT {
    if (!valuesDiffer(keyword, m_searchString)) return;
    m_searchString = keyword;
    emit searchStringChanged();
    rebuild();
  };
}

QString TokenSelectorModel::getSearchString() const {
  BRIDGE_SLOT { return m_searchString; };
}

bool TokenSelectorModel::pinGroup(const QString& key) {
  BRIDGE_SLOT { return m_sources.pinGroup ? m_sources.pinGroup(key) : false; };
}

void TokenSelectorModel::fetchMore() {
  BRIDGE_SLOT {
    if (usesPrimarySource()) {
      if (m_sources.primaryFetchMore) m_sources.primaryFetchMore();
    } else if (m_sources.secondaryFetchMore) {
      m_sources.secondaryFetchMore(!m_searchString.isEmpty());
    }
    rebuild();
    emit hasMoreItemsChanged();
    emit isLoadingMoreChanged();
  };
}

bool TokenSelectorModel::getHasMoreItems() const {
  BRIDGE_SLOT {
    if (usesPrimarySource()) return m_sources.primaryHasMore ? m_sources.primaryHasMore() : false;
    return m_sources.secondaryHasMore ? m_sources.secondaryHasMore(!m_searchString.isEmpty()) : false;
  };
}

bool TokenSelectorModel::getIsLoadingMore() const {
  BRIDGE_SLOT {
    if (usesPrimarySource()) return m_sources.primaryIsLoadingMore ? m_sources.primaryIsLoadingMore() : false;
    return m_sources.secondaryIsLoadingMore ? m_sources.secondaryIsLoadingMore(!m_searchString.isEmpty()) : false;
  };
}

}  // namespace bridge
