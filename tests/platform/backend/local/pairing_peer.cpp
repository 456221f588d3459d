// The other device of the two-process pairing tests: a local backend of its own on the
// data folder given.
//   pairing_peer send <dir> [picture]: a new profile (password "pw-send", named
//     "Sender", with the picture file as its profile picture when one is given) offered
//     to another device. Prints the connection string as its first line, then, once
//     the pairing has ended (or after a minute), the steps it signalled and its
//     installations, one JSON object per line, and exits 0.
//   pairing_peer send <dir> --kdf-iterations <n>: the same without a picture, the
//     profile's key derivation at n iterations instead of the tests' quick 4000.
//   pairing_peer receive <dir> <string>: takes the profile behind the string as the
//     device "Second"; prints the reply and exits 0 when it was kept.
//   pairing_peer keystores <dir> <phrase>: a new profile ("pw-send") adds the keypair
//     "Imported" of the phrase and offers its keys; prints the connection string as its
//     first line, holds the offer until its input ends, and exits 0.
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/backend/veltrix_backend.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/key_ring.h"

namespace {

using json = nlohmann::ordered_json;

std::mutex g_mutex;
std::condition_variable g_arrived;
std::deque<json> g_signals;

void collect(const char* text) {
  std::lock_guard lock(g_mutex);
  g_signals.push_back(json::parse(text));
  g_arrived.notify_all();
}

std::string take(char* text) {
  std::string out = text ? text : "";
  Free(text);
  return out;
}

json rpc(const std::string& method, const json& params) {
  const std::string request = json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", method}, {"params", params}}.dump();
  return json::parse(take(CallPrivateRPC(const_cast<char*>(request.c_str()))));
}

// Waits for a signal the test holds for; the signal, or null after the time.
json waitFor(const std::function<bool(const json&)>& wanted, std::chrono::seconds time) {
  std::unique_lock lock(g_mutex);
  json found;
  g_arrived.wait_for(lock, time, [&] {
    for (const json& s : g_signals)
      if (wanted(s)) {
        found = s;
        return true;
      }
    return false;
  });
  return found;
}

int receive(const std::string& dir, const std::string& connection) {
  const std::string init = json{{"dataDir", dir + "/"}, {"logDir", dir + "/logs"}}.dump();
  take(InitializeApplication(const_cast<char*>(init.c_str())));
  const std::string config =
      json{{"receiverConfig", {{"createAccount", {{"rootDataDir", dir + "/"}, {"deviceName", "Second"}}}}},
           {"clientConfig", json::object()}}
          .dump();
  const std::string reply = take(InputConnectionStringForBootstrapping(const_cast<char*>(connection.c_str()),
                                                                       const_cast<char*>(config.c_str())));
  std::printf("%s\n", reply.c_str());
  const json parsed = json::parse(reply, nullptr, false);
  return parsed.is_object() && parsed.contains("error") && parsed["error"].is_null() ? 0 : 1;
}

const std::string kSenderPassword = "0x" + keykit::toHex(keykit::keccak256(std::string_view("pw-send")));

// The profile "Sender" made and logged in on the data folder; its key UID, or "" when
// no login came.
std::string createSender(const std::string& dir, int kdfIterations = 4000) {
  SetSignalEventCallback(&collect);
  const std::string init = json{{"dataDir", dir + "/"}, {"logDir", dir + "/logs"}}.dump();
  take(InitializeApplication(const_cast<char*>(init.c_str())));
  const std::string creation = json{{"rootDataDir", dir + "/"},
                                    {"kdfIterations", kdfIterations},
                                    {"deviceName", ""},
                                    {"displayName", "Sender"},
                                    {"password", kSenderPassword},
                                    {"customizationColor", "primary"},
                                    {"thirdpartyServicesEnabled", false}}
                                   .dump();
  take(CreateAccountAndLogin(const_cast<char*>(creation.c_str())));
  const json login = waitFor([](const json& s) { return s["type"] == "node.login"; }, std::chrono::seconds(60));
  if (login.is_null() || !login["event"].contains("account")) {
    std::printf("no login\n");
    return {};
  }
  return login["event"]["account"].value("key-uid", std::string());
}

// Adds the keypair of the phrase to a new profile and offers its keys; prints the
// connection string, then holds the offer until its input ends.
int offerKeypair(const std::string& dir, const std::string& phrase) {
  if (createSender(dir).empty()) return 1;
  const json account{{"name", "Imported"}, {"path", "m/44'/60'/0'/0/0"}, {"emoji", ""}, {"colorId", "primary"}};
  const json added = rpc("accounts_addKeypairViaSeedPhrase", json::array({phrase, kSenderPassword, "Imported", "", account}));
  if (!added.contains("result")) {
    std::printf("%s\n", added.dump().c_str());
    return 1;
  }
  const auto ring = keykit::KeyRing::fromPhrase(phrase);
  const std::string keyUid = ring ? ring->keyUid() : std::string();
  const std::string config = json{{"senderConfig", {{"password", kSenderPassword}, {"keypairsToExport", json::array({keyUid})}}},
                                  {"serverConfig", {{"timeout", 60000}}}}
                                 .dump();
  std::printf("%s\n", take(GetConnectionStringForExportingKeypairsKeystores(const_cast<char*>(config.c_str()))).c_str());
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  take(Logout());
  SetSignalEventCallback(nullptr);
  return 0;
}

int send(const std::string& dir, const std::string& picture, int kdfIterations = 4000) {
  const std::string password = kSenderPassword;
  const std::string keyUid = createSender(dir, kdfIterations);
  if (keyUid.empty()) return 1;
  if (!picture.empty()) {
    const json stored = rpc("multiaccounts_storeIdentityImage", json::array({keyUid, picture, 0, 0, 4096, 4096}));
    if (!stored.contains("result")) {
      std::printf("no picture: %s\n", stored.dump().c_str());
      return 1;
    }
  }
  const std::string config = json{{"senderConfig",
                                   {{"keystorePath", dir + "/keystore" + keyUid},
                                    {"deviceType", "linux"},
                                    {"keyUID", keyUid},
                                    {"password", password},
                                    {"chatKey", "chat-key-of-the-test"},
                                    {"messageSyncingEnabled", false}}},
                                  {"serverConfig", {{"timeout", 60000}}}}
                                 .dump();
  std::printf("%s\n", take(GetConnectionStringForBootstrappingAnotherDevice(const_cast<char*>(config.c_str()))).c_str());
  std::fflush(stdout);

  waitFor(
      [](const json& s) {
        if (s["type"] != "localPairing") return false;
        const json& e = s["event"];
        return e["type"] == "process-error" || (e["type"] == "process-success" && e["action"] == 4);
      },
      std::chrono::seconds(60));
  {
    std::lock_guard lock(g_mutex);
    for (const json& s : g_signals)
      if (s["type"] == "localPairing" || s["type"] == "messages.new")
        std::printf("%s\n", json{{"signal", s}}.dump().c_str());
  }
  std::printf("%s\n", json{{"installations", rpc("zephelext_getOurInstallations", json::array())["result"]},
                          {"paired", rpc("accounts_hasPairedDevices", json::array())["result"]}}
                          .dump()
                          .c_str());
  std::fflush(stdout);
  take(Logout());
  SetSignalEventCallback(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "send") return send(argv[2], "");
  if (argc == 4 && std::string(argv[1]) == "send") return send(argv[2], argv[3]);
  if (argc == 5 && std::string(argv[1]) == "send" && std::string(argv[3]) == "--kdf-iterations") {
    const int iterations = std::atoi(argv[4]);
    return iterations > 0 ? send(argv[2], "", iterations) : 2;
  }
  if (argc == 4 && std::string(argv[1]) == "receive") return receive(argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "keystores") return offerKeypair(argv[2], argv[3]);
  return 2;
}
