/*
 * Joins the backend's members reply with a balances or owners reply into one list of holders. Both
 * joins compare upper-cased addresses, since the replies may differ in letter case. They treat
 * strangers differently: assetHolders fails on a balance whose address is no member, while
 * collectibleHolders keeps such an owner with empty contact fields.
 */
#include "records/community_tokens/token_holders.h"

#include <QString>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "records/collectibles/collectible_owner.h"
#include "records/contacts/contacts_dto.h"
#include "records/router/quantities.h"
#include "records/signals/signal_reading.h"

namespace community_tokens {
namespace {

using Json = nlohmann::ordered_json;

const std::string kZeroAddress = "0x0000000000000000000000000000000000000000";

std::string upperCased(const std::string& text) { return QString::fromStdString(text).toUpper().toStdString(); }

// Guards the items() loops: items() also walks an array, with its indices as keys, and finds
// nothing in null. Without the check an array's "0", "1" would pass for addresses and a null reply
// for an empty one. Returns the same reference, so it copies nothing.
const Json& objectOf(const Json& value, const char* what) {
  if (!value.is_object()) throw ValueError(std::string(what) + ": object expected");
  return value;
}

CommunityCollectibleOwner withContact(const records::contacts::ContactsDto& contact,
                                      std::shared_ptr<collectibles::CollectibleOwner> owner) {
  CommunityCollectibleOwner holder;
  holder.contactId = contact.id;
  holder.name = contact.displayName;
  holder.imageSource = contact.image.thumbnail;
  holder.collectibleOwner = std::move(owner);
  return holder;
}

}  // namespace

Json memberWalletAddresses(const Json& members) {
  Json addresses = Json::array();
  for (const auto& member : objectOf(members, "community members").items()) addresses.push_back(member.key());
  return addresses;
}

std::vector<CommunityCollectibleOwner> assetHolders(const Json& members, const Json& balances) {
  // Points into `members`, which outlives the map, so contacts are converted just for addresses
  // that hold a balance. insert_or_assign lets the later of two keys that fold to the same address
  // win.
  std::unordered_map<std::string, const Json*> memberByAddress;
  for (const auto& member : objectOf(members, "community members").items())
    memberByAddress.insert_or_assign(upperCased(member.key()), &member.value());
  std::vector<std::pair<std::string, UInt256>> balanceByAddress;
  // Position of each address in balanceByAddress; the vector keeps first-seen order, which the
  // unordered map alone would lose.
  std::unordered_map<std::string, std::size_t> balanceIndex;
  for (const auto& chain : objectOf(balances, "balances").items()) {
    for (const auto& wallet : objectOf(chain.value(), "chain balances").items()) {
      for (const auto& token : objectOf(wallet.value(), "wallet balances").items()) {
        const Json& text = token.value();
        const UInt256 balance = records::router::uint256FromHex(text.is_string() ? text.get<std::string>() : std::string());
        // Skipped before the address is recorded, so a later zero does not clear an earlier
        // balance: 5 on one chain and then 0 on another stays 5.
        if (balance.isZero()) continue;
        std::string address = upperCased(wallet.key());
        // The size before the append is the index a new address is about to get. For a known
        // address emplace changes nothing and the stored index leads to its entry: 5 and then 7
        // leaves one entry of 7, not 12.
        const auto placed = balanceIndex.emplace(address, balanceByAddress.size());
        if (placed.second)
          balanceByAddress.emplace_back(std::move(address), balance);
        else
          balanceByAddress[placed.first->second].second = balance;
      }
    }
  }
  std::vector<CommunityCollectibleOwner> holders;
  holders.reserve(balanceByAddress.size());
  for (const auto& entry : balanceByAddress) {
    const auto member = memberByAddress.find(entry.first);
    // This call has to throw, because the iterator is dereferenced further down.
    if (member == memberByAddress.end()) signal_records::failKeyNotFound(entry.first);
    auto owner = std::make_shared<collectibles::CollectibleOwner>();
    owner->ownerAddress = entry.first;
    auto balance = std::make_shared<collectibles::CollectibleBalance>();
    balance->balance = entry.second;
    owner->tokenBalances.push_back(std::move(balance));
    holders.push_back(withContact(records::contacts::toContactsDto(*member->second), std::move(owner)));
  }
  return holders;
}

std::vector<CommunityCollectibleOwner> collectibleHolders(const Json& owners, const Json& members) {
  const auto ownership = collectibles::toCollectibleContractOwnership(objectOf(owners, "collectible owners"));
  // Checked up front so that a malformed members reply fails even when there are no owners to
  // match.
  objectOf(members, "community members");
  std::vector<CommunityCollectibleOwner> holders;
  holders.reserve(ownership->owners.size());
  for (const auto& owner : ownership->owners) {
    // Tokens at the zero address were destroyed, not held.
    if (!owner || owner->ownerAddress == kZeroAddress) continue;
    const std::string address = upperCased(owner->ownerAddress);
    CommunityCollectibleOwner holder;
    // Set first so that an owner without a matching member still carries its ownership record.
    holder.collectibleOwner = owner;
    for (const auto& member : members.items())
      if (upperCased(member.key()) == address) {
        holder = withContact(records::contacts::toContactsDto(member.value()), owner);
        // The first match wins here, whereas assetHolders takes the last.
        break;
      }
    holders.push_back(std::move(holder));
  }
  return holders;
}

}  // namespace community_tokens
