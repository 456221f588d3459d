// The dapp connector methods and the simulated dapp traffic: a dapp
// asking for accounts, for a signature or for a transaction (each kept open until the
// wallet answers it, methods_connector_answers.cpp), a dapp reading the account it is
// shown (its own eth_accounts). The connector lets through only what a dapp may ask: a
// connect request from a web page (http or https), and a signature or a transaction from a
// dapp that holds a permission, for the account it was given (a signature only of a
// message or of typed data); anything else is refused to the dapp (its page shows
// "refused <why>") and never reaches the wallet. The message hashing and the transaction
// building that dapp requests use are methods_dapp_transactions.cpp's; WalletConnect is
// methods_wallet_connect.cpp's.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <optional>
#include <string>

#include "platform/backend/local/connector_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/peer_actions.h"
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

// The permission the dapp of the request holds; nothing, after refusing the request to
// the dapp, when it holds none.
std::optional<ordered_json> permissionOf(MethodContext& c, const ordered_json& event) {
  auto granted = connector_store::permission(c, event["url"].get<std::string>(), event["clientId"].get<std::string>());
  if (!granted) refuse(event, connector_store::kNoPermission);
  return granted;
}

bool sameAddress(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// What a dapp may ask to have signed: a message (EIP-191) or typed data (EIP-712).
bool signedMethod(const std::string& method) {
  return method == "personal_sign" || method == "eth_sign" || method == "eth_signTypedData_v4" ||
         method == "eth_signTypedData_v3";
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

// A signature by the account the dapp was given (its own unless it names one), of a
// method the wallet answers.
void dappSign(MethodContext& c, const ordered_json& args) {
  ordered_json event = dappRequest(args);
  const auto granted = permissionOf(c, event);
  if (!granted) return;
  const std::string shared = (*granted)["sharedAccount"].get<std::string>();
  event["challenge"] = textOr(args, "challenge", "0x6869");
  event["address"] = textOr(args, "address", shared);
  event["method"] = textOr(args, "method", "personal_sign");
  const std::string method = event["method"].get<std::string>();
  if (!signedMethod(method)) return refuse(event, "the wallet does not answer " + method + " for a dapp");
  if (!sameAddress(event["address"].get<std::string>(), shared)) return refuse(event, connector_store::kNotGivenAccount);
  connector_store::openRequest(c, "sign", event);
  c.signal("connector.Sign", std::move(event));
}

// A transaction from the account the dapp was given. One whose sender cannot be read
// still goes to the wallet, which sends nothing it cannot read.
void dappSendTransaction(MethodContext& c, const ordered_json& args) {
  ordered_json event = dappRequest(args);
  const auto granted = permissionOf(c, event);
  if (!granted) return;
  const std::string shared = (*granted)["sharedAccount"].get<std::string>();
  const auto chain = args.find("chainId");
  event["chainId"] = chain != args.end() && chain->is_number_integer() ? chain->get<std::int64_t>() : 1;
  const std::string from = textOr(args, "address", shared);
  event["txArgs"] = textOr(args, "txArgs", ordered_json{{"from", from}, {"to", from}, {"value", "0x0"}}.dump());
  const ordered_json tx = ordered_json::parse(event["txArgs"].get<std::string>(), nullptr, false);
  const auto sender = tx.is_object() ? tx.find("from") : tx.end();
  if (tx.is_object() && sender != tx.end() && sender->is_string() && !sameAddress(sender->get<std::string>(), shared))
    return refuse(event, connector_store::kNotGivenAccount);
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
