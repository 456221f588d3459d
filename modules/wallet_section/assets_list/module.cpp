#include "modules/wallet_section/assets_list/module.h"

#include <charconv>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/events/event_subscriptions.h"
#include "core/utils/uint256.h"
#include "modules/wallet_section/assets_list/view.h"
#include "modules/wallet_section/filter.h"
#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/services.h"
#include "qml_bridge/assets_adaptor_model.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "records/settings/settings_events.h"
#include "services/token/token_events.h"
#include "services/wallet_account/token_balances.h"

namespace wallet_section::assets_list {

namespace {

struct AccountBalanceEntry {
  const std::string* account;
  std::int64_t chainId;
  const UInt256* balance;
  bool hasError;
};

// A token group prepared for the item computation.
struct AssetGroup {
  const token::TokenGroupObj* group;
  std::string communityId;
  bool soulbound = false;
  bool ownerToken = false;
  double marketPrice = 0;
  double marketChangePct24hour = 0;
  bool marketDetailsLoading = false;
  bool visible = true;
  std::int64_t position = 0;
  const std::vector<AccountBalanceEntry>* balances = nullptr;
};

struct Filter {
  std::unordered_set<std::string> addresses;
  std::unordered_set<std::int64_t> chainIds;
  double balanceThreshold = 0;
  std::unordered_set<std::string> nativeSymbols;
};

// The integer read as a float through its decimal digits.
double toFloat(const UInt256& value) {
  const std::string digits = value.toDecimal();
  double out = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), out);
  return out;
}

QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

bool counted(const AccountBalanceEntry& e, const Filter& f) {
  return f.addresses.contains(*e.account) && f.chainIds.contains(e.chainId);
}

bool countsBalance(const AssetGroup& g, const Filter& f) {
  if (!g.balances) return false;
  for (const AccountBalanceEntry& e : *g.balances)
    if (counted(e, f)) return true;
  return false;
}

bridge::AssetsAdaptorItem itemOf(const AssetGroup& g, const Filter& f,
                                 const std::map<std::string, CommunityInfo>& communities) {
  std::size_t count = 0;
  UInt256 sum;
  bool anyError = false;
  std::vector<qlonglong> chainIds;
  if (g.balances) {
    for (const AccountBalanceEntry& e : *g.balances) {
      if (!counted(e, f)) continue;
      ++count;
      // A total beyond 256 bits stays at the largest value: it never shows less than its parts.
      sum = saturatingAdd(sum, *e.balance);
      anyError = anyError || e.hasError;
      bool seen = false;
      for (qlonglong id : chainIds) seen = seen || id == e.chainId;
      if (!seen) chainIds.push_back(e.chainId);
    }
  }
  const double balance = sum.isZero() ? 0.0 : toFloat(sum) / std::pow(10.0, double(g.group->decimals));

  bool visible = g.visible && count > 0;
  if (visible && g.communityId.empty()) {
    const double worth = g.marketPrice * balance;
    visible = anyError || (!std::isnan(worth) && worth >= f.balanceThreshold);
  }

  bridge::AssetsAdaptorItem item;
  item.key = text(g.group->key());
  item.name = text(g.group->name());
  item.symbol = text(g.group->symbol());
  item.logoUri = text(g.group->logoUri());
  item.balance = balance;
  item.balanceLoading = anyError;
  item.marketPrice = g.marketPrice;
  item.marketChangePct24hour = g.marketChangePct24hour;
  item.marketDetailsAvailable = g.communityId.empty();
  item.marketDetailsLoading = g.marketDetailsLoading;
  item.communityId = text(g.communityId);
  if (!g.communityId.empty()) {
    auto found = communities.find(g.communityId);
    if (found != communities.end()) {
      item.communityName = text(found->second.name);
      item.communityImage = text(found->second.image);
    }
  }
  item.soulbound = g.soulbound;
  item.ownerToken = g.ownerToken;
  item.canBeHidden = !f.nativeSymbols.contains(std::string(g.group->symbol()));
  item.position = g.position;
  item.visible = visible;
  item.chainIds = std::move(chainIds);
  return item;
}

}  // namespace

Module::Module(std::shared_ptr<EventEmitter> events, DataSource dataSource)
    : m_events(std::move(events)), m_dataSource(std::move(dataSource)) {
  m_view.make(*this);
}

Module::~Module() {
  m_subscriptions.reset();
  m_view.release();
}

void Module::load() {
  m_view.show("walletSectionAssetsView");
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  // Besides the balance, price, preference and community news, the threshold switch and
  // its value decide which rows show, so their change, the user's own or a synced one,
  // rebuilds at once.
  const auto rebuildOn = [this](auto event) { m_subscriptions->on(event, [this](const Args&) { rebuild(); }); };
  rebuildOn(wallet_account::kTokensRebuiltEvent);
  for (const auto event : {token::kTokensMarketValuesUpdated, token::kTokenPreferencesUpdated,
                           records::communities::kCommunityDataLoaded,
                           records::settings::kDisplayAssetsBelowBalanceUpdated,
                           records::settings::kDisplayAssetsBelowBalanceThresholdUpdated})
    rebuildOn(event);
  for (const auto event : {records::communities::kCommunityAdded, records::communities::kCommunityDataImported,
                           records::communities::kCommunityEdited})
    m_subscriptions->on(event, [this](const auto& args) {
      checkCommunity(args.community.id, args.community.name, args.community.images.thumbnail);
    });
  m_subscriptions->on(records::communities::kCommunityUpdated, [this](const auto& args) {
    for (const auto& community : args.communities)
      checkCommunity(community.id, community.name, community.images.thumbnail);
  });
  m_view->load();
}

