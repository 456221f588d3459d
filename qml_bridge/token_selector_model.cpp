/*
 * Joins the wallet's held token groups with the groups a data source offers into one sorted list
 * for QML. A changed filter, a search, a successful pin or a page fetch ends in rebuild(), which
 * reads the offered groups, computes the held items, merges and filters the two, sorts, and
 * applies the difference to m_items. Whether the search text and the chain filter are empty
 * decides which callables supply the rows and the paging answers. The nested models are refreshed
 * before the rows are synced, because a row finds them by its key.
 */
#include "qml_bridge/token_selector_model.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "qml_bridge/token_group_search.h"

namespace bridge {

namespace {

QVariant nestedRole(const TokenSelectorItem&) { return QVariant(); }  // answered from the tables

const RoleTable<TokenSelectorItem>& selectorRoles() {
  using M = TokenSelectorModel;
  // Built on first use and shared by all instances. sectionName is bound to the bool isOwned, and
  // balances and tokens to a getter that yields an invalid QVariant; dataImpl() answers these
  // three roles itself, so the entries here serve to register the role names.
  static const RoleTable<TokenSelectorItem> table{
      role<M::Key, &TokenSelectorItem::key>("key"),
      role<M::Name, &TokenSelectorItem::name>("name"),
      role<M::Symbol, &TokenSelectorItem::symbol>("symbol"),
      role<M::LogoUri, &TokenSelectorItem::logoUri>("logoUri"),
      role<M::Decimals, &TokenSelectorItem::decimals>("decimals"),
      role<M::CryptoPrice, &TokenSelectorItem::cryptoPrice>("cryptoPrice"),
      role<M::CurrentBalance, &TokenSelectorItem::currentBalance>("currentBalance"),
      role<M::CurrencyBalance, &TokenSelectorItem::currencyBalance>("currencyBalance"),
      role<M::SectionName, &TokenSelectorItem::isOwned>("sectionName"),
      role<M::Balances>("balances", &nestedRole),
      role<M::Tokens>("tokens", &nestedRole),
  };
  return table;
}

const QString& keyOf(const TokenSelectorItem& item) { return item.key; }

// Just these six ASCII characters count as blank. QString::trimmed() would also strip other
// Unicode spaces, such as the no-break space.
bool isBlankChar(QChar c) {
  return c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == u' ';
}

// Narrows the half-open range [first, last) from both ends: " ab " gives first 1, last 3 and the
// text "ab". Wholly blank text ends with first == last and gives an empty string, which the model
// takes as no search.
QString trimmedBlanks(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && isBlankChar(text[first])) ++first;
  while (last > first && isBlankChar(text[last - 1])) --last;
  return text.mid(first, last - first);
}

// The amount in whole tokens: its decimal digits read as a float, over 10^decimals.
double toWhole(const UInt256& amount, qlonglong decimals) {
  if (amount.isZero()) return 0;
  const std::string digits = amount.toDecimal();
  double value = 0;
  // from_chars ignores the locale and rounds to the nearest double, so amounts beyond 2^53 may
  // lose their last digits. Digits "1500000" with 6 decimals give 1500000 / 10^6 = 1.5.
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value / std::pow(10.0, double(decimals));
}

bool floatsDiffer(double a, double b) { return a != b; }  // a NaN always differs

}  // namespace

QList<int> tokenSelectorChangedRoles(const TokenSelectorItem& before, const TokenSelectorItem& after) {
  using M = TokenSelectorModel;
  QList<int> roles;
  if (valuesDiffer(before.name, after.name)) roles << M::Name;
  if (valuesDiffer(before.symbol, after.symbol)) roles << M::Symbol;
  if (valuesDiffer(before.logoUri, after.logoUri)) roles << M::LogoUri;
  if (floatsDiffer(before.cryptoPrice, after.cryptoPrice)) roles << M::CryptoPrice;
  if (floatsDiffer(before.currentBalance, after.currentBalance)) roles << M::CurrentBalance;
  if (floatsDiffer(before.currencyBalance, after.currencyBalance)) roles << M::CurrencyBalance;
  // The section text depends on isOwned, so a flip changes the role. New section names are
  // announced by setSectionNames() instead.
  if (before.isOwned != after.isOwned) roles << M::SectionName;
  return roles;
}

TokenSelectorModel::TokenSelectorModel(bool listsSourceGroups, QObject* parent)
    : RowsModel(selectorRoles(), parent), m_listsSourceGroups(listsSourceGroups) {
  m_balancesModels.reserve(64);
  m_tokensModels.reserve(64);
}

