#include "qml_bridge/token_groups_model.h"

#include <algorithm>
#include <stdexcept>

#include "qml_bridge/tokens_model.h"
#include "records/wallet/token_item_obj.h"

namespace bridge {

namespace {

using records::wallet::TokenItemObj;

// Roles that read the data source or the model's own state; TokenGroupsModel::dataImpl
// answers them.
QVariant answeredByModel(const TokenGroupItem&) { return {}; }

QVariant typeValue(const TokenGroupItem& group) { return qlonglong(group.type()); }

QVariant communityIdValue(const TokenGroupItem& group) {
  const TokenItemObj* first = group.firstToken();
  return toQmlValue(first ? first->communityData.id : std::string());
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
  static const RoleTable<TokenGroupItem> table{
      role<&TokenGroupItem::key>("key"),
      role<&TokenGroupItem::name>("name"),
      role<&TokenGroupItem::symbol>("symbol"),
      role<&TokenGroupItem::decimals>("decimals"),
      role<&TokenGroupItem::logoUri>("logoUri"),
      role("tokens", &answeredByModel),
      role("communityId", &communityIdValue),
      role("soulbound", &soulboundValue),
      role("ownerToken", &ownerTokenValue),
      role("type", &typeValue),
      role("websiteUrl", &answeredByModel),
      role("description", &answeredByModel),
      role("marketDetails", &answeredByModel),
      role("detailsLoading", &answeredByModel),
      role("marketDetailsLoading", &answeredByModel),
      role("visible", &answeredByModel),
      role("position", &answeredByModel),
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

QString tokenGroupKey(const SharedTokenGroup& group) { return group->key; }

QList<int> tokenGroupChangedRoles(const SharedTokenGroup& before, const SharedTokenGroup& after) {
  using M = TokenGroupsModel;
  QList<int> roles;
  if (valuesDiffer(before->name, after->name)) roles << M::Name;
  if (valuesDiffer(before->symbol, after->symbol)) roles << M::Symbol;
  if (before->decimals != after->decimals) roles << M::Decimals;
  if (valuesDiffer(before->logoUri, after->logoUri)) roles << M::LogoUri;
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
TokenGroupsModel::~TokenGroupsModel() { qDeleteAll(m_childModels); }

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

void TokenGroupsModel::refreshModel() {
  if (showsDisplayed()) throw std::logic_error("TokenGroupsModel: a paged or search model has no refresh yet");
  // A copy, so that what the views read while they are told stays what they were told of.
  const std::vector<SharedTokenGroup> groups = m_dataSource.getTokenGroups();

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
  // Deferred, as a view of the child may still be unwinding the removal of its row; until
  // then it reads an empty list. As a Qt child it goes with this model at the latest.
  for (const QString& key : gone) m_childModels.take(key)->deleteLater();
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

bool TokenGroupsModel::hasMoreItems() const {
  // The synced list holds the whole source once refreshed, and there are no search results
  // before a search, so only a paged list of the source can lag behind it.
  if (!showsDisplayed() || hasMode(TokenGroupsModelMode::SearchResults)) return false;
  return std::size_t(m_displayed.size()) < m_dataSource.getTokenGroups().size();
}

int TokenGroupsModel::rowCountImpl() const { return int(shownList().size()); }

QVariant TokenGroupsModel::dataImpl(int row, int role) const {
  const TokenGroupItem& group = *shownList()[row];
  switch (role) {
    case Tokens:
      // The tokens role creates the group's child on first read.
      return QVariant::fromValue(static_cast<QObject*>(const_cast<TokenGroupsModel*>(this)->getTokensModel(group.key)));
    case WebsiteUrl:
    case Description:
      return detailsValue(group, role);
    case MarketDetails:
      // Gap: market details items do not exist yet, so a model that wants them gets no
      // value for this role. (Once they exist, such a model answers no role at all for a
      // group without its item.)
      if (!hasMode(TokenGroupsModelMode::NoMarketDetails)) return QVariant();
      return QString();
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
    return toQmlValue(m_dataSource.getCommunityTokenDescription(first->chainId, first->address));
  if (m_dataSource.getTokensDetailsLoading()) return QString();
  const records::wallet::TokenDetailsDto details = m_dataSource.getTokenDetails(first->key);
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