void Module::filterChanged(const wallet_section::Filter& filter) {
  filterChanged(filter.addresses(), filter.chainIds());
}

void Module::filterChanged(const std::vector<std::string>& addresses, const std::vector<std::int64_t>& chainIds) {
  m_filterAddresses = addresses;
  m_filterChainIds = chainIds;
  rebuild();
}

void Module::checkCommunity(const std::string& id, const std::string& name, const std::string& image) {
  auto found = m_communityInfos.find(id);
  if (found == m_communityInfos.end()) return;
  if (found->second.name != name || found->second.image != image) rebuild();
}

void Module::rebuild() {
  const DataSource& s = m_dataSource;
  // 1. The balances by group key; a later group of the same key replaces an earlier one.
  std::unordered_map<std::string, std::vector<AccountBalanceEntry>> balancesByGroup;
  if (s.groupedAccountAssets) {
    for (const auto& group : s.groupedAccountAssets()) {
      if (!group) continue;
      std::vector<AccountBalanceEntry> entries;
      entries.reserve(group->balances.size());
      for (const auto& b : group->balances)
        if (b) entries.push_back({&b->account, b->chainId, &b->balance, b->loading});
      balancesByGroup[group->key] = std::move(entries);
    }
  }
  // 2. and 3. The group records, only for the groups with a balance under their key: a
  // group without one counts no balance under any filter, so its row would be invisible and
  // the model would drop it. With a large token list of which the accounts hold a few, this
  // keeps a rebuild to the held groups instead of one row of texts per known group.
  // The community cache still covers every group of interest.
  const bool detailsLoading = s.detailsLoading && s.detailsLoading();
  std::vector<AssetGroup> groups;
  std::map<std::string, CommunityInfo> communities;
  static const std::vector<token::TokenGroup> kNoGroups;
  const std::vector<token::TokenGroup>& tokenGroups = s.tokenGroups ? s.tokenGroups() : kNoGroups;
  groups.reserve(balancesByGroup.size());
  auto price = [&](const std::string& key) { return s.tokenPrice ? s.tokenPrice(key) : 0.0; };
  for (const token::TokenGroup& group : tokenGroups) {
    if (!group || group->tokens.empty()) continue;
    static const std::string kNoCommunity;
    const std::string& communityId = group->tokens.front() ? group->tokens.front()->communityData().id : kNoCommunity;
    // 4. (first half) The community cache: each community of a group of interest, once.
    if (!communityId.empty() && !communities.contains(communityId))
      communities.emplace(communityId, s.community ? s.community(communityId) : CommunityInfo{});
    auto found = balancesByGroup.find(std::string(group->key()));
    if (found == balancesByGroup.end() || found->second.empty()) continue;
    AssetGroup g;
    g.group = group.get();
    g.balances = &found->second;
    g.communityId = communityId;
    const token::TokenItem* reference = &group->tokens.front();
    for (const token::TokenItem& t : group->tokens)
      if (t && price(std::string(t->key())) > 0) {
        reference = &t;
        break;
      }
    if (*reference) {
      g.marketPrice = price(std::string((*reference)->key()));
      g.marketChangePct24hour = s.changePct24hour ? s.changePct24hour(std::string((*reference)->key())) : 0.0;
    }
    for (const token::TokenItem& t : group->tokens) {
      if (!t) continue;
      g.soulbound = g.soulbound || t->soulbound;
      g.ownerToken = g.ownerToken || t->privilegesLevel == 0;
    }
    g.marketDetailsLoading = detailsLoading;
    const TokenDisplayPreference preference = s.preferences ? s.preferences(std::string(group->key())) : TokenDisplayPreference{};
    g.visible = preference.visible;
    g.position = preference.position;
    groups.push_back(std::move(g));
  }
  // 4. (second half) The cache replaced, and a request for each community without a name yet.
  m_communityInfos = std::move(communities);
  if (s.requestCommunityInfo)
    for (const auto& [id, info] : m_communityInfos)
      if (info.name.empty()) s.requestCommunityInfo(id);
  // 5. The filter.
  Filter filter;
  filter.addresses.insert(m_filterAddresses.begin(), m_filterAddresses.end());
  filter.chainIds.insert(m_filterChainIds.begin(), m_filterChainIds.end());
  if (s.displayAssetsBelowBalance && s.displayAssetsBelowBalance())
    filter.balanceThreshold =
        double(s.displayAssetsBelowBalanceThreshold ? s.displayAssetsBelowBalanceThreshold() : 0) / 1e9;
  if (s.currentNetworks)
    for (const NetworkSymbol& network : s.currentNetworks())
      if (filter.chainIds.contains(network.chainId)) filter.nativeSymbols.insert(network.nativeCurrencySymbol);
  // 6. and 7. The items, handed to the view.
  std::vector<bridge::AssetsAdaptorItem> items;
  items.reserve(groups.size());
  // A group that counts no balance under the filter is never shown: it gets no item.
  for (const AssetGroup& g : groups)
    if (countsBalance(g, filter)) items.push_back(itemOf(g, filter, m_communityInfos));
  m_view->setItems(std::move(items));
}

}  // namespace wallet_section::assets_list

// The module on the services, or the stand-in for a section handed no token or wallet
// account service.
wallet_section::SubModuleMaker wallet_section::assetsViewSubModule() {
  using assets_list::Module;
  using assets_list::serviceDataSource;
  return [](AccessInterface& section, const Services& services) -> std::unique_ptr<SubModule> {
    if (!services.token || !services.walletAccount || !services.events)
      return std::make_unique<StandInSubModule>(section, nullptr);
    return std::make_unique<Module>(services.events,
                                    serviceDataSource(services.token, services.walletAccount, services.network,
                                                      services.settings, services.community));
  };
}
