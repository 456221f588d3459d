// The keys under which tokens and community-token contracts are filed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "<chainId>_<address lower-cased>", e.g. "10_0xabc".
std::string contractUniqueKey(std::int64_t chainId, std::string_view contractAddress);

// "<chainId>-<address lower-cased>", e.g. "1-0xabc".
std::string createTokenKey(std::int64_t chainId, std::string_view address);

// Whether the key names a token by its address: the lower-cased key holds "-0x".
bool isAddressTokenKey(std::string_view key);

// The token key of a community token key "<chainId>-<address>[-...]". Fails with a
// ValueError "unsupported community token format" without a "-" and with
// "invalid integer: <part>" when the chain id is not a decimal integer.
std::string communityKeyToTokenKey(std::string_view communityTokenKey);
