// Reads back the request identities that the messages service's fetches carry as
// text: five groups of hexadecimal digits separated by "-", at most 8, 4, 4, 4 and
// 12 digits, each read right-aligned into its field.
#pragma once

#include <string_view>

#include "core/utils/uuid.h"

namespace message {

// Raises ValueError "UUID must consist of 5 parts separated with `-`", "UUID part
// is empty", "UUID part is longer than expected" or "Invalid hex string: <part>".
Uuid parseRequestUuid(std::string_view text);

}  // namespace message
