// The router on the simulated chains: a route request is answered with one Transfer
// path between the asked chains at fixed fee levels (or an error response when the
// recipient is no address or the sender cannot pay), building gives one hash per transaction to sign (of the
// unsigned EIP-1559 transaction), signing by password makes real recoverable signatures
// with the account's key, and sending checks that every signature recovers the sender, moves the balances, keeps the
// transaction and reports it sent and, three seconds later, successful. An ENS
// registration is a send of nothing to the registrar at the same fixed fee; once sent,
// the default account owns the name. A sticker pack is bought by paying its price in
// the Veltrix token to the sticker market; the pack is bought once the transaction is
// confirmed.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/local/activity_history.h"
#include "platform/backend/local/activity_sessions.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/community_token_sending.h"
#include "platform/backend/local/dapp_transaction.h"
#include "platform/backend/local/ens_names.h"
#include "platform/backend/local/keypair_secrets.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/networks_table.h"
#include "platform/backend/local/pending_confirmations.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/sent_transfers.h"
#include "platform/backend/local/simulated_fees.h"
#include "platform/backend/local/sticker_store.h"
#include "platform/backend/local/token_store.h"
#include "platform/backend/local/transfer_signing.h"
#include "platform/backend/local/wallet_balances.h"
#include "platform/common/hex.h"
#include "platform/common/secret_memory.h"
#include "platform/common/standin_speed.h"
#include "platform/common/wallet_token_settings.h"
#include "platform/keykit/extended_key.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/transaction.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;
using std::chrono::milliseconds;
using Amount = unsigned __int128;

using sent_transfers::amountOfDecimal;
using sent_transfers::balanceOf;
using sent_transfers::decimalOf;
using sent_transfers::kConfirmationDelay;
using sent_transfers::kNativeAddress;
using sent_transfers::nextNonce;
using sent_transfers::setBalance;

constexpr milliseconds kRouteDelay{200};
constexpr std::int64_t kGasAmount = simulated_fees::kPlainTransferGas;
// Fee levels per gas, in wei: 1.5, 2 and 3 gwei; the base and priority fees 1 gwei.
constexpr Amount kLowFee = simulated_fees::kLowFee;
constexpr Amount kMediumFee = simulated_fees::kMediumFee;
constexpr Amount kHighFee = simulated_fees::kHighFee;
constexpr Amount kBaseFee = simulated_fees::kBaseFee;
// The router's send types of an ENS registration and of a sticker pack's purchase.
constexpr std::int64_t kEnsRegister = 1;
constexpr std::int64_t kStickersBuy = 4;

std::string hexOf(Amount value) { return platform::hexQuantity(value); }
// Amounts beyond 128 bits are more than any simulated account holds.
std::optional<Amount> amountOfHex(const std::string& text) {
  if (text.size() < 3 || text.compare(0, 2, "0x") != 0 || text.size() > 34) return std::nullopt;
  Amount value = 0;
  for (std::size_t i = 2; i < text.size(); ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<Amount>(digit);
  }
  return value;
}

