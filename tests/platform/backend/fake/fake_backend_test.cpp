/*
 * Checks what the fake backend promises to the tests built on it: requests go in through the C
 * exports, while scripts, records and counters are reached through the fake_backend functions.
 * That state belongs to the process, so the fixture resets it before and after each test. A text
 * returned by an export has to go back through Free, which the helper take does after copying it.
 * Signals arrive on the fake's own thread, so a test first waits for them and then reads the
 * collected texts under a mutex.
 */
#include "platform/backend/fake/fake_backend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/veltrix_backend.h"

namespace {

// Calls an export and takes its text, releasing it as every caller must.
std::string take(char* p) {
  // The copy has to come before Free. A null reply becomes "", so tests that expect null compare
  // the pointer itself.
  std::string out = p ? p : "";
  Free(p);
  return out;
}

// Takes the request by value because the export wants a writable char pointer.
std::string rpc(std::string request) { return take(CallPrivateRPC(request.data())); }

class FakeBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { fake_backend::reset(); }
  void TearDown() override { fake_backend::reset(); }
};

TEST_F(FakeBackendTest, RecordsRequestsByteForByteAndAnswersUnknownMethodsWithAnError) {
  // The space after the comma, the key order b before a and the accented letter would not all
  // survive parsing and writing again, so they show that the text is recorded as it came.
  const std::string request = R"({"jsonrpc":"2.0","id":41,"method":"wakuext_x","params":[{"b":1, "a":"é"}]})";
  EXPECT_EQ(rpc(request),
            R"({"jsonrpc":"2.0","id":41,"error":{"code":-32601,"message":"method wakuext_x not found"}})");
  // No id can be read from this text, so the error carries id 0. The text is still recorded, as
  // the next check shows.
  EXPECT_EQ(rpc("not json"), R"({"jsonrpc":"2.0","id":0,"error":{"code":-32700,"message":"invalid request"}})");
  ASSERT_EQ(fake_backend::requests(), (std::vector<std::string>{request, "not json"}));
  EXPECT_EQ(fake_backend::requests("wakuext_x"), std::vector<std::string>{request});
}

TEST_F(FakeBackendTest, ScriptedRepliesEchoTheIdAndKeepTheResultVerbatim) {
  // The number 1.50 would come back as 1.5 if the result were parsed and written again.
  fake_backend::script("m", R"({"x":1.50,"y":[]})");
  // The one-time reply goes first although the lasting one was set before it: id 7 gets null and
  // id 8 gets the lasting result.
  fake_backend::scriptOnce("m", "null");
  fake_backend::scriptError("bad", -32000, "no \"account\"");
  fake_backend::scriptReply("raw", std::nullopt);
  // A handler gets the whole request and its text is returned as it is, with no JSON-RPC envelope
  // around it.
  fake_backend::onRpc("echo", [](const std::string& req) { return "<" + req + ">"; });

  EXPECT_EQ(rpc(R"({"id":7,"method":"m"})"), R"({"jsonrpc":"2.0","id":7,"result":null})");
  EXPECT_EQ(rpc(R"({"id":8,"method":"m"})"), R"({"jsonrpc":"2.0","id":8,"result":{"x":1.50,"y":[]}})");
  EXPECT_EQ(rpc(R"({"id":9,"method":"bad"})"),
            R"({"jsonrpc":"2.0","id":9,"error":{"code":-32000,"message":"no \"account\""}})");
  EXPECT_EQ(CallPrivateRPC(const_cast<char*>(R"({"id":1,"method":"raw"})")), nullptr);
  EXPECT_EQ(rpc(R"({"id":2,"method":"echo"})"), R"(<{"id":2,"method":"echo"}>)");

  // Nothing is scripted for "other", so the catch-all answers where the "not found" error would
  // otherwise come.
  fake_backend::onAnyRpc([](const std::string&) { return std::string("any"); });
  EXPECT_EQ(rpc(R"({"id":3,"method":"other"})"), "any");
}

