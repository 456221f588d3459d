// The logged-in profile's accounts and login-time calls: the password check, the
// messenger start, wallet accounts updated and looked up, keypairs deleted,
// and the pairing completed after a login by recovery phrase.
#include <string>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/keykit/key_texts.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

// A non-empty password must be the login's; an empty one is not asked for
// (watch-only accounts and keypairs without keys).
void checkPassword(MethodContext& c, const std::string& password) {
  if (!password.empty() && !c.backend().verifyPassword(password)) throw RpcFailure(kDomainError, "invalid password");
}

const MethodRegistration kAccounts{
    {"accounts_verifyPassword",
     [](MethodContext& c, const ordered_json& params) {
       c.profile();
       return ordered_json(c.backend().verifyPassword(stringParam(params, 0)));
     }},
    {"zephelext_startMessenger",
     [](MethodContext& c, const ordered_json&) {
       c.profile();
       return ordered_json::object();
     }},
    {"zephelext_enableInstallationAndPair",
     [](MethodContext& c, const ordered_json& params) {
       c.profile();
       const ordered_json& request = param(params, 0);
       if (!request.is_object() || !request.contains("installationId") || !request["installationId"].is_string())
         throw RpcFailure(kInvalidParams, "parameter 0 has no installationId");
       return ordered_json();
     }},
    {"accounts_updateAccount",
     [](MethodContext& c, const ordered_json& params) {
       const ordered_json& changes = accountParam(params, 0);
       KeypairStore store(c.profile().db());
       auto account = store.account(changes["address"].get<std::string>());
       if (!account) throw RpcFailure(kDomainError, "account not found");
       // The address and key UID name the account; every other member given replaces its value.
       for (const auto& [name, value] : changes.items())
         if (name != "address" && name != "key-uid") (*account)[name] = value;
       store.putAccount(*account);
       return ordered_json();
     }},
    {"accounts_deleteKeypair",
     [](MethodContext& c, const ordered_json& params) {
       const std::string keyUid = stringParam(params, 0);
       checkPassword(c, stringParam(params, 1));
       if (keyUid == c.profile().keyUid()) throw RpcFailure(kDomainError, "the profile keypair cannot be deleted");
       if (!KeypairStore(c.profile().db()).removeKeypair(keyUid)) throw RpcFailure(kDomainError, "keypair not found");
       return ordered_json();
     }},
    {"wallet_addressDetails",
     [](MethodContext& c, const ordered_json& params) {
       const ordered_json& request = param(params, 0);
       if (!request.is_object() || !request.contains("address") || !request["address"].is_string())
         throw RpcFailure(kInvalidParams, "parameter 0 has no address");
       const std::string address = request["address"].get<std::string>();
       ordered_json details;
       details["address"] = address;
       details["public-key"] = "";
       details["path"] = "";
       details["hasActivity"] = false;
       details["alreadyCreated"] = KeypairStore(c.profile().db()).account(address).has_value();
       return details;
     }},
};

}  // namespace
}  // namespace local_backend
