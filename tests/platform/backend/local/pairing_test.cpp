// Receiving a profile from another device on the local backend: which connection
// strings it reads (loopback only), and how a call ends when the other device does
// not answer or answers without sending a profile.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/backend/veltrix_backend.h"
#include "platform/common/base64url.h"

namespace {

using nlohmann::ordered_json;

std::string take(char* text) {
  std::string out = text ? text : "";
  Free(text);
  return out;
}

std::string pairingString(const ordered_json& payload) { return "vxp1:" + platform::base64Url(payload.dump()); }

std::string validate(std::string text) { return take(ValidateConnectionString(text.data())); }

std::string receive(std::string text) {
  std::string config = "{}";
  return take(InputConnectionStringForBootstrapping(text.data(), config.data()));
}

std::mutex g_mutex;
std::condition_variable g_arrived;
std::vector<std::string> g_signals;
void collect(const char* text) {
  std::lock_guard lock(g_mutex);
  g_signals.emplace_back(text);
  g_arrived.notify_all();
}

// A loopback port that accepts connections while the object lives.
struct Listener {
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(fd, 4);
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  ~Listener() { ::close(fd); }
  int fd = -1;
  int port = 0;
};

TEST(LocalPairing, OnlyLoopbackStringsOfTheRightFormRead) {
  const ordered_json good{{"host", "127.0.0.1"}, {"port", 4711}, {"token", "t0k"}};
  EXPECT_EQ(validate(pairingString(good)), "");
  EXPECT_EQ(validate(pairingString({{"host", "::1"}, {"port", 1}, {"token", "t"}})), "");
  const std::vector<std::string> refused{
      "",
      "vxp1:",
      "vxp1:abc",
      "vxp2:" + pairingString(good).substr(5),
      "vxp1:" + platform::base64Url("not json"),
      pairingString(ordered_json::array({1})),
      pairingString({{"host", "192.168.1.20"}, {"port", 4711}, {"token", "t"}}),
      pairingString({{"host", "localhost"}, {"port", 4711}, {"token", "t"}}),
      pairingString({{"host", "127.0.0.1"}, {"port", 0}, {"token", "t"}}),
      pairingString({{"host", "127.0.0.1"}, {"port", 70000}, {"token", "t"}}),
      pairingString({{"host", "127.0.0.1"}, {"port", -5}, {"token", "t"}}),
      pairingString({{"host", "127.0.0.1"}, {"port", "4711"}, {"token", "t"}}),
      pairingString({{"host", "127.0.0.1"}, {"port", 4711}, {"token", ""}}),
      pairingString({{"host", "127.0.0.1"}, {"port", 4711}}),
      pairingString({{"host", "127.0.0.1"}, {"port", 4711}, {"token", std::string(2000, 'x')}}),
      pairingString(good) + "*",
  };
  for (const std::string& text : refused) {
    EXPECT_EQ(validate(text), "invalid connection string") << text;
    EXPECT_EQ(receive(text), R"({"error":"invalid connection string"})") << text;
  }
}

TEST(LocalPairing, AReceiverEndsWithAConnectionErrorWithoutASendingDevice) {
  {
    std::lock_guard lock(g_mutex);
    g_signals.clear();
  }
  SetSignalEventCallback(&collect);
  int closedPort = 0;
  {
    Listener gone;
    closedPort = gone.port;
  }
  EXPECT_EQ(receive(pairingString({{"host", "127.0.0.1"}, {"port", closedPort}, {"token", "t"}})),
            R"({"error":"no device answered this connection string"})");
  Listener listening;
  EXPECT_EQ(receive(pairingString({{"host", "127.0.0.1"}, {"port", listening.port}, {"token", "t"}})),
            R"({"error":"the other device sent no profile"})");
  {
    std::unique_lock lock(g_mutex);
    ASSERT_TRUE(g_arrived.wait_for(lock, std::chrono::seconds(5), [] { return g_signals.size() >= 2; }));
    EXPECT_EQ(g_signals[0],
              R"({"type":"localPairing","event":{"type":"connection-error","action":1,"error":"no device answered this connection string"}})");
    EXPECT_EQ(ordered_json::parse(g_signals[1])["event"]["error"], "the other device sent no profile");
  }
  SetSignalEventCallback(nullptr);
}

}  // namespace
