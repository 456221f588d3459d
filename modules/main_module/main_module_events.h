// The events of the main module: each one's name and the record its handlers get.
#pragma once

#include "core/events/args.h"
#include "core/events/event.h"

namespace main_module {

// The main module and its sections are loaded: the onboarding hands over.
inline constexpr Event<Args> kMainLoaded{"signalMainLoaded"};

}  // namespace main_module
