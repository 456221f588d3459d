/*
 * Checks what the signals manager logs about signals it skips, cannot decode or emits. Each test
 * has its own manager on an emitter nobody listens to, feeds texts straight to receiveSignal and
 * searches the captured console, which must be cleared between steps whose lines are not to mix.
 */
#include "core/events/event_emitter.h"
#include "services/signals/signals_manager.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

class SignalsManagerLogTest : public LogCapture {
 protected:
  SignalsManager manager{std::make_shared<EventEmitter>()};
};

TEST_F(SignalsManagerLogTest, SkippedTypesAreLoggedWithTheirTypeAndSize) {
  manager.receiveSignal(R"({"type":"foo.bar","event":{}})");  // 29 bytes
  const std::string out = console();
  EXPECT_NE(out.find("Skipping unhandled signal type"), std::string::npos) << out;
  EXPECT_NE(out.find("signalType=foo.bar"), std::string::npos) << out;
  EXPECT_NE(out.find("bytes=29"), std::string::npos) << out;
}

TEST_F(SignalsManagerLogTest, UndecodableAndInvalidSignalsAreLoggedWithoutTheirPayload) {
  manager.receiveSignal("{}");
  EXPECT_NE(console().find("Error decoding signal"), std::string::npos) << console();
  EXPECT_NE(console().find("Unknown signal received: "), std::string::npos) << console();
  clearConsole();
  // Breaks off inside the mnemonic, before its closing quote, so the type can be read but the
  // whole cannot be parsed; the error line must not quote the part that was there.
  manager.receiveSignal(R"({"type":"discovery.started","event":{"mnemonic":"abandon ability)");
  EXPECT_NE(console().find("Invalid signal received"), std::string::npos) << console();
  EXPECT_EQ(console().find("abandon"), std::string::npos) << console();
  // Nor is a signal that is decoded and emitted, at any level: a login's settings carry
  // the recovery phrase.
  clearConsole();
  manager.receiveSignal(R"({"type":"node.login","event":{"error":"","settings":{"mnemonic":"abandon ability"}}})");
  manager.receiveSignal(R"({"type":"discovery.started","event":{"mnemonic":"abandon ability"}})");
  EXPECT_EQ(console().find("abandon"), std::string::npos) << console();
}

}  // namespace