void TokenSelectorModel::setDataSource(TokenSelectorDataSource dataSource) { m_dataSource = std::move(dataSource); }

void TokenSelectorModel::setItems(std::vector<AssetGroupItem> ownedGroups, std::vector<TokenSelectorNetwork> networks) {
  // Both inputs are stored before the rebuild, since heldItems() takes the chain names and icons
  // from m_networks while it walks the groups.
  m_ownedGroups = std::move(ownedGroups);
  m_networks = std::move(networks);
  rebuild();
  emit hasMoreItemsChanged();
}

void TokenSelectorModel::refreshSearch() {
  // The search must run before the rebuild, which reads its outcome through getSearchResults.
  // Without a search text this is a plain rebuild.
  if (searching() && m_dataSource.searchGroups) m_dataSource.searchGroups(m_searchString);
  rebuildAndAnnouncePaging();
}

void TokenSelectorModel::rebuildAndAnnouncePaging() {
  // The rows are brought up to date first, so a handler of the two signals sees the new list. The
  // signals go out even if the paging answers stayed the same.
  rebuild();
  emit hasMoreItemsChanged();
  emit isLoadingMoreChanged();
}

bool TokenSelectorModel::allChainsPaging() const {
  // Picks between the two sets of paging callables. fetchMore(), getHasMoreItems() and
  // getIsLoadingMore() all ask here, so they agree on which list is being paged.
  return !searching() && m_listsSourceGroups && m_enabledChainIds.empty() && bool(m_dataSource.getAllChainsGroups);
}

// Reduces each held group to one item: entries are filtered by account, chain and zero balance,
// then summed per chain and in total. Entries of 5 and 7 on chain 1 and of 1 on chain 2 give a
// total of 13 and the per-chain sums 12 and 1.
std::vector<TokenSelectorItem> TokenSelectorModel::heldItems() const {
  // The pointers lead into m_networks, which stays unchanged during this call. If a chain id
  // occurs twice, the later network is used.
  QHash<qlonglong, const TokenSelectorNetwork*> networks;
  for (const TokenSelectorNetwork& network : m_networks) networks.insert(network.chainId, &network);
  // Addresses are compared in ASCII lower case, so differently cased spellings of one address
  // match. An empty account address lets the entries of every account through.
  const QString account = asciiLowered(m_accountAddress);
  const QSet<qlonglong> chains(m_enabledChainIds.begin(), m_enabledChainIds.end());
  std::vector<TokenSelectorItem> out;
  for (const AssetGroupItem& g : m_ownedGroups) {
    if (!g.communityId.isEmpty() && !m_showCommunityAssets) continue;
    UInt256 total;
    std::vector<std::pair<qlonglong, UInt256>> perChain;  // in order of first insertion
    for (const AccountBalanceEntry& e : g.balances) {
      if (!account.isEmpty() && asciiLowered(e.account) != account) continue;
      if (!chains.isEmpty() && !chains.contains(e.chainId)) continue;
      // When zero balances are shown, such an entry still registers its chain, so a group with
      // nothing but zeros gets a row with a balance of 0 and isOwned false.
      if (e.balance.isZero() && !m_showZeroBalanceForDefaultTokens) continue;
      total = saturatingAdd(total, e.balance);
      auto found = std::find_if(perChain.begin(), perChain.end(), [&](const auto& p) { return p.first == e.chainId; });
      if (found == perChain.end()) {
        perChain.emplace_back(e.chainId, e.balance);
      } else {
        found->second = saturatingAdd(found->second, e.balance);
      }
    }
    // A group with no entry left after the filters makes no row.
    if (perChain.empty()) continue;
    TokenSelectorItem item;
    for (const auto& [chainId, sum] : perChain) {
      TokenSelectorBalanceItem b;
      b.chainId = chainId;
      // A chain absent from m_networks keeps an empty name and icon, but its balance is still
      // listed.
      if (const TokenSelectorNetwork* network = networks.value(chainId, nullptr)) {
        b.iconUrl = network->iconUrl;
        b.chainName = network->chainName;
      }
      b.balance = toWhole(sum, g.decimals);
      // The exact integer is kept as text beside the rounded double.
      b.rawBalance = QString::fromStdString(sum.toDecimal());
      item.balances.push_back(std::move(b));
    }
    // Chains with equal balances stay in the order in which they first appeared.
    std::stable_sort(item.balances.begin(), item.balances.end(),
                     [](const TokenSelectorBalanceItem& a, const TokenSelectorBalanceItem& b) { return a.balance > b.balance; });
    item.key = g.key;
    item.name = g.name;
    item.symbol = g.symbol;
    item.logoUri = g.logoUri;
    item.communityId = g.communityId;
    item.decimals = g.decimals;
    item.cryptoPrice = g.marketPrice;
    // Converted from the integer total, which avoids adding up the rounding of the per-chain
    // doubles.
    item.currentBalance = toWhole(total, g.decimals);
    item.currencyBalance = item.cryptoPrice * item.currentBalance;
    item.isOwned = item.currentBalance != 0;
    item.tokens = g.tokens;
    out.push_back(std::move(item));
  }
  return out;
}

