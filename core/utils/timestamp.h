// Reading the backend's time stamps.
#pragma once

#include <cstdint>
#include <string_view>

// Whole seconds since 1970-01-01T00:00:00Z of a time stamp such as
// "2024-05-01 10:00:00Z", "2024-05-01T10:00:00.5+02:00" or "2024-05-01T10:00:00"
// (no zone: read as UTC). A blank text gives 0; a text that does not read gives 0
// after a warning; a time before 1970 gives 0.
std::int64_t parseTimestamp(std::string_view text);
