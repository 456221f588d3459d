#include "core/config/option_reader.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <ostream>

#include "core/config/environment.h"

namespace config {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kBold = "\x1b[1m";
constexpr std::string_view kSwitchColour = "\x1b[36m";
constexpr std::string_view kValueColour = "\x1b[33m";
constexpr std::string_view kReset = "\x1b[0m";

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The form in which switch keys and option names are compared: no "_", lower case.
std::string comparable(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c != '_') result.push_back(asciiLower(c));
  }
  return result;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isSeparator(char c) { return c == ':' || c == '='; }

std::size_t skipBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && isBlank(text[pos])) ++pos;
  return pos;
}

struct Token {
  bool positional = false;
  std::string key;    // a switch's key without its dashes
  std::string value;  // a switch's value, or the positional argument itself
};

// Splits the arguments into switches and positional arguments. "--key[=value]" is one
// switch; "-abc" is one switch per letter, the letter before a separator taking the rest.
std::vector<Token> tokenize(std::span<const std::string> arguments) {
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view arg = arguments[i];
    if (arg.starts_with("--")) {
      const std::size_t keyEnd = std::min(arg.find_first_of(" \t:=", 2), arg.size());
      Token token{false, std::string(arg.substr(2, keyEnd - 2)), {}};
      std::size_t pos = skipBlanks(arg, keyEnd);
      if (pos < arg.size() && isSeparator(arg[pos])) {
        token.value = arg.substr(skipBlanks(arg, pos + 1));
        // "--key=" followed by a value of its own: "--log-level= DEBUG".
        if (token.value.empty() && i + 1 < arguments.size() && !arguments[i + 1].starts_with('-')) {
          token.value = arguments[++i];
        }
      }
      tokens.push_back(std::move(token));
    } else if (arg.starts_with('-')) {
      for (std::size_t k = 1; k < arg.size(); ++k) {
        const std::size_t pos = skipBlanks(arg, k + 1);
        if (pos < arg.size() && isSeparator(arg[pos])) {
          tokens.push_back({false, std::string(1, arg[k]), std::string(arg.substr(skipBlanks(arg, pos + 1)))});
          break;
        }
        tokens.push_back({false, std::string(1, arg[k]), {}});
      }
    } else {
      tokens.push_back({true, {}, std::string(arg)});
    }
  }
  return tokens;
}

const OptionSpec* findOption(std::span<const OptionSpec> table, std::string_view key,
                             std::size_t& index) {
  const std::string wanted = comparable(key);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const OptionSpec& spec = table[i];
    if (comparable(spec.name) == wanted || (!spec.abbreviation.empty() && comparable(spec.abbreviation) == wanted)) {
      index = i;
      return &spec;
    }
  }
  return nullptr;
}

OptionValue parseFor(const OptionSpec& spec, std::string_view value) {
  try {
    return parseOptionValue(spec.type, value);
  } catch (const ValueError& error) {
    throw OptionError("Error while processing the ", std::string(spec.name) + "=" + std::string(value),
                      std::string(" parameter: ") + error.what());
  }
}

bool parseFlag(std::string_view value) {
  if (value.empty()) return true;
  const std::string word = comparable(value);
  if (word == "y" || word == "yes" || word == "true" || word == "1" || word == "on") return true;
  if (word == "n" || word == "no" || word == "false" || word == "0" || word == "off") return false;
  throw ValueError("'" + std::string(value) +
                   "' is not a valid boolean value. Supported values are on/off, yes/no, true/false or 1/0");
}

// An optional sign, then decimal digits; an "_" right after a digit is skipped (1_000).
std::int64_t parseInteger(std::string_view value) {
  std::string digits;
  std::size_t pos = 0;
  if (pos < value.size() && (value[pos] == '+' || value[pos] == '-')) {
    if (value[pos] == '-') digits.push_back('-');
    ++pos;
  }
  bool anyDigit = false;
  for (; pos < value.size(); ++pos) {
    const char c = value[pos];
    if (c >= '0' && c <= '9') {
      digits.push_back(c);
      anyDigit = true;
    } else if (c != '_' || pos == 0 || value[pos - 1] < '0' || value[pos - 1] > '9') {
      break;
    }
  }
  if (!anyDigit || pos != value.size()) throw ValueError("invalid integer: " + std::string(value));
  std::int64_t result = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
  if (error == std::errc::result_out_of_range) throw ValueError("Parsed integer outside of valid range");
  if (error != std::errc() || end != digits.data() + digits.size()) {
    throw ValueError("invalid integer: " + std::string(value));
  }
  return result;
}