// The result follows the order of source, and a held item whose key the source does not offer is
// left out. Names, logo and community come from the source group; decimals, price and balances
// come from the held item when there is one.
std::vector<TokenSelectorItem> TokenSelectorModel::merge(const std::vector<TokenSelectorSourceGroup>& source,
                                                         const std::vector<TokenSelectorItem>& held,
                                                         bool keepAllChains) const {
  QHash<QString, const TokenSelectorItem*> heldByKey;
  for (const TokenSelectorItem& item : held) heldByKey.insert(item.key, &item);  // the later one counts
  std::vector<TokenSelectorItem> out;
  out.reserve(source.size());
  for (const TokenSelectorSourceGroup& s : source) {
    if (!s.communityId.isEmpty() && !m_showCommunityAssets) continue;
    TokenSelectorItem x;
    x.key = s.key;
    x.name = s.name;
    x.symbol = s.symbol;
    x.logoUri = s.logoUri;
    x.communityId = s.communityId;
    x.decimals = s.decimals;
    x.cryptoPrice = s.cryptoPrice;
    x.tokens = s.tokens;
    if (const TokenSelectorItem* o = heldByKey.value(s.key, nullptr)) {
      // The price is taken along with the balances so that the row's currencyBalance matches the
      // cryptoPrice it shows.
      x.decimals = o->decimals;
      x.cryptoPrice = o->cryptoPrice;
      x.currentBalance = o->currentBalance;
      x.currencyBalance = o->currencyBalance;
      x.isOwned = o->isOwned;
      x.balances = o->balances;
      if (keepAllChains) {
        // Unites the tokens by chain, with the source's entry winning: source chains 1 and 2 with
        // held chains 2 and 3 give 1, 2 and 3. The set is updated while appending, so a chain
        // repeated among the held tokens is added once.
        QSet<qlonglong> chains;
        for (const auto& t : x.tokens) chains.insert(t.chainId);
        for (const auto& t : o->tokens)
          if (!chains.contains(t.chainId)) {
            x.tokens.push_back(t);
            chains.insert(t.chainId);
          }
      } else if (!s.tokens.empty()) {
        // Here the row is limited to the chains the offered group names. A group without tokens
        // skips this step, as it would otherwise lose all its balances.
        QSet<qlonglong> chains;
        for (const auto& t : s.tokens) chains.insert(t.chainId);
        const bool foreign = std::any_of(x.balances.begin(), x.balances.end(),
                                         [&](const TokenSelectorBalanceItem& b) { return !chains.contains(b.chainId); });
        // The totals are recomputed only if a balance drops out, otherwise the value from the
        // integer sum stands. With 3 on chain 1, 2 on chain 5, tokens on chain 1 alone and a price
        // of 10, currentBalance goes from 5 to 3 and currencyBalance from 50 to 30.
        if (foreign) {
          std::vector<TokenSelectorBalanceItem> kept;
          double sum = 0;
          for (const auto& b : x.balances)
            if (chains.contains(b.chainId)) {
              kept.push_back(b);
              sum += b.balance;
            }
          x.balances = std::move(kept);
          x.currentBalance = sum;
          x.currencyBalance = x.cryptoPrice * x.currentBalance;
          x.isOwned = x.currentBalance != 0;
        }
      }
    }
    out.push_back(std::move(x));
  }
  return out;
}

// Keeps the items that have a token on an enabled chain, in their order. The tokens decide, not
// the balances, so under a filter an item without tokens is dropped. The argument is a copy of its
// own, which lets the items be moved out.
std::vector<TokenSelectorItem> TokenSelectorModel::filterByChains(std::vector<TokenSelectorItem> items) const {
  if (m_enabledChainIds.empty()) return items;
  const QSet<qlonglong> chains(m_enabledChainIds.begin(), m_enabledChainIds.end());
  std::vector<TokenSelectorItem> out;
  for (TokenSelectorItem& item : items)
    if (std::any_of(item.tokens.begin(), item.tokens.end(), [&](const auto& t) { return chains.contains(t.chainId); }))
      out.push_back(std::move(item));
  return out;
}

