// Reading the community tokens service's details of a community's tokens: a JSON list
// with one object per token ("address", "remainingSupply", "burnState",
// "remoteDestructedAddresses", "destructedAmount"). A malformed list, or a malformed
// entry of a token that is asked for, is a ValueError.
#pragma once

#include <QStringList>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "core/utils/uint256.h"

namespace main_module {

struct TokenDetails {
  UInt256 remainingSupply;
  std::uint8_t burnState = 0;
  QStringList remoteDestructedAddresses;
  UInt256 destructedAmount;
};

// Every entry is an object with an "address"; anything else is a ValueError.
void checkTokenDetailsList(const nlohmann::ordered_json& items);
// The first entry whose "address" is that text byte for byte; none without one. Texts
// that are no texts read as empty (an empty amount is 0), a burn state that is no
// integer reads as 0; a missing key, a burn state outside 0..2 or an amount that is not
// decimal digits is a ValueError.
std::optional<TokenDetails> tokenDetailsFor(const nlohmann::ordered_json& items, const std::string& address);

}  // namespace main_module