TEST_F(FakeBackendTest, DirectExportsRecordArgumentsAndAnswerDefaultsOrScripts) {
  EXPECT_EQ(take(GetActiveAccount()), "{}");
  EXPECT_EQ(take(ImageServerTLSCert()), "");
  EXPECT_EQ(take(InitializeApplication(const_cast<char*>("{}"))), R"({"accounts":[],"error":""})");
  EXPECT_EQ(take(Logout()), R"({"error":""})");

  fake_backend::onExport("MultiformatSerializePublicKey",
                         [](const std::vector<std::string>& a) { return a[0] + "|" + a[1]; });
  EXPECT_EQ(take(MultiformatSerializePublicKey(const_cast<char*>("0xe7"), const_cast<char*>("z"))), "0xe7|z");
  fake_backend::scriptExport("GetRandomMnemonic", std::nullopt);
  EXPECT_EQ(GetRandomMnemonic(), nullptr);

  // A writable array fits the char pointer parameters without a cast. The second argument is null
  // and is recorded as "", the same as an empty text.
  char empty[] = "";
  take(ConvertToQuilletAccount(empty, nullptr, const_cast<char*>("uid"), empty, empty));
  auto conv = fake_backend::calls("ConvertToQuilletAccount");
  ASSERT_EQ(conv.size(), 1u);
  EXPECT_EQ(conv[0].args, (std::vector<std::string>{"", "", "uid", "", ""}));
  // Without a name, calls() lists the calls to all exports in order, so the first one of this test
  // is at the front.
  EXPECT_EQ(fake_backend::calls().front().name, "GetActiveAccount");
}

TEST_F(FakeBackendTest, CountsFreeCallsAndTextsNotYetReleased) {
  char* a = GetActiveAccount();
  char* b = Logout();
  EXPECT_EQ(fake_backend::outstandingTexts(), 2u);
  Free(a);
  // Freeing null raises both free counters but settles no text: two texts less the one freed
  // leaves one outstanding.
  Free(nullptr);
  EXPECT_EQ(fake_backend::freeCount(), 2u);
  EXPECT_EQ(fake_backend::nullFreeCount(), 1u);
  EXPECT_EQ(fake_backend::outstandingTexts(), 1u);
  Free(b);
  EXPECT_EQ(fake_backend::outstandingTexts(), 0u);
}

// The callback is a plain function pointer without context, so what it collects has to be global.
// The mutex is needed because it runs on the fake's thread while the test reads.
std::mutex g_seenMutex;
std::vector<std::string> g_seen;
std::vector<std::thread::id> g_seenThreads;
void collect(const char* text) {
  std::lock_guard lock(g_seenMutex);
  g_seen.emplace_back(text);
  g_seenThreads.push_back(std::this_thread::get_id());
}

