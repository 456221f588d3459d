// ENS names: the product's own usernames completed with its parent domain, and the
// lookups of the public key and the address a name points to on a chain. Any
// thread; no state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wallet_common {

// The parent domain of the product's usernames (a build setting, ".veltrix.eth").
std::string_view ensParentDomain();

// The name unchanged when it ends with ".eth" (letter case counts), else with the
// parent domain appended. Neither trimmed nor lowered.
std::string normalizeEnsName(std::string_view name);

// The text the backend stores for the normalised name ("ens_publicKeyOf",
// "ens_addressOf" with [chainId, name]); "" when there is none or the call fails
// for any reason. Nothing is logged.
std::string ensPublicKeyOf(std::int64_t chainId, std::string_view name);
std::string ensAddressOf(std::int64_t chainId, std::string_view name);

}  // namespace wallet_common
