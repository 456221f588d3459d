// The contracts of one token group that the wallet's accounts hold, as showcase keys.
// A community token has no listed symbol that the showcase could go by: it is shown
// by its contract on each chain ("<chain id>+<contract address>"), as the showcase
// keeps any token that is not a listed one.
#pragma once

#include <string>
#include <vector>

#include "services/wallet_account/token_balances.h"

namespace profile_section::profile {

// The keys of the group's contracts that some account holds a balance of (zero
// balances and entries without a chain or contract left out), each once (the address
// in lower case), ordered by chain id and then address.
std::vector<std::string> heldContractKeys(const wallet_account::TokenBalanceGroups& groups, const std::string& groupKey);

}  // namespace profile_section::profile
