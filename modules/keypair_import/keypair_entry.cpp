/*
 * Turns keypair records into the entries the popup offers, dropping a keypair left without
 * accounts to show. The list form builds each entry through the single form, then applies the two
 * exclusions, which read the entry's kind and migration mark.
 */
#include "modules/keypair_import/keypair_entry.h"

#include "records/accounts/keypair_operability.h"

namespace keypair_import {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A type outside these three texts becomes NoKeypair (-1); such an entry is still listed, after
// the profile's.
int kindOf(const std::string& keypairType) {
  if (keypairType == "profile") return ProfileKeypair;
  if (keypairType == "seed") return SeedPhraseKeypair;
  if (keypairType == "key") return PrivateKeyKeypair;
  return NoKeypair;
}

}  // namespace

std::optional<KeypairEntry> makeKeypairEntry(const records::accounts::KeypairDto& keypair) {
  KeypairEntry entry;
  entry.keyUid = qs(keypair.keyUid);
  entry.name = qs(keypair.name);
  entry.pairType = kindOf(keypair.keypairType);
  entry.migratedToColdWallet = !keypair.coldWallet.empty();
  for (const auto& account : keypair.accounts) {
    // Null records are skipped too, so a keypair holding only a chat account and nulls ends up
    // with no accounts and yields no entry.
    if (!account || account->isChat) continue;
    entry.accounts.push_back({qs(account->name), qs(account->address), qs(account->path), qs(account->colorId),
                              qs(account->emoji)});
  }
  if (entry.accounts.empty()) return std::nullopt;
  entry.operability = qs(records::accounts::keypairOperability(keypair));
  return entry;
}

std::vector<KeypairEntry> makeKeypairEntries(const std::vector<std::shared_ptr<records::accounts::KeypairDto>>& keypairs,
                                             bool excludeAlreadyMigratedPairs, bool excludePrivateKeyKeypairs) {
  std::vector<KeypairEntry> profile;
  std::vector<KeypairEntry> others;
  for (const auto& keypair : keypairs) {
    if (!keypair) continue;
    auto entry = makeKeypairEntry(*keypair);
    if (!entry) continue;
    if (excludeAlreadyMigratedPairs && entry->migratedToColdWallet) continue;
    if (excludePrivateKeyKeypairs && entry->pairType == PrivateKeyKeypair) continue;
    (entry->pairType == ProfileKeypair ? profile : others).push_back(std::move(*entry));
  }
  // Appending keeps the input order: a seed pair A, the profile P and a key pair K come out as P,
  // A, K.
  for (auto& entry : others) profile.push_back(std::move(entry));
  return profile;
}

}  // namespace keypair_import
