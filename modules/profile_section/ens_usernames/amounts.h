// The amount conversions of the ENS usernames page: a decimal amount text times or
// divided by a token's price, written without the locale.
#pragma once

#include <string>
#include <string_view>

namespace ens_usernames {

// The shortest decimal text that reads back as the same double, with ".0" after an
// integral value. "0.00" when the amount is not a whole decimal number or the result
// is not finite, so that "inf" and "nan" never reach the page; a price of 0 gives a
// zero fiat value ("0.0") and no crypto value ("0.00").
std::string fiatValue(std::string_view cryptoBalance, double price);
std::string cryptoValue(std::string_view fiatAmount, double price);

}  // namespace ens_usernames
