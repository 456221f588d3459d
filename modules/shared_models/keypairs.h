// Keypair items built from the wallet's keypair records, for every screen that lists
// keypairs. Each call makes new objects and keeps nothing; the profile keypair shows the
// logged-in user's key, name and picture.
#pragma once

#include <memory>
#include <vector>

#include "modules/shared_models/key_pair_item.h"

namespace records::accounts { struct KeypairDto; }

namespace shared_models {

// None for a record without accounts (logged). Chat accounts are left out; the last
// account appended is observed. The test-networks flag is taken for callers that know it;
// a fresh item's balances are zero on every network, so it changes nothing yet.
KeyPairItemPtr makeKeyPairItem(const records::accounts::KeypairDto& record, bool testNetworks = false);

// The profile keypair first, the others in record order; keypairs on a card are left out
// when asked, and private-key keypairs (never the profile's) likewise.
std::vector<KeyPairItemPtr> makeKeyPairItems(const std::vector<std::shared_ptr<records::accounts::KeypairDto>>& records,
                                             bool excludeAlreadyMigratedPairs, bool excludePrivateKeyKeypairs,
                                             bool testNetworks = false);

// An item that shows no keypair: every text empty, pairType Unset, index 0, flags false.
KeyPairItemPtr newUnsetKeyPairItem();
// Copies the keypair into the item a view keeps for good, or the unset item for none,
// so the view never goes on showing the previous keypair.
void showKeyPairInItem(KeyPairItem& item, const KeyPairItemPtr& keypair);

}  // namespace shared_models
