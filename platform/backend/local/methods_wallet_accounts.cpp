// The wallet account service's calls: the watch-only accounts, the token balances
// of asked addresses (the default account holds what a new profile is seeded with),
// deleting an account after checking the password, and the wallet reload timer,
// which this backend does not run.
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/token_store.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

constexpr std::string_view kZeroAddress = "0x0000000000000000000000000000000000000000";

struct SeededBalance {
  std::int64_t chainId;
  std::string_view tokenAddress;  // empty: USDX, the token registry's contract on the chain
  const char* rawBalance;
};

// A new profile's default account: 1.5 ETH on chain 1, 0.25 ETH on chain 10 and
// 250 USDX (6 decimals) on chain 1.
constexpr SeededBalance kSeededBalances[] = {
    {1, kZeroAddress, "1500000000000000000"},
    {10, kZeroAddress, "250000000000000000"},
    {1, {}, "250000000"},
};

// The balances live in the profile's database from the first read on; the seed goes
// in once, so a balance that later changes is never seeded again.
void ensureBalances(ProfileDb& profile) {
  SqliteDb& db = profile.db();
  db.exec("CREATE TABLE IF NOT EXISTS balances (address TEXT NOT NULL, chain_id INTEGER NOT NULL, "
          "token_address TEXT NOT NULL, raw_balance TEXT NOT NULL, PRIMARY KEY (address, chain_id, token_address))");
  db.exec("CREATE TABLE IF NOT EXISTS balances_seeded (done INTEGER NOT NULL)");
  bool seeded = false;
  db.run("SELECT 1 FROM balances_seeded", {}, [&](const SqliteDb::Row&) { seeded = true; });
  if (seeded) return;
  const ordered_json settings = profile.settings();
  const std::string account = lowerCase(settings.value("address", std::string()));
  if (!account.empty())
    for (const SeededBalance& balance : kSeededBalances)
      db.run("INSERT OR IGNORE INTO balances (address, chain_id, token_address, raw_balance) VALUES (?, ?, ?, ?)",
             {account, static_cast<long long>(balance.chainId),
              std::string(balance.tokenAddress.empty() ? usdxAddress(balance.chainId) : balance.tokenAddress),
              std::string(balance.rawBalance)});
  db.run("INSERT INTO balances_seeded (done) VALUES (1)", {});
}

ordered_json balancesOf(SqliteDb& db, const std::string& address) {
  ordered_json balances = ordered_json::array();
  db.run("SELECT chain_id, token_address, raw_balance FROM balances WHERE address = ? ORDER BY rowid",
         {lowerCase(address)}, [&](const SqliteDb::Row& row) {
           balances.push_back(ordered_json{{"tokenAddress", row.text(1)},
                                           {"tokenChainId", row.integer(0)},
                                           {"rawBalance", row.text(2)},
                                           {"hasError", false}});
         });
  return balances;
}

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
       ensureBalances(profile);
       ordered_json result = ordered_json::object();
       for (const ordered_json& address : addresses) {
         if (!address.is_string()) throw RpcFailure(kInvalidParams, "parameter 0 holds an address that is no text");
         result[address.get<std::string>()] = balancesOf(profile.db(), address.get<std::string>());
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
    {"wallet_restartWalletReloadTimer",
     [](MethodContext& c, const ordered_json&) {
       c.profile();
       return ordered_json();
     }},
};

}  // namespace
}  // namespace local_backend
