// The dapp connector methods and the simulated dapp traffic: a dapp
// asking for accounts, for a signature or for a transaction (each kept open until the
// wallet answers it, methods_connector_answers.cpp), a dapp reading the account it is
// shown (its own eth_accounts). The connector lets through only what a dapp may ask: a
// connect request from a web page (http or https) and a signature or a transaction from a
// dapp that holds a permission; anything else is refused to the dapp (its page shows
// "refused <why>") and never reaches the wallet. The message hashing and the transaction
// building that dapp requests use are methods_dapp_transactions.cpp's; WalletConnect is
// methods_wallet_connect.cpp's.
#include <atomic>
#include <cctype>
#include <string>

#include "platform/backend/local/connector_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/peer_actions.h"
#include "platform/backend/local/wallet_balances.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

ordered_json nothing(MethodContext&, const ordered_json&) { return ordered_json(); }

const MethodRegistration kConnectorMethods{
    {"connector_deleteEphemeralDApps", nothing},
};

std::atomic<std::uint64_t> g_requestCounter{0};

std::string textOr(const ordered_json& args, const char* name, const std::string& fallback) {
  const std::string text = peers::textOf(args, name);
  return text.empty() ? fallback : text;
}

// The members every dapp request shares; the request id is fresh unless given.
ordered_json dappRequest(const ordered_json& args) {
  return ordered_json{{"url", textOr(args, "url", "http://127.0.0.1/test-dapp")},
                      {"name", textOr(args, "name", "Test dapp")},
                      {"iconUrl", textOr(args, "iconUrl", "")},
                      {"requestId", textOr(args, "requestId", "dapp-" + std::to_string(++g_requestCounter))},
                      {"clientId", textOr(args, "clientId", "veltrix-test-dapp")}};
}

std::string accountOf(MethodContext& c, const ordered_json& args) {
  return textOr(args, "address", wallet_balances::defaultAccount(c.profile()));
}

// Whether a url is a web page's: http or https (any letter case) and a host.
bool webPage(const std::string& url) {
  std::string scheme;
  for (const char ch : url.substr(0, url.find(':'))) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (scheme != "http" && scheme != "https") return false;
  const std::string rest = url.substr(scheme.size());
  return rest.starts_with("://") && rest.size() > 3 && rest[3] != '/';
}

// Refuses the request to the dapp, as the connector refuses its own calls.
void refuse(const ordered_json& event, const std::string& why) {
  connector_store::noteRead(event["requestId"].get<std::string>(), "refused " + why);
}

// A signature or a transaction only for a dapp that holds a permission.
bool refusedUnpermitted(MethodContext& c, const ordered_json& event) {
  if (connector_store::permitted(c, event["url"].get<std::string>(), event["clientId"].get<std::string>())) return false;
  refuse(event, connector_store::kNoPermission);
  return true;
}

void dappRequestAccounts(MethodContext& c, const ordered_json& args) {
  ordered_json event = dappRequest(args);
  if (!webPage(event["url"].get<std::string>())) {
    refuse(event, "the dapp is no web page (http or https)");
    return;
  }
  connector_store::openRequest(c, "accounts", event);
  c.signal("connector.sendRequestAccounts", std::move(event));
}

void dappSign(MethodContext& c, const ordered_json& args) {
  ordered_json event = dappRequest(args);
  if (refusedUnpermitted(c, event)) return;
  event["challenge"] = textOr(args, "challenge", "0x6869");
  event["address"] = accountOf(c, args);
  event["method"] = textOr(args, "method", "personal_sign");
  connector_store::openRequest(c, "sign", event);
  c.signal("connector.Sign", std::move(event));
}

void dappSendTransaction(MethodContext& c, const ordered_json& args) {
  ordered_json event = dappRequest(args);
  if (refusedUnpermitted(c, event)) return;
  const auto chain = args.find("chainId");
  event["chainId"] = chain != args.end() && chain->is_number_integer() ? chain->get<std::int64_t>() : 1;
  const std::string from = accountOf(c, args);
  event["txArgs"] = textOr(args, "txArgs",
                           ordered_json{{"from", from}, {"to", from}, {"value", "0x0"}}.dump());
  connector_store::openRequest(c, "transaction", event);
  c.signal("connector.sendTransaction", std::move(event));
}

// The dapp's own eth_accounts, through the connector as a page's provider sends it: the
// page notes "accounts <address>" while it holds a permission, "refused <reason>" else.
void dappAccounts(MethodContext& c, const ordered_json& args) {
  const ordered_json request = dappRequest(args);
  const Method* callRpc = MethodTable::instance().find("connector_callRPC");
  if (!callRpc) throw RpcFailure(kDomainError, "no connector");
  const ordered_json message{{"method", "eth_accounts"}, {"params", ordered_json::array()},
                             {"url", request["url"]}, {"clientId", request["clientId"]}};
  std::string read;
  try {
    const ordered_json accounts = (*callRpc)(c, ordered_json::array({message.dump()}));
    read = "accounts";
    for (const ordered_json& account : accounts) read += " " + (account.is_string() ? account.get<std::string>() : account.dump());
  } catch (const RpcFailure& failure) {
    read = std::string("refused ") + failure.what();
  }
  connector_store::noteRead(request["requestId"].get<std::string>(), read);
}

const ActionRegistration kDappActions{
    {"dappRequestAccounts", dappRequestAccounts},
    {"dappSign", dappSign},
    {"dappSendTransaction", dappSendTransaction},
    {"dappAccounts", dappAccounts},
};

}  // namespace
}  // namespace local_backend