void TokenSelectorModel::rebuild() {
  // 1. The offered groups.
  std::vector<TokenSelectorSourceGroup> source;
  if (searching()) {
    if (m_dataSource.getSearchResults) source = m_dataSource.getSearchResults();
  } else if (m_listsSourceGroups) {
    // With a chain filter the list's own source is used. The all-chains source serves the
    // unfiltered list, and getGroups steps in when it is absent.
    if (!m_enabledChainIds.empty()) {
      if (m_dataSource.getGroups) source = m_dataSource.getGroups();
    } else if (m_dataSource.getAllChainsGroups) {
      source = m_dataSource.getAllChainsGroups();
    } else if (m_dataSource.getGroups) {
      source = m_dataSource.getGroups();
    }
  }
  // 2. and 3. The held items.
  std::vector<TokenSelectorItem> held = heldItems();
  // 4. The rows.
  std::vector<TokenSelectorItem> rows;
  if (searching()) {
    // With keepAllChains false, a found row shows balances just for the chains its search result
    // names.
    std::vector<TokenSelectorItem> found = filterByChains(merge(source, held, false));
    if (m_listsSourceGroups) {
      rows = std::move(found);
    } else {
      // A list of held groups uses the search as a filter: a found group stays if it is held and
      // still has a balance after the merge.
      QSet<QString> heldKeys;
      for (const auto& item : held) heldKeys.insert(item.key);
      for (TokenSelectorItem& item : found)
        if (heldKeys.contains(item.key) && !item.balances.empty()) rows.push_back(std::move(item));
    }
  } else if (m_listsSourceGroups) {
    rows = filterByChains(merge(source, held, true));
  } else {
    // No chain filter is needed here, as heldItems() has already applied it to the balances.
    rows = std::move(held);
  }
  // 5. Held rows first, each part by value, largest first.
  std::stable_sort(rows.begin(), rows.end(), [](const TokenSelectorItem& a, const TokenSelectorItem& b) {
    if (a.isOwned != b.isOwned) return a.isOwned;
    return a.currencyBalance > b.currencyBalance;
  });
  // 6. The nested models; those of vanished keys live until the rows' removals are out.
  const auto oldBalances = m_balancesModels;
  const auto oldTokens = m_tokensModels;
  // This must precede the row sync: a view that reads a newly inserted row looks up its nested
  // models by key at once. A model that exists for a key is updated in place, so views bound to it
  // keep their object.
  refreshNestedModels(
      m_balancesModels, rows, keyOf,
      [](TokenSelectorBalancesModel& model, const TokenSelectorItem& item) { model.syncRows(item.balances); },
      [](const TokenSelectorItem& item) { return makeNestedModel<TokenSelectorBalancesModel>(item.balances); });
  refreshNestedModels(
      m_tokensModels, rows, keyOf,
      [](TokenSelectorTokensModel& model, const TokenSelectorItem& item) { model.replaceIfDifferent(item.tokens); },
      [](const TokenSelectorItem& item) { return makeNestedModel<TokenSelectorTokensModel>(item.tokens); });
  // 7. The rows.
  syncListModel(*this, m_items, rows, keyOf, tokenSelectorChangedRoles, [this] { emit countChanged(); });
}

QVariant TokenSelectorModel::dataImpl(int row, int role) const {
  // The row is not checked here; it must be a valid index into m_items.
  const TokenSelectorItem& item = m_items[row];
  switch (role) {
    case SectionName:
      return item.isOwned ? m_ownedSectionName : m_popularSectionName;
    case Balances:
      return nestedModelValue(m_balancesModels, item.key);
    case Tokens:
      return nestedModelValue(m_tokensModels, item.key);
    default:
      return RowsModel::dataImpl(row, role);
  }
}

qlonglong TokenSelectorModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

// The names are not part of the rows, so a data change of the one role over all rows is enough and
// no rebuild runs. An empty list is skipped because its last row would be -1.
void TokenSelectorModel::setSectionNames(const QString& owned, const QString& popular) {
  BRIDGE_SLOT {
    if (!valuesDiffer(owned, m_ownedSectionName) && !valuesDiffer(popular, m_popularSectionName)) return;
    m_ownedSectionName = owned;
    m_popularSectionName = popular;
    if (!m_items.empty()) notifyDataChanged(0, int(m_items.size()) - 1, {SectionName});
  };
}

