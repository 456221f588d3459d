// A dapp's transactions and messages on the simulated chains: building gives the hash
// the account signs and the transaction as the backend fills it in; a raw transaction
// or a send is taken only with a signature that recovers the transaction's sender; a
// message hashes as the signed-message text the wallets agree on.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend/local/dapp_transaction.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/transfer_signing.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

std::int64_t chainParam(const ordered_json& params) {
  const ordered_json& chain = param(params, 0);
  if (!chain.is_number_integer()) throw RpcFailure(kInvalidParams, "the chain id is not an integer");
  return chain.get<std::int64_t>();
}

// The transaction text as the dapp (or the client, handing back what building gave)
// sent it, filled in.
ordered_json transactionParam(const ordered_json& params, std::size_t index) {
  const auto transaction = dapp_transaction::read(stringParam(params, index));
  if (!transaction) throw RpcFailure(kInvalidParams, "the transaction is no JSON object with a sender address");
  return dapp_transaction::filled(*transaction);
}

keykit::Digest transactionHash(std::int64_t chainId, const ordered_json& filled) {
  return keykit::keccak256("vx/dapp-tx" + std::to_string(chainId) + filled.dump());
}

// The signature as 130 hex digits (one "0x" allowed) whose signer is the sender;
// anything else is refused.
std::string checkedSignature(const keykit::Digest& hash, const ordered_json& filled, std::string signature) {
  if (signature.rfind("0x", 0) == 0) signature.erase(0, 2);
  if (signature.size() != 130 || !keykit::fromHex(signature)) throw RpcFailure(kInvalidParams, "invalid signature");
  const keykit::Bytes hashBytes(hash.begin(), hash.end());
  const auto signer = transfer_signing::recoverAddress(hashBytes, signature.substr(0, 64), signature.substr(64, 64),
                                                       signature.substr(128, 2));
  if (!signer || *signer != filled["from"].get<std::string>())
    throw RpcFailure(kDomainError, "the signature is not the sender's");
  return signature;
}

ordered_json buildTransaction(MethodContext&, const ordered_json& params) {
  const std::int64_t chainId = chainParam(params);
  const ordered_json filled = transactionParam(params, 1);
  return {{"messageToSign", "0x" + keykit::toHex(transactionHash(chainId, filled))}, {"txArgs", filled}};
}

ordered_json buildRawTransaction(MethodContext&, const ordered_json& params) {
  const std::int64_t chainId = chainParam(params);
  const ordered_json filled = transactionParam(params, 1);
  const std::string signature = checkedSignature(transactionHash(chainId, filled), filled, stringParam(params, 2));
  const std::string text = filled.dump();
  return {{"rawTx", "0x" + keykit::toHex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) +
                        signature}};
}

ordered_json sendTransactionWithSignature(MethodContext&, const ordered_json& params) {
  const std::int64_t chainId = chainParam(params);
  stringParam(params, 1);  // the kind of pending transaction
  const ordered_json filled = transactionParam(params, 2);
  const keykit::Digest hash = transactionHash(chainId, filled);
  const std::string signature = checkedSignature(hash, filled, stringParam(params, 3));
  return "0x" + keykit::toHex(keykit::keccak256("vx/tx" + keykit::toHex(hash) + signature));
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
