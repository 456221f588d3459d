// How fast the local stand-ins (backend and card) play their delays:
// VELTRIX_STANDIN_SPEED scales every delay (1 by default, 0 for no delay at all).
#pragma once

#include <chrono>

namespace platform {

double standinSpeed();
std::chrono::milliseconds scaledDelay(std::chrono::milliseconds nominal);

}  // namespace platform
