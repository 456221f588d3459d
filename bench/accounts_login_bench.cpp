// Login on the local backend (libveltrix, loaded at run time so that the fake the
// other benches link stays out of the way): how long LoginAccount takes to return,
// and how long from LoginAccount to "node.login" at 256,000 key-derivation
// iterations, beside one bare PBKDF2-HMAC-SHA256 of as many iterations in the same
// run. Target: the return within 5 ms; "node.login" within 1.2 times the bare
// derivation plus 20 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "accounts_bench_library.h"
#include "bench/verdict.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using json = nlohmann::ordered_json;
using accounts_bench::lib;
using accounts_bench::take;

constexpr int kIterations = 256000;
constexpr int kRounds = 7;

std::mutex g_mutex;
std::condition_variable g_arrived;
std::vector<std::pair<Clock::time_point, std::string>> g_logins;

void onSignal(const char* text) {
  const auto now = Clock::now();
  const json signal = json::parse(text, nullptr, false);
  if (!signal.is_object() || signal.value("type", "") != "node.login") return;
  std::lock_guard lock(g_mutex);
  g_logins.emplace_back(now, signal["event"].value("error", "?"));
  g_arrived.notify_all();
}

std::pair<Clock::time_point, std::string> nextLogin() {
  std::unique_lock lock(g_mutex);
  g_arrived.wait_for(lock, std::chrono::seconds(60), [] { return !g_logins.empty(); });
  if (g_logins.empty()) return {Clock::now(), "no node.login"};
  auto out = g_logins.front();
  g_logins.erase(g_logins.begin());
  return out;
}

const std::string kPassword = "0x" + std::string(64, '5');

struct Profile {
  fs::path dir;
  std::string keyUid;
};

Profile& profile() {
  static Profile p = [] {
    Profile out;
    out.dir = fs::temp_directory_path() / ("veltrix-login-bench-" + std::to_string(::getpid()));
    fs::remove_all(out.dir);
    lib().setSignalEventCallback(&onSignal);
    std::string init = json{{"dataDir", out.dir.string() + "/"}, {"logDir", out.dir.string()}}.dump();
    take(lib().initializeApplication(init.data()));
    std::string create = json{{"displayName", "Bench"}, {"password", kPassword}, {"kdfIterations", kIterations}}.dump();
    take(lib().createAccountAndLogin(create.data()));
    nextLogin();
    std::string accounts = take(lib().initializeApplication(init.data()));
    out.keyUid = json::parse(accounts)["accounts"][0]["key-uid"];
    take(lib().logout());
    return out;
  }();
  return p;
}

double barePbkdf2Ms() {
  unsigned char salt[16] = {1, 2, 3}, key[32];
  const auto start = Clock::now();
  lib().pbkdf2(kPassword.data(), static_cast<int>(kPassword.size()), salt, sizeof salt, kIterations, lib().sha256,
               sizeof key, key);
  benchmark::DoNotOptimize(key);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One login: the time LoginAccount took to return and the time to "node.login".
std::pair<double, double> loginOnce() {
  std::string request = json{{"password", kPassword}, {"dek", ""}, {"keyUid", profile().keyUid},
                             {"kdfIterations", kIterations}, {"mnemonic", ""}}.dump();
  const auto start = Clock::now();
  char* reply = lib().loginAccount(request.data());
  const auto returned = Clock::now();
  lib().free(reply);
  const auto [arrived, error] = nextLogin();
  if (!error.empty()) std::fprintf(stderr, "login failed: %s\n", error.c_str());
  take(lib().logout());
  return {std::chrono::duration<double, std::milli>(returned - start).count(),
          std::chrono::duration<double, std::milli>(arrived - start).count()};
}

void BM_BarePbkdf2Sha256(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(barePbkdf2Ms() / 1000.0);
}
BENCHMARK(BM_BarePbkdf2Sha256)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoginAccountToNodeLogin(benchmark::State& state) {
  profile();
  for (auto _ : state) state.SetIterationTime(loginOnce().second / 1000.0);
}
BENCHMARK(BM_LoginAccountToNodeLogin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithVerdicts(argc, argv, [] {
    // One login gives both times, so the rounds alternate by hand: a bare key derivation,
    // then a login, so that both sides see the same machine load.
    std::vector<double> bare, returned, loggedIn;
    profile();
    for (int i = 0; i < kRounds; ++i) {
      bare.push_back(barePbkdf2Ms());
      const auto [back, login] = loginOnce();
      returned.push_back(back);
      loggedIn.push_back(login);
    }
    const double kdf = bench::median(bare), back = bench::median(returned), login = bench::median(loggedIn);
    char measured[160];
    std::snprintf(measured, sizeof measured, "median %.3f ms over %d rounds", back, kRounds);
    bench::verdict("LoginAccount returns within 5 ms", back <= 5.0, measured);
    std::snprintf(measured, sizeof measured, "median %.1f ms, bare key derivation %.1f ms: limit %.1f ms", login, kdf,
                  1.2 * kdf + 20.0);
    bench::verdict("node.login within 1.2x a bare PBKDF2-HMAC-SHA256 of " + std::to_string(kIterations) +
                       " iterations, plus 20 ms",
                   login <= 1.2 * kdf + 20.0, measured);
    fs::remove_all(profile().dir);
  });
}
