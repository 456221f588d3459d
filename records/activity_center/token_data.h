// The token data of an activity center notification: the chain, transaction,
// wallet and token of a transfer or a community token event. Read leniently, like
// the notification that holds it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"
#include "records/collectibles/collectible_unique_id.h"

namespace activity_center {

struct TokenData {
  std::int64_t chainId = 0;
  // Absent when the notification names no collectible, or names one that does not read.
  std::shared_ptr<const collectibles::CollectibleUniqueID> collectibleId;
  std::string txHash;
  std::string walletAddress;
  bool isFirst = false;
  // The backend's key is "communiyId".
  std::string communiyId;
  std::string amount;
  std::string name;
  std::string symbol;
  std::string imageUrl;
  std::int64_t tokenType = 0;
};

TokenData toTokenData(const nlohmann::ordered_json& node);

}  // namespace activity_center

// A text only from a JSON string, an integer only from a JSON integer, true only from
// JSON true; anything else leaves the field at its default. A "collectibleId" that
// lacks one of "contractID", "chainID", "address" and "tokenID", or whose token id is
// not decimal digits, is left absent with a warning: the rest of the record reads on.
template <>
struct records::Codec<activity_center::TokenData> {
  static void read(JsonReader& in, activity_center::TokenData& value);
  static void readFresh(JsonReader& in, activity_center::TokenData& value);
  static void write(JsonWriter& out, const activity_center::TokenData& value);
};
