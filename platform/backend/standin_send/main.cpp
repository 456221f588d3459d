// veltrix-standin-send: drops one simulated peer action into the local backend's
// inbox, which the logged-in backend runs within half a second.
//
//   veltrix-standin-send [-d=DIR] <do> [field ...]     fields in the action's order
//   veltrix-standin-send [-d=DIR] --json '<action object>'
//
// DIR is the program's data folder (its -d); the inbox is DIR/data/standin/inbox/.
// VELTRIX_STANDIN_INBOX names the inbox folder itself.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/common/standin_action.h"

namespace fs = std::filesystem;

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: veltrix-standin-send [-d=DIR] <do> [field ...]\n"
               "       veltrix-standin-send [-d=DIR] --json '<action object>'\n"
               "examples: veltrix-standin-send peerMessage Nova \"hello there\"\n"
               "          veltrix-standin-send contactRequest Orion\n"
               "          veltrix-standin-send groupChat Team Nova Orion\n");
  return 2;
}

// The program's default data folder, as the program itself picks it.
fs::path defaultDataFolder() {
  if (const char* local = std::getenv("LOCALAPPDATA"); local && *local) return fs::path(local) / "Veltrix";
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "Veltrix";
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : ".") / ".local" / "share" / "Veltrix";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fs::path dataFolder;
  std::string jsonText;
  std::vector<std::string> words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (words.empty() && (arg.rfind("-d=", 0) == 0 || arg.rfind("--data-dir=", 0) == 0)) {
      dataFolder = arg.substr(arg.find('=') + 1);
    } else if (words.empty() && arg == "--json" && i + 1 < args.size()) {
      jsonText = args[++i];
    } else if (words.empty() && (arg == "-h" || arg == "--help")) {
      usage();
      return 0;
    } else {
      words.push_back(arg);
    }
  }
  nlohmann::ordered_json action;
  if (!jsonText.empty()) {
    auto read = platform::readStandinAction(jsonText);
    if (!read || !words.empty()) return usage();
    action = std::move(*read);
  } else {
    action = platform::actionFromWords(words);
    if (!action.is_object()) return usage();
  }

  fs::path inbox;
  if (const char* given = std::getenv("VELTRIX_STANDIN_INBOX"); given && *given)
    inbox = given;
  else
    inbox = (dataFolder.empty() ? defaultDataFolder() : dataFolder) / "data" / "standin" / "inbox";
  std::error_code error;
  fs::create_directories(inbox, error);
  if (error) {
    std::fprintf(stderr, "veltrix-standin-send: cannot make %s: %s\n", inbox.string().c_str(), error.message().c_str());
    return 1;
  }
  // Names sort in the order the actions were sent; the backend reads only *.json,
  // so the file appears whole.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::string stem = std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) + "-" +
                           std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}() % 100000);
  const fs::path partial = inbox / (stem + ".part");
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << platform::actionText(action);
    if (!out) {
      std::fprintf(stderr, "veltrix-standin-send: cannot write %s\n", partial.string().c_str());
      return 1;
    }
  }
  fs::rename(partial, inbox / (stem + ".json"), error);
  if (error) {
    std::fprintf(stderr, "veltrix-standin-send: cannot place the action: %s\n", error.message().c_str());
    return 1;
  }
  std::printf("%s\n", (inbox / (stem + ".json")).string().c_str());
  return 0;
}
