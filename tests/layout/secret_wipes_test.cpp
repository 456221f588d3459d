// Secrets are overwritten in memory one way, by platform::wipeSecret: this reads every
// source file of the program for writes of its own that overwrite a text or buffer
// (volatile loops, fills with zero characters, memset and the cleansing calls) and names
// the file and line of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> ownOverwrites(const fs::path& root) {
  static const std::regex overwrite(
      R"(\bvolatile\b|std::fill\s*\([^;]*,\s*('\\0'|0|u8?'\\0')\s*\)|\.fill\s*\(\s*(QChar\s*\(\s*u?'\\0'\s*\)|u?'\\0'|0\s*\))|)"
      R"(\b(memset|memset_s|explicit_bzero|bzero|SecureZeroMemory|OPENSSL_cleanse)\s*\()");
  // The one way, and a picture's pixels, which are no secret.
  const std::vector<std::string> allowed{"platform/common/secret_memory.cpp", "services/global/qr_code.cpp"};
  std::vector<std::string> found;
  for (const char* folder : {"platform", "core", "records", "qml_bridge", "services", "modules", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string file = fs::relative(entry.path(), root).string();
      if (std::find(allowed.begin(), allowed.end(), file) != allowed.end()) continue;
      std::ifstream in(entry.path());
      int number = 0;
      for (std::string line; std::getline(in, line);) {
        ++number;
        const auto code = line.substr(0, line.find("//"));
        if (std::regex_search(code, overwrite)) found.push_back(file + ":" + std::to_string(number) + ": " + line);
      }
    }
  }
  return found;
}

}  // namespace

TEST(SecretWipes, NoSourceOverwritesASecretItsOwnWay) {
  const auto found = ownOverwrites(VELTRIX_SOURCE_DIR);
  std::string all;
  for (const auto& line : found) all += line + "\n";
  EXPECT_TRUE(found.empty()) << "overwrite secrets with platform::wipeSecret (platform/common/secret_memory.h):\n" << all;
}
