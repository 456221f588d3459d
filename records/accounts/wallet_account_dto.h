// Keypairs and wallet accounts as the "messages.new" signal carries them, shared by
// reference and read by the record reader's own rules. The wallet account service
// extends them with their fields.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"

namespace records::accounts {

struct WalletAccountDto {
  std::string address;
  std::string name;
};

// One keypair with its accounts.
struct KeypairDto {
  std::string keyUid;
  std::string name;
  // Not empty while the keypair lives on a card.
  std::string coldWallet;
};

constexpr auto recordFields(Of<WalletAccountDto>) {
  return table<WalletAccountDto>("WalletAccountDto", field("address", &WalletAccountDto::address),
                                 field("name", &WalletAccountDto::name));
}
constexpr auto recordFields(Of<KeypairDto>) {
  return table<KeypairDto>("KeypairDto", field("key-uid", &KeypairDto::keyUid), field("name", &KeypairDto::name),
                           field("cold-wallet", &KeypairDto::coldWallet));
}

std::shared_ptr<WalletAccountDto> toWalletAccountDto(const nlohmann::ordered_json& value);
std::shared_ptr<KeypairDto> toKeypairDto(const nlohmann::ordered_json& value);

}  // namespace records::accounts
