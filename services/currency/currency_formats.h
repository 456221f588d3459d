// The formats object of the backend's currency-format answers, read into a table:
// the member name is the key; an entry takes its texts only when they are texts, its
// decimals only when they are an integer, its flag only when it is true.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "records/wallet/currency_format_dto.h"

namespace currency {

using CurrencyFormatTable = std::unordered_map<std::string, records::wallet::CurrencyFormatDto>;

// The table of a task answer {"formats": <object>}; none when the answer is no object
// or its "formats" is missing or no object (a failed call answers ""). A text that is
// not JSON raises the reader's error.
std::optional<CurrencyFormatTable> readCurrencyFormats(std::string_view answerText);

}  // namespace currency