std::string textOf(const ordered_json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
std::int64_t integerOf(const ordered_json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}
std::int64_t nowMs() {
  return std::chrono::duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

SqliteDb& routerDb(MethodContext& c) { return sent_transfers::db(c); }

std::optional<ordered_json> storedRoute(MethodContext& c, const std::string& uuid) {
  std::optional<ordered_json> route;
  routerDb(c).run("SELECT record FROM routes WHERE uuid = ?", {uuid},
                  [&](const SqliteDb::Row& row) { route = ordered_json::parse(row.text(0)); });
  return route;
}
void storeRoute(MethodContext& c, const std::string& uuid, const ordered_json& route) {
  routerDb(c).run("INSERT INTO routes (uuid, record) VALUES (?, ?) ON CONFLICT(uuid) DO UPDATE SET record = excluded.record",
                  {uuid, route.dump()});
}

// Failures a test or the stand-in's script asks for: each is taken by the next router
// send, which goes out and is then reverted on chain.
SqliteDb& sendFailuresDb(MethodContext& c) {
  auto& db = c.profile().db();
  db.exec("CREATE TABLE IF NOT EXISTS send_failures (id INTEGER PRIMARY KEY AUTOINCREMENT, reason TEXT NOT NULL)");
  return db;
}

std::optional<std::string> takeSendFailure(MethodContext& c) {
  auto& db = sendFailuresDb(c);
  std::optional<std::string> reason;
  long long id = 0;
  db.run("SELECT id, reason FROM send_failures ORDER BY id LIMIT 1", {}, [&](const SqliteDb::Row& row) {
    id = row.integer(0);
    reason = row.text(1);
  });
  if (reason) db.run("DELETE FROM send_failures WHERE id = ?", {id});
  return reason;
}

// {reason}: the next send goes out and is reverted ("transaction reverted" unless named).
void failNextSend(MethodContext& c, const ordered_json& args) {
  const auto it = args.find("reason");
  std::string reason = it != args.end() && it->is_string() ? it->get<std::string>() : std::string();
  if (reason.empty()) reason = "transaction reverted";
  sendFailuresDb(c).run("INSERT INTO send_failures (reason) VALUES (?)", {reason});
}

std::optional<ordered_json> networkOf(MethodContext& c, std::int64_t chainId) {
  std::optional<ordered_json> network;
  networksDb(c).run("SELECT record FROM networks WHERE chain_id = ?", {static_cast<long long>(chainId)},
                    [&](const SqliteDb::Row& row) { network = ordered_json::parse(row.text(0)); });
  return network;
}

// The token under its key ("<chain>-<address>"), or the chain's token of that group
// ("eth-native").
std::optional<ordered_json> tokenOf(MethodContext& c, const std::string& key, std::int64_t chainId) {
  TokenStore store(c.profile().db());
  for (ordered_json& token : store.tokensByKeys({key}))
    if (integerOf(token, "chainId") == chainId) return token;
  for (ordered_json& token : store.tokensOfChain(chainId))
    if (textOf(token, "crossChainId") == key) return token;
  return std::nullopt;
}

ordered_json path(const std::string& uuid, const ordered_json& network, const ordered_json& token, Amount amount,
                  Amount maxFeePerGas = kMediumFee, std::int64_t gasAmount = kGasAmount, std::int64_t feeMode = 1) {
  const std::string fee = hexOf(maxFeePerGas * static_cast<Amount>(gasAmount));
  return ordered_json{{"RouterInputParamsUuid", uuid},
                      {"ProcessorName", "Transfer"},
                      {"FromChain", network},
                      {"ToChain", network},
                      {"FromToken", token},
                      {"ToToken", token},
                      {"AmountIn", hexOf(amount)},
                      {"AmountOut", hexOf(amount)},
                      {"SuggestedNonEIP1559Fees", {{"gasPrice", "0x0"}, {"estimatedTime", 0}}},
                      {"SuggestedLevelsForMaxFeesPerGas",
                       {{"low", hexOf(kLowFee)}, {"lowPriority", hexOf(kBaseFee)}, {"lowEstimatedTime", 60},
                        {"medium", hexOf(kMediumFee)}, {"mediumPriority", hexOf(kBaseFee)}, {"mediumEstimatedTime", 15},
                        {"high", hexOf(kHighFee)}, {"highPriority", hexOf(kBaseFee)}, {"highEstimatedTime", 5}}},
                      {"TxBaseFee", hexOf(kBaseFee)},
                      {"TxPriorityFee", hexOf(kBaseFee)},
                      {"TxGasAmount", gasAmount},
                      {"TxMaxFeesPerGas", hexOf(maxFeePerGas)},
                      {"TxFee", fee},
                      {"TxL1Fee", "0x0"},
                      {"TxTokenFees", "0x0"},
                      {"TxBonderFees", "0x0"},
                      {"TxEstimatedTime", 15},
                      {"TxGasFeeMode", feeMode},
                      {"ApprovalRequired", false},
                      {"TxTotalFee", fee},
                      {"UsedContractAddress", ""}};
}

void routeFailed(MethodContext& c, const std::string& uuid, const std::string& code, const std::string& details) {
  c.signal("wallet.suggested.routes",
           {{"Uuid", uuid}, {"Route", ordered_json::array()}, {"ErrorResponse", {{"code", code}, {"details", details}}}},
           kRouteDelay);
}

// A community token transaction costs nothing on the simulated chains: one path of
// zero fees in the chain's native token, the request's community parameters kept with the
// route for sending.
ordered_json suggestCommunityRoute(MethodContext& c, const ordered_json& input, const std::string& uuid) {
  const std::string from = lowerCase(textOf(input, "addrFrom"));
  const std::int64_t chainId = integerOf(input, "fromChainID");
  const auto network = networkOf(c, chainId);
  const auto token = tokenOf(c, textOf(input, "tokenKey"), chainId);
  if (!network || !token) {
    routeFailed(c, uuid, "WR-001", "no routes found");
    return ordered_json();
  }
  const auto community = input.find("communityRouteInputParams");
  storeRoute(c, uuid,
             {{"from", from}, {"to", lowerCase(textOf(input, "addrTo"))}, {"chainId", chainId},
              {"tokenAddress", lowerCase(textOf(*token, "address"))}, {"symbol", textOf(*token, "symbol")},
              {"sendType", integerOf(input, "sendType")}, {"amount", "0"}, {"fee", "0"},
              {"maxFeePerGas", "0"}, {"gasAmount", kGasAmount},
              {"tokenKey", textOf(input, "tokenKey")}, {"hashes", ordered_json::array()},
              {"community", community != input.end() ? *community : ordered_json::object()}});
  ordered_json free = path(uuid, *network, *token, 0, 0);
  free["ProcessorName"] = "CommunityTokens";
  c.signal("wallet.suggested.routes", {{"Uuid", uuid}, {"Route", ordered_json::array({free})}}, kRouteDelay);
  return ordered_json();
}

// The pack a purchase names: "packID" holds its id in hexadecimal, as the market
// contract takes it; the market keeps ids in decimal. "" when there is none.
std::string stickerPackOf(const ordered_json& input) {
  const auto id = amountOfHex(textOf(input, "packID"));
  return id ? decimalOf(*id) : std::string();
}

// A purchase names a pack of the market that has a price and is not bought yet, pays
// exactly that price in the chain's Veltrix token and goes to the chain's market.
void checkStickerPurchase(MethodContext& c, const ordered_json& input, std::int64_t chainId,
                          const std::string& tokenAddress, Amount amount) {
  const auto price = sticker_store::priceToPay(c, stickerPackOf(input));
  if (!price) throw RpcFailure(kInvalidParams, "a sticker purchase names a priced pack not bought yet");
  if (amount != amountOfDecimal(*price)) throw RpcFailure(kInvalidParams, "a sticker purchase pays the pack's price");
  const std::string_view marketToken = wallet_token_settings::veltrixTokenAddress(chainId);
  if (marketToken.empty() || tokenAddress != lowerCase(std::string(marketToken)))
    throw RpcFailure(kInvalidParams, "a sticker purchase pays in the Veltrix token");
  if (lowerCase(textOf(input, "addrTo")) != sticker_store::marketAddress(chainId))
    throw RpcFailure(kInvalidParams, "a sticker purchase goes to the sticker market");
}

ordered_json suggestRoute(MethodContext& c, const ordered_json& params) {
  const ordered_json& input = param(params, 0);
  if (!input.is_object() || !input.contains("uuid") || !input["uuid"].is_string())
    throw RpcFailure(kInvalidParams, "router input parameters without a uuid");
  const std::string uuid = input["uuid"].get<std::string>();
  if (isCommunityTokenSendType(integerOf(input, "sendType"))) return suggestCommunityRoute(c, input, uuid);
  const std::string from = lowerCase(textOf(input, "addrFrom"));
  const std::string to = lowerCase(textOf(input, "addrTo"));
  const std::int64_t fromChain = integerOf(input, "fromChainID");
  const std::int64_t toChain = integerOf(input, "toChainID");
  const std::string amountText = textOf(input, "amountIn");
  const auto amount = amountText.empty() ? std::optional<Amount>(0) : amountOfHex(amountText);
  if (!amount) throw RpcFailure(kInvalidParams, "amountIn is not a hexadecimal quantity");
  if (integerOf(input, "sendType") == kEnsRegister && (textOf(input, "username").empty() || *amount != 0))
    throw RpcFailure(kInvalidParams, "an ENS registration needs a username and sends nothing");

  // A recipient that is no address gets no route: the answer says so, as a route that
  // cannot be found does, and the form shows it.
  if (!isAddress(textOf(input, "addrTo"))) {
    routeFailed(c, uuid, "WR-004", "the recipient is not an address");
    return ordered_json();
  }

  const auto network = networkOf(c, fromChain);
  const auto token = tokenOf(c, textOf(input, "tokenKey"), fromChain);
  if (fromChain != toChain || !network) {
    routeFailed(c, uuid, "WR-001", "no routes found");
    return ordered_json();
  }
  if (!token) {
    routeFailed(c, uuid, "WR-003", "token not found");
    return ordered_json();
  }
  const std::string tokenAddress = lowerCase(textOf(*token, "address"));
  if (integerOf(input, "sendType") == kStickersBuy) checkStickerPurchase(c, input, fromChain, tokenAddress, *amount);
  const bool native = tokenAddress == kNativeAddress;
  const Amount fee = kMediumFee * kGasAmount;
  const Amount ether = balanceOf(c, from, fromChain, kNativeAddress);
  const Amount held = native ? ether : balanceOf(c, from, fromChain, tokenAddress);
  // A sender whose chain currency cannot pay the fee has no gas there: the answer names
  // the currency and the chain as JSON, and the send form marks that chain. One that can
  // pay the fee but not the amount is short of balance.
  if (ether < fee) {
    routeFailed(c, uuid, "WR-002",
                ordered_json{{"token", textOf(*network, "nativeCurrencySymbol")}, {"chainId", fromChain}}.dump());
    return ordered_json();
  }
  if (held < *amount || ether < fee + (native ? *amount : 0)) {
    routeFailed(c, uuid, "WR-005", "insufficient balance");
    return ordered_json();
  }
  const std::string symbol = textOf(*token, "symbol");
  storeRoute(c, uuid,
             {{"from", from}, {"to", to}, {"chainId", fromChain}, {"tokenAddress", tokenAddress}, {"symbol", symbol},
              {"sendType", integerOf(input, "sendType")}, {"amount", decimalOf(*amount)}, {"fee", decimalOf(fee)},
              {"maxFeePerGas", decimalOf(kMediumFee)}, {"gasAmount", kGasAmount},
              {"tokenKey", textOf(input, "tokenKey")},
              {"hashes", ordered_json::array()}, {"username", textOf(input, "username")},
              {"packId", integerOf(input, "sendType") == kStickersBuy ? stickerPackOf(input) : std::string()}});
  ordered_json prices = ordered_json::object();
  const ordered_json figures = TokenStore(c.profile().db()).prices(textOf(*token, "key").empty()
                                                                       ? std::to_string(fromChain) + "-" + tokenAddress
                                                                       : textOf(*token, "key"));
  if (figures.is_object() && figures.contains("USD") && figures["USD"].is_number()) prices[symbol] = figures["USD"];
  c.signal("wallet.suggested.routes",
           {{"Uuid", uuid}, {"Route", ordered_json::array({path(uuid, *network, *token, *amount)})}, {"UpdatedPrices", prices}},
           kRouteDelay);
  return ordered_json();
}

// A new price for the one path of a stored route: kept with the route, so that sending
// charges it, and sent at once as the route's next answer. A route the backend does not
// hold, or another path, is taken without an effect.
ordered_json repriceRoute(MethodContext& c, const ordered_json& identity, Amount maxFeePerGas, std::int64_t gasAmount,
                          std::int64_t feeMode) {
  if (!identity.is_object()) throw RpcFailure(kInvalidParams, "path object expected");
  const std::string uuid = textOf(identity, "routerInputParamsUuid");
  auto route = storedRoute(c, uuid);
  if (!route || textOf(identity, "pathName") != "Transfer" || integerOf(identity, "chainID") != integerOf(*route, "chainId"))
    return ordered_json();
  const std::int64_t chainId = integerOf(*route, "chainId");
  const auto network = networkOf(c, chainId);
  const auto token = tokenOf(c, textOf(*route, "tokenKey"), chainId);
  if (!network || !token) return ordered_json();
  (*route)["fee"] = decimalOf(maxFeePerGas * static_cast<Amount>(gasAmount));
  (*route)["maxFeePerGas"] = decimalOf(maxFeePerGas);
  (*route)["gasAmount"] = gasAmount;
  storeRoute(c, uuid, *route);
  const Amount amount = amountOfDecimal(textOf(*route, "amount"));
  c.signal("wallet.suggested.routes",
           {{"Uuid", uuid}, {"Route", ordered_json::array({path(uuid, *network, *token, amount, maxFeePerGas, gasAmount, feeMode)})}},
           kRouteDelay);
  return ordered_json();
}

// Fee modes 0, 1 and 2 are the low, medium and high levels.
ordered_json setFeeMode(MethodContext& c, const ordered_json& params) {
  const ordered_json& mode = param(params, 1);
  if (!param(params, 0).is_object() || !mode.is_number_integer() || mode.get<std::int64_t>() < 0 ||
      mode.get<std::int64_t>() > 2)
    throw RpcFailure(kInvalidParams, "path object and fee mode 0, 1 or 2 expected");
  const Amount levels[] = {kLowFee, kMediumFee, kHighFee};
  return repriceRoute(c, param(params, 0), levels[mode.get<std::int64_t>()], kGasAmount, mode.get<std::int64_t>());
}

// Custom gas: the max fee per gas (hex) and the gas amount of the details object.
ordered_json setCustomTxDetails(MethodContext& c, const ordered_json& params) {
  const ordered_json& details = param(params, 1);
  if (!param(params, 0).is_object() || !details.is_object()) throw RpcFailure(kInvalidParams, "path and fee objects expected");
  if (!details.contains("maxFeesPerGas")) return ordered_json();
  const auto maxFee = amountOfHex(textOf(details, "maxFeesPerGas"));
  const std::int64_t gasAmount = integerOf(details, "gasAmount");
  if (!maxFee || gasAmount <= 0) throw RpcFailure(kInvalidParams, "maxFeesPerGas and gasAmount expected");
  return repriceRoute(c, param(params, 0), *maxFee, gasAmount, 3);
}

ordered_json sendDetailsOf(const std::string& uuid, const ordered_json& route) {
  const std::string amount = hexOf(amountOfDecimal(textOf(route, "amount")));
  ordered_json details{{"uuid", uuid},
          {"sendType", integerOf(route, "sendType")},
          {"fromChain", integerOf(route, "chainId")},
          {"toChain", integerOf(route, "chainId")},
          {"fromAddress", textOf(route, "from")},
          {"toAddress", textOf(route, "to")},
          {"fromToken", textOf(route, "symbol")},
          {"toToken", textOf(route, "symbol")},
          {"fromAmount", amount},
          {"toAmount", amount},
          {"ownerTokenBeingSent", false}};
  if (!textOf(route, "username").empty()) details["username"] = textOf(route, "username");
  // The pack id travels in hexadecimal, as the market contract takes it.
  if (!textOf(route, "packId").empty()) details["packId"] = hexOf(amountOfDecimal(textOf(route, "packId")));
  if (isCommunityTokenSendType(integerOf(route, "sendType")) && route.contains("community"))
    details["communityParams"] = communitySendParams(route.at("community"));
  return details;
}

// The route's transaction in the filled form of a dapp's, so that the router's sends are
// signed and encoded as a dapp's are: an EIP-1559 transaction at the route's fee and gas.
// The chain's own currency goes to the recipient as the value; a token goes as an
// ERC-20 transfer(recipient, amount) call to the token's contract.
ordered_json routeTransaction(MethodContext& c, const ordered_json& route) {
  const std::string from = textOf(route, "from");
  const std::string to = textOf(route, "to");
  const std::string tokenAddress = textOf(route, "tokenAddress");
  const Amount amount = amountOfDecimal(textOf(route, "amount"));
  const Amount maxFee = route.contains("maxFeePerGas") ? amountOfDecimal(textOf(route, "maxFeePerGas")) : kMediumFee;
  const std::int64_t gas = route.contains("gasAmount") ? integerOf(route, "gasAmount") : kGasAmount;
  const bool native = tokenAddress == kNativeAddress || tokenAddress.empty();
  std::string data = "0x";
  if (!native) {
    const auto word = [](const std::string& hexDigits) { return std::string(64 - hexDigits.size(), '0') + hexDigits; };
    data += "a9059cbb" + word(to.size() > 2 ? to.substr(2) : std::string()) + word(hexOf(amount).substr(2));
  }
  return {{"from", from},
          {"to", native ? to : tokenAddress},
          {"value", native ? hexOf(amount) : "0x0"},
          {"data", data},
          {"gas", hexOf(static_cast<Amount>(gas))},
          {"maxFeePerGas", hexOf(maxFee)},
          {"maxPriorityFeePerGas", hexOf(maxFee < kBaseFee ? maxFee : kBaseFee)},
          {"nonce", hexOf(nextNonce(c, from, integerOf(route, "chainId")))}};
}

std::optional<keykit::Transaction> routeEnvelope(const ordered_json& route) {
  const auto transaction = route.find("transaction");
  if (transaction == route.end() || !transaction->is_object() || integerOf(route, "chainId") <= 0) return std::nullopt;
  return dapp_transaction::envelope(*transaction, static_cast<std::uint64_t>(integerOf(route, "chainId")));
}

ordered_json buildTransactions(MethodContext& c, const ordered_json& params) {
  const std::string uuid = stringParam(params, 0);
  auto route = storedRoute(c, uuid);
  if (!route) throw RpcFailure(kDomainError, "no route " + uuid);
  KeypairStore store(c.profile().db());
  const auto account = store.account(textOf(*route, "from"));
  if (!account) throw RpcFailure(kDomainError, "the sender is no account of the profile");
  (*route)["transaction"] = routeTransaction(c, *route);
  const auto envelope = routeEnvelope(*route);
  if (!envelope) throw RpcFailure(kDomainError, "the route's transaction cannot be encoded");
  const std::string hash = "0x" + keykit::toHex(keykit::signingHash(*envelope));
  // A keypair whose keys went to a card is signed for by the card.
  const auto keypair = store.keypair(textOf(*account, "key-uid"));
  const bool onCard = keypair && !textOf(*keypair, "cold-wallet").empty();
  (*route)["hashes"] = ordered_json::array({hash});
  storeRoute(c, uuid, *route);
  c.signal("wallet.router.sign-transactions",
           {{"sendDetails", sendDetailsOf(uuid, *route)},
            {"signingDetails",
             {{"address", textOf(*route, "from")},
              {"addressPath", textOf(*account, "path")},
              {"keyUid", textOf(*account, "key-uid")},
              {"signOnQuillet", onCard},
              {"hashes", ordered_json::array({hash})}}}});
  return ordered_json();
}

ordered_json signMessage(MethodContext& c, const ordered_json& params) {
  const std::string hashText = stringParam(params, 0);
  const std::string address = lowerCase(stringParam(params, 1));
  if (!c.backend().verifyPassword(stringParam(params, 2))) throw RpcFailure(kDomainError, "invalid password");
  const auto hash = keykit::fromPrefixedHex(hashText);
  if (!hash || hash->size() != 32) throw RpcFailure(kInvalidParams, "the hash is not 32 bytes");
  const auto account = KeypairStore(c.profile().db()).account(address);
  const std::string keyUid = account ? textOf(*account, "key-uid") : std::string();
  if (keyUid.empty()) throw RpcFailure(kDomainError, "no key for " + address);
  if (keyUid != c.profile().keyUid()) {
    // Another keypair signs only with the keys this device holds for it.
    auto key = KeypairSecrets(c.profile().db()).accountKey(keyUid, textOf(*account, "path"), stringParam(params, 2));
    if (!key) throw RpcFailure(kDomainError, "the account's key is not available");
    const auto signature = transfer_signing::sign(*key, *hash);
    platform::wipeSecret(*key);
    if (!signature) throw RpcFailure(kDomainError, "signing failed");
    return *signature;
  }
  const keykit::Bytes* seed = c.backend().seed();
  const auto master = seed ? keykit::ExtendedKey::fromSeed(*seed) : std::nullopt;
  const auto key = master ? master->derive(textOf(*account, "path")) : std::nullopt;
  if (!key || !key->hasPrivateKey()) throw RpcFailure(kDomainError, "the account's key is not available");
  const auto signature = transfer_signing::sign(key->privateKey(), *hash);
  if (!signature) throw RpcFailure(kDomainError, "signing failed");
  return *signature;
}

ordered_json sendTransactions(MethodContext& c, const ordered_json& params) {
  const ordered_json& request = param(params, 0);
  if (!request.is_object() || !request.contains("signatures") || !request["signatures"].is_object())
    throw RpcFailure(kInvalidParams, "no signatures");
  const std::string uuid = textOf(request, "uuid");
  const auto route = storedRoute(c, uuid);
  if (!route || (*route)["hashes"].empty()) throw RpcFailure(kDomainError, "no built route " + uuid);
  const std::string from = textOf(*route, "from");
  const std::string to = textOf(*route, "to");
  const std::int64_t chainId = integerOf(*route, "chainId");
  const std::string tokenAddress = textOf(*route, "tokenAddress");
  const Amount amount = amountOfDecimal(textOf(*route, "amount"));
  const Amount fee = amountOfDecimal(textOf(*route, "fee"));

  const auto envelope = routeEnvelope(*route);
  if (!envelope) throw RpcFailure(kDomainError, "no built route " + uuid);
  const keykit::Digest signingHash = keykit::signingHash(*envelope);

  // Every hash signed by the sender, before anything moves. The sent transaction's hash
  // is the hash of the signed transaction, as the chain names it.
  ordered_json sent = ordered_json::array();
  for (const ordered_json& hashNode : (*route)["hashes"]) {
    const std::string hash = hashNode.get<std::string>();
    const auto found = request["signatures"].find(hash);
    if (found == request["signatures"].end() || !found->is_object()) throw RpcFailure(kDomainError, "no signature for " + hash);
    const auto hashBytes = keykit::fromPrefixedHex(hash);
    const auto signature = transfer_signing::readSignature(textOf(*found, "r"), textOf(*found, "s"), textOf(*found, "v"));
    const auto signer = hashBytes && signature && keykit::hasLowS(*signature)
                            ? keykit::recoverAddress(*hashBytes, *signature)
                            : std::nullopt;
    if (!signer || *signer != from || hashBytes->size() != signingHash.size() ||
        !std::equal(hashBytes->begin(), hashBytes->end(), signingHash.begin()))
      throw RpcFailure(kDomainError, "invalid signature for " + hash);
    const std::string txHash = "0x" + keykit::toHex(keykit::keccak256(keykit::signedEnvelope(*envelope, *signature)));
    sent.push_back({{"fromAddress", from}, {"toAddress", to}, {"fromChain", chainId}, {"toChain", chainId},
                    {"fromToken", textOf(*route, "symbol")}, {"toToken", textOf(*route, "symbol")},
                    {"amount", hexOf(amount)}, {"amountIn", hexOf(amount)}, {"amountOut", hexOf(amount)},
                    {"hash", txHash}, {"approvalTx", false}});
  }
  if (isCommunityTokenSendType(integerOf(*route, "sendType"))) {
    communityTransactionsSent(c, *route, sendDetailsOf(uuid, *route), sent);
    return ordered_json();
  }
  const sent_transfers::Transfer transfer{from, to, chainId, tokenAddress, amount, fee};
  if (!sent_transfers::affords(c, transfer)) throw RpcFailure(kDomainError, "insufficient balance");

  // A reverted transaction spends its fee and moves nothing else.
  const std::optional<std::string> failure = takeSendFailure(c);
  const ordered_json accounts = sent_transfers::move(c, transfer, failure.has_value());
  const ordered_json details = sendDetailsOf(uuid, *route);
  const bool ensRegistration = integerOf(*route, "sendType") == kEnsRegister;
  const bool stickerPurchase = integerOf(*route, "sendType") == kStickersBuy;
  if (ensRegistration && !failure) ensNameRegistered(c, textOf(*route, "username"), from);
  const std::int64_t confirmedAt = nowMs() + platform::scaledDelay(kConfirmationDelay).count();
  if (stickerPurchase)
    sticker_store::recordPurchase(c, textOf(*route, "packId"), sent[0]["hash"].get<std::string>(), confirmedAt);
  if (failure)
    for (const ordered_json& tx : sent) activity_history::markReverted(c.profile(), tx["hash"].get<std::string>());
  for (const ordered_json& tx : sent) {
    ordered_json record{{"type", ensRegistration ? "RegisterENS" : stickerPurchase ? "BuyStickerPack" : "WalletTransfer"},
                        {"hash", tx["hash"]},
                        {"from", from},
                        {"to", to},
                        {"value", decimalOf(amount)},
                        {"networkId", chainId},
                        {"timestamp", nowMs() / 1000},
                        {"symbol", textOf(*route, "symbol")}};
    if (ensRegistration) record["additionalData"] = textOf(*route, "username");
    // A purchase names its pack, so that the client finds it again after a restart.
    if (stickerPurchase) record["additionalData"] = textOf(*route, "packId");
    sent_transfers::keep(c, tx["hash"].get<std::string>(), uuid, confirmedAt, record);
  }

  c.signal("wallet.router.sending-transactions-started", details);
  c.signal("wallet.router.transactions-sent", {{"sendDetails", details}, {"sentTransactions", sent}});
  std::vector<std::string> sentHashes;
  for (const ordered_json& tx : sent) sentHashes.push_back(tx["hash"].get<std::string>());
  announceSentTransfers(c, sentHashes, confirmedAt, kConfirmationDelay);
  // A reverted one says why in its send details, as the router reports a failure.
  ordered_json outcomeDetails = details;
  if (failure) outcomeDetails["errorResponse"] = {{"code", "reverted"}, {"details", *failure}};
  const ordered_json status{{"status", failure ? "Failed" : "Success"}, {"hash", sent[0]["hash"]}, {"chainId", chainId},
                            {"sendDetails", outcomeDetails}, {"sentTransactions", sent}};
  const ordered_json confirmation{{"type", "pending-transaction-status-changed"}, {"accounts", accounts},
                                  {"chainId", chainId}, {"blockNumber", 1}, {"at", nowMs() / 1000},
                                  {"message", status.dump()}};
  c.signal("wallet", confirmation, kConfirmationDelay);
  pending_confirmations::keep(c, sent[0]["hash"].get<std::string>(), confirmedAt, confirmation);
  sent_transfers::tickOnConfirmation(c, accounts, chainId);
  return ordered_json();
}

ordered_json pendingTransactions(MethodContext& c, const ordered_json&) {
  ordered_json pending = ordered_json::array();
  routerDb(c).run("SELECT record FROM transactions WHERE confirmed_at > ? ORDER BY rowid", {static_cast<long long>(nowMs())},
                  [&](const SqliteDb::Row& row) { pending.push_back(ordered_json::parse(row.text(0))); });
  return pending;
}

const MethodRegistration kRouter{
    {"wallet_getSuggestedRoutesAsync", suggestRoute},
    {"wallet_stopSuggestedRoutesAsyncCalculation", [](MethodContext&, const ordered_json&) { return ordered_json(); }},
    {"wallet_reevaluateRouterPath", [](MethodContext&, const ordered_json&) { return ordered_json(); }},
    {"wallet_buildTransactionsFromRoute", buildTransactions},
    {"wallet_signMessage", signMessage},
    {"wallet_sendRouterTransactionsWithSignatures", sendTransactions},
    {"wallet_getPendingTransactions", pendingTransactions},
    {"wallet_fetchDecodedTxData", [](MethodContext&, const ordered_json&) { return ordered_json(); }},
    {"wallet_setFeeMode", setFeeMode},
    {"wallet_setCustomTxDetails", setCustomTxDetails},
};

const ActionRegistration kRouterActions{{"failNextSend", failNextSend}};

}  // namespace
}  // namespace local_backend
