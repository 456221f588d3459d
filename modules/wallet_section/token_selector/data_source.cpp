// The token selector's reads of the services: the held groups with their balances, the
// offered groups in the selector's form, and the current networks; and the catalogue's
// models it borrows.
#include <unordered_map>

#include "modules/wallet_section/all_tokens/module.h"
#include "modules/wallet_section/token_selector/module.h"
#include "services/network/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"

namespace wallet_section::token_selector {

namespace {

// The length is passed along, so the view need not end in a null character.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The helpers read a group of the token service or a row of the catalogue alike: both
// hold the service's token objects.
// A group of which a token is soulbound or a community's owner token is offered nowhere.
template <class Group>
bool offered(const Group& group) {
  // One such token hides the whole group, even if its other tokens would pass. Null tokens are
  // skipped, and a group without tokens counts as offered.
  for (const token::TokenItem& t : group.tokens)
    if (t && (t->soulbound || t->privilegesLevel == 0)) return false;
  return true;
}

// The price of the group's first token that has one, else of its first token.
template <class Group>
double groupPrice(const token::Service& tokens, const Group& group) {
  // This check is what lets the last line dereference the first token.
  if (group.tokens.empty() || !group.tokens.front()) return 0;
  for (const token::TokenItem& t : group.tokens)
    if (t) {
      // Prices of 0, 0 and 1.5 give 1.5: a token without a price does not make the group worth
      // nothing.
      const double price = tokens.getTokenPrice(std::string(t->key()));
      if (price > 0) return price;
    }
  return tokens.getTokenPrice(std::string(group.tokens.front()->key()));
}

// Null tokens are left out, so the result can be shorter than the group's own list; the order
// stays.
template <class Group>
std::vector<bridge::TokenSelectorTokenEntry> tokensOf(const Group& group) {
  std::vector<bridge::TokenSelectorTokenEntry> out;
  out.reserve(group.tokens.size());
  for (const token::TokenItem& t : group.tokens)
    if (t) out.push_back({text(std::string(t->key())), t->chainId});
  return out;
}

// The first token speaks for the whole group; without one the id is empty.
template <class Group>
QString communityOf(const Group& group) {
  return group.tokens.empty() || !group.tokens.front() ? QString() : text(group.tokens.front()->communityData().id);
}

std::vector<bridge::TokenSelectorSourceGroup> toSourceGroups(const token::Service& tokens,
                                                             const bridge::RowVector<bridge::SharedTokenGroup>& groups) {
  std::vector<bridge::TokenSelectorSourceGroup> out;
  out.reserve(std::size_t(groups.size()));
  for (qsizetype row = 0; row < groups.size(); ++row) {
    const bridge::SharedTokenGroup& group = groups[row];
    // Dropped groups leave no gap, so a position in the result need not match the model's row. A
    // group without tokens stays in, with price 0 and no community, whereas assetGroups below
    // skips it.
    if (!group || !offered(*group)) continue;
    bridge::TokenSelectorSourceGroup s;
    s.key = group->key;
    s.name = group->name;
    s.symbol = group->symbol;
    s.logoUri = group->logoUri;
    s.decimals = group->decimals;
    s.communityId = communityOf(*group);
    s.cryptoPrice = groupPrice(tokens, *group);
    s.tokens = tokensOf(*group);
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace

// The callables capture the service pointers by value, so they keep the services alive and do not
// depend on the Services struct. Token and wallet account must not be null, as they are
// dereferenced unchecked; the maker tests both first.
DataSource serviceDataSource(const Services& services) {
  const std::shared_ptr<token::Service> tokens = services.token;
  const std::shared_ptr<wallet_account::Service> wallet = services.walletAccount;
  const std::shared_ptr<network::Service> network = services.network;
  DataSource s;
  s.assetGroups = [tokens, wallet] {
    // Balances are indexed by group key first, then joined to the token service's groups. With
    // balances for A and B and groups A and C, the result is A with its balances and C with none;
    // B does not appear.
    std::unordered_map<std::string, std::vector<bridge::AccountBalanceEntry>> balances;
    for (const auto& group : wallet->groupedTokenBalances()) {
      if (!group) continue;
      std::vector<bridge::AccountBalanceEntry> entries;
      for (const auto& b : group->balances)
        if (b) entries.push_back({text(b->account), b->chainId, b->balance, b->loading});
      balances[group->key] = std::move(entries);
    }
    std::vector<bridge::AssetGroupItem> out;
    for (const token::TokenGroup& group : tokens->tokenGroups()) {
      if (!group || group->tokens.empty() || !offered(*group)) continue;
      bridge::AssetGroupItem item;
      item.key = text(group->key());
      item.name = text(group->name());
      item.symbol = text(group->symbol());
      item.logoUri = text(group->logoUri());
      item.decimals = group->decimals;
      item.communityId = communityOf(*group);
      item.marketPrice = groupPrice(*tokens, *group);
      auto found = balances.find(std::string(group->key()));
      if (found != balances.end()) item.balances = found->second;
      item.tokens = tokensOf(*group);
      out.push_back(std::move(item));
    }
    return out;
  };
  s.networks = [network] {
    std::vector<bridge::TokenSelectorNetwork> out;
    // The network service may be null, since the maker does not require it; the lists then get no
    // networks.
    if (!network) return out;
    for (const auto& n : network->getCurrentNetworks()) out.push_back({n->chainId(), n->chainName(), n->iconUrl()});
    return out;
  };
  s.sourceGroups = [tokens](const bridge::RowVector<bridge::SharedTokenGroup>& rows) {
    return toSourceGroups(*tokens, rows);
  };
  s.allChainsGroupsLoading = [tokens] { return tokens->allTokenGroupsLoading(); };
  return s;
}

Catalogue catalogueOf(all_tokens::Module& lender) {
  Catalogue c;
  c.groups = &lender.groupsModel();
  c.groupsForChain = &lender.groupsForChainModel();
  c.groupsForChainTo = &lender.groupsForChainToModel();
  c.allChainsGroups = &lender.allChainsGroupsModel();
  c.search = &lender.searchGroupsModel();
  // The lender is captured by reference, and the weak pointer to its search model tells whether it
  // is still there: the lender owns that model, so once the model has gone the call does nothing.
  // c.search must be assigned before this line, because the capture copies it here.
  c.requestAllChainsTokenGroups = [&lender, live = QPointer<bridge::TokenGroupsModel>(c.search)](const QStringList& keys) {
    if (live) lender.requestAllChainsTokenGroups(keys);
  };
  return c;
}

}  // namespace wallet_section::token_selector
