#include "core/log/log_topics.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "core/log/log_outputs.h"

namespace vlog {

namespace {

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct Registry {
  std::mutex lock;
  std::unordered_map<std::string, const LogTopicSettings*, NameHash, std::equal_to<>> topics;
  Registry() { topics.reserve(64); }
};

// Never destroyed: log statements during static tear-down still look topics up.
Registry& registry() {
  static Registry* instance = new Registry;
  return *instance;
}

// One settings record per topic of kLogTopics; all zero: every topic follows the
// runtime levels of the two outputs.
LogTopicSettings gTopicSettings[kLogTopics.size()];

std::atomic<bool> gAnyOverride{false};

}  // namespace

void registerLogTopic(std::string_view name, const LogTopicSettings* settings) {
  if (!isMainThread()) throw std::logic_error("log topics are registered on the main thread only");
  auto& reg = registry();
  std::lock_guard guard(reg.lock);
  reg.topics.insert_or_assign(std::string(name), settings);
  if (settings && (settings->consoleState || settings->consoleLevel || settings->fileState || settings->fileLevel))
    gAnyOverride.store(true);
}

void registerLogTopics() {
  for (std::size_t i = 0; i < kLogTopics.size(); ++i) registerLogTopic(kLogTopics[i], &gTopicSettings[i]);
}

bool anyLogTopicOverride() { return gAnyOverride.load(std::memory_order_relaxed); }

const LogTopicSettings* findLogTopic(std::string_view name) {
  // Registration ends before any other thread logs, so lookups need no lock.
  auto& topics = registry().topics;
  const auto it = topics.find(name);
  return it == topics.end() ? nullptr : it->second;
}

}  // namespace vlog
