/*
 * Checks the choice of coloured console output from three inputs: whether the output is a
 * terminal, and the NO_COLOR and TERM values.
 */
#include "core/utils/terminal.h"

#include <gtest/gtest.h>

TEST(ConsoleColours, OnlyOnATerminalThatTakesThem) {
  // An empty NO_COLOR counts as unset, but any other value, even "false", turns colours off. Only
  // the exact TERM "dumb" does so; "dumbo" does not.
  const struct {
    bool terminal;
    const char* noColor;
    const char* term;
    bool colours;
  } cases[] = {
      {true, nullptr, nullptr, true},     {true, "", "xterm-256color", true}, {true, nullptr, "dumbo", true},
      {true, "1", "xterm", false},        {true, "false", nullptr, false},    {true, nullptr, "dumb", false},
      {true, "", "dumb", false},          {false, nullptr, "xterm", false},   {false, "", nullptr, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(consoleColoursWanted(c.terminal, c.noColor, c.term), c.colours)
        << c.terminal << " NO_COLOR=" << (c.noColor ? c.noColor : "<unset>") << " TERM=" << (c.term ? c.term : "<unset>");
}
