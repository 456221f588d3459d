#include "records/accounts/wallet_account_dto.h"

#include "core/log/log.h"

namespace records::accounts {

namespace {
const vlog::Logger kLog{"wallet-account-service"};
}  // namespace

std::shared_ptr<WalletAccountDto> toWalletAccountDto(const nlohmann::ordered_json& value) {
  return std::make_shared<WalletAccountDto>(fromTree<WalletAccountDto>(value));
}

std::shared_ptr<KeypairDto> toKeypairDto(const nlohmann::ordered_json& value) {
  auto keypair = std::make_shared<KeypairDto>(fromTree<KeypairDto>(value));
  const std::string& type = keypair->keypairType;
  if (!keypair->removed && type != "profile" && type != "seed" && type != "key")
    kLog.error("unknown keypair type", {{"kpType", type}});
  return keypair;
}

}  // namespace records::accounts
