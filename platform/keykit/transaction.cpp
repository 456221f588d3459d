/*
 * Builds the byte strings that are signed and sent for a transaction, and reads a raw transaction
 * back. Both envelopes start from the same field list, so what is signed and what is sent cannot
 * drift apart. Decoding checks the shape of the fields, rebuilds the unsigned envelope from them
 * and recovers the sender from its hash. That works because the strict reading leaves one encoding
 * per transaction.
 */
#include "platform/keykit/transaction.h"

#include <algorithm>

#include "platform/keykit/quantity.h"

namespace keykit {
namespace {

RlpItem string(const Bytes& bytes) { return RlpItem::string(bytes); }
RlpItem number(std::uint64_t value) { return RlpItem::string(fromUint64(value)); }

// The order is part of the signed bytes. readLegacy and readDynamicFee index the same positions,
// so the three must change together.
std::vector<RlpItem> unsignedFields(const Transaction& tx) {
  if (tx.type == TransactionType::Legacy)
    return {string(tx.nonce), string(tx.gasPrice), string(tx.gas), string(tx.to), string(tx.value), string(tx.data)};
  return {number(tx.chainId), string(tx.nonce), string(tx.maxPriorityFeePerGas), string(tx.maxFeePerGas),
          string(tx.gas),      string(tx.to),    string(tx.value),                string(tx.data),
          tx.accessList};
}

// The type byte stands in front of the RLP list and not inside it, which is why decoding skips one
// byte before calling rlpDecode.
Bytes typed(std::uint8_t type, const RlpItem& payload) {
  Bytes out{type};
  const Bytes encoded = rlpEncode(payload);
  out.insert(out.end(), encoded.begin(), encoded.end());
  return out;
}

// Zero is the empty string, so a lone 00 byte is refused like other leading zeros: 04 00 passes as
// 1024, 00 04 does not.
bool isQuantity(const RlpItem& item, std::size_t maxBytes = 32) {
  return !item.isList && item.bytes.size() <= maxBytes && (item.bytes.empty() || item.bytes[0] != 0);
}
bool isBytes(const RlpItem& item) { return !item.isList; }
bool isRecipient(const RlpItem& item) { return !item.isList && (item.bytes.empty() || item.bytes.size() == 20); }

// [[20-byte address, [32-byte storage key…]]…]
bool isAccessList(const RlpItem& item) {
  if (!item.isList) return false;
  return std::all_of(item.items.begin(), item.items.end(), [](const RlpItem& entry) {
    // The size test comes before the indexing and guards it. An empty access list, or an entry
    // with no keys, passes.
    return entry.isList && entry.items.size() == 2 && !entry.items[0].isList && entry.items[0].bytes.size() == 20 &&
           entry.items[1].isList &&
           std::all_of(entry.items[1].items.begin(), entry.items[1].items.end(),
                       [](const RlpItem& key) { return !key.isList && key.bytes.size() == 32; });
  });
}

// r and s as 32-byte words: each a quantity, neither zero.
bool readSignatureWords(const RlpItem& r, const RlpItem& s, RecoverableSignature& out) {
  if (!isQuantity(r) || !isQuantity(s) || r.bytes.empty() || s.bytes.empty()) return false;
  // Aligned to the right: a 31-byte r fills out.r[1] to out.r[31]. The leading bytes are not
  // written, so the caller must pass a zeroed signature.
  std::copy(r.bytes.begin(), r.bytes.end(), out.r.end() - static_cast<long>(r.bytes.size()));
  std::copy(s.bytes.begin(), s.bytes.end(), out.s.end() - static_cast<long>(s.bytes.size()));
  return true;
}

// The signature may be partly filled even when nothing is returned, so it counts only along with a
// transaction.
std::optional<Transaction> readLegacy(const RlpItem& item, RecoverableSignature& signature) {
  // Six transaction fields, then v, r and s.
  if (!item.isList || item.items.size() != 9) return std::nullopt;
  const auto& f = item.items;
  // The 8-byte limit on v is what lets toUint64 be dereferenced below.
  if (!isQuantity(f[0]) || !isQuantity(f[1]) || !isQuantity(f[2]) || !isRecipient(f[3]) || !isQuantity(f[4]) ||
      !isBytes(f[5]) || !isQuantity(f[6], 8) || !readSignatureWords(f[7], f[8], signature))
    return std::nullopt;
  Transaction tx;
  tx.type = TransactionType::Legacy;
  tx.nonce = f[0].bytes;
  tx.gasPrice = f[1].bytes;
  tx.gas = f[2].bytes;
  tx.to = f[3].bytes;
  tx.value = f[4].bytes;
  tx.data = f[5].bytes;
  const std::uint64_t v = *toUint64(f[6].bytes);
  // 27 and 28 carry no chain id. From 37 on, v holds both values: 37 gives chain 1 with id 0, and
  // 38 gives chain 1 with id 1. 35 and 36 would give chain 0, which here means no chain id, so
  // they are refused.
  if (v == 27 || v == 28) {
    tx.chainId = 0;
    signature.recoveryId = static_cast<int>(v - 27);
  } else if (v >= 37) {
    tx.chainId = (v - 35) / 2;
    signature.recoveryId = static_cast<int>((v - 35) % 2);
  } else {
    return std::nullopt;
  }
  return tx;
}

std::optional<Transaction> readDynamicFee(const RlpItem& item, RecoverableSignature& signature) {
  // The nine unsigned fields, then the parity, r and s.
  if (!item.isList || item.items.size() != 12) return std::nullopt;
  const auto& f = item.items;
  if (!isQuantity(f[0], 8) || !isQuantity(f[1]) || !isQuantity(f[2]) || !isQuantity(f[3]) || !isQuantity(f[4]) ||
      !isRecipient(f[5]) || !isQuantity(f[6]) || !isBytes(f[7]) || !isAccessList(f[8]) || !isQuantity(f[9], 1) ||
      !readSignatureWords(f[10], f[11], signature))
    return std::nullopt;
  const std::uint64_t parity = *toUint64(f[9].bytes);
  // One byte could hold up to 255, but only 0, written as no bytes, and 1 are recovery ids.
  if (parity > 1) return std::nullopt;
  signature.recoveryId = static_cast<int>(parity);
  Transaction tx;
  tx.type = TransactionType::DynamicFee;
  tx.chainId = *toUint64(f[0].bytes);
  tx.nonce = f[1].bytes;
  tx.maxPriorityFeePerGas = f[2].bytes;
  tx.maxFeePerGas = f[3].bytes;
  tx.gas = f[4].bytes;
  tx.to = f[5].bytes;
  tx.value = f[6].bytes;
  tx.data = f[7].bytes;
  tx.accessList = f[8];
  return tx;
}

}  // namespace

Bytes unsignedEnvelope(const Transaction& tx) {
  std::vector<RlpItem> fields = unsignedFields(tx);
  if (tx.type == TransactionType::DynamicFee) return typed(0x02, RlpItem::list(std::move(fields)));
  // A legacy transaction without a chain id signs its six fields alone.
  if (tx.chainId != 0) {
    // Under EIP-155 the chain id and two zeros take the places that v, r and s have in the signed
    // form.
    fields.push_back(number(tx.chainId));
    fields.push_back(number(0));
    fields.push_back(number(0));
  }
  return rlpEncode(RlpItem::list(std::move(fields)));
}

Digest signingHash(const Transaction& tx) { return keccak256(unsignedEnvelope(tx)); }

Bytes signedEnvelope(const Transaction& tx, const RecoverableSignature& signature) {
  std::vector<RlpItem> fields = unsignedFields(tx);
  const auto recovery = static_cast<std::uint64_t>(signature.recoveryId);
  if (tx.type == TransactionType::Legacy)
    fields.push_back(number(tx.chainId == 0 ? 27 + recovery : tx.chainId * 2 + 35 + recovery));
  else
    fields.push_back(number(recovery));
  // Leading zeros are dropped because r and s are quantities too; readSignatureWords pads them
  // back.
  fields.push_back(RlpItem::string(shortest(signature.r)));
  fields.push_back(RlpItem::string(shortest(signature.s)));
  if (tx.type == TransactionType::DynamicFee) return typed(0x02, RlpItem::list(std::move(fields)));
  return rlpEncode(RlpItem::list(std::move(fields)));
}

std::optional<SignedTransaction> decodeSignedTransaction(std::span<const std::uint8_t> raw) {
  if (raw.empty()) return std::nullopt;
  SignedTransaction out;
  std::optional<Transaction> tx;
  // 0x02 marks a type 2 envelope, and RLP lists start at 0xc0. Other first bytes leave tx empty
  // and are refused below.
  if (raw[0] == 0x02) {
    const auto item = rlpDecode(raw.subspan(1));
    if (item) tx = readDynamicFee(*item, out.signature);
  } else if (raw[0] >= 0xc0) {
    const auto item = rlpDecode(raw);
    if (item) tx = readLegacy(*item, out.signature);
  }
  if (!tx || !hasLowS(out.signature)) return std::nullopt;
  // The hash must be taken before the transaction is moved out below.
  const auto sender = recoverAddress(signingHash(*tx), out.signature);
  if (!sender) return std::nullopt;
  out.transaction = std::move(*tx);
  out.sender = *sender;
  // Covers the raw bytes as given, type byte and signature included.
  out.hash = keccak256(raw);
  return out;
}

}  // namespace keykit
