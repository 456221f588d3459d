// The token balances of the profile's accounts, table balances (address in lower
// case, chain, token address, raw amount as a decimal text). A new profile's default
// account is seeded once, on the first read: 1.5 ETH on chain 1, 0.25 ETH on chain
// 10 and 250 USDX on chain 1.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace local_backend {

class ProfileDb;

namespace wallet_balances {

// Makes the tables and seeds them the first time.
void ensure(ProfileDb& profile);
// The balance entries of one address, in the order they were first stored.
nlohmann::ordered_json of(ProfileDb& profile, const std::string& address);
// The default account: the profile's wallet address setting, lower case.
std::string defaultAccount(ProfileDb& profile);
// Adds a raw amount (decimal digits) to a balance; the new raw amount.
std::string add(ProfileDb& profile, const std::string& address, std::int64_t chainId,
                const std::string& tokenAddress, const std::string& rawAmount);

}  // namespace wallet_balances
}  // namespace local_backend
