// The card's metadata accounts as the card dialogs hand them back: any text gives
// either an error (and no path) or the paths of its objects, each a well-formed text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/log/log_outputs.h"
#include "modules/quillet_management/module.h"
#include "record_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    vlog::exchangeConsoleLevel(vlog::Level::Fatal);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto read = quillet_management::parseMetadataAccountsPaths(text);
  if (!read.error.empty()) {
    if (!read.error.starts_with("failed to parse quillet metadata accounts json: "))
      fuzz::broken("an error without its prefix", read.error);
    if (!read.paths.empty()) fuzz::broken("paths beside an error", read.error);
  }
  for (const auto& path : read.paths) fuzz::requireUtf8(path);
  return 0;
}
