// Receiving a profile from another device on the local backend: which connection
// strings it reads (loopback only), how a call ends when the other device does not
// answer or answers without sending a profile, and a whole pairing between two
// processes with data folders of their own.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/backend/veltrix_backend.h"
#include "platform/common/base64url.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"
#include "tests/support/environment.h"

namespace {

using nlohmann::ordered_json;
using json = nlohmann::ordered_json;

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
  {
    // The failure's step came before the reply: a later pairing never hears it.
    std::lock_guard lock(g_mutex);
    EXPECT_EQ(g_signals.size(), 1u);
  }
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

namespace {

namespace fs = std::filesystem;

std::string hashed(const std::string& password) { return "0x" + keykit::toHex(keykit::keccak256(password)); }

json rpcCall(const std::string& method, const json& params) {
  const std::string request = json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", method}, {"params", params}}.dump();
  return json::parse(take(CallPrivateRPC(const_cast<char*>(request.c_str()))));
}

// The sending device: another process with a backend and a data folder of its own.
class SendingDevice {
 public:
  // With a picture file, the profile has that picture.
  explicit SendingDevice(const fs::path& dir, const fs::path& journal, const fs::path& picture = {}) {
    std::string command = "VELTRIX_STANDIN_SPEED=0 VELTRIX_STANDIN_ECHO=0 VELTRIX_STANDIN_JOURNAL='" +
                          journal.string() + "' '" PAIRING_PEER "' send '" + dir.string() + "'";
    if (!picture.empty()) command += " '" + picture.string() + "'";
    m_pipe = ::popen(command.c_str(), "r");
  }
  ~SendingDevice() {
    if (m_pipe) ::pclose(m_pipe);
  }
  // The next line it printed; empty once it ended.
  std::string line() {
    std::string out;
    char chunk[4096];
    while (m_pipe && std::fgets(chunk, sizeof chunk, m_pipe)) {
      out += chunk;
      if (!out.empty() && out.back() == '\n') {
        out.pop_back();
        return out;
      }
    }
    return out;
  }
  // Everything it printed after the connection string, once it ended: the steps it
  // signalled and, last, its installations.
  std::vector<json> rest() {
    std::vector<json> lines;
    for (std::string text = line(); !text.empty(); text = line()) lines.push_back(json::parse(text, nullptr, false));
    return lines;
  }

 private:
  FILE* m_pipe = nullptr;
};

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class TwoDevicePairing : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("veltrix-two-devices-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    take(Logout());
    {
      std::lock_guard lock(g_mutex);
      g_signals.clear();
    }
    SetSignalEventCallback(&collect);
    const std::string init =
        json{{"dataDir", (m_dir / "receiver").string() + "/"}, {"logDir", (m_dir / "logs").string()}}.dump();
    take(InitializeApplication(const_cast<char*>(init.c_str())));
  }
  void TearDown() override {
    take(Logout());
    SetSignalEventCallback(nullptr);
    fs::remove_all(m_dir);
  }

  // The receiver's configuration as the client writes it, in part: where it keeps
  // data and what this device is called.
  std::string receive(const std::string& connection) {
    const std::string config =
        json{{"receiverConfig",
              {{"createAccount", {{"rootDataDir", (m_dir / "receiver").string() + "/"}, {"deviceName", "Laptop"}}}}},
             {"clientConfig", json::object()}}
            .dump();
    return take(InputConnectionStringForBootstrapping(const_cast<char*>(connection.c_str()),
                                                      const_cast<char*>(config.c_str())));
  }
  // The "localPairing" events the receiver signalled, once `count` arrived.
  std::vector<json> pairingEvents(std::size_t count) {
    std::unique_lock lock(g_mutex);
    std::vector<json> events;
    g_arrived.wait_for(lock, std::chrono::seconds(30), [&] {
      events.clear();
      for (const std::string& text : g_signals) {
        const json s = json::parse(text);
        if (s["type"] == "localPairing") events.push_back(s["event"]);
      }
      return events.size() >= count;
    });
    return events;
  }
  json nextLogin() {
    std::unique_lock lock(g_mutex);
    json login;
    g_arrived.wait_for(lock, std::chrono::seconds(60), [&] {
      for (const std::string& text : g_signals) {
        const json s = json::parse(text);
        if (s["type"] == "node.login") login = s["event"];
      }
      return !login.is_null();
    });
    return login;
  }

