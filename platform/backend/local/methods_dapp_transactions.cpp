// A dapp's transactions and messages on the simulated chains: building gives the hash
// the account signs (of the unsigned EIP-1559 or EIP-155 transaction) and the
// transaction as the backend fills it in (a nonce left out is the sender's next one); a
// raw transaction (the signed transaction a chain takes) or a send is made only with a
// signature that recovers the transaction's sender, and a send moves the value and the
// fee as the router's sends do; a message hashes as the signed-message text the wallets
// agree on.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend/local/activity_sessions.h"
#include "platform/backend/local/dapp_transaction.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/networks_table.h"
#include "platform/backend/local/sent_transfers.h"
#include "platform/backend/local/sqlite_db.h"
#include "platform/backend/local/transfer_signing.h"
#include "platform/common/standin_speed.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/quantity.h"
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
  // Without a nonce of the dapp's, the sender's next one, as the router's sends take.
  const std::uint64_t nonce =
      sent_transfers::nextNonce(c, (*transaction)["from"].get<std::string>(), static_cast<std::int64_t>(chainId));
  ordered_json filled = dapp_transaction::filled(*transaction, takesDynamicFees(c, chainId), nonce);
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

// The chain's own currency, by the network's record; "ETH" for a chain the table does not hold.
std::string nativeSymbol(MethodContext& c, std::uint64_t chainId) {
  std::string symbol = "ETH";
  networksDb(c).run("SELECT json_extract(record, '$.nativeCurrencySymbol') FROM networks WHERE chain_id = ?",
                    {static_cast<long long>(chainId)}, [&](const SqliteDb::Row& row) {
                      if (!row.text(0).empty()) symbol = row.text(0);
                    });
  return symbol;
}

// The transaction's value and the most its fee may be (its gas at its highest price).
sent_transfers::Transfer transferOf(const DappTransaction& tx, std::uint64_t chainId) {
  const auto amount = [](const keykit::Bytes& bytes) {
    sent_transfers::Amount value = 0;
    for (const std::uint8_t byte : bytes) value = value << 8 | byte;
    return value;
  };
  // A quantity of more than 16 bytes is more than any simulated account holds.
  const auto fits = [](const keykit::Bytes& bytes) { return bytes.size() <= 16; };
  const keykit::Transaction& e = tx.envelope;
  const keykit::Bytes& perGas = e.type == keykit::TransactionType::Legacy ? e.gasPrice : e.maxFeePerGas;
  if (!fits(e.value) || !fits(e.gas) || !fits(perGas) || e.gas.size() + perGas.size() > 16)
    throw RpcFailure(kDomainError, "insufficient balance");
  sent_transfers::Transfer transfer;
  transfer.from = tx.filled["from"].get<std::string>();
  transfer.to = tx.filled["to"].get<std::string>();
  transfer.chainId = static_cast<std::int64_t>(chainId);
  transfer.amount = amount(e.value);
  transfer.fee = amount(e.gas) * amount(perGas);
  return transfer;
}

// Sends the signed transaction: its value and fee leave the sender, and it is kept for the
// activity and for the sender's next nonce, as the router's sends are. Answers its hash,
// as a chain names the transaction it takes. A nonce the sender has used is refused.
ordered_json sendTransactionWithSignature(MethodContext& c, const ordered_json& params) {
  const std::string kind = stringParam(params, 1);  // the kind of pending transaction
  const std::uint64_t chainId = chainParam(params);
  const DappTransaction tx = transactionParam(c, params, 2);
  const std::string hash = "0x" + keykit::toHex(keykit::keccak256(signedTransaction(tx, stringParam(params, 3))));
  const std::string from = tx.filled["from"].get<std::string>();
  // A nonce beyond 64 bits is past every one sent.
  const auto nonce = keykit::toUint64(tx.envelope.nonce);
  if (nonce && *nonce < sent_transfers::nextNonce(c, from, static_cast<std::int64_t>(chainId)))
    throw RpcFailure(kDomainError, "nonce too low: the sender has sent a transaction with this nonce");
  const sent_transfers::Transfer transfer = transferOf(tx, chainId);
  if (!sent_transfers::affords(c, transfer)) throw RpcFailure(kDomainError, "insufficient balance");
  const ordered_json accounts = sent_transfers::move(c, transfer, false);
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  const std::int64_t confirmedAt =
      static_cast<std::int64_t>(now.count()) + platform::scaledDelay(sent_transfers::kConfirmationDelay).count();
  sent_transfers::keep(c, hash, hash, confirmedAt,
                       {{"type", kind},
                        {"hash", hash},
                        {"from", from},
                        {"to", transfer.to},
                        {"value", sent_transfers::decimalOf(transfer.amount)},
                        {"networkId", transfer.chainId},
                        {"timestamp", static_cast<std::int64_t>(now.count() / 1000)},
                        {"symbol", nativeSymbol(c, chainId)}});
  announceSentTransfers(c, {hash}, confirmedAt, sent_transfers::kConfirmationDelay);
  sent_transfers::tickOnConfirmation(c, accounts, transfer.chainId);
  return hash;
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
