// Replays fuzz inputs through a target without libFuzzer, so that every build's test
// run checks the whole corpus once: each argument is a file or a folder (every file
// below it, in name order); --generated adds the huge generated inputs. A failing
// input crashes the process or trips a sanitizer; the input's name is printed first.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

void runOne(const std::string& name, const std::string& text) {
  std::fprintf(stderr, "replay %s (%zu bytes)", name.c_str(), text.size());
  // A copy of exactly the input's size, so that a read past its end is caught.
  std::vector<std::uint8_t> data(text.begin(), text.end());
  const auto start = std::chrono::steady_clock::now();
  LLVMFuzzerTestOneInput(data.empty() ? nullptr : data.data(), data.size());
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::fprintf(stderr, ": %lld ms\n", static_cast<long long>(elapsed.count()));
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  bool generated = false;
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--generated") {
      generated = true;
    } else if (std::filesystem::is_directory(argument)) {
      std::vector<std::filesystem::path> found;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(argument))
        if (entry.is_regular_file()) found.push_back(entry.path());
      std::sort(found.begin(), found.end());
      files.insert(files.end(), found.begin(), found.end());
    } else if (std::filesystem::is_regular_file(argument)) {
      files.emplace_back(argument);
    } else {
      std::fprintf(stderr, "no such file or folder: %s\n", argument.c_str());
      return 2;
    }
  }
  for (const auto& file : files) runOne(file.string(), readFile(file));
  std::size_t generatedCount = 0;
  if (generated) {
    auto inputs = fuzz::commonGeneratedInputs();
    if (fuzzGeneratedInputs) {
      auto own = fuzzGeneratedInputs();
      inputs.insert(inputs.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    }
    for (const auto& input : inputs) runOne("generated:" + input.name, input.text);
    generatedCount = inputs.size();
  }
  std::fprintf(stderr, "replayed %zu corpus files and %zu generated inputs\n", files.size(), generatedCount);
  return 0;
}
