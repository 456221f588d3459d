// EIP-712 typed data: the digest a wallet signs for a dapp's structured message,
// keccak256(19 01 ‖ domainSeparator ‖ hashStruct(message)), from the JSON text the dapp
// sends ({"types","primaryType","domain","message"}). Version 4 encodes arrays and
// nested structs and lets a struct member be null; version 3, the legacy form, has no
// arrays and leaves a member the message does not give out of the encoding, as the
// wallets that sign legacy typed data do.
#pragma once

#include <stdexcept>
#include <string_view>

#include "platform/keykit/keccak.h"

namespace keykit {

enum class TypedDataVersion { V3, V4 };

class TypedDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Values nested deeper than this (structs, arrays) are refused.
inline constexpr int kTypedDataMaxNesting = 48;

// Throws TypedDataError, naming what is wrong, for a text that is no typed data of the
// version: not JSON, an unknown type, a value that does not fit its type.
Digest typedDataDigest(std::string_view text, TypedDataVersion version);

}  // namespace keykit
