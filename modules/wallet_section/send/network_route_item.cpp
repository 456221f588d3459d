/*
 * Holds the data of one chain's row in the send form and converts its list of target chains to and
 * from colon-separated text. toNetworksText and setToNetworks are inverses, so a change to the
 * separator must be made in both.
 */
#include "modules/wallet_section/send/network_route_item.h"

#include <charconv>
#include <utility>

#include "core/errors.h"

namespace send {

NetworkRouteItem::NetworkRouteItem(std::int64_t chainId, std::int64_t layer, bool isRoutePreferred,
                                   std::shared_ptr<wallet_common::CurrencyAmount> tokenBalance, std::string amountIn,
                                   std::string amountOut, std::vector<std::int64_t> toNetworks)
    : chainId(chainId),
      layer(layer),
      isRoutePreferred(isRoutePreferred),
      tokenBalance(std::move(tokenBalance)),
      amountIn(std::move(amountIn)),
      amountOut(std::move(amountOut)),
      toNetworks(std::move(toNetworks)) {}

std::string NetworkRouteItem::toNetworksText() const {
  std::string text;
  // The separator goes before every id but the first: {1, 10} gives "1:10", and an empty list
  // gives empty text.
  for (std::size_t i = 0; i < toNetworks.size(); ++i) text += (i ? ":" : "") + std::to_string(toNetworks[i]);
  return text;
}

void NetworkRouteItem::setToNetworks(const std::string& text) {
  toNetworks.clear();
  // Empty text means no target chains. Without this return the loop would see one empty piece and
  // throw.
  if (text.empty()) return;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(':', start);
    const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::int64_t value = 0;
    const auto [at, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be a decimal integer that fits 64 bits. "10x" stops early at x, a
    // number too large sets ec, and "1:" or "1::10" contains an empty piece; each throws
    // ValueError.
    if (piece.empty() || ec != std::errc() || at != piece.data() + piece.size()) throw ValueError("invalid integer: " + piece);
    toNetworks.push_back(value);
    if (end == std::string::npos) return;
    start = end + 1;
  }
}

std::shared_ptr<NetworkRouteItem> newNetworkRouteItem(std::int64_t chainId, std::int64_t layer, bool isRoutePreferred,
                                                      std::shared_ptr<wallet_common::CurrencyAmount> tokenBalance,
                                                      std::string amountIn, std::string amountOut,
                                                      std::vector<std::int64_t> toNetworks) {
  return std::make_shared<NetworkRouteItem>(chainId, layer, isRoutePreferred, std::move(tokenBalance),
                                            std::move(amountIn), std::move(amountOut), std::move(toNetworks));
}

}  // namespace send
