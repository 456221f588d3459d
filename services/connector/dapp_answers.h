// The connector's synchronous backend calls: the user's answers to a dapp's requests
// (connect, send a transaction, sign), withdrawing a dapp's permission, switching the
// account shared with it, and the list of dapps that hold a permission. Each is one
// blocking call on the calling thread; a failure is logged under "connector-service"
// and reported through the result (false, or "[]" for the lists), never raised.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace connector {

bool requestAccountsAcceptedFinishedRpc(const std::string& requestId, const std::string& account,
                                        std::uint64_t chainId);
bool requestAccountsRejectedFinishedRpc(const std::string& requestId);
bool sendTransactionAcceptedFinishedRpc(const std::string& requestId, const std::string& hash);
bool sendTransactionRejectedFinishedRpc(const std::string& requestId);
bool sendSigAcceptedFinishedRpc(const std::string& requestId, const std::string& signature);
bool sendSignRejectedFinishedRpc(const std::string& requestId);
bool recallDAppPermissionFinishedRpc(const std::string& dAppUrl, const std::string& clientId);
bool changeAccount(const std::string& url, const std::string& clientId, const std::string& account);
// The permitted dapps as compact JSON text; a null list reads as "[]".
std::string getDApps();
// The permitted dapps whose "clientId" text equals `clientId` byte for byte.
std::string getDAppsByClientId(const std::string& clientId);

// What a permitted dapp was given: the account it sees and its chain (the first of its
// chains; 0 when it names none).
struct DappPermission {
  std::string sharedAccount;
  std::int64_t chainId = 0;
};
// The permission of the dapp of that url for that client, both compared byte for byte,
// from the list of permitted dapps; nothing when it holds none or the list cannot be read.
std::optional<DappPermission> permissionOf(const std::string& url, const std::string& clientId);

}  // namespace connector
