// The holders of a community token as the backend's replies give them: an asset's
// members with a balance, a collectible's owners matched to the community's members.
// The members reply maps each wallet address a member shared to the member's contact.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/community_tokens/community_collectible_owner.h"

namespace community_tokens {

// The members' wallet addresses in the reply's order, unchanged; a reply that is no
// object is a ValueError.
nlohmann::ordered_json memberWalletAddresses(const nlohmann::ordered_json& members);

// From the balances reply (chain id → wallet → token → hexadecimal balance): every
// member with a non-zero balance, once, its address upper-cased, with one balance under
// token id 0. A later balance of the same wallet replaces the earlier one; chains and
// tokens are not compared with what was asked. The order is that in which the wallets'
// balances first came. Of two members whose addresses differ only in letter case the
// later one is taken. A balance of an address that is no member fails the list
// (KeyNotFoundError naming the upper-cased address), as does a reply of another shape or
// a balance that is not hexadecimal (ValueError).
std::vector<CommunityCollectibleOwner> assetHolders(const nlohmann::ordered_json& members,
                                                    const nlohmann::ordered_json& balances);

// From the collectible owners reply ({"contractAddress", "owners"}): the owners in the
// reply's order, less the zero address, each with the contact of the first member whose
// address is the owner's in any letter case; an owner no member matches has empty
// contact fields. Addresses and balances stay as the backend sent them.
std::vector<CommunityCollectibleOwner> collectibleHolders(const nlohmann::ordered_json& owners,
                                                          const nlohmann::ordered_json& members);

}  // namespace community_tokens
