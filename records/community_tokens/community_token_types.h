// Kinds of tokens and of community token actions.
#pragma once

#include <cstdint>
#include <string>

namespace community_tokens {

// The standard a token follows; its number is its JSON form in records.
enum class TokenType : int {
  Native = 0,
  ERC20 = 1,
  ERC721 = 2,
  ERC1155 = 3,
  Unknown = 4,
  ENS = 5,
};

// Log property text: the value's name, "" for a number outside the enum.
std::string logValueText(TokenType value);

// What a community token transaction does.
enum class CommunityTokenActionType : int {
  Unknown = 0,
  Airdrop = 1,
  Burn = 2,
  RemoteDestruct = 3,
};

// Log property text: the value's name, "" for a number outside the enum.
std::string logValueText(CommunityTokenActionType value);

}  // namespace community_tokens
