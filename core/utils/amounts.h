// Token amounts: base units (256-bit integers) against decimal texts and floats.
#pragma once

#include "core/utils/uint256.h"

#include <string>
#include <string_view>

// The float rounded to the nearest integer (as fixed-point formatting rounds); 0 for
// a negative value, zero or NaN. Infinity is a ValueError "[i] is not a decimal character".
UInt256 floatToUInt256(double value);

// amount * 10^decimals computed as a double, then floatToUInt256: large amounts lose
// their low digits.
UInt256 toBaseUnits(double amount, int decimals);

// The amount divided by 10^decimals as "<quotient>.<remainder padded to decimals
// digits>", trailing zeros kept: 1234500 with 6 decimals gives "1.234500". With 0
// decimals the amount itself. A negative count is a programming error.
std::string toDecimalString(const UInt256& amount, int decimals);

// toDecimalString of a decimal integer text, also written "<mantissa>e+<exponent>".
// A text that does not read, or whose value is wider than 256 bits, gives "0" after
// an error log line.
std::string weiTextToDecimalString(std::string_view weiText, int decimals);
