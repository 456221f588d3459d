// A blockchain network the wallet knows, with the RPC endpoints that serve it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/json/field_table.h"
#include "records/wallet/rpc_provider_dto.h"

namespace records::wallet {

// The "rpcProviders" list: each element's "type" is checked first, and only
// providers of a known type are decoded; the others are dropped silently.
struct ProviderList {
  // Providers are collected in a local vector that replaces the caller's vector only after the
  // whole array is read, so an exception part-way leaves the old list as it was. Order and
  // duplicates are kept: three elements of which the second has an unknown type give two
  // providers, first and third. An empty array gives an empty list.
  static void read(JsonReader& in, std::vector<RpcProviderDto>& providers);
  // Writes each provider in the vector without any filter. Providers dropped by read() are not in
  // it, so reading a list and writing it back does not restore them.
  static void write(JsonWriter& out, const std::vector<RpcProviderDto>& providers);
};

struct NetworkDto {
  std::int64_t chainId = 0;
  std::int64_t nativeCurrencyDecimals = 0;
  std::int64_t layer = 0;
  std::string chainName;
  std::vector<RpcProviderDto> rpcProviders;
  std::string blockExplorerUrl;
  std::string iconUrl;
  std::string nativeCurrencyName;
  std::string nativeCurrencySymbol;
  bool isTest = false;
  bool enabled = false;
  std::string chainColor;
  std::string shortName;
  std::int64_t relatedChainID = 0;
  bool isActive = false;
  bool isDeactivatable = false;
  bool eip1559Enabled = false;
  bool noBaseFee = false;
  bool noPriorityFee = false;
  bool communitiesSupported = false;
};

// The third argument of "rpcProviders" puts ProviderList in charge of that member; without it the
// filter on provider types would not be applied. The quoted names are the wire names, and their
// spelling is not uniform: "relatedChainID" ends in a capital ID, "chainId" does not.
constexpr auto recordFields(Of<NetworkDto>) {
  using R = NetworkDto;
  return table<R>("NetworkDto", field("chainId", &R::chainId),
                  field("nativeCurrencyDecimals", &R::nativeCurrencyDecimals),
                  field("layer", &R::layer), field("chainName", &R::chainName),
                  field("rpcProviders", &R::rpcProviders, ProviderList{}),
                  field("blockExplorerUrl", &R::blockExplorerUrl), field("iconUrl", &R::iconUrl),
                  field("nativeCurrencyName", &R::nativeCurrencyName),
                  field("nativeCurrencySymbol", &R::nativeCurrencySymbol), field("isTest", &R::isTest),
                  field("enabled", &R::enabled), field("chainColor", &R::chainColor),
                  field("shortName", &R::shortName), field("relatedChainID", &R::relatedChainID),
                  field("isActive", &R::isActive), field("isDeactivatable", &R::isDeactivatable),
                  field("eip1559Enabled", &R::eip1559Enabled), field("noBaseFee", &R::noBaseFee),
                  field("noPriorityFee", &R::noPriorityFee),
                  field("communitiesSupported", &R::communitiesSupported));
}

}  // namespace records::wallet
