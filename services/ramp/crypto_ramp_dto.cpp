/*
 * Turns the backend's JSON for on-ramp providers into records, and converts purchase-link
 * parameters to JSON and back. Provider text is parsed once, then each list element is converted
 * separately; an exception from any element leaves the reader, so callers get the whole list or
 * none. The parameter functions mirror each other: an unset optional becomes an absent key, and an
 * absent key becomes an unset optional.
 */
#include "services/ramp/crypto_ramp_dto.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "records/messages/tree_values.h"

namespace ramp {

namespace {

using nlohmann::ordered_json;
using records::tree::flagOf;
using records::tree::integerValue;
using records::tree::textOf;

// The reference points into the object passed in, so it is valid only as long as that object is.
const ordered_json& required(const ordered_json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) throw std::invalid_argument(std::string("a provider without \"") + key + "\"");
  return *it;
}

CryptoRampDto toCryptoRampDto(const ordered_json& provider) {
  if (!provider.is_object()) throw std::invalid_argument("a provider is not an object");
  CryptoRampDto dto;
  dto.id = textOf(provider, "id");
  dto.name = textOf(provider, "name");
  dto.description = textOf(provider, "description");
  dto.fees = textOf(provider, "fees");
  dto.logoUrl = textOf(provider, "logoUrl");
  dto.hostname = textOf(provider, "hostname");
  dto.supportsSinglePurchase = flagOf(provider, "supportsSinglePurchase");
  dto.supportsRecurrentPurchase = flagOf(provider, "supportsRecurrentPurchase");
  // The key must be there, but its value need not be a list: {"supportedChainIds": null} gives no
  // chains, while leaving the key out raises.
  if (const ordered_json& chains = required(provider, "supportedChainIds"); chains.is_array())
    for (const auto& chain : chains) dto.supportedChainIds.push_back(integerValue(chain));
  // Each token goes back to text because the record reader takes text, not a tree node.
  if (const ordered_json& tokens = required(provider, "supportedTokens"); tokens.is_array())
    for (const auto& token : tokens)
      dto.supportedTokens.push_back(
          records::fromJson<records::wallet::TokenDto>(records::dumpText(token), records::Mode::Lenient));
  dto.urlsNeedParameters = flagOf(provider, "urlsNeedParameters");
  return dto;
}

}  // namespace

ordered_json cryptoRampParametersToJson(const CryptoRampParametersDto& parameters) {
  ordered_json object{{"isRecurrent", parameters.isRecurrent}};
  if (parameters.destAddress) object["destAddress"] = *parameters.destAddress;
  if (parameters.chainID) object["chainID"] = *parameters.chainID;
  if (parameters.symbol) object["symbol"] = *parameters.symbol;
  return object;
}

CryptoRampParametersDto cryptoRampParametersFromJson(const ordered_json& object) {
  CryptoRampParametersDto parameters;
  if (!object.is_object()) return parameters;
  parameters.isRecurrent = flagOf(object, "isRecurrent");
  if (object.contains("destAddress")) parameters.destAddress = textOf(object, "destAddress");
  // The find result serves both the presence test and the read, so a chainID of 0 stays distinct
  // from none.
  if (const auto chain = object.find("chainID"); chain != object.end()) parameters.chainID = integerValue(*chain);
  if (object.contains("symbol")) parameters.symbol = textOf(object, "symbol");
  return parameters;
}

std::vector<CryptoRampDto> readCryptoRampProviders(std::string_view resultText) {
  const ordered_json result = records::treeFromText(resultText);
  std::vector<CryptoRampDto> providers;
  if (!result.is_object()) return providers;
  const auto list = result.find("result");
  if (list == result.end() || !list->is_array()) return providers;
  // An exception here also drops the providers already converted.
  for (const auto& provider : *list) providers.push_back(toCryptoRampDto(provider));
  return providers;
}

}  // namespace ramp