  fs::path m_dir;
};

// The steps of a pairing as (type, action), in the order they came.
std::vector<std::pair<std::string, int>> steps(const std::vector<json>& events) {
  std::vector<std::pair<std::string, int>> out;
  for (const json& e : events) out.emplace_back(e.value("type", std::string()), e.value("action", -1));
  return out;
}

TEST_F(TwoDevicePairing, TheReceiverKeepsTheProfileAndTheSenderListsTheReceiver) {
  SendingDevice sender(m_dir / "sender", m_dir / "sender-journal.jsonl");
  const std::string connection = sender.line();
  ASSERT_EQ(connection.rfind("vxp1:", 0), 0u) << connection;

  // This side's calls are journalled too, until the test ends.
  const fs::path ownJournal = m_dir / "receiver-journal.jsonl";
  test_env::Scoped journalled("VELTRIX_STANDIN_JOURNAL", ownJournal.string());
  const json reply = json::parse(receive(connection));
  ASSERT_TRUE(reply["error"].is_null()) << reply.dump();
  const std::string ownId = reply.value("installationId", std::string());
  ASSERT_FALSE(ownId.empty()) << reply.dump();

  const std::vector<json> events = pairingEvents(4);
  using Step = std::pair<std::string, int>;
  EXPECT_EQ(steps(events), (std::vector<Step>{{"connection-success", 1}, {"received-account", 2},
                                              {"process-success", 2}, {"received-installation", 4}}));
  ASSERT_EQ(events.size(), 4u);
  const json& account = events[1]["data"]["account"];
  const std::string keyUid = account.value("key-uid", std::string());
  EXPECT_EQ(account.value("name", std::string()), "Sender");
  EXPECT_EQ(events[1]["data"]["password"], hashed("pw-send"));
  EXPECT_EQ(events[1]["data"]["chatKey"], "chat-key-of-the-test");
  const std::string senderId = events[3]["data"].value("id", std::string());
  EXPECT_FALSE(senderId.empty());
  EXPECT_NE(senderId, ownId);

  // The sender kept this device as a paired one and finished on its installation step.
  const std::vector<json> told = sender.rest();
  ASSERT_FALSE(told.empty());
  std::vector<json> senderEvents;
  json announced;
  for (const json& line : told) {
    if (!line.contains("signal")) continue;
    if (line["signal"]["type"] == "localPairing") senderEvents.push_back(line["signal"]["event"]);
    if (line["signal"]["type"] == "messages.new") announced = line["signal"]["event"];
  }
  EXPECT_EQ(steps(senderEvents), (std::vector<Step>{{"connection-success", 1}, {"transfer-success", 2},
                                                    {"process-success", 2}, {"process-success", 4}}));
  ASSERT_TRUE(announced.contains("installations")) << told.back().dump();
  EXPECT_EQ(announced["installations"][0]["id"], ownId);
  EXPECT_EQ(announced["installations"][0]["metadata"]["name"], "Laptop");
  const json& senderList = told.back()["installations"];
  ASSERT_EQ(senderList.size(), 2u) << told.back().dump();
  EXPECT_EQ(senderList[0]["id"], senderId);
  EXPECT_EQ(senderList[1]["id"], ownId);
  EXPECT_EQ(told.back()["paired"], true);

  // The profile logs in here with the password it came with, as this device: its own
  // installation first, the sender's after it.
  const std::string login =
      json{{"password", hashed("pw-send")}, {"keyUid", keyUid}, {"kdfIterations", 4000}, {"mnemonic", ""}}.dump();
  ASSERT_EQ(take(LoginAccount(const_cast<char*>(login.c_str()))), R"({"error":""})");
  const json event = nextLogin();
  ASSERT_EQ(event.value("error", std::string("no login")), "") << event.dump();
  EXPECT_EQ(event["account"]["key-uid"], keyUid);
  const json ours = rpcCall("zephelext_getOurInstallations", json::array())["result"];
  ASSERT_EQ(ours.size(), 2u) << ours.dump();
  EXPECT_EQ(ours[0]["id"], ownId);
  EXPECT_EQ(ours[1]["id"], senderId);
  EXPECT_EQ(rpcCall("settings_getSettings", json::array())["result"]["installation-id"], ownId);
  EXPECT_EQ(rpcCall("settings_getSettings", json::array())["result"]["display-name"], "Sender");

  // The same profile offered again (from here, to here) is refused before any file is
  // touched: the copy kept here stays whole and opens again.
  const std::string offer = json{{"senderConfig", {{"keyUID", keyUid}, {"password", hashed("pw-send")}, {"chatKey", ""}}},
                                 {"serverConfig", {{"timeout", 5000}}}}
                                .dump();
  const std::string again = take(GetConnectionStringForBootstrappingAnotherDevice(const_cast<char*>(offer.c_str())));
  ASSERT_EQ(again.rfind("vxp1:", 0), 0u) << again;
  EXPECT_EQ(receive(again), R"({"error":"this profile is already on this device"})");
  take(Logout());
  {
    std::lock_guard lock(g_mutex);
    g_signals.clear();
  }
  ASSERT_EQ(take(LoginAccount(const_cast<char*>(login.c_str()))), R"({"error":""})");
  ASSERT_EQ(nextLogin().value("error", std::string("no login")), "");
  EXPECT_EQ(rpcCall("settings_getSettings", json::array())["result"]["installation-id"], ownId);

  // Nothing secret reached either journal in the clear: not the password, the chat
  // key, the string or the token it carries.
  const std::string token = json::parse(*platform::fromBase64Url(connection.substr(5)))["token"];
  for (const fs::path& file : {m_dir / "sender-journal.jsonl", ownJournal}) {
    const std::string journal = readAll(file);
    EXPECT_NE(journal.find("Bootstrapping"), std::string::npos) << file;
    for (const std::string& secret : {hashed("pw-send"), std::string("chat-key-of-the-test"), connection.substr(5), token})
      EXPECT_EQ(journal.find(secret), std::string::npos) << file << ": " << secret;
  }
}

TEST_F(TwoDevicePairing, AStringWithAnotherTokenGetsNothingAndStoresNothing) {
  SendingDevice sender(m_dir / "sender", m_dir / "sender-journal.jsonl");
  const std::string connection = sender.line();
  ASSERT_EQ(connection.rfind("vxp1:", 0), 0u) << connection;
  json payload = json::parse(*platform::fromBase64Url(connection.substr(5)));
  payload["token"] = std::string(64, 'f');
  const std::string forged = "vxp1:" + platform::base64Url(payload.dump());

  EXPECT_EQ(receive(forged), R"({"error":"what was sent does not open with this connection string"})");
  const std::vector<json> events = pairingEvents(1);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0]["type"], "transfer-error");
  // The profile was offered once: the right string finds nobody now.
  EXPECT_EQ(receive(connection), R"({"error":"no device answered this connection string"})");
  std::string accounts = take(InitializeApplication(const_cast<char*>(
      json{{"dataDir", (m_dir / "receiver").string() + "/"}, {"logDir", (m_dir / "logs").string()}}.dump().c_str())));
  EXPECT_EQ(json::parse(accounts)["accounts"], json::array());

  // The sender ends its offer with an error and lists no other device.
  const std::vector<json> told = sender.rest();
  ASSERT_FALSE(told.empty());
  bool failed = false;
  for (const json& line : told)
    if (line.contains("signal") && line["signal"]["event"].value("type", std::string()) == "process-error") failed = true;
  EXPECT_TRUE(failed);
  EXPECT_EQ(told.back()["installations"].size(), 1u) << told.back().dump();
  EXPECT_EQ(told.back()["paired"], false);
}

