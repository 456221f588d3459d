// Simulated wallet traffic: a transfer that reaches the default account, a watch-only
// account another device stores or removes, the health of the chains, the state of
// the market data, the wallet's reload tick itself, and a chain of another currency
// that the wallet comes to know.
#include <chrono>
#include <string>

#include "platform/backend/local/activity_history.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/networks_table.h"
#include "platform/backend/local/peer_actions.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/token_store.h"
#include "platform/backend/local/wallet_amounts.h"
#include "platform/backend/local/wallet_balances.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t nowSeconds() { return nowMs() / 1000; }

// The "wallet" signal of the backend's reload tick.
void tick(MethodContext& c, ordered_json accounts, std::int64_t chainId) {
  c.signal("wallet", ordered_json{{"type", "wallet-tick-reload"},
                                  {"accounts", std::move(accounts)},
                                  {"chainId", chainId},
                                  {"blockNumber", 0},
                                  {"at", nowSeconds()},
                                  {"message", ""}});
}

std::int64_t integerOf(const ordered_json& args, const char* name, std::int64_t fallback) {
  const auto it = args.find(name);
  return it != args.end() && it->is_number_integer() ? it->get<std::int64_t>() : fallback;
}

// {amount, token, chainId, activityType?}: "0.5" of the token of that symbol (ETH unless
// named) on the chain (1 unless named) arrives at the default account; then the tick.
// With an activity type the receipt is also an activity row of that type ("/incomingTransfer
// 0.5 ETH 1 6" is a receipt of type 6).
void incomingTransfer(MethodContext& c, const ordered_json& args) {
  ProfileDb& profile = c.profile();
  const std::string amount = peers::textOf(args, "amount");
  std::string symbol = peers::textOf(args, "token");
  if (symbol.empty()) symbol = "ETH";
  const std::int64_t chainId = integerOf(args, "chainId", 1);
  const std::string account = wallet_balances::defaultAccount(profile);
  if (account.empty()) throw RpcFailure(kDomainError, "the profile has no wallet account");
  for (const ordered_json& token : TokenStore(profile.db()).tokensOfChain(chainId)) {
    if (token.value("symbol", std::string()) != symbol) continue;
    const auto raw = wallet_amounts::rawAmountOf(amount, static_cast<int>(token.value("decimals", std::int64_t{0})));
    if (!raw) throw RpcFailure(kInvalidParams, "not an amount of " + symbol + ": " + amount);
    wallet_balances::add(profile, account, chainId, token.value("address", std::string()), *raw);
    if (const auto type = args.find("activityType"); type != args.end() && type->is_number_integer())
      activity_history::insertIncoming(profile, account, chainId, type->get<int>(), symbol,
                                       token.value("address", std::string()), *raw, nowMs());
    tick(c, ordered_json::array({account}), chainId);
    return;
  }
  throw RpcFailure(kInvalidParams, "no token " + symbol + " on chain " + std::to_string(chainId));
}

// {name, address, removed?}: a paired device stores (or removes) a watch-only account,
// which comes as synced wallet data.
void syncAccount(MethodContext& c, const ordered_json& args) {
  const std::string address = peers::textOf(args, "address");
  if (address.size() != 42 || !address.starts_with("0x")) throw RpcFailure(kInvalidParams, "not an address: " + address);
  const auto removedIt = args.find("removed");
  const bool removed = removedIt != args.end() && removedIt->is_boolean() && removedIt->get<bool>();
  KeypairStore store(c.profile().db());
  const auto known = store.account(address);
  if (known && !known->value("key-uid", std::string()).empty())
    throw RpcFailure(kDomainError, "the address is an account of a keypair");
  ordered_json account;
  if (removed) {
    if (!known) throw RpcFailure(kDomainError, "no watch-only account " + address);
    account = *known;
    account["removed"] = true;
    store.removeAccount(address);
  } else {
    const std::int64_t position = store.nextPosition();
    std::string name = peers::textOf(args, "name");
    if (name.empty()) name = "Watched";
    account = known ? *known
                    : ordered_json{{"address", address}, {"key-uid", ""},      {"wallet", false},  {"chat", false},
                                   {"type", "watch"},    {"path", ""},         {"public-key", ""}, {"name", name},
                                   {"emoji", ""},        {"colorId", "primary"}, {"hidden", false}, {"operable", "fully"},
                                   {"position", position}, {"createdAt", nowMs()}, {"removed", false}};
    account["name"] = name;
    store.putAccount(account);
  }
  c.signal("messages.new", ordered_json{{"watchOnlyAccounts", ordered_json::array({account})}});
}

