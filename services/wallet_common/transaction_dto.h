// A transaction as the backend lists it among the pending ones, and the kinds of
// pending transaction the client follows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/uint256.h"

namespace wallet_common {

struct TransactionDto {
  std::string type;
  UInt256 timestamp;
  std::string gasPrice;
  std::string gasLimit;
  // A canonical hex quantity.
  std::string value;
  UInt256 tokenId;
  std::string from;
  std::string to;
  std::int64_t networkId = 0;
  std::string data;
  std::string hash;
  std::int64_t multiTransactionId = 0;
  std::string additionalData;
  std::string symbol;
};

// Reads one transaction. "value" must be a text: one of decimal digits is read
// exactly (beyond 256 bits a ValueError), any other decimal number through the
// nearest double; "tokenId" is hexadecimal. A failure is a ValueError and no record
// comes back. Members of the wrong kind leave their field empty or zero.
std::shared_ptr<TransactionDto> toTransactionDto(const nlohmann::ordered_json& node);

enum class PendingTransactionType : std::uint8_t {
  Unknown,
  RegisterENS,
  SetPubKey,
  ReleaseENS,
  BuyStickerPack,
  WalletTransfer,
  DeployCommunityToken,
  AirdropCommunityToken,
  RemoteDestructCollectible,
  BurnCommunityToken,
  DeployOwnerToken,
  SetSignerPublicKey,
  WalletConnectTransfer,
};

// The value's name; a byte outside the enumeration gives "".
std::string pendingTransactionTypeText(PendingTransactionType type);

}  // namespace wallet_common
