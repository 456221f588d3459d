// The user's UI scale file, turned into Qt's QT_SCALE_FACTOR before the Qt
// application exists.
#pragma once

#include <string>

namespace vlog {

inline constexpr double kMinUiScale = 0.75;
inline constexpr double kMaxUiScale = 1.5;

// Reads the scale file at path and sets QT_SCALE_FACTOR to its number clamped to
// 0.75..1.5, written with two decimals. Leaves the environment alone when
// QT_SCALE_FACTOR is already set (with a warning line on standard output), when
// the file is missing or empty (a reset line), or when it does not hold exactly one
// number (a warning log line). A file that is there but cannot be read throws
// IoError, which ends start-up.
void applyUiScale(const std::string& path);

}  // namespace vlog
