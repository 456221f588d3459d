// On-ramp providers as the backend describes them, the parameters of a purchase link,
// and their JSON forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/wallet/token_dto.h"

namespace ramp {

struct CryptoRampDto {
  std::string id;
  std::string name;
  std::string description;
  // A text as the provider words it ("1.5% - 2.9%"), not a number.
  std::string fees;
  std::string logoUrl;
  std::string hostname;
  bool supportsSinglePurchase = false;
  bool supportsRecurrentPurchase = false;
  std::vector<std::int64_t> supportedChainIds;
  std::vector<records::wallet::TokenDto> supportedTokens;
  bool urlsNeedParameters = false;
};

// What a purchase link is asked for with; an unset field is not sent at all.
struct CryptoRampParametersDto {
  bool isRecurrent = false;
  std::optional<std::string> destAddress;
  std::optional<std::int64_t> chainID;
  std::optional<std::string> symbol;
};

// {"isRecurrent", then "destAddress", "chainID" and "symbol" when set}.
nlohmann::ordered_json cryptoRampParametersToJson(const CryptoRampParametersDto& parameters);
// The parameters back from that object: a field is set when its key is there, to the
// empty text or 0 when its value is of another kind; isRecurrent only for true.
CryptoRampParametersDto cryptoRampParametersFromJson(const nlohmann::ordered_json& object);

// The providers of a providers task result {"result": [..]}, in order; a result that is
// not a list gives none. A reply that cannot be read as providers (an element that is
// no object, one without "supportedChainIds" or "supportedTokens", a token that does
// not read) raises.
std::vector<CryptoRampDto> readCryptoRampProviders(std::string_view resultText);

}  // namespace ramp
