// The Qt message handler: every message of Qt and the QML engine becomes a log
// line under the topic "qt".
#pragma once

#include <cstdint>

extern "C" {

// Called by the QML component library once per Qt message, on the emitting thread.
// type: 0 debug, 1 warning, 2 critical, 3 fatal, 4 info. Null texts count as
// empty; function is not used.
void qtMessageHandler(std::int32_t type, const char* message, const char* category, const char* file,
                      const char* function, std::int32_t line);
}
