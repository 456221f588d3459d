// Recoverable secp256k1 signatures of 32-byte hashes, as the router signs and checks
// its transactions: "0x" + r + s + v with v one byte (00 or 01), and the address that
// made a signature.
#pragma once

#include <optional>
#include <string>

#include "platform/keykit/byte_codec.h"
#include "platform/keykit/signature.h"

namespace local_backend::transfer_signing {

// Nothing for a key or hash that is not 32 bytes, or a key the curve refuses.
std::optional<std::string> sign(const keykit::Bytes& privateKey, const keykit::Bytes& hash);
// r, s and v as recoverAddress takes them; nothing for another form.
std::optional<keykit::RecoverableSignature> readSignature(const std::string& r, const std::string& s,
                                                          const std::string& v);
// The signer's address (lower case) of r, s (64 hex digits each, "0x" allowed) and v
// (00, 01, 1b or 1c); nothing for a signature that does not recover.
std::optional<std::string> recoverAddress(const keykit::Bytes& hash, const std::string& r, const std::string& s,
                                          const std::string& v);

}  // namespace local_backend::transfer_signing
