// The operability of a keypair from its accounts': "no" when any account's keys are
// missing, "partially" when any is partially operable, otherwise "fully".
#pragma once

#include <string>

#include "records/accounts/wallet_account_dto.h"

namespace records::accounts {

inline std::string keypairOperability(const KeypairDto& keypair) {
  bool partially = false;
  for (const auto& account : keypair.accounts) {
    if (!account) continue;
    if (account->operable == "no") return "no";
    if (account->operable == "partially") partially = true;
  }
  return partially ? "partially" : "fully";
}

}  // namespace records::accounts
