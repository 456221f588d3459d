// Results that the token service's background tasks post back to its slots. An
// empty "error" means the task succeeded; the raw members keep the task's object
// as it came, for the service to walk member by member.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/json/field_table.h"
#include "records/wallet/token_dto.h"

namespace records::wallet {

// `currency`: the currency the figures were asked in.
struct TokensMarketValuesSlotResponse {
  nlohmann::ordered_json tokenMarketValues;
  std::string error;
  std::string currency;
};

constexpr auto recordFields(Of<TokensMarketValuesSlotResponse>) {
  using R = TokensMarketValuesSlotResponse;
  return table<R>("TokensMarketValuesSlotResponse", field("tokenMarketValues", &R::tokenMarketValues),
                  field("error", &R::error), field("currency", &R::currency));
}

struct TokensDetailsSlotResponse {
  nlohmann::ordered_json tokensDetails;
  std::string error;
};

constexpr auto recordFields(Of<TokensDetailsSlotResponse>) {
  using R = TokensDetailsSlotResponse;
  return table<R>("TokensDetailsSlotResponse", field("tokensDetails", &R::tokensDetails),
                  field("error", &R::error));
}

struct TokensPricesSlotResponse {
  nlohmann::ordered_json tokensPrices;
  std::string error;
  std::string currency;
};

constexpr auto recordFields(Of<TokensPricesSlotResponse>) {
  using R = TokensPricesSlotResponse;
  return table<R>("TokensPricesSlotResponse", field("tokensPrices", &R::tokensPrices),
                  field("error", &R::error), field("currency", &R::currency));
}

struct FetchMissingTokensResponse {
  std::vector<std::string> requestedKeys;
  std::vector<TokenDto> tokens;
  std::string error;
};

constexpr auto recordFields(Of<FetchMissingTokensResponse>) {
  using R = FetchMissingTokensResponse;
  return table<R>("FetchMissingTokensResponse", field("requestedKeys", &R::requestedKeys),
                  field("tokens", &R::tokens), field("error", &R::error));
}

}  // namespace records::wallet
