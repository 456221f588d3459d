// Kinds of tokens, their deploy states and ranks, and kinds of community token actions.
#pragma once

#include <cstdint>
#include <string>

#include "core/utils/enum_text.h"
#include "records/wallet/token_type.h"

namespace community_tokens {

// The standard a token follows: the one token kind of the wallet records.
using TokenType = records::wallet::TokenType;

// Where a community token's deployment stands; only Deployed makes its contract usable.
enum class DeployState : std::uint8_t { Failed = 0, InProgress = 1, Deployed = 2 };

// A community token's rank: the community's owner token, its token master token, or one
// of its ordinary assets and collectibles.
enum class PrivilegesLevel : std::uint8_t { Owner = 0, TokenMaster = 1, Community = 2 };

// What a community token transaction does.
enum class CommunityTokenActionType : int {
  Unknown = 0,
  Airdrop = 1,
  Burn = 2,
  RemoteDestruct = 3,
};

}  // namespace community_tokens

template <>
struct EnumTexts<community_tokens::CommunityTokenActionType> {
  static constexpr std::string_view kName = "CommunityTokenActionType";
  static constexpr std::array<std::string_view, 4> kTexts{"Unknown", "Airdrop", "Burn", "RemoteDestruct"};
};

namespace community_tokens {

// Log property text: the value's name, "" for a number outside the enum.
inline std::string logValueText(CommunityTokenActionType value) { return logTextOrEmpty(value); }

}  // namespace community_tokens
