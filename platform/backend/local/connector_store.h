// The connector's state of the logged-in profile: the dapps' open requests (table
// connector_requests: a request waits for one answer, then is closed) and the dapps
// that hold a permission (table connector_dapps, one row per url and client). Each
// answer is also written to a short process-wide list that the test dapp page shows,
// so that a dapp sees what the wallet answered.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace local_backend {

class MethodContext;
class SqliteDb;

namespace connector_store {

// The connector's error for a dapp that holds no permission, in every refusal of one.
inline constexpr const char* kNoPermission = "the dapp holds no permission";
// The connector's error for a request that names another account than the one the dapp
// was given.
inline constexpr const char* kNotGivenAccount = "the dapp was not given this account";

// The profile's table of the dapps that hold a permission, made when it is not there.
SqliteDb& dappsDb(MethodContext& c);
// The permission the dapp of that url holds for that client: {"url", "name", "iconUrl",
// "chains", "sharedAccount", "clientId"}; nothing when it holds none.
std::optional<nlohmann::ordered_json> permission(MethodContext& c, const std::string& url, const std::string& clientId);
// Whether the dapp of that url holds a permission for that client.
bool permitted(MethodContext& c, const std::string& url, const std::string& clientId);

// Keeps a dapp's request (its signal's event) open under its request id and kind
// ("accounts", "sign", "transaction").
void openRequest(MethodContext& c, const std::string& kind, const nlohmann::ordered_json& event);
// The open request of that id and kind, closed with `outcome`; an unknown id, one of
// another kind or one already answered is a JSON-RPC error.
nlohmann::ordered_json closeRequest(MethodContext& c, const std::string& requestId, const std::string& kind,
                                    const std::string& outcome);

// What the dapp read by itself (no request the wallet answers), as "<id>: <what>" in
// the same list.
void noteRead(const std::string& id, const std::string& what);

// "<request id>: <outcome>" for each answer, oldest first (the last 50).
std::vector<std::string> answers();

}  // namespace connector_store
}  // namespace local_backend
