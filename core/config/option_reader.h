// A table-driven reader of command-line switches and environment variables.
//
// Each option is described once (name, abbreviation, type, default, help text);
// the table drives parsing, the environment pass, the help text and the answers
// to shell completion. A switch names an option by its name or its abbreviation,
// compared without underscores and ignoring ASCII case; the command line wins over
// the option's environment variable, and the variable over the default.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/errors.h"

namespace config {

class Environment;

enum class OptionType : std::uint8_t { Text, Flag, Integer };

using OptionValue = std::variant<std::string, bool, std::int64_t>;

struct OptionSpec {
  std::string_view name;          // also the long switch and the environment name
  std::string_view abbreviation;  // a second switch; empty when there is none
  OptionType type;
  std::string_view help;
  std::string_view defaultText;   // the default, read by the type's parser
  bool credential = false;        // the help never shows a credential's default
  std::string_view longDescription = {};  // printed under the help entry
  // Computes the default text at the moment it is needed (instead of defaultText).
  std::string (*computeDefault)(const Environment&) = nullptr;
};

// A switch or variable that could not be read. The message is what() as one line;
// before/highlight/after split it so that a console can colour the offending part.
class OptionError : public ValueError {
 public:
  OptionError(std::string before, std::string highlight = {}, std::string after = {});

  const std::string& before() const { return m_before; }
  const std::string& highlight() const { return m_highlight; }
  const std::string& after() const { return m_after; }

 private:
  std::string m_before, m_highlight, m_after;
};

// Where the help text and completion answers go, and how they look.
struct ReaderOutput {
  std::string_view programName;
  std::ostream& out;
  bool colour = false;
  int width = 80;  // the console's width; 0 when the output is not a console (no wrapping)
};

struct OptionReading {
  enum class Outcome : std::uint8_t {
    Values,      // every option has a value, in table order
    Help,        // the help text was printed; the program ends successfully
    Completion,  // a shell-completion request was answered; the program ends successfully
  };
  Outcome outcome = Outcome::Values;
  std::vector<OptionValue> values;
};

// Reads the arguments (without the program path) and then, for each option the
// command line did not name, its environment variable "<prefix>_<NAME>" or its
// default. Throws OptionError on an unknown switch, a bad value or a positional
// argument; the first failing argument stops the reading.
OptionReading readOptions(std::span<const OptionSpec> table, std::span<const std::string> arguments,
                          std::string_view environmentPrefix, const Environment& environment,
                          const ReaderOutput& output);

// "<prefix>_<name>" in upper case, with "-" and blanks turned into "_".
std::string environmentVariableName(std::string_view prefix, std::string_view name);

// The type's parser; throws ValueError whose message is the reason.
OptionValue parseOptionValue(OptionType type, std::string_view value);

// The help text, every line ending with CR LF. A width of 0 wraps nothing (one
// entry per line); on a console too narrow for the texts beside the switches, each
// text starts on the line after its switches.
std::string helpText(std::span<const OptionSpec> table, const Environment& environment,
                     std::string_view programName, bool colour, int width);

// The text before the cursor when the environment holds a shell-completion request
// (COMP_LINE and COMP_POINT), else nothing.
std::optional<std::string> completionRequest(const Environment& environment);

// The switches offered for the last word of the text before the cursor, in table order.
std::vector<std::string> completionCandidates(std::span<const OptionSpec> table,
                                              std::string_view lineBeforeCursor);

// Writes the error's message and the hint "Try <program> --help for more information.",
// each as one line ending with CR LF.
void printOptionError(const OptionError& error, std::string_view programName, std::ostream& err,
                      bool colour);

}  // namespace config
