// The report of an error that ends the program: a line on the standard error
// stream and, when a display is there, a message box.
#pragma once

#include <exception>
#include <string>

// Whether a window can be shown: an X11 or Wayland session and no offscreen or
// minimal platform.
bool displayAvailable();

// "Error: unhandled exception: " + the error's message + " [" + its type + "]".
std::string unhandledErrorText(const std::exception& error);

// Writes the text to standard error and shows it in a message box when the
// program runs on a display.
void reportUnhandledError(const std::string& text, int argc, char** argv);
