// Kinds of tokens and of community token actions.
#pragma once

#include "records/wallet/token_type.h"

#include <cstdint>
#include <string>

namespace community_tokens {

// The standard a token follows: the one token kind of the wallet records.
using TokenType = records::wallet::TokenType;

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
