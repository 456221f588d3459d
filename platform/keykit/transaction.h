// Ethereum transactions in their two signed forms: legacy transactions with EIP-155's
// replay protection, and EIP-1559 (type 2) transactions. The signer signs the hash of
// the unsigned envelope; the signed envelope is the raw transaction a chain takes, and
// its Keccak-256 is the transaction's hash.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/rlp.h"
#include "platform/keykit/signature.h"

namespace keykit {

enum class TransactionType { Legacy, DynamicFee };

// Quantities are big-endian in their shortest form (quantity.h's shortest()), zero as no
// bytes; the encoding takes them as they are.
struct Transaction {
  TransactionType type = TransactionType::DynamicFee;
  // 0 only on a legacy transaction read back that was signed without a chain id.
  std::uint64_t chainId = 1;
  Bytes nonce;
  Bytes gasPrice;              // legacy only
  Bytes maxPriorityFeePerGas;  // type 2 only
  Bytes maxFeePerGas;          // type 2 only
  Bytes gas;
  Bytes to;  // 20 bytes; empty for a contract creation
  Bytes value;
  Bytes data;
  RlpItem accessList = RlpItem::list({});  // type 2 only: [[address, [storage key…]]…]
  bool operator==(const Transaction&) const = default;
};

// Legacy: rlp([nonce, gasPrice, gas, to, value, data, chainId, 0, 0]).
// Type 2: 02 ‖ rlp([chainId, nonce, maxPriorityFeePerGas, maxFeePerGas, gas, to, value,
// data, accessList]).
Bytes unsignedEnvelope(const Transaction& transaction);
Digest signingHash(const Transaction& transaction);
// Legacy: v = chainId·2 + 35 + recovery id; type 2: the recovery id as y parity.
Bytes signedEnvelope(const Transaction& transaction, const RecoverableSignature& signature);

struct SignedTransaction {
  Transaction transaction;
  RecoverableSignature signature;
  std::string sender;  // lower case
  Digest hash;         // of the raw transaction
};

// A raw transaction of either form read back, its sender recovered. Nothing for bytes
// that are not one canonically encoded signed transaction, whose quantities are longer
// than 32 bytes or have leading zeros, whose signature has a high s or does not recover.
std::optional<SignedTransaction> decodeSignedTransaction(std::span<const std::uint8_t> raw);

}  // namespace keykit
