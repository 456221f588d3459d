// RLP and signed transactions from outside (a dapp's or a card's raw transaction): any
// bytes are either refused or read; what reads encodes back to the very bytes it came
// from (one encoding per item), and a transaction that reads writes the same raw
// transaction, its hash is the hash of those bytes and its sender signed its unsigned
// hash.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "key_checks.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/rlp.h"
#include "platform/keykit/signature.h"
#include "platform/keykit/transaction.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

// Lists nested far past the reader's limit, a list of very many items, and lengths that
// claim more than the input holds.
std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  std::string deep;
  for (std::size_t i = 0; i < fuzz::kHugeCount; ++i) deep += "\xf8\x38";
  return {{"rlp-deep", fuzz::repeated("\xc1", fuzz::kHugeCount) + "\xc0"},
          {"rlp-deep-long", deep},
          {"rlp-wide", "\xfa\x03\x0d\x40" + fuzz::repeated("\x80", 200'000)},
          {"rlp-claimed-length", "\xbf\xff\xff\xff\xff\xff\xff\xff\xff"},
          {"transaction-claimed-length", "\x02\xfb\xff\xff\xff\xff"}};
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::string_view text = fuzz::asText(data, size);
  if (const auto item = keykit::rlpDecode(bytes)) {
    const keykit::Bytes again = keykit::rlpEncode(*item);
    fuzz::require(keykit::Bytes(bytes.begin(), bytes.end()) == again, "an item encodes to other bytes", text);
  }
  const auto tx = keykit::decodeSignedTransaction(bytes);
  if (!tx) return 0;
  fuzz::require(keykit::signedEnvelope(tx->transaction, tx->signature) == keykit::Bytes(bytes.begin(), bytes.end()),
                "a transaction writes another raw transaction", text);
  fuzz::require(tx->hash == keykit::keccak256(bytes), "the hash is not of the raw transaction", text);
  fuzz::require(keykit::hasLowS(tx->signature), "a high s was taken", text);
  const auto signer = keykit::recoverAddress(keykit::signingHash(tx->transaction), tx->signature);
  fuzz::require(signer && *signer == tx->sender, "the sender did not sign the unsigned hash", text);
  fuzz::require(tx->transaction.to.empty() || tx->transaction.to.size() == 20, "a recipient of another size", text);
  return 0;
}
