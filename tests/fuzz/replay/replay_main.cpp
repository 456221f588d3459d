// Replays fuzz inputs through a target without libFuzzer, so that every build's test
// run checks the whole corpus once: each argument is a file or a folder (every file
// below it, in name order); --generated adds the huge generated inputs. A failing
// input crashes the process or trips a sanitizer; the input's name is printed first.
// --limit=SECONDS stops a replay that runs longer than that many seconds times
// VELTRIX_TEST_WAIT_SCALE (slower builds set it), naming the input it was on.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// Stops the process when the replay outlasts its limit; the input it was on is the one
// to look at.
class Watchdog {
 public:
  void start(std::chrono::seconds limit) {
    m_thread = std::thread([this, limit] {
      std::unique_lock lock(m_mutex);
      if (m_done.wait_for(lock, limit, [this] { return m_finished; })) return;
      std::fprintf(stderr, "\nreplay ran longer than %lld s, on %s\n", static_cast<long long>(limit.count()),
                   m_current.c_str());
      std::abort();
    });
  }
  ~Watchdog() { finish(); }
  void replaying(const std::string& name) {
    std::lock_guard lock(m_mutex);
    m_current = name;
  }
  void finish() {
    if (!m_thread.joinable()) return;
    {
      std::lock_guard lock(m_mutex);
      m_finished = true;
    }
    m_done.notify_all();
    m_thread.join();
  }

 private:
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_done;
  std::string m_current = "(no input yet)";
  bool m_finished = false;
};

Watchdog watchdog;

long long waitScale() {
  const char* text = std::getenv("VELTRIX_TEST_WAIT_SCALE");
  const long long scale = text ? std::atoll(text) : 1;
  return scale > 1 ? scale : 1;
}

// Feeds one input to the whole target, or to `decode` alone when given.
void runOne(const std::string& name, const std::string& text, void (*decode)(std::string_view) = nullptr) {
  watchdog.replaying(name);
  std::fprintf(stderr, "replay %s (%zu bytes)", name.c_str(), text.size());
  // A copy of exactly the input's size, so that a read past its end is caught.
  std::vector<std::uint8_t> data(text.begin(), text.end());
  const auto start = std::chrono::steady_clock::now();
  if (decode) {
    decode(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  } else {
    LLVMFuzzerTestOneInput(data.empty() ? nullptr : data.data(), data.size());
  }
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::fprintf(stderr, ": %lld ms\n", static_cast<long long>(elapsed.count()));
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]).rfind("--limit=", 0) == 0)
      watchdog.start(std::chrono::seconds(std::atoll(argv[i] + 8) * waitScale()));
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  bool generated = false;
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--generated") {
      generated = true;
    } else if (argument.rfind("--limit=", 0) == 0) {
      // Taken before the target's set-up, below.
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
    for (const auto& input : inputs) runOne("generated:" + input.name, input.text, input.decode);
    generatedCount = inputs.size();
  }
  watchdog.finish();
  std::fprintf(stderr, "replayed %zu corpus files and %zu generated inputs\n", files.size(), generatedCount);
  return 0;
}
