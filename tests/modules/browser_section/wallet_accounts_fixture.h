// Watch-only wallet accounts stored straight into a wallet account service, for the
// browser tests that show accounts: fields derived from the position, so that each
// account tells itself apart in every role.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "records/accounts/wallet_account_dto.h"
#include "services/wallet_account/service.h"

inline void storeWatchedAccount(wallet_account::Service& wallet, const std::string& name, const std::string& address,
                                std::int64_t position) {
  auto account = std::make_shared<records::accounts::WalletAccountDto>();
  account->name = name;
  account->address = address;
  account->path = "m/44'/60'/0'/0/" + std::to_string(position);
  account->colorId = "color" + std::to_string(position);
  account->walletType = "watch";
  account->emoji = "e" + std::to_string(position);
  account->position = position;
  wallet.storeWatchOnlyAccount(account);
}
