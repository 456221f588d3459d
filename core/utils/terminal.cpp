/*
 * Decides on colours from three plain values, which streamTakesColours collects from isatty and
 * the environment.
 */
#include "core/utils/terminal.h"

#include <cstdlib>
#include <cstring>

#include <unistd.h>

bool consoleColoursWanted(bool isTerminal, const char* noColorValue, const char* termValue) {
  if (!isTerminal) return false;
  if (noColorValue != nullptr && *noColorValue != '\0') return false;
  // An unset TERM does not rule colours out.
  return termValue == nullptr || std::strcmp(termValue, "dumb") != 0;
}

bool streamTakesColours(int fd) {
  return consoleColoursWanted(::isatty(fd) == 1, std::getenv("NO_COLOR"), std::getenv("TERM"));
}
