#include "platform/card/quillet.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/veltrix_backend.h"

namespace {

using json = nlohmann::ordered_json;

std::string call(const std::string& request) {
  char* p = QuilletCallRPC(request.c_str());
  EXPECT_NE(p, nullptr);
  std::string out = p ? p : "";
  Free(p);  // card replies are released with the backend's Free
  return out;
}

std::mutex g_mutex;
std::condition_variable g_arrived;
std::vector<json> g_signals;
void onCardSignal(const char* text) {
  std::lock_guard lock(g_mutex);
  g_signals.push_back(json::parse(text));
  g_arrived.notify_all();
}

// Waits until a signal of that type and state has arrived.
bool waitForSignal(const std::string& type, const std::string& state) {
  std::unique_lock lock(g_mutex);
  return g_arrived.wait_for(lock, std::chrono::seconds(10), [&] {
    for (const auto& s : g_signals)
      if (s["type"] == type && s["event"]["state"] == state) return true;
    return false;
  });
}

// The card's waits play at no delay unless a test asks for real ones.
const bool kImmediate = [] { return setenv("VELTRIX_STANDIN_SPEED", "0", 1) == 0; }();

TEST(SimulatedCard, CardOperationsReportNoCardInWellFormedReplies) {
  ASSERT_TRUE(kImmediate);
  for (const char* action : {"Login", "Sign", "GetQuilletMetadata", "FactoryResetQuillet", "ExportPublicKey"}) {
    const std::string request =
        std::string(R"({"id":5,"method":"quillet.)") + action + R"(","params":[{"pin":"123456"}]})";
    EXPECT_EQ(call(request),
              R"({"jsonrpc":"2.0","id":5,"result":null,"error":{"code":-32000,"message":"no card inserted"}})")
        << action;
  }
  EXPECT_EQ(call(R"({"id":1,"method":"quillet.Stop","params":[{}]})"),
            R"({"jsonrpc":"2.0","id":1,"result":true,"error":null})");
}

TEST(SimulatedCard, BadRequestsAnswerJsonRpcErrors) {
  struct Case {
    const char* request;
    const char* reply;
  } cases[] = {
      {"", R"({"jsonrpc":"2.0","id":0,"result":null,"error":{"code":-32700,"message":"invalid request"}})"},
      {R"({"id":2,"method":"quillet.Teleport","params":[{}]})",
       R"({"jsonrpc":"2.0","id":2,"result":null,"error":{"code":-32601,"message":"method quillet.Teleport not found"}})"},
      {R"({"id":3,"method":"Login","params":[{}]})",
       R"({"jsonrpc":"2.0","id":3,"result":null,"error":{"code":-32601,"message":"method Login not found"}})"},
      {R"({"id":4,"method":"quillet.Login","params":{}})",
       R"({"jsonrpc":"2.0","id":4,"result":null,"error":{"code":-32602,"message":"invalid params"}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(call(c.request), c.reply) << c.request;
  char* p = QuilletCallRPC(nullptr);
  EXPECT_NE(std::string(p).find("-32700"), std::string::npos);
  Free(p);
}

TEST(SimulatedCard, SignalsTheReaderStateAndCancelWakesAWaitingOperation) {
  QuilletSetSignalEventCallback(&onCardSignal);
  ASSERT_TRUE(waitForSignal("status-changed", "waiting-for-card"));
  {
    std::lock_guard lock(g_mutex);
    const json& status = g_signals.front();
    EXPECT_EQ(status.begin().key(), "type");  // "type" comes first
    EXPECT_EQ(status["event"]["state"], "waiting-for-reader");
    for (const char* key : {"quilletInfo", "quilletStatus", "metadata"}) EXPECT_TRUE(status["event"][key].is_object());
    EXPECT_TRUE(status["event"]["metadata"]["wallets"].is_array());
  }

  // With real delays a card operation waits for a card until it is cancelled.
  setenv("VELTRIX_STANDIN_SPEED", "1", 1);
  {
    std::lock_guard lock(g_mutex);
    g_signals.clear();
  }
  std::string loginReply;
  std::thread login([&] { loginReply = call(R"({"id":9,"method":"quillet.Login","params":[{}]})"); });
  ASSERT_TRUE(waitForSignal("channel-state-changed", "waiting-for-card"));
  EXPECT_EQ(call(R"({"id":10,"method":"quillet.CancelCurrentOperation","params":[{}]})"),
            R"({"jsonrpc":"2.0","id":10,"result":true,"error":null})");
  login.join();
  setenv("VELTRIX_STANDIN_SPEED", "0", 1);
  EXPECT_EQ(loginReply,
            R"({"jsonrpc":"2.0","id":9,"result":null,"error":{"code":-32000,"message":"operation cancelled"}})");
  EXPECT_TRUE(waitForSignal("status-changed", "cancelled"));
  EXPECT_TRUE(waitForSignal("channel-state-changed", "idle"));
  QuilletSetSignalEventCallback(nullptr);
}

}  // namespace
