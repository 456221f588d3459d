// The wallet account service's calls: the watch-only accounts, the token balances
// of asked addresses (the default account holds what a new profile is seeded with),
// deleting an account after checking the password, and the wallet reload timer.
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/wallet_balances.h"
#include "platform/backend/local/wallet_ticker.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

const MethodRegistration kWalletAccounts{
    {"accounts_getWatchOnlyAccounts",
     [](MethodContext& c, const ordered_json&) { return KeypairStore(c.profile().db()).watchOnlyAccounts(); }},
    // [addresses, forceRefresh]: a member for every asked address, as written,
    // an empty list for one that holds nothing.
    {"wallet_fetchOrGetCachedWalletBalances",
     [](MethodContext& c, const ordered_json& params) {
       const ordered_json& addresses = param(params, 0);
       if (!addresses.is_array()) throw RpcFailure(kInvalidParams, "parameter 0 is not a list of addresses");
       ProfileDb& profile = c.profile();
       wallet_balances::ensure(profile);
       ordered_json result = ordered_json::object();
       for (const ordered_json& address : addresses) {
         if (!address.is_string()) throw RpcFailure(kInvalidParams, "parameter 0 holds an address that is no text");
         result[address.get<std::string>()] = wallet_balances::of(profile, address.get<std::string>());
       }
       return result;
     }},
    // [address, password hash]: the password is checked before anything changes.
    {"accounts_deleteAccount",
     [](MethodContext& c, const ordered_json& params) {
       const std::string address = stringParam(params, 0);
       const std::string password = stringParam(params, 1);
       ProfileDb& profile = c.profile();
       if (!c.backend().verifyPassword(password)) throw RpcFailure(kDomainError, "invalid password");
       KeypairStore store(profile.db());
       const auto account = store.account(address);
       if (!account) throw RpcFailure(kDomainError, "account not found");
       if (account->value("chat", false)) throw RpcFailure(kDomainError, "the chat account cannot be deleted");
       store.removeAccount(address);
       return ordered_json();
     }},
    // The reload tick starts over: the next one comes a whole period from now.
    {"wallet_restartWalletReloadTimer",
     [](MethodContext& c, const ordered_json&) {
       c.profile();
       WalletTicker::instance().start(c.backend());
       return ordered_json();
     }},
};

}  // namespace
}  // namespace local_backend
