// What the Settings wallet page changes: the order of the wallet accounts, a keypair's
// name, and the history refetch (nothing to fetch here).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

std::int64_t integerParam(const ordered_json& params, size_t index) {
  const ordered_json& value = param(params, index);
  if (!value.is_number_integer())
    throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is not an integer");
  return value.get<std::int64_t>();
}

// The accounts the wallet lists (every one but the chat account), by position; ties
// keep keypair order, then the watch-only accounts.
std::vector<ordered_json> walletAccountsByPosition(KeypairStore& store) {
  std::vector<ordered_json> accounts;
  for (const auto& keypair : store.keypairs())
    for (const auto& account : keypair.value("accounts", ordered_json::array()))
      if (!account.value("chat", false)) accounts.push_back(account);
  for (const auto& watched : store.watchOnlyAccounts()) accounts.push_back(watched);
  std::stable_sort(accounts.begin(), accounts.end(), [](const ordered_json& a, const ordered_json& b) {
    return a.value("position", std::int64_t{0}) < b.value("position", std::int64_t{0});
  });
  return accounts;
}

const MethodRegistration kWalletSettings{
    // [fromPosition, toPosition]: the account at the first position takes the rank of
    // the one at the second, the others in between shift by one. The positions in use
    // stay the same set (gaps included); only who holds them changes.
    {"accounts_moveWalletAccount",
     [](MethodContext& c, const ordered_json& params) {
       const std::int64_t from = integerParam(params, 0);
       const std::int64_t to = integerParam(params, 1);
       KeypairStore store(c.profile().db());
       std::vector<ordered_json> accounts = walletAccountsByPosition(store);
       const auto rankOf = [&](std::int64_t position) {
         const auto it = std::find_if(accounts.begin(), accounts.end(), [&](const ordered_json& account) {
           return account.value("position", std::int64_t{0}) == position;
         });
         if (it == accounts.end())
           throw RpcFailure(kDomainError, "no account at position " + std::to_string(position));
         return std::size_t(it - accounts.begin());
       };
       const std::size_t fromRank = rankOf(from);
       const std::size_t toRank = rankOf(to);
       std::vector<std::int64_t> positions;
       for (const auto& account : accounts) positions.push_back(account.value("position", std::int64_t{0}));
       ordered_json moved = accounts[fromRank];
       accounts.erase(accounts.begin() + std::ptrdiff_t(fromRank));
       accounts.insert(accounts.begin() + std::ptrdiff_t(toRank), std::move(moved));
       for (std::size_t rank = 0; rank < accounts.size(); ++rank) {
         if (accounts[rank].value("position", std::int64_t{0}) == positions[rank]) continue;
         accounts[rank]["position"] = positions[rank];
         store.putAccount(accounts[rank]);
       }
       return ordered_json();
     }},
    // [keyUid, name]: kept for good; an empty name is refused.
    {"accounts_updateKeypairName",
     [](MethodContext& c, const ordered_json& params) {
       const std::string keyUid = stringParam(params, 0);
       const std::string name = stringParam(params, 1);
       if (name.empty()) throw RpcFailure(kDomainError, "a keypair needs a name");
       KeypairStore store(c.profile().db());
       auto keypair = store.keypair(keyUid);
       if (!keypair) throw RpcFailure(kDomainError, "keypair not found");
       (*keypair)["name"] = name;
       store.putKeypair(*keypair);
       return ordered_json();
     }},
    {"wallet_refetchTxHistory",
     [](MethodContext& c, const ordered_json&) {
       c.profile();
       return ordered_json();
     }},
};

}  // namespace
}  // namespace local_backend