std::string defaultTextOf(const OptionSpec& spec, const Environment& environment) {
  return spec.computeDefault ? spec.computeDefault(environment) : std::string(spec.defaultText);
}

std::string coloured(std::string_view text, std::string_view colour, bool on) {
  if (!on) return std::string(text);
  return std::string(colour) + std::string(text) + std::string(kReset);
}

// Breaks the text into lines of at most `width` characters at blanks; a word longer
// than the width gets a line of its own. Runs of blanks become one blank.
std::vector<std::string> wrapWords(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line.push_back(' ');
    line.append(word);
    pos = end;
  }
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

// bash's split of a line for completion: blanks separate words, quotes group, and the
// word-break characters are words of their own. Returns whether any word exists and
// the last word (empty when the text ends in a blank).
std::pair<bool, std::string> lastCompletionWord(std::string_view text) {
  constexpr std::string_view kBreaks = "@><=;|&(:";
  bool anyWord = false;
  bool inWord = false;
  bool breakWord = false;  // the current word is a lone break character
  char quote = 0;
  std::string word;
  const auto finish = [&] {
    anyWord = anyWord || inWord;
    inWord = breakWord = false;
    word.clear();
  };
  for (char c : text) {
    if (quote) {
      if (c == quote) {
        quote = 0;
      } else {
        word.push_back(c);
      }
    } else if (c == '"' || c == '\'') {
      finish();
      quote = c;
      inWord = true;
    } else if (isBlank(c) || c == '\n') {
      finish();
    } else if (kBreaks.find(c) != std::string_view::npos) {
      finish();
      word.assign(1, c);
      inWord = breakWord = true;
    } else {
      if (breakWord) finish();
      word.push_back(c);
      inWord = true;
    }
  }
  return {anyWord || inWord, word};
}

}  // namespace

OptionError::OptionError(std::string before, std::string highlight, std::string after)
    : ValueError(before + highlight + after),
      m_before(std::move(before)),
      m_highlight(std::move(highlight)),
      m_after(std::move(after)) {}

std::string environmentVariableName(std::string_view prefix, std::string_view name) {
  std::string result = std::string(prefix) + "_" + std::string(name);
  for (char& c : result) c = (c == '-' || c == ' ') ? '_' : asciiUpper(c);
  return result;
}

OptionValue parseOptionValue(OptionType type, std::string_view value) {
  switch (type) {
    case OptionType::Text: return std::string(value);
    case OptionType::Flag: return parseFlag(value);
    case OptionType::Integer: return parseInteger(value);
  }
  throw std::logic_error("unknown option type");
}

OptionReading readOptions(std::span<const OptionSpec> table, std::span<const std::string> arguments,
                          std::string_view environmentPrefix, const Environment& environment,
                          const ReaderOutput& output) {
  if (auto line = completionRequest(environment)) {
    for (const std::string& candidate : completionCandidates(table, *line)) output.out << candidate << '\n';
    output.out.flush();
    return {OptionReading::Outcome::Completion, {}};
  }

  std::vector<std::optional<OptionValue>> given(table.size());
  for (const Token& token : tokenize(arguments)) {
    if (token.positional) {
      throw OptionError(std::string(output.programName) + " does not accept arguments");
    }
    if (comparable(token.key) == "help") {
      output.out << helpText(table, environment, output.programName, output.colour, output.width);
      output.out.flush();
      return {OptionReading::Outcome::Help, {}};
    }
    std::size_t index = 0;
    const OptionSpec* spec = findOption(table, token.key, index);
    if (!spec) throw OptionError("Unrecognized option '" + token.key + "'");
    given[index] = parseFor(*spec, token.value);
  }

  OptionReading reading;
  reading.values.reserve(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const OptionSpec& spec = table[i];
    if (given[i]) {
      reading.values.push_back(std::move(*given[i]));
    } else if (auto value = environment.get(environmentVariableName(environmentPrefix, spec.name))) {
      reading.values.push_back(parseFor(spec, *value));
    } else {
      reading.values.push_back(parseOptionValue(spec.type, defaultTextOf(spec, environment)));
    }
  }
  return reading;
}

