/*
 * Hashes bytes through keykit and writes password digests as prefixed lower-case hex.
 */
#include "core/utils/keccak.h"

#include "core/utils/hex.h"
#include "platform/keykit/keccak.h"

Keccak256Digest keccak256(std::string_view bytes) { return keykit::keccak256(bytes); }

std::string hashPassword(std::string_view password) { return "0x" + toHex(keccak256(password)); }
