// The backend's replies behind the settings' network and sync pages, on any text: the
// text as the peers' result, as the whole peers reply, and as the local backup
// export's reply. Nothing leaves the services; the peer count is -1 or the number of
// members of a result object; every export ends in exactly one completion, a failure
// for an object with a non-empty "error" text.
#include <QCoreApplication>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "record_checks.h"
#include "records/devices/device_events.h"
#include "services/devices/service.h"
#include "services/general/service.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {{"peers-wide", fuzz::wideObject(fuzz::kWideCount, "{}")}};
}
#endif

namespace {

struct Services {
  Services() {
    events->on(devices::kBackupCompleted, [this](const devices::BackupCompletedArgs& args) {
      ++completions;
      lastError = args.error;
    });
  }
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  general::Service general{events, pool};
  devices::Service devices{events, pool, nullptr, nullptr, nullptr};
  int completions = 0;
  std::string lastError;
};

Services& services() {
  static const auto app = [] {
    static int argc = 1;
    static char name[] = "system_settings_replies_fuzz";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
  }();
  static Services instance;
  return instance;
}

void checkPeers(const std::string& reply, std::string_view input) {
  fake_backend::scriptReply("zephelext_peers", reply);
  std::int64_t count = 0;
  try {
    count = services().general.getZephelPeerCount();
  } catch (...) {
    fuzz::broken("an error left the peer count", input);
  }
  if (count < -1) fuzz::broken("the peer count is below -1", input);
  if (count < 0) return;
  // A second reader of the C string the service read.
  const auto other = nlohmann::json::parse(std::string_view(reply.c_str()), nullptr, false);
  if (other.is_discarded()) return;  // our reader stops after the value; this one refuses what follows
  if (!other.is_object() || !other.contains("result") || !other["result"].is_object())
    fuzz::broken("a count came from a reply without a result object", input);
  else if (static_cast<std::int64_t>(other["result"].size()) != count)
    fuzz::broken("the count differs from the result's members", input);
}

void checkBackup(const std::string& reply, std::string_view input) {
  Services& s = services();
  fake_backend::scriptExport("PerformLocalBackup", reply);
  const int before = s.completions;
  try {
    s.devices.performLocalBackup();
  } catch (...) {
    fuzz::broken("an error left the backup export", input);
  }
  if (s.completions != before + 1) fuzz::broken("an export did not end in one completion", input);
  const auto other = nlohmann::json::parse(std::string_view(reply.c_str()), nullptr, false);
  if (other.is_discarded()) return;
  const bool failing = other.is_object() && other.contains("error") && other["error"].is_string() &&
                       !other["error"].get<std::string>().empty();
  if (failing && s.lastError.empty()) fuzz::broken("a reply with an error was taken as success", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  fake_backend::reset();
  checkPeers(R"({"jsonrpc":"2.0","id":1,"result":)" + text + "\n}", text);
  checkPeers(text, text);
  checkBackup(text, text);
  return 0;
}
