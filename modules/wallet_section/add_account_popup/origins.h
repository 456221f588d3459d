// What kind of origin an item of the add-account popup is: the popup offers the
// user's keypairs as shared keypair items, between option items whose key UID is a
// label (a heading, or an option that leads elsewhere) and whose kind is unset.
#pragma once

#include "modules/shared_models/key_pair_item.h"

namespace add_account {

// The label of the option that adds a watched address.
inline constexpr const char* kLabelAddWatchOnlyAcc = "LABEL-OPTION-ADD-WATCH-ONLY-ACC";

// The profile keypair or one of a recovery phrase: their addresses are derived at a path.
inline bool isWalletKeypair(const shared_models::KeyPairItem& origin) {
  const qlonglong type = origin.getPairType();
  return type == shared_models::Profile || type == shared_models::SeedImport;
}
inline bool isPrivateKeyKeypair(const shared_models::KeyPairItem& origin) {
  return origin.getPairType() == shared_models::PrivateKeyImport;
}
// The option that adds a watched address.
inline bool isWatchOnly(const shared_models::KeyPairItem& origin) {
  return origin.getPairType() == shared_models::Unset && origin.getKeyUid() == QLatin1String(kLabelAddWatchOnlyAcc);
}

}  // namespace add_account
