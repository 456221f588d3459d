// One network of the send screen: whether the route through it is enabled and
// preferred, whether there is gas, the token balance on it and the amounts in and out,
// and the destination chains as a ":"-joined text. A plain shared record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wallet_common { class CurrencyAmount; }

namespace send {

class NetworkRouteItem {
 public:
  // Enabled and with gas until told otherwise.
  NetworkRouteItem(std::int64_t chainId, std::int64_t layer, bool isRoutePreferred,
                   std::shared_ptr<wallet_common::CurrencyAmount> tokenBalance, std::string amountIn,
                   std::string amountOut, std::vector<std::int64_t> toNetworks);

  std::int64_t chainId = 0;
  std::int64_t layer = 0;
  bool isRouteEnabled = true;
  bool isRoutePreferred = false;
  bool hasGas = true;
  std::shared_ptr<wallet_common::CurrencyAmount> tokenBalance;
  std::string amountIn;
  std::string amountOut;
  std::vector<std::int64_t> toNetworks;

  // "1:10:42161"; "" for none.
  std::string toNetworksText() const;
  // Empties the list, then appends each ":"-separated piece of a non-empty text; a piece
  // that is no decimal integer is a ValueError "invalid integer: <piece>", the pieces
  // before it staying appended.
  void setToNetworks(const std::string& text);
};

std::shared_ptr<NetworkRouteItem> newNetworkRouteItem(std::int64_t chainId, std::int64_t layer, bool isRoutePreferred,
                                                      std::shared_ptr<wallet_common::CurrencyAmount> tokenBalance,
                                                      std::string amountIn, std::string amountOut,
                                                      std::vector<std::int64_t> toNetworks);

}  // namespace send
