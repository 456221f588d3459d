#include "qml_bridge/token_groups_model.h"

#include <algorithm>
#include <stdexcept>

#include "qml_bridge/token_group_search.h"
#include "qml_bridge/tokens_model.h"
#include "records/wallet/token_item_obj.h"

namespace bridge {

namespace {

using records::wallet::TokenItemObj;

// Roles that read the data source or the model's own state; TokenGroupsModel::dataImpl
// answers them.
QVariant answeredByModel(const TokenGroupItem&) { return {}; }

QVariant keyValue(const TokenGroupItem& group) { return group.key.toString(); }
QVariant nameValue(const TokenGroupItem& group) { return group.name.toString(); }
QVariant symbolValue(const TokenGroupItem& group) { return group.symbol.toString(); }
QVariant logoUriValue(const TokenGroupItem& group) { return group.logoUri.toString(); }

QVariant typeValue(const TokenGroupItem& group) { return qlonglong(group.type()); }

QVariant communityIdValue(const TokenGroupItem& group) {
  const TokenItemObj* first = group.firstToken();
  return toQmlValue(first ? first->communityData().id : std::string());
}

template <class Test>
bool anyToken(const TokenGroupItem& group, Test&& test) {
  return std::any_of(group.tokens.begin(), group.tokens.end(),
                     [&](const SharedToken& token) { return token && test(*token); });
}

QVariant soulboundValue(const TokenGroupItem& group) {
  return anyToken(group, [](const TokenItemObj& token) { return token.soulbound; });
}

// The owner token of a community carries privileges level 0.
QVariant ownerTokenValue(const TokenGroupItem& group) {
  return anyToken(group, [](const TokenItemObj& token) { return token.privilegesLevel == 0; });
}

const RoleTable<TokenGroupItem>& tokenGroupRoles() {
  using M = TokenGroupsModel;
  static const RoleTable<TokenGroupItem> table{
      role<M::Key>("key", &keyValue),
      role<M::Name>("name", &nameValue),
      role<M::Symbol>("symbol", &symbolValue),
      role<M::Decimals, &TokenGroupItem::decimals>("decimals"),
      role<M::LogoUri>("logoUri", &logoUriValue),
      role<M::Tokens>("tokens", &answeredByModel),
      role<M::CommunityId>("communityId", &communityIdValue),
      role<M::Soulbound>("soulbound", &soulboundValue),
      role<M::OwnerToken>("ownerToken", &ownerTokenValue),
      role<M::Type>("type", &typeValue),
      role<M::WebsiteUrl>("websiteUrl", &answeredByModel),
      role<M::Description>("description", &answeredByModel),
      role<M::MarketDetails>("marketDetails", &answeredByModel),
      role<M::DetailsLoading>("detailsLoading", &answeredByModel),
      role<M::MarketDetailsLoading>("marketDetailsLoading", &answeredByModel),
      role<M::Visible>("visible", &answeredByModel),
      role<M::Position>("position", &answeredByModel),
  };
  return table;
}

// The first group of each key in `groups` (a vector or RowVector of groups).
template <class Groups>
QHash<QString, const TokenGroupItem*> groupsByKey(const Groups& groups) {
  QHash<QString, const TokenGroupItem*> byKey;
  byKey.reserve(qsizetype(groups.size()));
  for (qsizetype row = qsizetype(groups.size()) - 1; row >= 0; --row) byKey.insert(groups[row]->key, groups[row].get());
  return byKey;
}

}  // namespace

const GroupText& tokenGroupKey(const SharedTokenGroup& group) { return group->key; }

QList<int> tokenGroupChangedRoles(const SharedTokenGroup& before, const SharedTokenGroup& after) {
  using M = TokenGroupsModel;
  QList<int> roles;
  if (!(before->name == after->name)) roles << M::Name;
  if (!(before->symbol == after->symbol)) roles << M::Symbol;
  if (before->decimals != after->decimals) roles << M::Decimals;
  if (!(before->logoUri == after->logoUri)) roles << M::LogoUri;
  if (before->type() != after->type()) roles << M::Type;
  if (!tokenListsEqual(before->tokens, after->tokens))
    roles << M::Tokens << M::MarketDetails << M::CommunityId << M::Soulbound << M::OwnerToken << M::Description;
  return roles;
}

TokenGroupsModel::TokenGroupsModel(TokenGroupsModelDataSource dataSource,
                                   TokenMarketValuesDataSource marketValuesDataSource,
                                   std::vector<TokenGroupsModelMode> modes, qint64 pageSize, qint64 initialSize,
                                   QObject* parent)
    : RowsModel(tokenGroupRoles(), parent),
      m_dataSource(std::move(dataSource)),
      m_marketValuesDataSource(std::move(marketValuesDataSource)),
      m_modes(std::move(modes)),
      m_pageSize(pageSize),
      m_initialSize(initialSize) {
  m_childModels.reserve(64);
}

// The children read this model's lists, so they go before the lists do.
TokenGroupsModel::~TokenGroupsModel() {
  qDeleteAll(m_childModels);
  qDeleteAll(m_marketDetails);
}

bool TokenGroupsModel::hasMode(TokenGroupsModelMode mode) const {
  return std::find(m_modes.begin(), m_modes.end(), mode) != m_modes.end();
}

bool TokenGroupsModel::showsDisplayed() const {
  return hasMode(TokenGroupsModelMode::Paged) || hasMode(TokenGroupsModelMode::SearchResults);
}

const TokenGroupItem* TokenGroupsModel::findShown(const QString& key) const {
  const RowVector<SharedTokenGroup>& shown = shownList();
  for (qsizetype row = 0; row < shown.size(); ++row)
    if (shown[row]->key == key) return shown[row].get();
  return nullptr;
}

const std::vector<SharedTokenGroup>& TokenGroupsModel::source() const {
  return hasMode(TokenGroupsModelMode::SearchResults) ? m_searchResults : m_dataSource.getTokenGroups();
}

std::vector<SharedTokenGroup> TokenGroupsModel::shownCopy() const { return shownList().toVector(); }

void TokenGroupsModel::refreshModel(bool rebuild, const QStringList& pinnedGroupKeys) {
  if (!showsDisplayed() && !rebuild)
    refreshIncrementally();
  else
    refreshByReset(rebuild, pinnedGroupKeys);
}

void TokenGroupsModel::refreshIncrementally() {
  updateMarketDetails(m_dataSource.getTokenGroups());
  // Read again, as the market details' signals may have led to a new list, and in place:
  // the sync reads it before its first notification and keeps copies of what it takes.
  const std::vector<SharedTokenGroup>& groups = m_dataSource.getTokenGroups();

  // A child whose group is gone is dropped; one whose group's tokens changed (or that was
  // showing nothing) is reset once the rows are in line.
  QList<TokensModel*> toReset;
  QList<QString> gone;
  if (!m_childModels.isEmpty()) {
    const QHash<QString, const TokenGroupItem*> next = groupsByKey(groups);
    const QHash<QString, const TokenGroupItem*> shown = groupsByKey(m_items);
    for (auto child = m_childModels.cbegin(); child != m_childModels.cend(); ++child) {
      const TokenGroupItem* after = next.value(child.key());
      const TokenGroupItem* before = shown.value(child.key());
      if (!after)
        gone << child.key();
      else if (!before || !tokenListsEqual(before->tokens, after->tokens))
        toReset << child.value();
    }
  }

  syncListModel(*this, m_items, groups, tokenGroupKey, tokenGroupChangedRoles, [this] { emit countChanged(); });
  emit hasMoreItemsChanged();
  for (TokensModel* child : toReset) child->resetModel();
  dropChildren(gone);
}

void TokenGroupsModel::refreshByReset(bool rebuild, const QStringList& pinnedGroupKeys) {
  notifyBeginReset();
  if (rebuild && hasMode(TokenGroupsModelMode::Paged)) {
    m_displayed.clear();
    m_displayedKeys = QSet<QString>();
    // Nothing the walk calls changes the source, so it is read in place.
    const std::vector<SharedTokenGroup>& groups = source();
    if (!pinnedGroupKeys.isEmpty()) {
      QHash<QString, SharedTokenGroup> byKey;  // the first group of each key
      byKey.reserve(qsizetype(groups.size()));
      for (auto group = groups.rbegin(); group != groups.rend(); ++group) byKey.insert((*group)->key, *group);
      for (const QString& key : pinnedGroupKeys)
        if (const SharedTokenGroup pinned = byKey.value(key)) {
          m_displayed.append(pinned);
          m_displayedKeys.insert(key);
        }
    }
    if (m_displayed.size() > m_initialSize) {
      while (m_displayed.size() > m_initialSize) {
        m_displayedKeys.remove(m_displayed.back()->key);
        m_displayed.erase(m_displayed.size() - 1);
      }
    } else {
      for (const SharedTokenGroup& group : groups) {
        if (m_displayed.size() >= m_initialSize) break;
        if (m_displayedKeys.contains(group->key)) continue;
        m_displayedKeys.insert(group->key);
        m_displayed.append(group);
      }
    }
  }
  if (!hasMode(TokenGroupsModelMode::NoMarketDetails)) updateMarketDetails(shownCopy());
  notifyEndReset();
  emit hasMoreItemsChanged();

  QList<QString> gone;
  for (auto child = m_childModels.cbegin(); child != m_childModels.cend(); ++child) {
    if (findShown(child.key()))
      child.value()->resetModel();
    else
      gone << child.key();
  }
  dropChildren(gone);
}

void TokenGroupsModel::dropChildren(const QList<QString>& keys) {
  // Deferred, as a view of the child may still be unwinding the removal of its row; until
  // then it reads an empty list. As a Qt child it goes with this model at the latest.
  for (const QString& key : keys) m_childModels.take(key)->deleteLater();
}

void TokenGroupsModel::fetchMore() {
  BRIDGE_SLOT {
    if (!hasMode(TokenGroupsModelMode::Paged) || !hasMoreItems() || m_isLoadingMore) return;
    m_isLoadingMore = true;
    emit isLoadingMoreChanged();
    std::vector<SharedTokenGroup> page;
    for (const SharedTokenGroup& group : std::vector<SharedTokenGroup>(source())) {
      if (qint64(page.size()) >= m_pageSize) break;
      if (!m_displayedKeys.contains(group->key)) page.push_back(group);
    }
    if (!page.empty()) {
      const int first = int(m_displayed.size());
      notifyBeginInsert(first, first + int(page.size()) - 1);
      for (const SharedTokenGroup& group : page) {
        m_displayedKeys.insert(group->key);
        m_displayed.append(group);
      }
      notifyEndInsert();
      updateMarketDetails(shownCopy());
    }
    m_isLoadingMore = false;
    emit isLoadingMoreChanged();
    emit hasMoreItemsChanged();
  };
}

void TokenGroupsModel::search(const QString& keyword) {
  BRIDGE_SLOT {
    m_searchKeyword = trimSearchKeyword(keyword);
    m_searchIndex.search(m_dataSource.getTokenGroups(), m_searchKeyword, m_searchResults);
    refreshModel(true);
  };
}

bool TokenGroupsModel::pinGroup(const QString& groupKey) {
  if (!hasMode(TokenGroupsModelMode::Paged)) return findShown(groupKey) != nullptr;
  if (m_displayedKeys.contains(groupKey)) return true;
  for (const SharedTokenGroup& group : std::vector<SharedTokenGroup>(source())) {
    if (group->key != groupKey) continue;
    const int row = int(m_displayed.size());
    notifyBeginInsert(row, row);
    m_displayedKeys.insert(groupKey);
    m_displayed.append(group);
    notifyEndInsert();
    updateMarketDetails(shownCopy());
    emit hasMoreItemsChanged();
    return true;
  }
  return false;
}

void TokenGroupsModel::updateMarketDetails(const std::vector<SharedTokenGroup>& groups) {
  if (hasMode(TokenGroupsModelMode::NoMarketDetails) || m_marketDetails.isEmpty()) return;
  // A group's item is made when its market details are first read (marketDetailsOf):
  // a refresh keeps the items of the keys still there, each refreshed from the first
  // group of its key that has tokens, and lets the others go. The walk ends once every
  // item is placed, which the rows a view reads first are soon.
  // The walk calls nothing outside, so `groups` (which may be the source's own list) stays
  // as it is until the items are refreshed, after it, from the groups they hold.
  QHash<QString, MarketDetailsItem*> kept;
  kept.reserve(m_marketDetails.size());
  std::vector<std::pair<MarketDetailsItem*, SharedTokenGroup>> refreshed;
  for (const SharedTokenGroup& group : groups) {
    if (m_marketDetails.isEmpty()) break;
    if (group->tokens.empty() || kept.contains(group->key)) continue;
    if (MarketDetailsItem* item = m_marketDetails.take(group->key)) {
      refreshed.emplace_back(item, group);
      kept.insert(group->key, item);
    }
  }
  // Released later, as QML may still hold the item of a row that just went.
  for (MarketDetailsItem* item : std::as_const(m_marketDetails)) item->deleteLater();
  m_marketDetails = std::move(kept);
  for (const auto& [item, group] : refreshed)
    item->refreshForGroup(*group, m_marketValuesDataSource.getPriceBy, m_marketValuesDataSource.getMarketValuesBy);
}

MarketDetailsItem* TokenGroupsModel::marketDetailsOf(const TokenGroupItem& group) {
  if (MarketDetailsItem* item = m_marketDetails.value(group.key)) return item;
  if (group.tokens.empty()) return nullptr;
  auto* item = new MarketDetailsItem(group, m_marketValuesDataSource.getCurrentCurrencyFormat(),
                                     m_marketValuesDataSource.getPriceBy, m_marketValuesDataSource.getMarketValuesBy,
                                     m_marketValuesDataSource.makeCurrencyAmount, this);
  m_marketDetails.insert(group.key, item);
  return item;
}

MarketDetailsItem* TokenGroupsModel::marketDetailsItem(const QString& groupKey) const {
  if (hasMode(TokenGroupsModelMode::NoMarketDetails)) return nullptr;
  if (MarketDetailsItem* item = m_marketDetails.value(groupKey)) return item;
  for (const SharedTokenGroup& group : shownList())
    if (group->key == groupKey && !group->tokens.empty())
      return const_cast<TokenGroupsModel*>(this)->marketDetailsOf(*group);
  return nullptr;
}

void TokenGroupsModel::marketValuesAboutToUpdate() {
  if (rowCount() >= 1) notifyDataChanged(0, rowCount() - 1, {MarketDetailsLoading});
}

void TokenGroupsModel::tokenPreferencesUpdated() {
  if (rowCount() >= 1) notifyDataChanged(0, rowCount() - 1, {Visible, Position});
}

void TokenGroupsModel::marketValuesUpdated() {
  if (hasMode(TokenGroupsModelMode::NoMarketDetails) || m_marketValuesDataSource.getTokensMarketValuesLoading()) return;
  // The fetch asked for the figures in the chosen currency: they are written in its format,
  // also when another currency was chosen since the items were made.
  const records::wallet::CurrencyFormatDto format = m_marketValuesDataSource.getCurrentCurrencyFormat();
  for (MarketDetailsItem* item : std::as_const(m_marketDetails))
    item->refreshMarketData(m_marketValuesDataSource.getPriceBy(item->tokenKey()),
                            m_marketValuesDataSource.getMarketValuesBy(item->tokenKey()), format);
}

void TokenGroupsModel::currencyFormatUpdated() {
  if (hasMode(TokenGroupsModelMode::NoMarketDetails)) return;
  const records::wallet::CurrencyFormatDto format = m_marketValuesDataSource.getCurrentCurrencyFormat();
  for (MarketDetailsItem* item : std::as_const(m_marketDetails)) item->setCurrencyFormat(format);
}

TokensModel* TokenGroupsModel::getTokensModel(const QString& groupKey) {
  if (TokensModel* child = m_childModels.value(groupKey)) return child;
  auto* child = new TokensModel(
      [this, groupKey]() -> const std::vector<SharedToken>& {
        if (const TokenGroupItem* group = findShown(groupKey)) return group->tokens;
        m_spareTokens.clear();
        return m_spareTokens;
      },
      this);
  m_childModels.insert(groupKey, child);
  return child;
}

bool TokenGroupsModel::hasMoreItems() const { return std::size_t(shownList().size()) < source().size(); }

int TokenGroupsModel::rowCountImpl() const { return int(shownList().size()); }

QVariant TokenGroupsModel::dataImpl(int row, int role) const {
  const TokenGroupItem& group = *shownList()[row];
  // A model with market details answers nothing for a group without tokens.
  if (!hasMode(TokenGroupsModelMode::NoMarketDetails) && group.tokens.empty()) return QVariant();
  switch (role) {
    case Tokens:
      // The tokens role creates the group's child on first read.
      return QVariant::fromValue(static_cast<QObject*>(const_cast<TokenGroupsModel*>(this)->getTokensModel(group.key)));
    case WebsiteUrl:
    case Description:
      return detailsValue(group, role);
    case MarketDetails:
      if (hasMode(TokenGroupsModelMode::NoMarketDetails)) return QString();
      // Made on first read, as the tokens' child model is.
      return QVariant::fromValue(static_cast<QObject*>(const_cast<TokenGroupsModel*>(this)->marketDetailsOf(group)));
    case DetailsLoading:
      return m_dataSource.getTokensDetailsLoading();
    case MarketDetailsLoading:
      return m_dataSource.getTokensMarketValuesLoading();
    case Visible:
      return m_dataSource.getTokenPreferences(group.key).visible;
    case Position:
      return qlonglong(m_dataSource.getTokenPreferences(group.key).position);
    default:
      return roles().value(group, role);
  }
}

QVariant TokenGroupsModel::detailsValue(const TokenGroupItem& group, int role) const {
  // Both stand on the first token; a group without one has neither.
  const TokenItemObj* first = group.firstToken();
  if (!first) return QString();
  if (role == Description && group.isCommunityGroup())
    return toQmlValue(m_dataSource.getCommunityTokenDescription(first->chainId, std::string(first->address())));
  if (m_dataSource.getTokensDetailsLoading()) return QString();
  const records::wallet::TokenDetailsDto details = m_dataSource.getTokenDetails(std::string(first->key()));
  return toQmlValue(role == WebsiteUrl ? details.assetWebsiteUrl : details.description);
}

qlonglong TokenGroupsModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(shownList().size()); };
}

bool TokenGroupsModel::getHasMoreItems() const {
  BRIDGE_SLOT { return hasMoreItems(); };
}

bool TokenGroupsModel::getIsLoadingMore() const {
  BRIDGE_SLOT { return m_isLoadingMore; };
}

}  // namespace bridge
