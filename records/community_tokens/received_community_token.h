// A community token that one of the user's wallet accounts received, as the backend's
// "wallet" signal reports it (event type "wallet-community-token-received"), and the
// record the community tokens service announces it with. The report is read leniently:
// a member that is missing or of another kind leaves its field empty, zero or false;
// only the token's contract address must be there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/events/args.h"
#include "core/utils/address.h"
#include "records/collectibles/collectible_unique_id.h"

namespace community_tokens {

struct ReceivedCommunityData {
  std::string id;
  std::string name;
  std::string color;
  std::string image;
};

struct ReceivedCommunityTokenPayload {
  Address address;
  std::string name;
  std::string symbol;
  std::string image;
  std::int64_t chainId = 0;
  std::int64_t decimals = 0;
  bool verified = false;
  std::string tokenListID;
  ReceivedCommunityData communityData;
  // A JSON number of either kind: 5 is as many tokens as 5.0.
  double amount = 0;
  std::string txHash;
  bool isFirst = false;
};

// Fails with a ValueError when the message is not JSON, is not a JSON object, has no
// "address" ("key not found: address") or one that is no 20-byte hexadecimal text.
ReceivedCommunityTokenPayload readReceivedCommunityTokenPayload(std::string_view message);

// "communityTokens-communityTokenReceived": a received community token (tokenType 1) or
// collectible (tokenType 2) as the wallet's token lists and the community tokens module
// read it.
struct CommunityTokenReceivedArgs : Args {
  std::string name;
  std::string image;
  // "0x" and 40 lower-case hexadecimal digits.
  std::string address;
  // The collectible received; none for a token.
  std::shared_ptr<const collectibles::CollectibleUniqueID> collectibleId;
  std::string communityId;
  std::string communityName;
  std::int64_t chainId = 0;
  double amount = 0;
  std::string txHash;
  std::string symbol;
  std::int64_t decimals = 0;
  bool verified = false;
  std::string tokenListID;
  bool isFirst = false;
  std::int64_t tokenType = 1;
  // The first account of the signal, its name, and whether it is watch-only.
  std::string walletAddress;
  std::string accountName;
  bool isWatchOnlyAccount = false;
};

// The args of a received token, before the account is known.
CommunityTokenReceivedArgs receivedTokenArgs(const ReceivedCommunityTokenPayload& payload);

// The shortest decimal text that reads back to the same number, a whole number with
// one decimal place ("1.0", "0.5", "5.0").
std::string receivedAmountText(double amount);

// The token data sent with the activity-center notification request: one compact
// object with "chainId", "txHash", "walletAddress", "isFirst", "communityId", "amount"
// (as receivedAmountText), "name", "symbol" and "tokenType", in this order, then for a
// collectible "collectibleId" {"contractID": {"chainID", "address"}, "tokenID" as a
// decimal text}.
std::string receivedTokenToJson(const CommunityTokenReceivedArgs& args);

}  // namespace community_tokens
