// How amounts of one currency or token are shown: the symbol, the number of decimals and
// whether trailing zeroes of the fraction are dropped. A plain value, copied on hand-over.
#pragma once

#include <cstdint>
#include <string>

namespace records::wallet {

struct CurrencyFormatDto {
  std::string key;
  std::string symbol;
  std::int64_t displayDecimals = 0;
  bool stripTrailingZeroes = false;
};

}  // namespace records::wallet
