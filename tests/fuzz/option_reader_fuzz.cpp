// The option reader on the program's own option table: the command line and the
// environment. The input is split at NUL bytes; a piece starting with \x01 is a
// variable "<NAME>=<value>" of the program's prefix, one starting with \x02 a
// variable of its exact name (COMP_LINE, HOME, ...), every other piece an argument.
// Reading ends with values, help, a completion answer or an OptionError; nothing else
// may escape.
#include <algorithm>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/app_config.h"
#include "core/config/environment.h"
#include "core/config/option_reader.h"
#include "core/errors.h"
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::repeated;
  using namespace std::string_view_literals;
  return {
      {"many-switches", repeated("--log-level=DEBUG\0"sv, fuzz::kHugeCount)},
      {"many-flags", repeated("--test-mode\0-d\0x\0"sv, fuzz::kHugeCount)},
      {"completion-long-line",
       std::string("\x02" "COMP_POINT=900000\0\x02" "COMP_LINE=veltrix "sv) + repeated("\"a' -", fuzz::kHugeCount * 2)},
      {"long-switch-name", "--" + std::string(fuzz::kHugeCount * 10, 'x') + "=1"},
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments;
  config::MapEnvironment environment({{"HOME", "/home/fuzz"}}, "/work");
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\0', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = text.substr(start, end - start);
    start = end + 1;
    if (!piece.empty() && (piece[0] == '\x01' || piece[0] == '\x02')) {
      const std::size_t equals = piece.find('=');
      std::string name(piece.substr(1, equals == std::string_view::npos ? piece.npos : equals - 1));
      const std::string value(equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1));
      if (piece[0] == '\x01') name = config::environmentVariableName(config::kEnvironmentPrefix, name);
      environment.set(std::move(name), value);
    } else if (!(piece.empty() && end == text.size() && arguments.empty())) {
      arguments.emplace_back(piece);
    }
  }

  std::ostringstream out;
  const config::ReaderOutput output{"veltrix", out, (size & 1) != 0, static_cast<int>(size % 160)};
  try {
    config::loadAppConfig(arguments, environment, output);
  } catch (const config::OptionError& error) {
    std::ostringstream err;
    config::printOptionError(error, "veltrix", err, output.colour);
  } catch (const IoError&) {
  }

  // The pieces on their own, as completion words and as values of each type; the
  // first few are enough for that, the reading above had all of them.
  const auto table = config::appOptionTable();
  const std::span<const std::string> some(arguments.data(), std::min<std::size_t>(arguments.size(), 16));
  for (const auto& argument : some) config::completionCandidates(table, argument);
  if (const auto request = config::completionRequest(environment)) config::completionCandidates(table, *request);
  for (const auto type : {config::OptionType::Text, config::OptionType::Flag, config::OptionType::Integer}) {
    for (const auto& argument : some) {
      try {
        config::parseOptionValue(type, argument);
      } catch (const ValueError&) {
      }
    }
  }
  return 0;
}
