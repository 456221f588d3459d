// Receiving a profile from another device over the loopback, on the local backend: from
// InputConnectionStringForBootstrapping with the other device's string to its reply (the
// reply the devices service turns into Finished), beside one login of the profile just
// received (LoginAccount to "node.login"), the two alternating round by round. Each round
// starts a new sending device (a second process on a data folder of its own, which makes
// its profile before it prints its string, outside the clock) and receives its profile
// into this process's data folder. The sending profile derives its key at the iterations
// the program gives a new profile, so that the login costs what a user's login costs.
// Target: at most 1.5 times the login.
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/verdict.h"
#include "platform/backend/veltrix_backend.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using json = nlohmann::ordered_json;

constexpr int kRounds = 9;
// What a profile made by the program derives its key with.
constexpr int kKdfIterations = 256000;

std::mutex g_mutex;
std::condition_variable g_arrived;
std::deque<json> g_logins;

void onSignal(const char* text) {
  json signal = json::parse(text, nullptr, false);
  if (!signal.is_object() || signal.value("type", "") != "node.login") return;
  std::lock_guard lock(g_mutex);
  g_logins.push_back(std::move(signal));
  g_arrived.notify_all();
}

json nextLogin() {
  std::unique_lock lock(g_mutex);
  g_arrived.wait_for(lock, std::chrono::seconds(60), [] { return !g_logins.empty(); });
  if (g_logins.empty()) return json();
  json out = std::move(g_logins.front());
  g_logins.pop_front();
  return out;
}

std::string take(char* text) {
  std::string out = text ? text : "";
  Free(text);
  return out;
}

// The sending device's password (the pairing peer's profile "Sender").
const std::string kSenderPassword = "0x" + keykit::toHex(keykit::keccak256(std::string_view("pw-send")));

struct Bench {
  fs::path dir;
  int senders = 0;
  int failures = 0;
  std::string lastKeyUid;
  int lastKdfIterations = 0;

  std::string init() const { return json{{"dataDir", dir.string() + "/"}, {"logDir", dir.string() + "/logs"}}.dump(); }

  // The profiles this device holds, by key UID.
  json accounts() {
    std::string request = init();
    const json reply = json::parse(take(InitializeApplication(request.data())), nullptr, false);
    return reply.is_object() && reply.contains("accounts") ? reply["accounts"] : json::array();
  }

  // A new sending device, its string read: the pipe it keeps writing to, or null.
  FILE* startSender(std::string& connection) {
    const fs::path senderDir = dir / ("sender-" + std::to_string(senders++));
    const std::string command = std::string(PAIRING_PEER) + " send '" + senderDir.string() + "' --kdf-iterations " +
                                std::to_string(kKdfIterations);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return nullptr;
    char line[4096];
    if (!std::fgets(line, sizeof line, pipe)) {
      ::pclose(pipe);
      return nullptr;
    }
    connection = line;
    while (!connection.empty() && (connection.back() == '\n' || connection.back() == '\r')) connection.pop_back();
    return pipe;
  }

  // One profile received: the nanoseconds from the string to the reply.
  double receiveOnce() {
    std::string connection;
    FILE* sender = startSender(connection);
    if (!sender || connection.rfind("vxp1:", 0) != 0) {
      ++failures;
      if (sender) ::pclose(sender);
      return 0;
    }
    const json before = accounts();
    std::string config =
        json{{"receiverConfig", {{"createAccount", {{"rootDataDir", dir.string() + "/"}, {"deviceName", "Bench"}}}}},
             {"clientConfig", json::object()}}
            .dump();
    const auto start = Clock::now();
    const std::string reply = take(InputConnectionStringForBootstrapping(connection.data(), config.data()));
    const auto end = Clock::now();
    ::pclose(sender);
    const json parsed = json::parse(reply, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("error") || !parsed["error"].is_null()) {
      std::fprintf(stderr, "receiving failed: %s\n", reply.c_str());
      ++failures;
      return 0;
    }
    // The profile that came is the one the next login opens.
    for (const json& account : accounts()) {
      bool known = false;
      for (const json& old : before) known = known || old.value("key-uid", "") == account.value("key-uid", "");
      if (known) continue;
      lastKeyUid = account.value("key-uid", "");
      lastKdfIterations = account.value("kdfIterations", 0);
    }
    return std::chrono::duration<double, std::nano>(end - start).count();
  }

  // One login of the profile received last: the nanoseconds from LoginAccount to "node.login".
  double loginOnce() {
    std::string request = json{{"password", kSenderPassword}, {"dek", ""}, {"keyUid", lastKeyUid},
                               {"kdfIterations", lastKdfIterations}, {"mnemonic", ""}}
                              .dump();
    const auto start = Clock::now();
    take(LoginAccount(request.data()));
    const json login = nextLogin();
    const auto end = Clock::now();
    take(Logout());
    if (login.is_null() || !login["event"].value("error", std::string("?")).empty()) {
      std::fprintf(stderr, "login failed: %s\n", login.dump().c_str());
      ++failures;
      return 0;
    }
    return std::chrono::duration<double, std::nano>(end - start).count();
  }
};

void verdicts() {
  // The sending devices answer at once (no simulated typing or echo).
  ::setenv("VELTRIX_STANDIN_SPEED", "0", 1);
  ::setenv("VELTRIX_STANDIN_ECHO", "0", 1);
  Bench bench;
  bench.dir = fs::temp_directory_path() / ("veltrix-devices-receive-bench-" + std::to_string(::getpid()));
  fs::remove_all(bench.dir);
  fs::create_directories(bench.dir);
  SetSignalEventCallback(&onSignal);
  bench.accounts();
  // A first profile, so that the first login has one to open.
  bench.receiveOnce();
  const auto medians = bench::interleavedMedians({[&] { return bench.receiveOnce(); }, [&] { return bench.loginOnce(); }},
                                                 kRounds);
  const std::string target = "receiving a profile over the loopback, string to Finished: at most 1.5 times one login "
                             "of the same profile";
  if (bench.failures > 0 || bench.lastKeyUid.empty()) {
    bench::verdict(target, false, std::to_string(bench.failures) + " rounds failed");
  } else {
    bench::ratioVerdict(target, "receive", medians[0], "login", medians[1], 1.5);
  }
  SetSignalEventCallback(nullptr);
  fs::remove_all(bench.dir);
}

}  // namespace

int main(int argc, char** argv) { return bench::runWithVerdicts(argc, argv, verdicts); }
