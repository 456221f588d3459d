// Configured token settings that the client and the local backend share: the IPFS
// gateway that token and token-list logos are rewritten to, and the contract address
// of the Veltrix token on each chain that carries it. One place, so a token the local
// backend seeds is the token the client builds for that chain.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace wallet_token_settings {

// An https gateway whose path ends in "/ipfs/": "ipfs://<cid>" becomes this prefix
// followed by "<cid>".
inline constexpr std::string_view kIpfsGatewayPrefix = "https://ipfs.veltrix.network/ipfs/";

struct ChainAddress {
  std::int64_t chainId;
  std::string_view address;
};

// The Veltrix token's contract per chain (main networks carry VLX, test networks VLY).
inline constexpr std::array<ChainAddress, 7> kVeltrixTokenAddresses{{
    {1, "0x744d70fdbe2ba4cf95131626614a1763df805b9e"},
    {10, "0x650af3c15af43dcb218406d30784416d64cfb6b2"},
    {8453, "0x662015ec830df08c0fc45896fab726542e8ac09e"},
    {42161, "0x3a7b58d1f0c62e3b1a9c4f25e8d07b6c91a4e5f2"},
    {84532, "0x5e3c1f9a7b2d4e6c8a0b1d3f5e7a9c2b4d6f8e01"},
    {560048, "0x4b1d7e9c3a5f2e8d6c0a9b7e5d3c1f8a6e4b2d90"},
    {11155111, "0xe452027cdef746c7cd3db31cb700428b16cd8e51"},
}};

// The contract of the Veltrix token on the chain; empty when the chain has none.
constexpr std::string_view veltrixTokenAddress(std::int64_t chainId) {
  for (const auto& entry : kVeltrixTokenAddresses)
    if (entry.chainId == chainId) return entry.address;
  return {};
}

}  // namespace wallet_token_settings
