/*
 * Reads the token data of a notification from JSON and writes it back. Plain fields are taken
 * straight from their members. The collectible id is gathered in pieces by two helpers and built
 * only when all of them are there. A piece that is missing or unreadable costs just the id: the
 * helper hands back a reason, which the codec logs before it reads on.
 */
#include "records/activity_center/token_data.h"

#include <optional>
#include <string_view>

#include "core/json/uint256_codec.h"
#include "core/log/log.h"
#include "records/signals/signal_reading.h"

namespace activity_center {

namespace {

const vlog::Logger kLog{"activity-center-service"};

using records::JsonReader;
using records::TokenKind;

// The contract of a collectible id: chain and address, and whether both were there.
struct ContractRead {
  std::int64_t chainID = 0;
  std::string address;
  // Kept apart from the values, because a chain of 0 or an empty address does not tell whether the
  // member was there.
  bool hasChain = false;
  bool hasAddress = false;
};

// The flags record presence, not a usable value: a "chainID" given as a string reads as 0 and
// still counts as there.
ContractRead readContract(JsonReader& in) {
  ContractRead contract;
  signal_records::forEachMember(in, [&](std::string_view name) {
    if (name == "chainID") {
      contract.chainID = signal_records::readInteger(in);
      contract.hasChain = true;
    } else if (name == "address") {
      signal_records::readText(in, contract.address);
      contract.hasAddress = true;
    } else {
      in.skipValue();
    }
  });
  return contract;
}

// The collectible id, or the reason it does not read.
std::shared_ptr<const collectibles::CollectibleUniqueID> readCollectibleId(JsonReader& in, std::string& problem) {
  std::optional<ContractRead> contract;
  // Empty until a "tokenID" is read, and empty again when its text does not parse.
  std::optional<UInt256> tokenId;
  bool hasToken = false;
  signal_records::forEachMember(in, [&](std::string_view name) {
    if (name == "contractID") {
      contract = readContract(in);
    } else if (name == "tokenID") {
      hasToken = true;
      if (in.peek() == TokenKind::String) {
        const std::string_view text = in.readText();
        tokenId = records::DecimalText::parse(text);
        // The reason is noted but reading goes on, so that the whole object is consumed and the
        // caller's reader can continue after it.
        if (!tokenId) problem = "the token id is not a decimal number";
      } else {
        in.skipValue();
        tokenId = UInt256{};  // not a text: reads as 0
      }
    } else {
      in.skipValue();
    }
  });
  // A token id that does not parse is reported ahead of missing keys, even if a later "tokenID"
  // would parse.
  if (!problem.empty()) return nullptr;
  // The order matters: the contract is dereferenced only once it is known to exist. Only the first
  // gap is named, so an id with neither "address" nor "tokenID" reports the address.
  if (!contract) problem = "key not found: contractID";
  else if (!contract->hasChain) problem = "key not found: chainID";
  else if (!contract->hasAddress) problem = "key not found: address";
  else if (!hasToken) problem = "key not found: tokenID";
  if (!problem.empty()) return nullptr;
  auto id = std::make_shared<collectibles::CollectibleUniqueID>();
  id->contractID.chainID = contract->chainID;
  id->contractID.address = std::move(contract->address);
  // Cannot be empty here: hasToken is set, and a failed parse would have left a problem and
  // returned above.
  id->tokenID = *tokenId;
  return id;
}

}  // namespace

TokenData toTokenData(const nlohmann::ordered_json& node) { return records::fromTree<TokenData>(node); }

}  // namespace activity_center

namespace records {

void Codec<activity_center::TokenData>::read(JsonReader& in, activity_center::TokenData& value) {
  // Clears a reused record, since readFresh leaves fields without a member as they were.
  value = {};
  readFresh(in, value);
}

void Codec<activity_center::TokenData>::readFresh(JsonReader& in, activity_center::TokenData& value) {
  using signal_records::readBoolean;
  using signal_records::readInteger;
  using signal_records::readText;
  signal_records::forEachMember(in, [&](std::string_view name) {
    if (name == "chainId") value.chainId = readInteger(in);
    else if (name == "txHash") readText(in, value.txHash);
    else if (name == "walletAddress") readText(in, value.walletAddress);
    else if (name == "isFirst") value.isFirst = readBoolean(in);
    else if (name == "communiyId") readText(in, value.communiyId);
    else if (name == "amount") readText(in, value.amount);
    else if (name == "name") readText(in, value.name);
    else if (name == "symbol") readText(in, value.symbol);
    else if (name == "imageUrl") readText(in, value.imageUrl);
    else if (name == "tokenType") value.tokenType = readInteger(in);
    else if (name == "collectibleId") {
      // Dropped first, so a repeated "collectibleId" that is null or does not read leaves no
      // earlier id behind.
      value.collectibleId.reset();
      // Leaves only the handler of this member; the members after it are still read.
      if (in.readNullIf()) return;
      std::string problem;
      value.collectibleId = activity_center::readCollectibleId(in, problem);
      if (!value.collectibleId)
        activity_center::kLog.warn("collectible id of a notification left out", {{"reason", problem}});
    } else {
      in.skipValue();
    }
  });
}

// An absent collectible id is written as null, which readFresh takes as absent without a warning.
// The key is therefore present in every written record.
void Codec<activity_center::TokenData>::write(JsonWriter& out, const activity_center::TokenData& value) {
  out.beginObject();
  out.key("chainId");
  out.integer(value.chainId);
  out.key("collectibleId");
  if (value.collectibleId)
    Codec<collectibles::CollectibleUniqueID>::write(out, *value.collectibleId);
  else
    out.null();
  out.key("txHash");
  out.string(value.txHash);
  out.key("walletAddress");
  out.string(value.walletAddress);
  out.key("isFirst");
  out.boolean(value.isFirst);
  out.key("communiyId");
  out.string(value.communiyId);
  out.key("amount");
  out.string(value.amount);
  out.key("name");
  out.string(value.name);
  out.key("symbol");
  out.string(value.symbol);
  out.key("imageUrl");
  out.string(value.imageUrl);
  out.key("tokenType");
  out.integer(value.tokenType);
  out.endObject();
}

}  // namespace records
