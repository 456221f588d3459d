// The log files below the data folder, for the interface's "send logs" page.
#pragma once

#include <string>

namespace global {

// A compact JSON array of the absolute paths of the files below dataFolder whose
// name ends in ".log" (any letter case), at most 200, depth first; links are
// neither listed nor followed. A missing folder gives "[]".
std::string collectLogFilesJson(const std::string& dataFolder);

}  // namespace global
