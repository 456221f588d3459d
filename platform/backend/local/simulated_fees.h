// The fee market of the simulated chains, in wei per gas, and the gas of a plain transfer:
// what the fee estimates answer, what the router's paths charge and what the wallet
// sets in a dapp's transaction that leaves them out, so that every one of them agrees.
#pragma once

#include <cstdint>

namespace local_backend::simulated_fees {

inline constexpr std::uint64_t kPlainTransferGas = 21000;
// The levels of the highest fee per gas (low, medium, high), and the base and priority fees.
inline constexpr std::uint64_t kLowFee = 1'500'000'000;
inline constexpr std::uint64_t kMediumFee = 2'000'000'000;
inline constexpr std::uint64_t kHighFee = 3'000'000'000;
inline constexpr std::uint64_t kBaseFee = 1'000'000'000;
inline constexpr std::uint64_t kPriorityFee = 1'000'000'000;

}  // namespace local_backend::simulated_fees
