#include "records/accounts/create_account_request.h"

#include <nlohmann/json.hpp>

namespace records::accounts {

void appendMembers(nlohmann::ordered_json& target, const nlohmann::ordered_json& members) {
  for (auto it = members.begin(); it != members.end(); ++it) target[it.key()] = it.value();
}

nlohmann::ordered_json createAccountRequestToJson(const CreateAccountRequest& r) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["rootDataDir"] = r.rootDataDir;
  out["kdfIterations"] = r.kdfIterations;
  out["deviceName"] = r.deviceName;
  out["displayName"] = r.displayName;
  out["password"] = r.password;
  out["imagePath"] = r.imagePath;
  out["imageCropRectangle"] = imageCropRectangleToJson(r.imageCropRectangle);
  out["customizationColor"] = r.customizationColor;
  out["emoji"] = r.emoji;
  out["zephelV2Fleet"] = r.zephelV2Fleet;
  out["zephelV2LightClient"] = r.zephelV2LightClient;
  out["logFilePath"] = r.logFilePath;
  out["walletConnectProjectID"] = r.walletConnectProjectID;
  out["logEnabled"] = r.logEnabled;
  out["previewPrivacy"] = r.previewPrivacy;
  out["autoRefreshTokensEnabled"] = r.autoRefreshTokensEnabled;
  out["upstreamConfig"] = r.upstreamConfig;
  out["quilletInstanceUID"] = r.quilletInstanceUID;
  out["quilletPairingDataFile"] = r.quilletPairingDataFile;
  out["apiConfig"] = apiConfigToJson(r.apiConfig);
  out["zephelV2EnableStoreConfirmationForMessagesSent"] = r.zephelV2EnableStoreConfirmationForMessagesSent;
  out["zephelV2EnableMissingMessageVerification"] = r.zephelV2EnableMissingMessageVerification;
  out["thirdpartyServicesEnabled"] = r.thirdpartyServicesEnabled;
  if (r.logLevel) out["logLevel"] = *r.logLevel;
  if (r.zephelV2Nameserver) out["zephelV2Nameserver"] = *r.zephelV2Nameserver;
  if (r.verifyTransactionURL) out["verifyTransactionURL"] = *r.verifyTransactionURL;
  if (r.verifyENSURL) out["verifyENSURL"] = *r.verifyENSURL;
  if (r.verifyENSContractAddress) out["verifyENSContractAddress"] = *r.verifyENSContractAddress;
  if (r.verifyTransactionChainID) out["verifyTransactionChainID"] = *r.verifyTransactionChainID;
  // An unsigned JSON number keeps values above the signed range as plain digits.
  if (r.networkID) out["networkID"] = *r.networkID;
  if (r.torrentConfigEnabled) out["torrentConfigEnabled"] = *r.torrentConfigEnabled;
  if (r.torrentConfigPort) out["torrentConfigPort"] = *r.torrentConfigPort;
  appendMembers(out, walletSecretsConfigToJson(r.walletSecretsConfig));
  appendMembers(out, walletConfigToJson(r.walletConfig));
  return out;
}

nlohmann::ordered_json restoreAccountRequestToJson(const RestoreAccountRequest& r) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["mnemonic"] = r.mnemonic;
  if (r.quillet) {
    const QuilletAccountData& q = *r.quillet;
    out["quillet"] = nlohmann::ordered_json{
        {"keyUID", q.keyUID},
        {"address", q.address},
        {"whisperPrivateKey", q.whisperPrivateKey},
        {"whisperPublicKey", q.whisperPublicKey},
        {"whisperAddress", q.whisperAddress},
        {"walletPublicKey", q.walletPublicKey},
        {"walletAddress", q.walletAddress},
        {"walletRootAddress", q.walletRootAddress},
        {"eip1581Address", q.eip1581Address},
        {"encryptionPublicKey", q.encryptionPublicKey},
        {"walletXPub", q.walletXPub},
        {"coldWallet", q.coldWallet},
    };
  }
  appendMembers(out, createAccountRequestToJson(r.request));
  return out;
}

}  // namespace records::accounts
