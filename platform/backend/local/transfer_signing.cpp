/*
 * Turns keykit signatures into the hex texts the router uses and back. The reading side is a
 * chain: readSignature parses the three texts, and recoverAddress hands its result to keykit with
 * the hash. A text that does not parse ends as an empty optional, which recoverAddress passes on.
 */
#include "platform/backend/local/transfer_signing.h"

#include <algorithm>

#include "platform/keykit/signature.h"

namespace local_backend::transfer_signing {

namespace {

std::string withoutPrefix(const std::string& text) {
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') ? text.substr(2) : text;
}

}  // namespace

std::optional<std::string> sign(const keykit::Bytes& privateKey, const keykit::Bytes& hash) {
  const auto signature = keykit::signDigest(privateKey, hash);
  if (!signature) return std::nullopt;
  // v is the bare recovery id, without 27 added; readSignature takes both forms.
  return "0x" + keykit::toHex(signature->r) + keykit::toHex(signature->s) +
         (signature->recoveryId == 0 ? "00" : "01");
}

std::optional<keykit::RecoverableSignature> readSignature(const std::string& r, const std::string& s,
                                                          const std::string& v) {
  // Each prefix comes off before the joining, since an "x" in the middle is no hex digit.
  const auto rs = keykit::fromHex(withoutPrefix(r) + withoutPrefix(s));
  const auto vByte = keykit::fromHex(withoutPrefix(v));
  if (!rs || rs->size() != 64 || !vByte || vByte->size() != 1) return std::nullopt;
  keykit::RecoverableSignature signature;
  std::copy_n(rs->begin(), 32, signature.r.begin());
  std::copy_n(rs->begin() + 32, 32, signature.s.begin());
  // 1c is 28 and becomes 1, while 01 stays 1. 02 and 1d both end as 2 and are refused below.
  signature.recoveryId = (*vByte)[0] >= 27 ? (*vByte)[0] - 27 : (*vByte)[0];
  if (signature.recoveryId < 0 || signature.recoveryId > 1) return std::nullopt;
  return signature;
}

std::optional<std::string> recoverAddress(const keykit::Bytes& hash, const std::string& r, const std::string& s,
                                          const std::string& v) {
  const auto signature = readSignature(r, s, v);
  if (!signature) return std::nullopt;
  return keykit::recoverAddress(hash, *signature);
}

}  // namespace local_backend::transfer_signing