// The profile's pictures come with it as bytes: the receiver keeps them in its own
// folder under names of its own, and neither the event nor the profile list names a
// file of the sending device.
TEST_F(TwoDevicePairing, TheProfilesPicturesTravelWithItAndAreKeptHere) {
  // A small PNG of two colours, so that a picture cropped from it is not blank.
  const fs::path picture = m_dir / "picture.png";
  {
    std::string png = *platform::fromBase64Url(
        "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEklEQVR4nGP4z8DAAMIM_4EAAB_uBfsL2WiLAAAAAElFTkSuQmCC");
    std::ofstream(picture, std::ios::binary) << png;
  }
  SendingDevice sender(m_dir / "sender", m_dir / "sender-journal.jsonl", picture);
  const std::string connection = sender.line();
  ASSERT_EQ(connection.rfind("vxp1:", 0), 0u) << connection;
  const json reply = json::parse(receive(connection));
  ASSERT_TRUE(reply["error"].is_null()) << reply.dump();
  const std::vector<json> events = pairingEvents(2);
  ASSERT_GE(events.size(), 2u);
  ASSERT_EQ(events[1].value("type", std::string()), "received-account");
  sender.rest();

  const fs::path ownFolder = m_dir / "receiver" / "standin" / "images";
  const fs::path senderFolder = m_dir / "sender" / "standin" / "images";
  // The sender's files by type: what the receiver's must hold byte for byte.
  const auto senderFile = [&](const std::string& type) {
    for (const auto& entry : fs::directory_iterator(senderFolder))
      if (entry.path().filename().string().find("-" + type + ".png") != std::string::npos) return readAll(entry.path());
    return std::string();
  };
  const auto checkImages = [&](const json& images, const std::string& where) {
    ASSERT_TRUE(images.is_array()) << where;
    ASSERT_EQ(images.size(), 2u) << where << ": " << images.dump();
    for (const json& image : images) {
      const std::string type = image.value("type", std::string());
      const std::string url = image.value("localUrl", std::string());
      ASSERT_EQ(url.rfind("file://" + ownFolder.string() + "/", 0), 0u) << where << ": " << url;
      const std::string kept = readAll(url.substr(7));
      EXPECT_FALSE(kept.empty()) << where << ": " << url;
      EXPECT_EQ(kept, senderFile(type)) << where << ": " << type;
    }
    EXPECT_EQ(images[0]["type"], "large") << where;
    EXPECT_EQ(images[1]["type"], "thumbnail") << where;
    EXPECT_EQ(images.dump().find((m_dir / "sender").string()), std::string::npos) << where;
  };
  checkImages(events[1]["data"]["account"]["images"], "the received account");
  const std::string init =
      json{{"dataDir", (m_dir / "receiver").string() + "/"}, {"logDir", (m_dir / "logs").string()}}.dump();
  const json listed = json::parse(take(InitializeApplication(const_cast<char*>(init.c_str()))))["accounts"];
  ASSERT_EQ(listed.size(), 1u) << listed.dump();
  checkImages(listed[0]["images"], "the profile list");
}

}  // namespace
