/*
 * Flattens keypair records into items the popup can offer as an origin, and answers whether an
 * item holds a given address or path. Each non-null keypair is copied into an item, passed through
 * the two skip flags and sorted into a profile group or the rest. The lookups scan the lists
 * filled by that copy, so an item built from a label alone matches nothing.
 */
#include "modules/wallet_section/add_account_popup/origin_items.h"

#include "core/utils/ascii_case.h"
#include "records/accounts/wallet_account_dto.h"

namespace add_account {

bool OriginItem::containsAccountAddress(const std::string& address) const {
  for (const auto& own : accountAddresses)
    if (equalsIgnoringAsciiCase(own, address)) return true;
  return false;
}

bool OriginItem::containsAccountPath(const std::string& path) const {
  for (const auto& own : accountPaths)
    if (own == path) return true;
  return false;
}

OriginItem optionItem(const std::string& label, const std::string& name, const std::string& icon) {
  OriginItem item;
  item.keyUid = label;
  item.name = name;
  item.icon = icon;
  return item;
}

namespace {

int pairTypeOf(const std::string& keypairType) {
  if (keypairType == "profile") return Profile;
  if (keypairType == "seed") return SeedPhrase;
  if (keypairType == "key") return PrivateKey;
  // An unrecognised kind stays Unset, so its keypair is still listed and the private-key filter
  // does not drop it.
  return Unset;
}

OriginItem itemOf(const records::accounts::KeypairDto& keypair) {
  OriginItem item;
  item.keyUid = keypair.keyUid;
  item.name = keypair.name;
  item.pairType = pairTypeOf(keypair.keypairType);
  item.derivedFrom = keypair.derivedFrom;
  item.lastUsedDerivationIndex = keypair.lastUsedDerivationIndex;
  item.migratedToColdWallet = !keypair.coldWallet.empty();
  item.syncedFrom = keypair.syncedFrom;
  // Address and path are pushed together, so the same index in both lists means the same account;
  // null accounts leave no gap.
  for (const auto& account : keypair.accounts)
    if (account) {
      item.accountAddresses.push_back(account->address);
      item.accountPaths.push_back(account->path);
    }
  return item;
}

}  // namespace

std::vector<OriginItem> makeOriginItems(const std::vector<std::shared_ptr<records::accounts::KeypairDto>>& keypairs,
                                        bool skipMigratedToColdWallet, bool skipPrivateKeyKeypairs) {
  std::vector<OriginItem> items;
  // Two lists keep the given order within each group: seed A, profile P, key B comes out as P, A,
  // B.
  std::vector<OriginItem> others;
  for (const auto& keypair : keypairs) {
    if (!keypair) continue;
    OriginItem item = itemOf(*keypair);
    if (skipMigratedToColdWallet && item.migratedToColdWallet) continue;
    if (skipPrivateKeyKeypairs && item.pairType == PrivateKey) continue;
    (item.pairType == Profile ? items : others).push_back(std::move(item));
  }
  items.insert(items.end(), others.begin(), others.end());
  return items;
}

}  // namespace add_account
