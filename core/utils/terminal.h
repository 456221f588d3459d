// Whether text written to the console may carry colour sequences.
#pragma once

// Colours only on a terminal, with NO_COLOR unset or empty and a TERM other than
// "dumb" (a terminal that shows escape sequences as text).
bool consoleColoursWanted(bool isTerminal, const char* noColorValue, const char* termValue);

// consoleColoursWanted for a file descriptor, from the process environment.
bool streamTakesColours(int fd);
