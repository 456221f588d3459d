// Recovery phrases by the public BIP39 rules with the English word list, so that a
// phrase made by any standard wallet restores the same keys here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/keykit/byte_codec.h"

namespace keykit {

// A fresh 12-word phrase from 128 bits of the system random source.
std::string randomPhrase();
// The phrase of 16, 20, 24, 28 or 32 bytes of entropy; empty for another length.
std::string phraseFromEntropy(std::span<const std::uint8_t> entropy);
// The phrase with its words joined by single blanks, when it has 12, 15, 18, 21 or
// 24 listed words (separated by any whitespace) and a correct checksum.
std::optional<std::string> normalisedPhrase(std::string_view phrase);
// Whether the word is one of the 2048 words of the English list (exactly, in lower case).
bool isListedWord(std::string_view word);
// PBKDF2-HMAC-SHA512 of the phrase, 2048 rounds, salt "mnemonic" ‖ passphrase.
Bytes seedFromPhrase(std::string_view phrase, std::string_view passphrase = {});

}  // namespace keykit
