// Strict reading of decimal integers from text.
#pragma once

#include <cstdint>
#include <string_view>

// A decimal integer with an optional sign and nothing else; otherwise a ValueError
// "invalid integer: " followed by the text.
std::int64_t parseInt64(std::string_view text);