TEST_F(FakeBackendTest, DeliversSignalsInOrderFromItsOwnThread) {
  // The fake's reset does not touch these globals, so texts of an earlier test would be counted.
  // They are cleared before the callback is installed, while nothing writes to them.
  g_seen.clear();
  g_seenThreads.clear();
  fake_backend::emitSignal(R"({"type":"dropped","event":{}})");  // no callback yet
  // Without this wait the first signal could still be queued when the callback is installed, and
  // 51 texts would arrive instead of 50.
  ASSERT_TRUE(fake_backend::waitForSignals());
  SetSignalEventCallback(&collect);
  EXPECT_TRUE(fake_backend::callbackInstalled());
  for (int i = 0; i < 50; ++i) fake_backend::emitSignal(R"({"type":"t","event":)" + std::to_string(i) + "}");
  ASSERT_TRUE(fake_backend::waitForSignals());

  // Locked only after the wait: collect needs the same mutex, so holding it earlier would block
  // delivery.
  std::lock_guard lock(g_seenMutex);
  ASSERT_EQ(g_seen.size(), 50u);
  // The signal dropped for want of a callback is not counted as delivered.
  EXPECT_EQ(fake_backend::deliveredSignals(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(g_seen[i], R"({"type":"t","event":)" + std::to_string(i) + "}");
  for (auto id : g_seenThreads) EXPECT_EQ(id, fake_backend::signalThreadId());
  EXPECT_NE(fake_backend::signalThreadId(), std::this_thread::get_id());
  // The record holds the word "set" in place of the function's address.
  EXPECT_EQ(fake_backend::calls("SetSignalEventCallback").at(0).args, std::vector<std::string>{"set"});
}

// The account road as a test scripts it: creation refused once, then accepted and
// followed by the login signal the handler emits; settings signals in the same way.
TEST_F(FakeBackendTest, AccountExportsAreScriptedOnceOrByHandlerAndTheirSignalsEmitted) {
  g_seen.clear();
  SetSignalEventCallback(&collect);
  const std::string login = R"({"error":"","account":{"name":"Nova","key-uid":"0x01"},"settings":{}})";
  // The one-time reply is used up by the first call; the handler set next answers from the second
  // call on.
  fake_backend::scriptExportOnce("CreateAccountAndLogin", std::string(R"({"error":"account already exists"})"));
  fake_backend::onExport("CreateAccountAndLogin", [&](const std::vector<std::string>&) -> fake_backend::Reply {
    // Only queued here: the fake's thread delivers it, so the order against the export's reply is
    // not fixed.
    fake_backend::emitEvent("node.login", login);
    return std::string(R"({"error":""})");
  });
  EXPECT_EQ(take(CreateAccountAndLogin(const_cast<char*>("{}"))), R"({"error":"account already exists"})");
  EXPECT_EQ(take(CreateAccountAndLogin(const_cast<char*>("{\"a\":1}"))), R"({"error":""})");
  fake_backend::emitEvent("messages.new", R"({"settings":[{"name":"currency","value":"eur"}]})");
  fake_backend::emitEvent("backedup.settings", R"({"backedUpSettings":{"name":"currency","value":"eur"}})");
  ASSERT_TRUE(fake_backend::waitForSignals());

  std::lock_guard lock(g_seenMutex);
  // One login and two settings signals; the refused creation emits none.
  ASSERT_EQ(g_seen.size(), 3u);
  EXPECT_EQ(g_seen[0], R"({"type":"node.login","event":)" + login + "}");
  EXPECT_EQ(g_seen[1], R"({"type":"messages.new","event":{"settings":[{"name":"currency","value":"eur"}]}})");
  EXPECT_EQ(g_seen[2], R"({"type":"backedup.settings","event":{"backedUpSettings":{"name":"currency","value":"eur"}}})");
  const auto calls = fake_backend::calls("CreateAccountAndLogin");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].args, std::vector<std::string>{R"({"a":1})"});
}

// Atomic because the callback counts on the fake's thread and the test reads on its own.
std::atomic<int> g_count{0};
// Emits only when the count was 0: "{}" leads to "{}!", which finds the count at 1 and stops.
// Without that test each signal would emit another for ever.
void countAndEmit(const char* text) {
  // A callback may call back into the backend without deadlocking the fake.
  if (g_count++ == 0) fake_backend::emitSignal(std::string(text) + "!");
}

TEST_F(FakeBackendTest, CallbackMayReenterAndResetForgetsEverything) {
  g_count = 0;
  SetSignalEventCallback(&countAndEmit);
  fake_backend::emitSignal("{}");
  ASSERT_TRUE(fake_backend::waitForSignals());
  // Waits once more for the signal that the callback queued while the first was being delivered.
  ASSERT_TRUE(fake_backend::waitForSignals());
  EXPECT_EQ(g_count.load(), 2);

  fake_backend::script("m", "1");
  rpc(R"({"id":1,"method":"m"})");
  fake_backend::reset();
  EXPECT_FALSE(fake_backend::callbackInstalled());
  EXPECT_TRUE(fake_backend::requests().empty());
  EXPECT_EQ(fake_backend::freeCount(), 0u);
  // The script that answered 1 is gone, so the method is unknown again.
  EXPECT_EQ(rpc(R"({"id":1,"method":"m"})"),
            R"({"jsonrpc":"2.0","id":1,"error":{"code":-32601,"message":"method m not found"}})");
}

TEST_F(FakeBackendTest, ConcurrentCallersAreAllRecorded) {
  fake_backend::script("m", "true");
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t] {
      // The ids do not clash between threads, as i stays below 1000: thread 0 uses 0 to 99, thread
      // 7 uses 7000 to 7099. Eight threads with 100 calls each give the 800 requests expected
      // below.
      for (int i = 0; i < 100; ++i) rpc(R"({"id":)" + std::to_string(t * 1000 + i) + R"(,"method":"m"})");
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(fake_backend::requests("m").size(), 800u);
  EXPECT_EQ(fake_backend::outstandingTexts(), 0u);
}

}  // namespace
