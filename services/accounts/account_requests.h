// The requests the accounts service sends to create, restore and log into a
// profile, filled from this run's options and folders. They carry the hashed
// password, recovery phrases, keys and service secrets: never logged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "records/accounts/create_account_request.h"

namespace records::accounts { struct AccountDto; }

namespace accounts {

// A whole signed decimal 64-bit integer ("+"/"-", digits, single underscores
// between digits); anything else, or a value out of range, gives 0.
std::int64_t parseIntOrZero(std::string_view text);

// True when something listens on the port on 127.0.0.1 or ::1 (200 ms per try).
bool isLocalPortInUse(std::uint16_t port);

// The local RPC API of the backend: HTTP on 8545 and WebSocket on 8586, each on
// only when its option is on and its port is free (probed only then).
records::accounts::ApiConfig defaultApiConfig();

records::accounts::WalletSecretsConfig buildWalletSecretsConfig();
records::accounts::WalletRefreshConfig buildWalletConfig();

records::accounts::CreateAccountRequest defaultCreateAccountRequest();
// The default request with the hashed password and the profile's fields.
records::accounts::CreateAccountRequest buildCreateAccountRequest(
    std::string_view password, const std::string& displayName, const std::string& imagePath,
    const records::accounts::ImageCropRectangle& imageCropRectangle, bool thirdpartyServicesEnabled);

struct LoginCredentials {
  std::string password;  // already hashed, or the card's encryption key
  std::string quilletWhisperPrivateKey;
  std::string mnemonic;
  std::string walletXPub;
  std::string dek;
};

// The 38-member login request for the account.
nlohmann::ordered_json loginAccountRequestToJson(const records::accounts::AccountDto& account,
                                                 const LoginCredentials& credentials);

}  // namespace accounts
