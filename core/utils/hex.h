// Hexadecimal text of bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/common/hex.h"

using HexCase = platform::HexCase;
using platform::hexDigitValue;

// Two digits per byte and no "0x": a 32-byte digest gives 64 characters.
std::string toHex(std::span<const std::uint8_t> bytes, HexCase letterCase = HexCase::Lower);
