// The wallet's reads of keypairs and accounts, and the calls the main window makes
// that change nothing here: the user's status (kept in the settings), the
// archive import pace, an address shown, and a collectibles refetch.
#include <string>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

ordered_json nothing(MethodContext& c, const ordered_json&) {
  c.profile();
  return ordered_json();
}

const MethodRegistration kWalletReads{
    {"accounts_getKeypairs",
     [](MethodContext& c, const ordered_json&) { return KeypairStore(c.profile().db()).keypairs(); }},
    {"accounts_getKeypairByKeyUID",
     [](MethodContext& c, const ordered_json& params) {
       auto keypair = KeypairStore(c.profile().db()).keypair(stringParam(params, 0));
       if (!keypair) throw RpcFailure(kDomainError, "keypair not found");
       return *keypair;
     }},
    // Every account of every keypair, the chat account included, in keypair order,
    // then the watch-only accounts.
    {"accounts_getAccounts",
     [](MethodContext& c, const ordered_json&) {
       ordered_json accounts = ordered_json::array();
       KeypairStore store(c.profile().db());
       for (const auto& keypair : store.keypairs())
         if (const auto it = keypair.find("accounts"); it != keypair.end() && it->is_array())
           for (const auto& account : *it) accounts.push_back(account);
       for (const auto& watched : store.watchOnlyAccounts()) accounts.push_back(watched);
       return accounts;
     }},
    {"zephelext_setUserStatus",
     [](MethodContext& c, const ordered_json& params) {
       const ordered_json& status = param(params, 0);
       if (!status.is_number_integer()) throw RpcFailure(kInvalidParams, "parameter 0 is not a status type");
       ProfileDb& profile = c.profile();
       const ordered_json settings = profile.settings();
       std::int64_t clock = 0;
       if (const auto it = settings.find("current-user-status"); it != settings.end() && it->is_object())
         clock = it->value("clock", std::int64_t{0}) + 1;
       const std::string text = params.size() > 1 && params[1].is_string() ? params[1].get<std::string>() : "";
       profile.saveSetting("current-user-status", ordered_json{{"statusType", status}, {"clock", clock}, {"text", text}});
       return ordered_json();
     }},
    {"zephelext_slowdownArchivesImport", nothing},
    {"zephelext_speedupArchivesImport", nothing},
    {"accounts_addressWasShown", nothing},
    {"wallet_refetchOwnedCollectibles", nothing},
};

}  // namespace
}  // namespace local_backend
