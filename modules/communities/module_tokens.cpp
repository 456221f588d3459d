// The portal's two token lists, which the permission and airdrop screens offer: the
// assets (the wallet's tokens on the current chains and the communities' ERC20 tokens)
// and the collectibles (the communities' ERC721 tokens). Community entries come from
// the communities' published metadata and stay through every rebuild of the wallet part.
#include <QHash>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/log/log.h"
#include "modules/communities/module.h"
#include "modules/communities/view.h"
#include "qml_bridge/token_list_model.h"
#include "records/communities/community_dto.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "records/community_tokens/community_token_dto.h"
#include "records/wallet/network_events.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/network/service.h"
#include "services/token/service.h"
#include "services/token/token_events.h"

namespace communities {

namespace {

const vlog::Logger kLog{""};

using bridge::TokenListItem;
using community_tokens::CommunityTokenDto;
using records::communities::CommunityDto;
using records::communities::CommunityTokensMetadataDto;
using records::wallet::TokenType;

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

constexpr qlonglong kCommunityPrivilegesLevel = 2;
constexpr qlonglong kWalletTokenCategory = 2;

// A row's identity in both lists: its symbol and its community together.
std::string pairKey(const std::string& symbol, const std::string& communityId) {
  std::string key;
  key.reserve(symbol.size() + communityId.size() + 1);
  key.append(symbol).push_back('\x1f');
  key.append(communityId);
  return key;
}
std::string pairKey(const QString& symbol, const QString& communityId) {
  return pairKey(symbol.toStdString(), communityId.toStdString());
}

// The hash a row's (symbol, community id) pair is found by in a rebuild; the rows built
// here carry it (TokenListItem::pairHash).
std::size_t pairHash(const QString& symbol, const QString& communityId) {
  return std::size_t(qHash(symbol)) * 1099511628211ull ^ std::size_t(qHash(communityId));
}

std::unordered_set<std::string> rowPairs(const bridge::TokenListModel& model) {
  std::unordered_set<std::string> pairs;
  pairs.reserve(model.items().size());
  for (const TokenListItem& item : model.items()) pairs.insert(pairKey(item.symbol, item.communityId));
  return pairs;
}

// The item of one metadata entry; the first token of `tokens` with its symbol, of
// whatever community, gives the supply and the privileges level.
TokenListItem buildTokenListItem(const std::vector<CommunityTokenDto>& tokens, const CommunityTokensMetadataDto& metadata,
                                 const QString& communityId) {
  TokenListItem item;
  if (!metadata.contractAddresses.empty()) {
    const auto& [chainId, address] = *metadata.contractAddresses.begin();
    item.key = QString::number(chainId) + "-" + qs(address);
  }
  item.name = qs(metadata.name);
  item.symbol = qs(metadata.symbol);
  item.icon = qs(metadata.image);
  item.category = 0;
  item.communityId = communityId;
  item.decimals = metadata.tokenType == TokenType::ERC20 ? 18 : 0;
  const auto match = std::find_if(tokens.begin(), tokens.end(),
                                  [&](const CommunityTokenDto& token) { return token.symbol == metadata.symbol; });
  if (match == tokens.end()) {
    item.supply = "1";
    item.infiniteSupply = true;
    item.privilegesLevel = kCommunityPrivilegesLevel;
  } else {
    item.supply = qs(match->supply.toDecimal());
    item.infiniteSupply = match->infiniteSupply;
    item.privilegesLevel = match->privilegesLevel;
  }
  item.pairHash = pairHash(item.symbol, item.communityId);
  return item;
}

// A row of the wallet's tokens, from a token group or from one of its tokens: both
// carry a key, a name, a symbol and decimals; the supply is not the wallet's to know.
template <class Source>
TokenListItem walletTokenItem(const Source& source, const std::string& communityId, qlonglong privilegesLevel) {
  TokenListItem item;
  item.key = qs(source.key());
  item.name = qs(source.name());
  item.symbol = qs(source.symbol());
  item.decimals = source.decimals;
  item.category = kWalletTokenCategory;
  item.communityId = qs(communityId);
  item.supply = "1";
  item.infiniteSupply = true;
  item.privilegesLevel = privilegesLevel;
  return item;
}

}  // namespace

void Module::subscribeTokenLists(EventSubscriptions& on) {
  on.on(records::communities::kCommunityTokenMetadataAdded,
        [this](const records::communities::CommunityTokenMetadataArgs& args) {
          onCommunityTokenMetadataAdded(qs(args.communityId), args.tokenMetadata);
        });
  on.on(token::kTokensListUpdated, [this](const Args&) { buildTokenList(); });
  on.on(records::wallet::kNetworkEnabledUpdated, [this](const Args&) { buildTokenList(); });
  on.on(token::kAllTokenGroupsLoaded, [this](const Args&) { onAllTokenGroupsLoaded(); });
}

void Module::loadTokenList() {
  kLog.info("loadTokenList - setting tokenListLoading to true and fetching");
  m_view->setTokenListLoading(true);
  if (m_services.token) m_services.token->fetchAllTokenGroups();
}

std::vector<CommunityTokenDto> Module::getCommunityTokens(const QString& communityId) const {
  std::vector<CommunityTokenDto> tokens;
  if (!m_services.communityTokens) return tokens;
  const std::string id = communityId.toStdString();
  for (const CommunityTokenDto& token : m_services.communityTokens->communityTokens())
    if (token.communityId == id) tokens.push_back(token);
  return tokens;
}

void Module::addCommunityTokensToLists(const std::vector<const CommunityDto*>& communities) {
  static const std::vector<CommunityTokenDto> kNone;
  const std::vector<CommunityTokenDto>& tokens =
      m_services.communityTokens ? m_services.communityTokens->communityTokens() : kNone;
  bridge::TokenListModel& assetsModel = m_view->tokenListModel();
  bridge::TokenListModel& collectiblesModel = m_view->collectiblesListModel();
  // Checked against the rows as they were before this call, as one lookup each.
  const std::unordered_set<std::string> assetRows = rowPairs(assetsModel);
  const std::unordered_set<std::string> collectibleRows = rowPairs(collectiblesModel);
  std::vector<TokenListItem> assets;
  std::vector<TokenListItem> collectibles;
  for (const CommunityDto* community : communities) {
    if (!community) continue;
    const QString communityId = qs(community->id);
    for (const CommunityTokensMetadataDto& metadata : community->communityTokensMetadata) {
      if (metadata.tokenType != TokenType::ERC20 && metadata.tokenType != TokenType::ERC721) continue;
      const bool asset = metadata.tokenType == TokenType::ERC20;
      const auto& existing = asset ? assetRows : collectibleRows;
      if (existing.count(pairKey(metadata.symbol, community->id))) continue;
      (asset ? assets : collectibles).push_back(buildTokenListItem(tokens, metadata, communityId));
    }
  }
  assetsModel.addItems(assets);
  collectiblesModel.addItems(collectibles);
}

void Module::onCommunityTokenMetadataAdded(const QString& communityId, const CommunityTokensMetadataDto& tokenMetadata) {
  if (tokenMetadata.tokenType != TokenType::ERC20 && tokenMetadata.tokenType != TokenType::ERC721) return;
  bridge::TokenListModel& model =
      tokenMetadata.tokenType == TokenType::ERC721 ? m_view->collectiblesListModel() : m_view->tokenListModel();
  if (model.hasItem(qs(tokenMetadata.symbol), communityId)) return;
  model.addItems({buildTokenListItem(getCommunityTokens(communityId), tokenMetadata, communityId)});
}

// The rows of the last build, by the place of the group they came from. A group keeps
// its key, name, symbol and decimals and token items never change, so a place that
// holds the same group on the same current chains gives the same rows again without a
// look at its tokens: walking every token of every group (scattered on the heap) was
// most of a rebuild. The entry keeps its sources alive, so their addresses cannot come
// back for others. Only the privileges levels are looked up anew.
struct TokenRowCache {
  struct Entry {
    token::TokenGroup group;
    bool anyOnChain = false;
    std::vector<token::TokenItem> owned;
    // The group's own row, when it owns no community token: kept in the entry, so the
    // entries are read in one sweep.
    std::optional<TokenListItem> groupRow;
    // Per owned token: its row (with the hash of its pair) and its (symbol, community
    // id) key into the privileges levels.
    std::vector<TokenListItem> rows;
    std::vector<std::string> levelKeys;
  };
  // The current chains the entries were made for.
  std::vector<std::int64_t> chainIds;
  std::vector<Entry> entries;
  // The rows the model held before the last build, emptied: the next build fills their
  // storage instead of allocating (and first touching) a new one each time.
  bridge::RowVector<TokenListItem> spareRows;
  // How many (symbol, community id) pairs the last build met, which sizes the next
  // build's set of them.
  std::size_t communityPairs = 0;
};

namespace {

// The (symbol, community id) pairs of the rows built so far: an open-addressing table
// of pointers into rows that outlive it (the cache's and the model's), with the pairs'
// hashes, so that adding a pair allocates nothing.
class RowPairSet {
 public:
  explicit RowPairSet(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < 2 * expected) capacity *= 2;
    m_slots.resize(capacity);
  }
  // False when the pair was in already.
  bool insert(const TokenListItem& row, std::size_t hash) {
    if (2 * (m_size + 1) > m_slots.size()) grow();
    return place(row, hash);
  }
  std::size_t size() const { return m_size; }

