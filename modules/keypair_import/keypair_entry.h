// A keypair as the keypair import popup offers and selects it: its key UID, name, kind
// (0 the profile's, 1 from a recovery phrase, 2 from a private key, -1 none), what this
// device can do with its keys, and its accounts. Built from the wallet's keypair records.
#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "qml_bridge/key_pair_item.h"
#include "records/accounts/wallet_account_dto.h"

namespace keypair_import {

enum KeypairKind : int { NoKeypair = -1, ProfileKeypair = 0, SeedPhraseKeypair = 1, PrivateKeyKeypair = 2 };

struct KeypairEntry {
  QString keyUid;
  QString name;
  int pairType = NoKeypair;
  // "fully", "partially" or "no"; empty for an entry without accounts.
  QString operability;
  bool migratedToColdWallet = false;
  std::vector<bridge::KeyPairAccountItem> accounts;
};

// The entry of a keypair with its accounts (the chat account left out); none for a
// keypair without any.
std::optional<KeypairEntry> makeKeypairEntry(const records::accounts::KeypairDto& keypair);
// The entries of the keypairs, the profile's first, the others in their order.
std::vector<KeypairEntry> makeKeypairEntries(const std::vector<std::shared_ptr<records::accounts::KeypairDto>>& keypairs,
                                             bool excludeAlreadyMigratedPairs, bool excludePrivateKeyKeypairs);

}  // namespace keypair_import
