#include "records/accounts/wallet_account_dto.h"

namespace records::accounts {

std::shared_ptr<WalletAccountDto> toWalletAccountDto(const nlohmann::ordered_json& value) {
  return std::make_shared<WalletAccountDto>(fromTree<WalletAccountDto>(value));
}

std::shared_ptr<KeypairDto> toKeypairDto(const nlohmann::ordered_json& value) {
  return std::make_shared<KeypairDto>(fromTree<KeypairDto>(value));
}

}  // namespace records::accounts
