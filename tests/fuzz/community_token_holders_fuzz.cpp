// The holders of a community token as the backend's replies give them: any text is read
// as a tree; its "members", "balances" and "owners" members (or the whole tree) are
// decoded as an asset's and a collectible's holders and as a cached holder list. Each
// either decodes whole or fails with a value error, and what decodes keeps its promises:
// an asset holder is an upper-cased address with one non-zero balance of token 0, no
// collectible holder is the zero address, and a list reads back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <QString>
#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "record_checks.h"
#include "records/community_tokens/community_collectible_owner.h"
#include "records/community_tokens/token_holders.h"

using fuzz::tryRead;
using Json = nlohmann::ordered_json;

namespace {

const Json& memberOr(const Json& tree, const char* key) {
  if (tree.is_object())
    if (const auto found = tree.find(key); found != tree.end()) return *found;
  return tree;
}

void checkRoundTrip(const std::vector<community_tokens::CommunityCollectibleOwner>& holders) {
  const Json written = community_tokens::collectibleOwnerToJson(holders);
  if (community_tokens::collectibleOwnerToJson(community_tokens::toCommunityCollectibleOwners(written)) != written)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Json tree = records::treeOrDiscarded(text);
  if (tree.is_discarded()) return 0;
  const Json& members = memberOr(tree, "members");
  tryRead([&] { community_tokens::memberWalletAddresses(members); });
  tryRead([&] {
    const auto holders = community_tokens::assetHolders(members, memberOr(tree, "balances"));
    for (const auto& holder : holders) {
      const auto& owner = *holder.collectibleOwner;
      if (QString::fromStdString(owner.ownerAddress).toUpper().toStdString() != owner.ownerAddress) std::abort();
      if (owner.tokenBalances.size() != 1 || !owner.tokenBalances[0]->tokenId.isZero() ||
          owner.tokenBalances[0]->balance.isZero())
        std::abort();
    }
    checkRoundTrip(holders);
  });
  tryRead([&] {
    const auto holders = community_tokens::collectibleHolders(memberOr(tree, "owners"), members);
    for (const auto& holder : holders)
      if (holder.collectibleOwner->ownerAddress == "0x0000000000000000000000000000000000000000") std::abort();
    checkRoundTrip(holders);
  });
  tryRead([&] { checkRoundTrip(community_tokens::toCommunityCollectibleOwners(memberOr(tree, "result"))); });
  return 0;
}
