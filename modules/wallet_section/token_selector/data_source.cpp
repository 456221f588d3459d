// The token selector's reads of the services: the held groups with their balances, the
// offered groups in the selector's form, and the current networks.
#include <unordered_map>

#include "modules/wallet_section/token_selector/module.h"
#include "services/network/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"

namespace wallet_section::token_selector {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// A group of which a token is soulbound or a community's owner token is offered nowhere.
bool offered(const token::TokenGroupObj& group) {
  for (const token::TokenItem& t : group.tokens)
    if (t && (t->soulbound || t->privilegesLevel == 0)) return false;
  return true;
}

// The price of the group's first token that has one, else of its first token.
double groupPrice(const token::Service& tokens, const token::TokenGroupObj& group) {
  if (group.tokens.empty() || !group.tokens.front()) return 0;
  for (const token::TokenItem& t : group.tokens)
    if (t) {
      const double price = tokens.getTokenPrice(t->key);
      if (price > 0) return price;
    }
  return tokens.getTokenPrice(group.tokens.front()->key);
}

std::vector<bridge::TokenSelectorTokenEntry> tokensOf(const token::TokenGroupObj& group) {
  std::vector<bridge::TokenSelectorTokenEntry> out;
  out.reserve(group.tokens.size());
  for (const token::TokenItem& t : group.tokens)
    if (t) out.push_back({text(t->key), t->chainId});
  return out;
}

QString communityOf(const token::TokenGroupObj& group) {
  return group.tokens.empty() || !group.tokens.front() ? QString() : text(group.tokens.front()->communityData.id);
}

std::vector<bridge::TokenSelectorSourceGroup> toSourceGroups(const token::Service& tokens,
                                                             const std::vector<token::TokenGroup>& groups) {
  std::vector<bridge::TokenSelectorSourceGroup> out;
  out.reserve(groups.size());
  for (const token::TokenGroup& group : groups) {
    if (!group || !offered(*group)) continue;
    bridge::TokenSelectorSourceGroup s;
    s.key = text(group->key);
    s.name = text(group->name);
    s.symbol = text(group->symbol);
    s.logoUri = text(group->logoUri);
    s.decimals = group->decimals;
    s.communityId = communityOf(*group);
    s.cryptoPrice = groupPrice(tokens, *group);
    s.tokens = tokensOf(*group);
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace

DataSource serviceDataSource(const Services& services) {
  const std::shared_ptr<token::Service> tokens = services.token;
  const std::shared_ptr<wallet_account::Service> wallet = services.walletAccount;
  const std::shared_ptr<network::Service> network = services.network;
  DataSource s;
  s.assetGroups = [tokens, wallet] {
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
      item.key = text(group->key);
      item.name = text(group->name);
      item.symbol = text(group->symbol);
      item.logoUri = text(group->logoUri);
      item.decimals = group->decimals;
      item.communityId = communityOf(*group);
      item.marketPrice = groupPrice(*tokens, *group);
      auto found = balances.find(group->key);
      if (found != balances.end()) item.balances = found->second;
      item.tokens = tokensOf(*group);
      out.push_back(std::move(item));
    }
    return out;
  };
  s.networks = [network] {
    std::vector<bridge::TokenSelectorNetwork> out;
    if (!network) return out;
    for (const auto& n : network->getCurrentNetworks()) out.push_back({n->chainId(), n->chainName(), n->iconUrl()});
    return out;
  };
  s.groupsOfInterest = [tokens] { return toSourceGroups(*tokens, tokens->tokenGroups()); };
  s.groupsForChain = [tokens] { return toSourceGroups(*tokens, tokens->tokenGroupsForChain()); };
  s.groupsForChainTo = [tokens] { return toSourceGroups(*tokens, tokens->tokenGroupsForChainTo()); };
  s.allChainsGroups = [tokens] { return toSourceGroups(*tokens, tokens->allTokenGroups()); };
  s.allChainsGroupsLoading = [tokens] { return tokens->allTokenGroupsLoading(); };
  // Until the catalogue's paged models take this over, the token service's fetch of every
  // chain's groups stands in for asking the catalogue.
  s.requestAllChainsTokenGroups = [tokens](const std::vector<QString>&) { tokens->fetchAllTokenGroups(); };
  return s;
}

}  // namespace wallet_section::token_selector
