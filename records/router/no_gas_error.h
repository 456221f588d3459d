// The chain whose own currency cannot pay a route's fees, as the router names it: an
// answer of errCode "WR-002" carries, in place of words, the JSON {"token", "chainId"}.
// Read here once, for the send view's rows and for the text every form shows.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace records::router {

// The chains the router found no gas on, each with the token it named, in the order
// found; only the chain ids are used.
using ChainsWithNoGas = std::vector<std::pair<std::int64_t, std::string>>;

// The chain and token of an errCode "WR-002" answer, whose description is JSON
// {"token": text, "chainId": integer}; nothing for any other code. A description that
// is not such JSON is logged and gives what was read before it failed.
ChainsWithNoGas getChainsWithNoGasFromError(const std::string& errCode, const std::string& errDescription);

}  // namespace records::router
