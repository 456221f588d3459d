// Keypairs and wallet accounts as the "messages.new" signal carries them, shared by
// reference and read by the record reader's own rules. The wallet account service
// extends them with their fields.
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"

namespace records::accounts {

struct WalletAccountDto {};

// One keypair with its accounts.
struct KeypairDto {};

constexpr auto recordFields(Of<WalletAccountDto>) { return table<WalletAccountDto>("WalletAccountDto"); }
constexpr auto recordFields(Of<KeypairDto>) { return table<KeypairDto>("KeypairDto"); }

std::shared_ptr<WalletAccountDto> toWalletAccountDto(const nlohmann::ordered_json& value);
std::shared_ptr<KeypairDto> toKeypairDto(const nlohmann::ordered_json& value);

}  // namespace records::accounts
