// What a send module keeps of the send under way: the route's uuid, the keypair and
// account that sign, the hash whose signature is awaited, and one signature entry per
// hash to sign, in the order the backend listed them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace wallet_send {

// One 65-byte signature in hex: r and s of 64 digits, v of two lower-case digits.
struct TransactionSignature {
  std::string r;
  std::string s;
  std::string v;
  bool complete() const { return !r.empty() && !s.empty() && !v.empty(); }
};

struct SendTmpData {
  std::string uuid;
  std::string keyUid;
  std::string address;
  std::string addressPath;
  std::string txHashBeingSigned;
  // Hash -> its signature, kept in insertion order so the send follows the backend's list.
  std::vector<std::pair<std::string, TransactionSignature>> resolvedSignatures;

  TransactionSignature* signatureOf(const std::string& hash) {
    for (auto& [h, signature] : resolvedSignatures)
      if (h == hash) return &signature;
    return nullptr;
  }
};

}  // namespace wallet_send
