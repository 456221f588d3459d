// The requests that create or restore a profile: the new profile's data, its
// hashed password, the messaging, logging and wallet settings and the backend's
// local RPC API. They hold secrets (the hashed password, the recovery phrase, the
// card's keys, service keys): they are written for the backend only, never logged.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "records/accounts/account_request_values.h"

namespace records::accounts {

struct CreateAccountRequest {
  std::string rootDataDir;
  std::int64_t kdfIterations = 0;
  std::string deviceName;
  std::string displayName;
  std::string password;  // "0x" + hex Keccak-256 of the typed password
  std::string imagePath;
  ImageCropRectangle imageCropRectangle;
  std::string customizationColor;
  std::string emoji;
  std::string zephelV2Fleet;
  std::optional<std::string> zephelV2Nameserver;
  bool zephelV2LightClient = false;
  bool zephelV2EnableStoreConfirmationForMessagesSent = false;
  bool zephelV2EnableMissingMessageVerification = false;
  std::optional<std::string> logLevel;
  std::string logFilePath;
  std::string walletConnectProjectID;
  bool logEnabled = false;
  bool previewPrivacy = false;
  bool autoRefreshTokensEnabled = false;
  std::optional<std::string> verifyTransactionURL;
  std::optional<std::string> verifyENSURL;
  std::optional<std::string> verifyENSContractAddress;
  std::optional<std::int64_t> verifyTransactionChainID;
  std::string upstreamConfig;
  std::optional<std::uint64_t> networkID;
  WalletSecretsConfig walletSecretsConfig;
  WalletRefreshConfig walletConfig;
  std::optional<bool> torrentConfigEnabled;
  std::optional<std::int64_t> torrentConfigPort;
  std::string quilletInstanceUID;
  std::string quilletPairingDataFile;
  bool thirdpartyServicesEnabled = false;
  ApiConfig apiConfig;
};

// The keys a Quillet card exported for a profile kept on it.
struct QuilletAccountData {
  std::string keyUID;
  std::string address;
  std::string whisperPrivateKey;
  std::string whisperPublicKey;
  std::string whisperAddress;
  std::string walletPublicKey;
  std::string walletAddress;
  std::string walletRootAddress;
  std::string eip1581Address;
  std::string encryptionPublicKey;
  std::string walletXPub;
  std::string coldWallet;
};

struct RestoreAccountRequest {
  std::string mnemonic;
  std::shared_ptr<QuilletAccountData> quillet;
  CreateAccountRequest request;
};

// The creation request: 23 base members, the optional ones present, then the wallet
// secrets and the wallet refresh intervals flattened at the top level.
nlohmann::ordered_json createAccountRequestToJson(const CreateAccountRequest& request);
// The creation request member by member in declaration order, an absent optional as
// null, the wallet secrets and refresh intervals as nested objects: the profile a
// device receiving another device's profile creates.
nlohmann::ordered_json createAccountRequestToNestedJson(const CreateAccountRequest& request);
// "mnemonic", "quillet" when card data is set, then the creation request's members.
nlohmann::ordered_json restoreAccountRequestToJson(const RestoreAccountRequest& request);

// Appends every member of `members` (an object) to `target` in its order.
void appendMembers(nlohmann::ordered_json& target, const nlohmann::ordered_json& members);

}  // namespace records::accounts
