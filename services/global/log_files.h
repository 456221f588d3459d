// The log files kept below the data folder, listed for the interface (the user
// attaches them to a bug report).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace global {

// The most paths collectLogFilesJson lists.
inline constexpr std::size_t kMaxLogFiles = 200;

// A compact JSON array of the absolute paths of the ".log" files (any letter case)
// below the folder, at most kMaxLogFiles, depth first in listing order: the folder's
// own files, then its subfolders, the one listed last first. Links are neither listed
// nor followed, so the walk stays below the folder. One trailing separator of the
// folder is dropped; a folder that is empty or missing gives "[]". An unreadable
// subfolder is skipped; a listing that breaks off midway is an IoError.
std::string collectLogFilesJson(std::string_view dataFolder);

}  // namespace global
