// Token items: the client's form of one token on one chain, built from the backend's
// token records, and the built-in items of a chain's native currency and of the
// Veltrix token. The builders are pure, so the service's tasks use them on workers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/wallet/token_dto.h"
#include "records/wallet/token_item_obj.h"
#include "records/wallet/token_type.h"

namespace token {

using records::wallet::CommunityDataDto;
using records::wallet::TokenDto;
using records::wallet::TokenItemObj;
using records::wallet::TokenType;
using records::wallet::TokenPreferencesDto;
using records::wallet::VersionDto;

// A shared, never changed item; null stands for a missing token.
using TokenItem = std::shared_ptr<const TokenItemObj>;

// Tokens by their key. The table's key is a view of the key inside the item it holds, so
// that a table of many thousand tokens keeps no second copy of each key: put items in
// with putByKey, which gives a replaced entry the view of its new item.
using TokensByKey = std::unordered_map<std::string_view, TokenItem>;
// The item (not null) under its own key, in place of the one held there before.
void putByKey(TokensByKey& table, TokenItem item);
// Token lists by group key, each keyed by a view of its first item's group key: a list
// only ever grows at its end, so that item stays.
using TokenListsByGroupKey = std::unordered_map<std::string_view, std::vector<TokenItem>>;
// Appends the item (not null) to the list of its group key.
void appendByGroupKey(TokenListsByGroupKey& table, TokenItem item);

inline constexpr std::string_view kZeroAddress = "0x0000000000000000000000000000000000000000";
inline constexpr std::string_view kEthNativeGroupKey = "eth-native";
inline constexpr std::string_view kBscNativeGroupKey = "bsc-native";
inline constexpr std::string_view kVeltrixGroupKey = "veltrix";
inline constexpr std::string_view kVeltrixTestGroupKey = "veltrix-test-token";

// Tab, line feed, vertical tab, form feed, carriage return and space only (an empty
// text too).
bool isBlank(std::string_view text);

// "ipfs://" at the very start (case-sensitive): every "ipfs://" in the text becomes
// the configured gateway prefix; any other text stays as it is.
std::string rewriteIpfsUri(std::string_view uri);

// The chains on which the Veltrix token takes its test form.
bool isVeltrixTestChain(std::int64_t chainId);

// Raises ValueError "invalid token dto" for a chain id below 1 or a blank address.
// The zero address (exactly) makes a native item whatever `type` says.
// The key of the token of that chain and address, as its item carries it; a chain
// below 1 or a blank address is no token (ValueError "invalid token dto").
std::string checkedTokenKey(std::int64_t chainId, const std::string& address);
TokenItem createTokenItem(const TokenDto& record, TokenType type);
// ETH on every chain but 56 and 97, which have BNB; 18 decimals, no name.
TokenItem createNativeTokenItem(std::int64_t chainId);
// VLX on main networks, VLY on test networks; null for a chain without the token.
TokenItem createVeltrixTokenItem(std::int64_t chainId);

CommunityDataDto getTokenCommunityData(const TokenItem& item);

// The records of a JSON array of tokens; anything but a non-empty array gives none.
// A record that cannot be read raises.
std::vector<TokenDto> toTokenDtos(const nlohmann::ordered_json& node);
// ERC20 items of the records in order; the first failure raises.
std::vector<TokenItem> createTokenItems(const std::vector<TokenDto>& records);

// "major.minor.patch".
std::string versionText(const VersionDto& version);

}  // namespace token
