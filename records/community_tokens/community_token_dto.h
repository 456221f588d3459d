// A community token as the community tokens service keeps it.
#pragma once

#include <cstdint>
#include <string>

#include "core/utils/uint256.h"
#include "records/community_tokens/community_token_types.h"

namespace community_tokens {

struct CommunityTokenDto {
  TokenType tokenType = TokenType::Native;
  std::string communityId;
  std::string address;  // the contract address
  std::string name;
  std::string symbol;
  std::string description;
  UInt256 supply;
  bool infiniteSupply = false;
  bool transferable = false;
  bool remoteSelfDestruct = false;
  std::int64_t chainId = 0;
  std::uint8_t deployState = 0;
  std::string image;
  std::int64_t decimals = 0;
  std::string deployer;  // the deploying account's address
  std::uint8_t privilegesLevel = 0;  // 0 is the owner token
};

}  // namespace community_tokens
