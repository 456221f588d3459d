/*
 * Turns the text of a small file into the QT_SCALE_FACTOR environment variable. applyUiScale reads
 * the file whole, trims it, parses it as one number, clamps that and writes it with two decimals;
 * each early return leaves the environment as it was. It has to run before Qt reads the variable.
 */
#include "core/log/ui_scale.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "core/errors.h"
#include "core/log/log.h"

namespace vlog {

namespace {

const Logger kLog{"veltrix-app"};

// One whole line on standard output; a single fwrite keeps it whole under the
// stream's own lock even while other threads write.
void printLine(std::string line) {
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\v\r\n\f";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  // For "  1.2\n" the first kept index is 2 and the last is 4, so the length is 4 - 2 + 1 = 3.
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The whole text as one finite number, or nothing. A leading "+" is part of a
// decimal number ("+1.2" is 1.2), though from_chars does not take it.
bool parseScale(std::string_view text, double& value) {
  // The sign check keeps "+-1" whole, so that it fails to parse instead of being read as -1.
  if (text.size() > 1 && text.front() == '+' && text[1] != '+' && text[1] != '-') text.remove_prefix(1);
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Reaching the end rejects "1.2x"; isfinite rejects "inf" and "nan", which from_chars accepts.
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

std::string shortestText(double value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, end);
  // The shortest form of 1 is "1"; the suffix makes it "1.0".
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

std::string twoDecimals(double value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return std::string(buffer, end);
}

bool readWholeFile(const std::string& path, std::string& content) {
  std::FILE* file = std::fopen(path.c_str(), "rbe");
  if (!file) return false;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, n);
  // fread returns 0 both at the end and on an error, so the error flag is read, and that before
  // fclose ends the stream.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return !failed;
}

}  // namespace

void applyUiScale(const std::string& path) {
  const char* current = std::getenv("QT_SCALE_FACTOR");
  // A variable that is set but empty counts as not set.
  if (current && *current) {
    printLine("[Warning] QT_SCALE_FACTOR already set, will NOT enable custom Veltrix scaling");
    return;
  }
  // With an error code the check returns false instead of throwing, so a missing path and a
  // directory both end here quietly.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;

  std::string all;
  if (!readWholeFile(path, all)) throw IoError("cannot read the UI scale file " + path);
  const auto text = trimmed(all);
  if (text.empty()) {
    printLine("[Debug] Resetting UI scale factor back to OS defaults");
    return;
  }
  double scale = 0;
  if (!parseScale(text, scale)) {
    kLog.warn("Error parsing 'ui-scale' file contents, not a float");
    return;
  }
  // A file holding 2 gives 1.5, written as "1.50"; zero and negative numbers give "0.75".
  if (scale < kMinUiScale) scale = kMinUiScale;
  if (scale > kMaxUiScale) scale = kMaxUiScale;
  printLine("[Debug] Setting custom UI scale to " + shortestText(scale));
  ::setenv("QT_SCALE_FACTOR", twoDecimals(scale).c_str(), 1);
}

}  // namespace vlog
