// Hands a simulated peer's action to the local backend through its inbox folder, as the
// stand-in tool does: written under a name the backend does not read, then renamed into
// place. The backend reads the inbox every half second and drops a file it cannot read;
// one written in place could be taken while still empty, and its action was lost.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace ui_test {

// Drops `text` as `<inbox>/<stem>.json`, making the folder when it is missing; false when
// the file could not be written or put in place.
inline bool dropInboxAction(const std::filesystem::path& inbox, const std::string& stem, const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(inbox, error);
  const std::filesystem::path partial = inbox / (stem + ".part");
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  std::filesystem::rename(partial, inbox / (stem + ".json"), error);
  return !error;
}

}  // namespace ui_test
