// The events of the currency service: each one's name and the record its handlers get.
#pragma once

#include "core/events/args.h"
#include "core/events/event.h"

namespace currency {

// The number formats of the currencies were read anew.
inline constexpr Event<Args> kCurrencyFormatsUpdated{"currencyFormatsUpdated"};

}  // namespace currency
