// The amount conversions of the ENS usernames page: a decimal amount text times or
// divided by a token's price, written without the locale.
#pragma once

#include <string>
#include <string_view>

namespace ens_usernames {

// The shortest decimal text that reads back as the same double, with ".0" after an
// integral value, and "inf", "-inf" or "nan" for a result that is not finite. "0.00"
// when the amount is not a whole decimal number; a price of 0 gives a zero fiat value
// ("0.0") and an infinite crypto value ("inf").
std::string fiatValue(std::string_view cryptoBalance, double price);
std::string cryptoValue(std::string_view fiatAmount, double price);

}  // namespace ens_usernames
