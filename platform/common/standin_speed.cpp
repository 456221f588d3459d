/*
 * Scales delays by a factor read from the environment on each call, with nothing cached in
 * between.
 */
#include "platform/common/standin_speed.h"

#include <cmath>
#include <cstdlib>

namespace platform {

double standinSpeed() {
  const char* text = std::getenv("VELTRIX_STANDIN_SPEED");
  if (!text || !*text) return 1.0;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || !std::isfinite(value) || value < 0) return 1.0;
  return value;
}

std::chrono::milliseconds scaledDelay(std::chrono::milliseconds nominal) {
  // Halves round away from zero: 25 ms at 0.5 is 12.5, so 13 ms.
  return std::chrono::milliseconds(static_cast<long long>(std::llround(nominal.count() * standinSpeed())));
}

}  // namespace platform