 private:
  struct Slot {
    const TokenListItem* row = nullptr;
    std::size_t hash = 0;
  };
  bool place(const TokenListItem& row, std::size_t hash) {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = m_slots[at];
      if (!slot.row) {
        slot = {&row, hash};
        ++m_size;
        return true;
      }
      if (slot.hash == hash && slot.row->symbol == row.symbol && slot.row->communityId == row.communityId)
        return false;
    }
  }
  void grow() {
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    m_size = 0;
    for (const Slot& slot : old)
      if (slot.row) place(*slot.row, slot.hash);
  }
  std::vector<Slot> m_slots;
  std::size_t m_size = 0;
};

}  // namespace

void Module::buildTokenList() {
  const std::vector<std::int64_t> chainIds =
      m_services.network ? m_services.network->getCurrentChainIds() : std::vector<std::int64_t>{};
  // A handful of chains: a scan beats hashing.
  const auto onChain = [&chainIds](std::int64_t chainId) {
    return std::find(chainIds.begin(), chainIds.end(), chainId) != chainIds.end();
  };
  static const std::vector<token::TokenGroup> kNoGroups;
  // Main thread only: nothing changes the service's groups while they are walked.
  const std::vector<token::TokenGroup>& groups = m_services.token ? m_services.token->allTokenGroups() : kNoGroups;

  // The privileges level of a community's token: its first token of that symbol gives it.
  std::unordered_map<std::string, qlonglong> levels;
  if (m_services.communityTokens)
    for (const CommunityTokenDto& token : m_services.communityTokens->communityTokens())
      levels.emplace(pairKey(token.symbol, token.communityId), token.privilegesLevel);

  if (!m_tokenRowCache) m_tokenRowCache = std::make_shared<TokenRowCache>();
  const bool sameChains = m_tokenRowCache->chainIds == chainIds;
  if (!sameChains) m_tokenRowCache->chainIds = chainIds;
  std::vector<TokenRowCache::Entry>& cache = m_tokenRowCache->entries;
  cache.resize(groups.size());

  bridge::TokenListModel& model = m_view->tokenListModel();
  bridge::RowVector<TokenListItem> items = std::move(m_tokenRowCache->spareRows);
  items.clear();
  items.reserve(qsizetype(groups.size() + model.items().size()));
  // The rows are not copied into the set: its pointers stay valid while the cache and
  // the model's rows do, which is until the reset below. Only community rows enter it,
  // about as many as last time.
  RowPairSet communityPairs(m_tokenRowCache->communityPairs);
  std::vector<token::TokenItem> owned;
  for (std::size_t place = 0; place < groups.size(); ++place) {
    const token::TokenGroup& group = groups[place];
    TokenRowCache::Entry& entry = cache[place];
    if (!group) {
      entry = {};
      continue;
    }
    if (!sameChains || entry.group != group) {
      owned.clear();
      bool anyOnChain = false;
      for (const token::TokenItem& token : group->tokens) {
        if (!token || !onChain(token->chainId)) continue;
        anyOnChain = true;
        if (!token->communityData().id.empty()) owned.push_back(token);
      }
      if (entry.group != group || entry.owned != owned || (anyOnChain && owned.empty() && !entry.groupRow)) {
        entry.groupRow.reset();
        entry.rows.clear();
        entry.levelKeys.clear();
        if (anyOnChain && owned.empty()) entry.groupRow = walletTokenItem(*group, {}, kCommunityPrivilegesLevel);
        for (const token::TokenItem& token : owned) {
          entry.rows.push_back(walletTokenItem(*token, token->communityData().id, kCommunityPrivilegesLevel));
          entry.rows.back().pairHash = pairHash(entry.rows.back().symbol, entry.rows.back().communityId);
          entry.levelKeys.push_back(pairKey(std::string(token->symbol()), token->communityData().id));
        }
        entry.owned = owned;
      }
      entry.group = group;
      entry.anyOnChain = anyOnChain;
    }
    if (!entry.anyOnChain) continue;
    if (entry.owned.empty()) {
      items.push_back(*entry.groupRow);
      continue;
    }
    for (std::size_t i = 0; i < entry.rows.size(); ++i) {
      const TokenListItem& row = entry.rows[i];
      items.push_back(row);
      if (!levels.empty()) {
        const auto level = levels.find(entry.levelKeys[i]);
        items[items.size() - 1].privilegesLevel = level == levels.end() ? kCommunityPrivilegesLevel : level->second;
      }
      communityPairs.insert(row, row.pairHash);
    }
  }
  // The community rows added from metadata survive; a row the groups just gave again is
  // not copied a second time. Rows built here know their pair's hash already.
  for (const TokenListItem& row : model.items()) {
    if (row.communityId.isEmpty()) continue;
    const std::size_t hash = row.pairHash != 0 ? row.pairHash : pairHash(row.symbol, row.communityId);
    if (!communityPairs.insert(row, hash)) continue;
    items.push_back(row);
  }
  m_tokenRowCache->communityPairs = communityPairs.size();
  model.swapItems(items);
  // The old rows go once the views read the new ones; their storage stays for next time.
  items.clear();
  m_tokenRowCache->spareRows = std::move(items);
}

void Module::onAllTokenGroupsLoaded() {
  kLog.info("onAllTokenGroupsLoaded - building tokens from wallet");
  buildTokenList();
  kLog.info("onAllTokenGroupsLoaded - setting tokenListLoading to false");
  m_view->setTokenListLoading(false);
}

}  // namespace communities
