// A dapp's transactions and messages on the simulated chains: building gives the hash
// the account signs (of the unsigned EIP-1559 or EIP-155 transaction) and the
// transaction as the backend fills it in; a raw transaction (the signed transaction a
// chain takes) or a send is made only with a signature that recovers the transaction's
// sender; a message hashes as the signed-message text the wallets agree on.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend/local/dapp_transaction.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/networks_table.h"
#include "platform/backend/local/sqlite_db.h"
#include "platform/backend/local/transfer_signing.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/transaction.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

std::uint64_t chainParam(const ordered_json& params) {
  const ordered_json& chain = param(params, 0);
  if (!chain.is_number_integer() || chain.get<std::int64_t>() <= 0)
    throw RpcFailure(kInvalidParams, "the chain id is not a positive integer");
  return chain.get<std::uint64_t>();
}

// Every network of the backend's table takes EIP-1559 transactions; a chain it does not
// know gets a legacy one unless the dapp gives EIP-1559 fees.
bool takesDynamicFees(MethodContext& c, std::uint64_t chainId) {
  bool known = false;
  networksDb(c).run("SELECT 1 FROM networks WHERE chain_id = ?", {static_cast<long long>(chainId)},
                    [&](const SqliteDb::Row&) { known = true; });
  return known;
}

// The transaction text as the dapp (or the client, handing back what building gave)
// sent it, filled in, and the transaction it stands for on the chain.
struct DappTransaction {
  ordered_json filled;
  keykit::Transaction envelope;
};

DappTransaction transactionParam(MethodContext& c, const ordered_json& params, std::size_t index) {
  const std::uint64_t chainId = chainParam(params);
  const auto transaction = dapp_transaction::read(stringParam(params, index));
  if (!transaction) throw RpcFailure(kInvalidParams, "the transaction is no JSON object with a sender address");
  ordered_json filled = dapp_transaction::filled(*transaction, takesDynamicFees(c, chainId));
  auto envelope = dapp_transaction::envelope(filled, chainId);
  if (!envelope) throw RpcFailure(kInvalidParams, "the transaction has a quantity, recipient or data of another form");
  return {std::move(filled), std::move(*envelope)};
}

// The signature as 130 hex digits (one "0x" allowed) whose signer is the sender, over the
// hash of the unsigned transaction, with s in the lower half as chains take it; anything
// else is refused. Answers the signed transaction.
keykit::Bytes signedTransaction(const DappTransaction& tx, std::string signature) {
  if (signature.rfind("0x", 0) == 0) signature.erase(0, 2);
  if (signature.size() != 130 || !keykit::fromHex(signature)) throw RpcFailure(kInvalidParams, "invalid signature");
  const auto parts = transfer_signing::readSignature(signature.substr(0, 64), signature.substr(64, 64),
                                                     signature.substr(128, 2));
  if (!parts || !keykit::hasLowS(*parts)) throw RpcFailure(kInvalidParams, "invalid signature");
  const keykit::Digest hash = keykit::signingHash(tx.envelope);
  const auto signer = keykit::recoverAddress(hash, *parts);
  if (!signer || *signer != tx.filled["from"].get<std::string>())
    throw RpcFailure(kDomainError, "the signature is not the sender's");
  return keykit::signedEnvelope(tx.envelope, *parts);
}

ordered_json buildTransaction(MethodContext& c, const ordered_json& params) {
  const DappTransaction tx = transactionParam(c, params, 1);
  return {{"messageToSign", "0x" + keykit::toHex(keykit::signingHash(tx.envelope))}, {"txArgs", tx.filled}};
}

ordered_json buildRawTransaction(MethodContext& c, const ordered_json& params) {
  const DappTransaction tx = transactionParam(c, params, 1);
  return {{"rawTx", "0x" + keykit::toHex(signedTransaction(tx, stringParam(params, 2)))}};
}

// The hash of the signed transaction, as a chain names the transaction it takes.
ordered_json sendTransactionWithSignature(MethodContext& c, const ordered_json& params) {
  stringParam(params, 1);  // the kind of pending transaction
  const DappTransaction tx = transactionParam(c, params, 2);
  return "0x" + keykit::toHex(keykit::keccak256(signedTransaction(tx, stringParam(params, 3))));
}

// The signed-message text: "\x19Ethereum Signed Message:\n", the message's length in
// bytes in decimal, the message. A parameter that is no hex text is taken as it is.
ordered_json hashMessageEip191(MethodContext&, const ordered_json& params) {
  const std::string text = stringParam(params, 0);
  const auto bytes = keykit::fromPrefixedHex(text);
  const std::string message = bytes ? std::string(bytes->begin(), bytes->end()) : text;
  return "0x" + keykit::toHex(
                    keykit::keccak256("\x19" "Ethereum Signed Message:\n" + std::to_string(message.size()) + message));
}

const MethodRegistration kDappTransactions{
    {"wallet_buildTransaction", buildTransaction},
    {"wallet_buildRawTransaction", buildRawTransaction},
    {"wallet_sendTransactionWithSignature", sendTransactionWithSignature},
    {"wallet_hashMessageEIP191", hashMessageEip191},
};

}  // namespace
}  // namespace local_backend
