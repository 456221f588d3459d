/*
 * Turns backend token records into shared, constant token items and files those items in tables.
 * JSON goes through toTokenDtos to records and through createTokenItems to items; the built-in
 * native and Veltrix tokens are first written as records too, so createTokenItem applies the same
 * key check, group key choice and logo rewriting to them all. The two table functions key their
 * entries by views into the held items, so an item must stay in its entry for as long as its text
 * serves as the key.
 */
#include "services/token/token_item.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/field_table.h"
#include "core/utils/token_keys.h"
#include "platform/common/wallet_token_settings.h"

namespace token {

namespace {

constexpr std::string_view kIpfsScheme = "ipfs://";
constexpr std::int64_t kNoPrivileges = 2;
constexpr std::int64_t kNativeDecimals = 18;

constexpr std::array<std::int64_t, 16> kTestNetworkChainIds{
    97, 300, 1301, 1946, 11124, 46630, 59141, 84532, 421614, 534351, 560048, 737373, 763373,
    11155111, 11155420, 168587773};

bool isBlankChar(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool isBlank(std::string_view text) { return std::all_of(text.begin(), text.end(), isBlankChar); }

std::string rewriteIpfsUri(std::string_view uri) {
  if (!uri.starts_with(kIpfsScheme)) return std::string(uri);
  std::string out;
  out.reserve(uri.size() + wallet_token_settings::kIpfsGatewayPrefix.size());
  std::size_t from = 0;
  for (std::size_t at = uri.find(kIpfsScheme); at != std::string_view::npos; at = uri.find(kIpfsScheme, from)) {
    out.append(uri.substr(from, at - from));
    out.append(wallet_token_settings::kIpfsGatewayPrefix);
    from = at + kIpfsScheme.size();
  }
  out.append(uri.substr(from));
  return out;
}

bool isVeltrixTestChain(std::int64_t chainId) {
  return std::find(kTestNetworkChainIds.begin(), kTestNetworkChainIds.end(), chainId) != kTestNetworkChainIds.end();
}

std::string checkedTokenKey(std::int64_t chainId, const std::string& address) {
  if (chainId < 1 || isBlank(address)) throw ValueError("invalid token dto");
  return createTokenKey(chainId, address);
}

TokenItem createTokenItem(const TokenDto& record, TokenType type) {
  records::wallet::TokenItemFields fields;
  // Comes first, so a bad chain id or address raises before anything else is built.
  fields.key = checkedTokenKey(record.chainId, record.address);
  // This lets createTokenItems pass ERC20 for a whole list, even when the list holds a native
  // record.
  fields.type = record.address == kZeroAddress ? TokenType::Native : type;
  // Tokens with the same cross-chain id share a group; a token without one is grouped under its
  // own key.
  fields.groupKey = isBlank(record.crossChainId) ? fields.key : record.crossChainId;
  fields.crossChainId = record.crossChainId;
  fields.address = record.address;
  fields.name = record.name;
  fields.symbol = record.symbol;
  fields.decimals = record.decimals;
  fields.chainId = record.chainId;
  fields.logoUri = rewriteIpfsUri(record.logoUri);
  fields.customToken = record.custom;
  fields.communityData = record.communityData;
  fields.soulbound = record.soulbound;
  // Fills in for an absent level only: a 0 in the record stays 0.
  fields.privilegesLevel = record.privilegesLevel.value_or(kNoPrivileges);
  return std::make_shared<const TokenItemObj>(fields);
}

TokenItem createNativeTokenItem(std::int64_t chainId) {
  // Chain 97 is also in the test network table, yet it shares the symbol and group key of 56.
  const bool bsc = chainId == 56 || chainId == 97;
  TokenDto record;
  record.crossChainId = std::string(bsc ? kBscNativeGroupKey : kEthNativeGroupKey);
  record.address = std::string(kZeroAddress);
  record.symbol = bsc ? "BNB" : "ETH";
  record.decimals = kNativeDecimals;
  record.chainId = chainId;
  return createTokenItem(record, TokenType::Native);
}

TokenItem createVeltrixTokenItem(std::int64_t chainId) {
  const std::string_view address = wallet_token_settings::veltrixTokenAddress(chainId);
  // Without this return the blank address would raise in checkedTokenKey. Callers must test for
  // null before they pass the item to putByKey or appendByGroupKey, which dereference it.
  if (address.empty()) return nullptr;
  const bool test = isVeltrixTestChain(chainId);
  TokenDto record;
  record.crossChainId = std::string(test ? kVeltrixTestGroupKey : kVeltrixGroupKey);
  record.address = std::string(address);
  record.symbol = test ? "VLY" : "VLX";
  record.decimals = kNativeDecimals;
  record.chainId = chainId;
  return createTokenItem(record, TokenType::ERC20);
}

void putByKey(TokensByKey& table, TokenItem item) {
  if (auto held = table.find(item->key()); held != table.end()) {
    // The entry's key views the text of the item it held: it is made again with the new one.
    auto entry = table.extract(held);
    // The key must be set before the next line, which empties `item` and drops the table's hold on
    // the old item, whose text the old key views. The new key has the same text, so the entry goes
    // back under an equal key.
    entry.key() = item->key();
    entry.mapped() = std::move(item);
    table.insert(std::move(entry));
    return;
  }
  const std::string_view key = item->key();
  table.emplace(key, std::move(item));
}

void appendByGroupKey(TokenListsByGroupKey& table, TokenItem item) {
  if (auto list = table.find(item->groupKey()); list != table.end()) {
    // The vector may move its pointers as it grows, but not the items they point to, so the view
    // of the first item's group key stays valid.
    list->second.push_back(std::move(item));
    return;
  }
  // Read in a statement of its own: the order in which arguments are evaluated is not fixed, and
  // building the vector first would leave `item` null.
  const std::string_view key = item->groupKey();
  table.emplace(key, std::vector<TokenItem>{std::move(item)});
}

CommunityDataDto getTokenCommunityData(const TokenItem& item) {
  return item ? item->communityData() : CommunityDataDto{};
}

std::vector<TokenDto> toTokenDtos(const nlohmann::ordered_json& node) {
  if (!node.is_array() || node.empty()) return {};
  return records::fromTree<std::vector<TokenDto>>(node);
}

std::vector<TokenItem> createTokenItems(const std::vector<TokenDto>& records) {
  std::vector<TokenItem> items;
  items.reserve(records.size());
  // One bad record raises out of the loop, and the items built before it are dropped with the
  // vector.
  for (const auto& record : records) items.push_back(createTokenItem(record, TokenType::ERC20));
  return items;
}

std::string versionText(const VersionDto& version) {
  return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.patch);
}

}  // namespace token