ordered_json providerHealth(const std::string& name, const std::string& status) {
  const std::int64_t now = nowSeconds();
  const bool up = status == "up";
  return ordered_json{{"name", name},
                      {"last_success_at", up ? now : 0},
                      {"last_error_at", up ? 0 : now},
                      {"last_error", up ? "" : "the chain does not answer"},
                      {"status", status},
                      {"total_duration_ms", 0},
                      {"total_requests", 0},
                      {"total_timeout_count", 0},
                      {"total_error_count", up ? 0 : 1}};
}

// {chainId, status}: the health of every known chain, that one with the given
// status ("up", "down" or "unknown") and the others up.
void chainHealth(MethodContext& c, const ordered_json& args) {
  const std::int64_t chainId = integerOf(args, "chainId", 0);
  const std::string status = peers::textOf(args, "status");
  if (status != "up" && status != "down" && status != "unknown")
    throw RpcFailure(kInvalidParams, "a chain's status is up, down or unknown");
  const Method* networks = MethodTable::instance().find("networks_getFlatEthereumChains");
  if (!networks) throw RpcFailure(kDomainError, "no networks");
  const ordered_json chains = (*networks)(c, ordered_json::array());
  ordered_json perChain = ordered_json::object();
  ordered_json perProvider = ordered_json::object();
  bool known = false;
  bool anyUp = false;
  for (const auto& network : chains) {
    const std::int64_t id = network.value("chainId", std::int64_t{0});
    const std::string state = id == chainId ? status : "up";
    known = known || id == chainId;
    anyUp = anyUp || state == "up";
    perChain[std::to_string(id)] = providerHealth(std::to_string(id), state);
    perProvider[std::to_string(id)] = ordered_json{{"local", providerHealth("local", state)}};
  }
  if (!known) throw RpcFailure(kInvalidParams, "no chain " + std::to_string(chainId));
  c.signal("networks.blockchainHealthChanged",
           ordered_json{{"status", providerHealth("all", anyUp ? "up" : "down")},
                        {"statusPerChain", std::move(perChain)},
                        {"statusPerChainPerProvider", std::move(perProvider)}});
}

// {status}: "up" or "down", the state of the market data.
void marketStatus(MethodContext& c, const ordered_json& args) {
  const std::string status = peers::textOf(args, "status");
  if (status != "up" && status != "down") throw RpcFailure(kInvalidParams, "the market's status is up or down");
  c.profile();
  c.signal("wallet", ordered_json{{"type", "wallet-market-status-changed"},
                                  {"accounts", ordered_json::array()},
                                  {"chainId", 0},
                                  {"blockNumber", 0},
                                  {"at", nowSeconds()},
                                  {"message", status}});
}

// {chainId, name, symbol, currencyName?, priceUsd?}: the wallet knows a main chain of
// its own currency (at that price in dollars), read at the next login.
void addNetworkAction(MethodContext& c, const ordered_json& args) {
  const std::int64_t chainId = integerOf(args, "chainId", 0);
  const std::string name = peers::textOf(args, "name");
  const std::string symbol = peers::textOf(args, "symbol");
  if (chainId <= 0 || name.empty() || symbol.empty()) throw RpcFailure(kInvalidParams, "a network has a chain id, a name and a symbol");
  std::string currencyName = peers::textOf(args, "currencyName");
  if (currencyName.empty()) currencyName = symbol;
  const auto price = args.find("priceUsd");
  local_backend::addNetwork(c, chainId, name, symbol, currencyName);
  TokenStore(c.profile().db()).addNativeToken(chainId, symbol, currencyName,
                                              price != args.end() && price->is_number() ? price->get<double>() : 0.0);
}

const ActionRegistration kWalletActions{
    {"addNetwork", addNetworkAction},
    {"incomingTransfer", incomingTransfer},
    {"syncAccount", syncAccount},
    {"chainHealth", chainHealth},
    {"marketStatus", marketStatus},
    {"walletTick",
     [](MethodContext& c, const ordered_json&) {
       c.profile();
       tick(c, ordered_json::array(), 0);
     }},
};

}  // namespace
}  // namespace local_backend
