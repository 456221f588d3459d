// What the add-account popup offers as an account's origin: one item per keypair (its
// kind, names and the addresses of its accounts) and the option items whose key UID
// is a label.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace records::accounts { struct KeypairDto; }

namespace add_account {

inline constexpr const char* kLabelExisting = "LABEL-EXISTING";
inline constexpr const char* kLabelImportNew = "LABEL-IMPORT-NEW";
inline constexpr const char* kLabelAddNewMasterKey = "LABEL-OPTION-ADD-NEW-MASTER-KEY";
inline constexpr const char* kLabelAddWatchOnlyAcc = "LABEL-OPTION-ADD-WATCH-ONLY-ACC";
inline constexpr const char* kLabelNewWatchOnlyAccount = "LABEL-NEW-WATCH-ONLY-ACCOUNT";
inline constexpr const char* kLabelWatchOnlyAccount = "LABEL-WATCH-ONLY-ACCOUNT";

// The kinds of keypair, as the popup tells them apart.
enum PairType : int { Unset = -1, Profile = 0, SeedPhrase = 1, PrivateKey = 2 };

struct OriginItem {
  std::string keyUid;
  std::string pubKey;
  std::string name;
  std::string image;
  std::string icon;
  int pairType = Unset;
  std::string derivedFrom;
  std::int64_t lastUsedDerivationIndex = 0;
  bool migratedToColdWallet = false;
  std::string syncedFrom;
  std::vector<std::string> accountAddresses;
  std::vector<std::string> accountPaths;

  // Whether one of its accounts has the address, ASCII letters compared without case.
  bool containsAccountAddress(const std::string& address) const;
  // Whether one of its accounts sits at exactly that path.
  bool containsAccountPath(const std::string& path) const;
};

// An option item: the label as key UID, no kind, and the name and icon given.
OriginItem optionItem(const std::string& label, const std::string& name = "", const std::string& icon = "");

// The keypairs' items, the profile keypair's first and the others in the given order,
// leaving out keypairs on a card and private-key keypairs when asked.
// The profile keypair or one of a recovery phrase: their addresses are derived at a path.
inline bool isWalletKeypair(const std::optional<OriginItem>& origin) {
  return origin && (origin->pairType == Profile || origin->pairType == SeedPhrase);
}
inline bool isPrivateKeyKeypair(const std::optional<OriginItem>& origin) {
  return origin && origin->pairType == PrivateKey;
}
// The option that adds a watched address.
inline bool isWatchOnly(const std::optional<OriginItem>& origin) {
  return origin && origin->pairType == Unset && origin->keyUid == kLabelAddWatchOnlyAcc;
}

std::vector<OriginItem> makeOriginItems(const std::vector<std::shared_ptr<records::accounts::KeypairDto>>& keypairs,
                                        bool skipMigratedToColdWallet, bool skipPrivateKeyKeypairs);


}  // namespace add_account
