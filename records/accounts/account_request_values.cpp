/*
 * Builds the JSON trees by handing each record to toTree, which works from the record's field
 * table, so a key is added, renamed or moved in that table and not here.
 */
#include "records/accounts/account_request_values.h"

#include "core/json/json_tree.h"

namespace records::accounts {

nlohmann::ordered_json newWalletAccountToJson(const NewWalletAccount& account) { return toTree(account); }

nlohmann::ordered_json imageCropRectangleToJson(const ImageCropRectangle& rect) { return toTree(rect); }

nlohmann::ordered_json walletSecretsConfigToJson(const WalletSecretsConfig& config) { return toTree(config); }

nlohmann::ordered_json walletConfigToJson(const WalletRefreshConfig& config) { return toTree(config); }

nlohmann::ordered_json apiConfigToJson(const ApiConfig& config) { return toTree(config); }

}  // namespace records::accounts
