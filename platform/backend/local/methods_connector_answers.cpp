// The wallet's answers to a dapp's requests, and the dapps that hold a permission. An
// answer closes its open request (connector_store.h); an accepted account request
// grants the dapp its permission (table connector_dapps) and says so as a
// "connector.dAppPermissionGranted" signal; withdrawing it or switching its account
// changes the row and signals as well. A permitted dapp may ask for its chain and its
// account.
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/backend/local/connector_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

using connector_store::dappsDb;

// Gives parameter 0 by reference, not as a copy, so params has to outlive every use of the result.
// Throwing here, before a handler touches the store, means a malformed answer changes nothing.
const ordered_json& answerObject(const ordered_json& params) {
  const auto& answer = param(params, 0);
  if (!answer.is_object()) throw RpcFailure(kInvalidParams, "the answer is not an object");
  return answer;
}

// The strict reader: a missing or non-text member throws, while an empty text passes. Handlers
// call it before they close a request or write a row.
std::string textOf(const ordered_json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_string())
    throw RpcFailure(kInvalidParams, std::string("the answer has no text ") + name);
  return found->get<std::string>();
}

// The lenient counterpart of textOf: a missing or non-text member reads as an empty text. It
// serves the stored request and the dapp's message, where an absent member is no error.
std::string memberText(const ordered_json& object, const char* name) {
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::optional<ordered_json> dappRow(MethodContext& c, const std::string& url, const std::string& clientId) {
  return connector_store::permission(c, url, clientId);
}

// The answer chooses only the account and the chain. The url, name, icon and client id come from
// the request that is closed, so the permission goes to the dapp that asked.
ordered_json acceptAccounts(MethodContext& c, const ordered_json& params) {
  const auto& answer = answerObject(params);
  const std::string requestId = textOf(answer, "requestId");
  const std::string account = textOf(answer, "account");
  const auto chain = answer.find("chainId");
  if (chain == answer.end() || !chain->is_number_integer()) throw RpcFailure(kInvalidParams, "no chain id");
  // All members of the answer are checked above this line, so an incomplete answer throws while
  // the request is still open. The kind "accounts" is the one dappRequestAccounts opens with.
  const ordered_json request = connector_store::closeRequest(c, requestId, "accounts", "approved " + account);
  // A grant holds exactly one chain, kept as an array: chain id 10 is stored as the text "[10]",
  // and callRpc later reads the front element.
  const ordered_json chains = ordered_json::array({*chain});
  ordered_json granted{{"url", memberText(request, "url")},   {"name", memberText(request, "name")},
                       {"iconUrl", memberText(request, "iconUrl")}, {"chains", chains},
                       {"sharedAccount", account},           {"clientId", memberText(request, "clientId")}};
  // One row per (url, clientId). A second grant to the same dapp overwrites its name, icon, chains
  // and account, but keeps the rowid, so its place in the lists ordered by rowid stays the same.
  dappsDb(c).run("INSERT INTO connector_dapps (url, clientId, name, iconUrl, chains, sharedAccount) "
                 "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (url, clientId) DO UPDATE SET name = excluded.name, "
                 "iconUrl = excluded.iconUrl, chains = excluded.chains, sharedAccount = excluded.sharedAccount",
                 {granted["url"].get<std::string>(), granted["clientId"].get<std::string>(),
                  granted["name"].get<std::string>(), granted["iconUrl"].get<std::string>(), chains.dump(), account});
  // The signal comes after the row is written, so a listener that reads the permissions at once
  // finds the new one. The move must stay last, as the insert reads granted.
  c.signal("connector.dAppPermissionGranted", std::move(granted));
  return ordered_json();
}

// An answer that only closes its request.
Method closing(const char* kind, const char* outcome, const char* member = nullptr) {
  // The lambda keeps the bare pointers, so kind, outcome and member must be string literals or
  // live as long as the registered method.
  return [kind, outcome, member](MethodContext& c, const ordered_json& params) {
    const auto& answer = answerObject(params);
    std::string line = outcome;
    // With a member, the line is the outcome and its text, such as "sent 0xab"; without one it is
    // just "rejected". A missing member throws here, before the request is closed.
    if (member) line += " " + textOf(answer, member);
    connector_store::closeRequest(c, textOf(answer, "requestId"), kind, line);
    return ordered_json();
  };
}

ordered_json recall(MethodContext& c, const ordered_json& params) {
  const std::string url = stringParam(params, 0);
  const std::string clientId = stringParam(params, 1);
  const auto dapp = dappRow(c, url, clientId);
  // The row is read before it is deleted because the signal below needs its name and icon.
  if (!dapp) throw RpcFailure(kDomainError, "no permitted dapp " + url);
  dappsDb(c).run("DELETE FROM connector_dapps WHERE url = ? AND clientId = ?", {url, clientId});
  c.signal("connector.dAppPermissionRevoked", ordered_json{{"url", url},
                                                           {"name", (*dapp)["name"]},
                                                           {"iconUrl", (*dapp)["iconUrl"]},
                                                           {"clientId", clientId}});
  return ordered_json();
}

ordered_json changeAccount(MethodContext& c, const ordered_json& params) {
  const auto& answer = answerObject(params);
  const std::string url = textOf(answer, "url");
  // This member is spelled "clientID", unlike the "clientId" of the table and the signals; textOf
  // matches the exact spelling and throws on the other.
  const std::string clientId = textOf(answer, "clientID");
  const std::string account = textOf(answer, "account");
  // An UPDATE that matches no row succeeds silently in SQLite, so without this check an unknown
  // dapp would still be signalled as changed.
  if (!dappRow(c, url, clientId)) throw RpcFailure(kDomainError, "no permitted dapp " + url);
  dappsDb(c).run("UPDATE connector_dapps SET sharedAccount = ? WHERE url = ? AND clientId = ?",
                 {account, url, clientId});
  c.signal("connector.dAppAccountChanged",
           ordered_json{{"url", url}, {"clientId", clientId}, {"sharedAccount", account}});
  return ordered_json();
}

// Works in two passes: the keys are collected first, then each permission is looked up through
// dappRow, so no lookup runs inside the open key query. A key without a permission is left out.
ordered_json permittedDapps(MethodContext& c, const ordered_json&) {
  ordered_json all = ordered_json::array();
  dappsDb(c).run("SELECT url, clientId FROM connector_dapps ORDER BY rowid", {}, [&](const SqliteDb::Row& row) {
    all.push_back(ordered_json{{"url", row.text(0)}, {"clientId", row.text(1)}});
  });
  ordered_json dapps = ordered_json::array();
  for (const auto& key : all)
    if (auto dapp = dappRow(c, key["url"].get<std::string>(), key["clientId"].get<std::string>()))
      dapps.push_back(std::move(*dapp));
  return dapps;
}

// A permitted dapp's own JSON-RPC message ({"method", "params", "url", "clientId"}):
// only its chain and its shared account are answered here; nothing a dapp sends
// reaches signing, sending or the settings.
ordered_json callRpc(MethodContext& c, const ordered_json& params) {
  // With exceptions off, broken JSON gives a discarded value, which is not an object and so fails
  // the next check as an RpcFailure.
  const ordered_json message = ordered_json::parse(stringParam(params, 0), nullptr, false);
  if (!message.is_object()) throw RpcFailure(kInvalidParams, "the dapp's message is not a JSON object");
  const std::string method = memberText(message, "method");
  const std::string url = memberText(message, "url");
  std::vector<std::string> clients;
  dappsDb(c).run("SELECT clientId FROM connector_dapps WHERE url = ? ORDER BY rowid", {url},
                 [&](const SqliteDb::Row& row) { clients.push_back(row.text(0)); });
  std::optional<ordered_json> dapp;
  // Picks the dapp's row in grant order. With clients A and B under one url, a message naming B
  // skips A, and a message without a clientId gets A, the oldest. A clientId that is not text
  // reads as empty and matches only an empty stored one.
  for (const std::string& clientId : clients) {
    if (message.contains("clientId") && memberText(message, "clientId") != clientId) continue;
    dapp = dappRow(c, url, clientId);
    break;
  }
  // Permission is checked before the method, so a dapp without one gets this refusal whatever it
  // asks. dappAccounts catches it and notes it as "refused" with the reason.
  if (!dapp) throw RpcFailure(kDomainError, connector_store::kNoPermission);
  if (method == "eth_accounts") return ordered_json::array({(*dapp)["sharedAccount"]});
  if (method == "eth_chainId") {
    const ordered_json& chains = (*dapp)["chains"];
    // The JSON library marks a non-negative integer read from text as unsigned, so a negative id
    // ends here instead of wrapping in the cast below.
    if (chains.empty() || !chains.front().is_number_unsigned()) throw RpcFailure(kDomainError, "the dapp has no chain");
    char hex[32];
    // Hex without leading zeros: chain 10 becomes "0xa". The longest 64-bit value takes 18
    // characters and the terminator, which fits the buffer.
    std::snprintf(hex, sizeof hex, "0x%llx", static_cast<unsigned long long>(chains.front().get<std::uint64_t>()));
    return ordered_json(hex);
  }
  throw RpcFailure(kDomainError, "the wallet does not answer " + method + " for a dapp");
}

// The kinds given to closing must equal those the dapp actions open requests with: "accounts",
// "sign" and "transaction". dappAccounts finds connector_callRPC by this name at run time.
const MethodRegistration kConnectorAnswers{
    {"connector_requestAccountsAccepted", acceptAccounts},
    {"connector_requestAccountsRejected", closing("accounts", "rejected")},
    {"connector_signAccepted", closing("sign", "signed", "signature")},
    {"connector_signRejected", closing("sign", "rejected")},
    {"connector_sendTransactionAccepted", closing("transaction", "sent", "hash")},
    {"connector_sendTransactionRejected", closing("transaction", "rejected")},
    {"connector_recallDAppPermissionV2", recall},
    {"connector_changeAccount", changeAccount},
    {"connector_getPermittedDAppsList", permittedDapps},
    {"connector_callRPC", callRpc},
};

}  // namespace
}  // namespace local_backend