std::string helpText(std::span<const OptionSpec> table, const Environment& environment,
                     std::string_view programName, bool colour, int width) {
  struct Entry {
    std::string switches;
    std::string text;
    std::string_view longDescription;
  };
  std::vector<Entry> entries;
  entries.reserve(table.size() + 1);
  for (const OptionSpec& spec : table) {
    Entry entry;
    entry.switches = spec.abbreviation.empty() ? "     --" : " -" + std::string(spec.abbreviation) + ", --";
    entry.switches += spec.name;
    entry.text = spec.help;
    if (!spec.credential) {
      const std::string shown = defaultTextOf(spec, environment);
      if (!shown.empty()) entry.text += " [=" + shown + "]";
    }
    entry.text += ".";
    entry.longDescription = spec.longDescription;
    entries.push_back(std::move(entry));
  }
  entries.push_back({"     --help", "Show this help message and exit.", {}});

  std::size_t column = 0;
  for (const Entry& entry : entries) column = std::max(column, entry.switches.size());
  column += 2;
  // Three layouts. Not on a console (width 0): no wrapping, one entry per line, so
  // that a file or a pipe can be searched line by line. On a console wide enough
  // for at least kMinTextWidth characters beside the switches: the texts start in
  // one column and wrap at the console's edge. On a narrower console: each text
  // starts on the line after its switches, a little indented, and wraps there.
  constexpr std::size_t kMinTextWidth = 40;
  constexpr std::size_t kBelowIndent = 8;
  const bool wrap = width > 0;
  const std::size_t available = wrap ? static_cast<std::size_t>(width) : 0;
  const bool below = wrap && available < column + kMinTextWidth + 1;
  const std::size_t textColumn = below ? kBelowIndent : column;
  const std::size_t textWidth =
      !wrap ? std::string::npos : std::max<std::size_t>(available > textColumn + 1 ? available - textColumn - 1 : 1, 20);
  const std::string indent(textColumn, ' ');

  std::string help;
  const auto endLine = [&help] { help.append(kCrLf); };
  help.append(coloured("Usage:", kBold, colour));
  endLine();
  help.append(coloured(programName, kBold, colour)).append(" [OPTIONS]...");
  endLine();
  endLine();
  help.append("The following options are available:");
  endLine();
  endLine();
  for (const Entry& entry : entries) {
    help.append(coloured(entry.switches, kSwitchColour, colour));
    if (below) {
      endLine();
      help.append(indent);
    } else {
      help.append(column - entry.switches.size(), ' ');
    }
    const std::vector<std::string> lines = wrapWords(entry.text, textWidth);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) help.append(indent);
      help.append(lines[i]);
      endLine();
    }
    if (!entry.longDescription.empty()) {
      for (const std::string& line : wrapWords(entry.longDescription, textWidth)) {
        help.append(indent).append(line);
        endLine();
      }
    }
  }
  return help;
}

std::optional<std::string> completionRequest(const Environment& environment) {
  auto line = environment.get("COMP_LINE");
  if (!line || line->empty()) return std::nullopt;
  const std::string pointText = environment.valueOr("COMP_POINT", "0");
  long long point = 0;
  const auto [end, error] = std::from_chars(pointText.data(), pointText.data() + pointText.size(), point);
  // A cursor position that is not a decimal number makes this an ordinary start.
  if (error != std::errc() || end != pointText.data() + pointText.size()) return std::nullopt;
  if (point < 0 || static_cast<unsigned long long>(point) > line->size()) return std::nullopt;
  std::string before = line->substr(0, static_cast<std::size_t>(point));
  if (!lastCompletionWord(before).first) return std::nullopt;
  return before;
}

std::vector<std::string> completionCandidates(std::span<const OptionSpec> table,
                                              std::string_view lineBeforeCursor) {
  const std::string word = lastCompletionWord(lineBeforeCursor).second;
  std::vector<std::string> candidates;
  const auto offer = [&](std::string_view dashes, std::string_view key, const OptionSpec& spec) {
    candidates.push_back(std::string(dashes) + std::string(key) + (spec.type == OptionType::Flag ? "" : "="));
  };
  if (word.starts_with("--")) {
    const std::string rest = comparable(std::string_view(word).substr(2));
    for (const OptionSpec& spec : table) {
      if (comparable(spec.name).starts_with(rest)) offer("--", spec.name, spec);
    }
  } else if (word == "-") {
    for (const OptionSpec& spec : table) {
      offer("--", spec.name, spec);
      if (!spec.abbreviation.empty()) offer("-", spec.abbreviation, spec);
    }
  } else if (word.starts_with('-')) {
    const std::string_view rest = std::string_view(word).substr(1);
    for (const OptionSpec& spec : table) {
      if (!spec.abbreviation.empty() && spec.abbreviation.starts_with(rest)) offer("-", spec.abbreviation, spec);
    }
  }
  return candidates;
}

void printOptionError(const OptionError& error, std::string_view programName, std::ostream& err,
                      bool colour) {
  err << error.before() << coloured(error.highlight(), kValueColour, colour && !error.highlight().empty())
      << error.after() << kCrLf;
  err << "Try " << coloured(std::string(programName) + " --help", kBold, colour) << " for more information."
      << kCrLf;
  err.flush();
}

}  // namespace config
