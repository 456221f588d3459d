/*
 * Builds the JSON of the profile creation and restore requests. The nested form is the base: it
 * writes each member once, with unset optionals as null. The creation form picks its members out
 * of that tree by key, drops the null optionals and lifts the two wallet objects to the top level.
 * The restore form puts the phrase and any card keys in front of the creation form. A new request
 * member therefore starts in the nested form and reaches the other two only through one of the key
 * lists.
 */
#include "records/accounts/create_account_request.h"

#include <nlohmann/json.hpp>

namespace records::accounts {

// A key that target already holds takes the new value but stays in its old place; a new key goes
// to the end.
void appendMembers(nlohmann::ordered_json& target, const nlohmann::ordered_json& members) {
  for (auto it = members.begin(); it != members.end(); ++it) target[it.key()] = it.value();
}

namespace {
// Tells unset from zero or false: a torrentConfigEnabled of false is written as false, and only an
// unset one becomes null.
template <class T>
nlohmann::ordered_json orNull(const std::optional<T>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}
}  // namespace

nlohmann::ordered_json createAccountRequestToNestedJson(const CreateAccountRequest& r) {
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
  out["zephelV2Nameserver"] = orNull(r.zephelV2Nameserver);
  out["zephelV2LightClient"] = r.zephelV2LightClient;
  out["zephelV2EnableStoreConfirmationForMessagesSent"] = r.zephelV2EnableStoreConfirmationForMessagesSent;
  out["zephelV2EnableMissingMessageVerification"] = r.zephelV2EnableMissingMessageVerification;
  out["logLevel"] = orNull(r.logLevel);
  out["logFilePath"] = r.logFilePath;
  out["walletConnectProjectID"] = r.walletConnectProjectID;
  out["logEnabled"] = r.logEnabled;
  out["previewPrivacy"] = r.previewPrivacy;
  out["autoRefreshTokensEnabled"] = r.autoRefreshTokensEnabled;
  out["verifyTransactionURL"] = orNull(r.verifyTransactionURL);
  out["verifyENSURL"] = orNull(r.verifyENSURL);
  out["verifyENSContractAddress"] = orNull(r.verifyENSContractAddress);
  out["verifyTransactionChainID"] = orNull(r.verifyTransactionChainID);
  out["upstreamConfig"] = r.upstreamConfig;
  out["networkID"] = orNull(r.networkID);
  out["walletSecretsConfig"] = walletSecretsConfigToJson(r.walletSecretsConfig);
  out["walletConfig"] = walletConfigToJson(r.walletConfig);
  out["torrentConfigEnabled"] = orNull(r.torrentConfigEnabled);
  out["torrentConfigPort"] = orNull(r.torrentConfigPort);
  out["quilletInstanceUID"] = r.quilletInstanceUID;
  out["quilletPairingDataFile"] = r.quilletPairingDataFile;
  out["thirdpartyServicesEnabled"] = r.thirdpartyServicesEnabled;
  out["apiConfig"] = apiConfigToJson(r.apiConfig);
  return out;
}

// Secrets and intervals share the top level with the base members here, so a key added to either
// wallet record must not repeat a base key, or it would overwrite that value.
nlohmann::ordered_json createAccountRequestToJson(const CreateAccountRequest& r) {
  // The same values as the nested form, in the creation call's own order: the
  // members always sent, the optional ones that are set, then the wallet settings
  // flattened.
  static constexpr const char* kAlways[] = {
      "rootDataDir", "kdfIterations", "deviceName", "displayName", "password", "imagePath", "imageCropRectangle",
      "customizationColor", "emoji", "zephelV2Fleet", "zephelV2LightClient", "logFilePath", "walletConnectProjectID",
      "logEnabled", "previewPrivacy", "autoRefreshTokensEnabled", "upstreamConfig", "quilletInstanceUID",
      "quilletPairingDataFile", "apiConfig", "zephelV2EnableStoreConfirmationForMessagesSent",
      "zephelV2EnableMissingMessageVerification", "thirdpartyServicesEnabled"};
  // An optional member belongs in this list: under kAlways it would be sent as null when unset.
  static constexpr const char* kWhenSet[] = {
      "logLevel", "zephelV2Nameserver", "verifyTransactionURL", "verifyENSURL", "verifyENSContractAddress",
      "verifyTransactionChainID", "networkID", "torrentConfigEnabled", "torrentConfigPort"};
  // The tree is const, so operator[] cannot add a missing key: each key in both lists must be
  // spelled exactly as the nested form writes it.
  const nlohmann::ordered_json nested = createAccountRequestToNestedJson(r);
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const char* key : kAlways) out[key] = nested[key];
  for (const char* key : kWhenSet)
    if (!nested[key].is_null()) out[key] = nested[key];
  appendMembers(out, nested["walletSecretsConfig"]);
  appendMembers(out, nested["walletConfig"]);
  return out;
}

nlohmann::ordered_json restoreAccountRequestToJson(const RestoreAccountRequest& r) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["mnemonic"] = r.mnemonic;
  // Without card data the "quillet" key is left out altogether, not sent as null.
  if (r.quillet) {
    const QuilletAccountData& q = *r.quillet;
    // The braces give an object, not an array, because each element is a pair that starts with a
    // string. Empty card fields are still sent, as empty strings.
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
  // Appended last so that the phrase and card keys stay in front.
  appendMembers(out, createAccountRequestToJson(r.request));
  return out;
}

}  // namespace records::accounts