// Only the held balances depend on the account. allChainsPaging() does not use it, so no paging
// signal follows.
void TokenSelectorModel::setAccountAddress(const QString& address) {
  BRIDGE_SLOT {
    if (!valuesDiffer(address, m_accountAddress)) return;
    m_accountAddress = address;
    rebuild();
  };
}

QString TokenSelectorModel::getAccountAddress() const {
  BRIDGE_SLOT { return m_accountAddress; };
}

// The filter is kept as a list of no or one chain id, with -1 mapped to the empty list. It helps
// decide which source is paged, hence the paging signals.
void TokenSelectorModel::setEnabledChainId(qlonglong chainId) {
  BRIDGE_SLOT {
    std::vector<qlonglong> chains;
    if (chainId != -1) chains.push_back(chainId);
    if (chains == m_enabledChainIds) return;
    m_enabledChainIds = std::move(chains);
    rebuildAndAnnouncePaging();
  };
}

qlonglong TokenSelectorModel::getEnabledChainId() const {
  BRIDGE_SLOT { return m_enabledChainIds.empty() ? qlonglong(-1) : m_enabledChainIds.front(); };
}

void TokenSelectorModel::setShowZeroBalanceForDefaultTokens(bool value) {
  BRIDGE_SLOT {
    if (value == m_showZeroBalanceForDefaultTokens) return;
    m_showZeroBalanceForDefaultTokens = value;
    rebuild();
  };
}

bool TokenSelectorModel::getShowZeroBalanceForDefaultTokens() const {
  BRIDGE_SLOT { return m_showZeroBalanceForDefaultTokens; };
}

// The flag is read by heldItems() and by merge(), so it hides community groups among both the held
// and the offered ones.
void TokenSelectorModel::setShowCommunityAssets(bool value) {
  BRIDGE_SLOT {
    if (value == m_showCommunityAssets) return;
    m_showCommunityAssets = value;
    rebuild();
  };
}

bool TokenSelectorModel::getShowCommunityAssets() const {
  BRIDGE_SLOT { return m_showCommunityAssets; };
}

// The source is asked first, even for an unchanged text, and the text is stored before the
// rebuild, which picks its source by it. Blank input becomes an empty text and returns the list to
// its normal rows.
void TokenSelectorModel::search(const QString& keyword) {
  BRIDGE_SLOT {
    const QString k = trimmedBlanks(keyword);
    if (m_dataSource.searchGroups) m_dataSource.searchGroups(k);
    if (valuesDiffer(k, m_searchString)) {
      m_searchString = k;
      emit searchStringChanged();
    }
    rebuildAndAnnouncePaging();
  };
}

QString TokenSelectorModel::getSearchString() const {
  BRIDGE_SLOT { return m_searchString; };
}

// Without the callable, or when the source answers false, nothing is rebuilt. True reports that
// the group is now offered; the list's filters still decide whether it gets a row.
bool TokenSelectorModel::pinGroup(const QString& key) {
  BRIDGE_SLOT {
    if (!m_dataSource.pinSourceGroup || !m_dataSource.pinSourceGroup(key)) return false;
    rebuildAndAnnouncePaging();
    return true;
  };
}

// If the all-chains list is being paged but its callable is absent, nothing is fetched and
// fetchMoreGroups is not tried instead. The rebuild and the signals follow in each case.
void TokenSelectorModel::fetchMore() {
  BRIDGE_SLOT {
    if (allChainsPaging()) {
      if (m_dataSource.fetchMoreAllChainsGroups) m_dataSource.fetchMoreAllChainsGroups();
    } else if (m_dataSource.fetchMoreGroups) {
      m_dataSource.fetchMoreGroups(searching());
    }
    rebuildAndAnnouncePaging();
  };
}

bool TokenSelectorModel::getHasMoreItems() const {
  BRIDGE_SLOT {
    if (allChainsPaging()) return m_dataSource.hasMoreAllChainsGroups ? m_dataSource.hasMoreAllChainsGroups() : false;
    return m_dataSource.hasMoreGroups ? m_dataSource.hasMoreGroups(searching()) : false;
  };
}

bool TokenSelectorModel::getIsLoadingMore() const {
  BRIDGE_SLOT {
    if (allChainsPaging())
      return m_dataSource.isLoadingMoreAllChainsGroups ? m_dataSource.isLoadingMoreAllChainsGroups() : false;
    return m_dataSource.isLoadingMoreGroups ? m_dataSource.isLoadingMoreGroups(searching()) : false;
  };
}

}  // namespace bridge
