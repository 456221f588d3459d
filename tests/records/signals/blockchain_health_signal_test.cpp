/*
 * Checks how a blockchain health signal becomes a tree of health records: one overall, one per
 * chain, and one per chain and provider. Two helpers build the JSON text and the fixture's decode
 * turns it into a record. Values of the wrong kind in the counters end as 0, while a missing key,
 * an unknown status or a wrong container makes decode return nothing. The reason for such a
 * failure is then looked for in the captured console text.
 */
#include "records/signals/blockchain_health_signal.h"
#include "tests/records/signals/signal_record_fixture.h"

namespace {

using namespace signal_records;

using BlockchainHealthSignalTest = SignalRecordTest;

// The extra text goes in just before the closing brace, so it has to begin with its own comma.
std::string health(std::string_view name, std::string_view status, std::string_view extra = "") {
  return std::string(R"({"name":")") + std::string(name) + R"(","last_success_at":10,"last_error_at":4,"status":")" +
         std::string(status) + R"(","total_duration_ms":7,"total_requests":3,"total_timeout_count":1,)" +
         R"("total_error_count":2)" + std::string(extra) + "}";
}

// The three arguments are JSON texts pasted in as they are, which lets a test pass "[]" where an
// object belongs.
std::string signal(std::string_view status, std::string_view perChain, std::string_view perProvider) {
  return std::string(R"({"type":"networks.blockchainHealthChanged","event":{"status":)") + std::string(status) +
         R"(,"statusPerChain":)" + std::string(perChain) + R"(,"statusPerChainPerProvider":)" +
         std::string(perProvider) + "}}";
}

TEST_F(BlockchainHealthSignalTest, HealthTreesAreRead) {
  auto record = decode<BlockchainHealthChangedSignal>(
      signal(health("all", "up", R"(,"last_error":"timeout")"), "{\"1\":" + health("main", "down") + ",\"10\":" +
                                                                    health("op", "uP") + "}",
             "{\"1\":{\"infura\":" + health("infura", "unknown") + "},\"+1\":{\"grove\":" + health("grove", "up") +
                 "}}"));
  ASSERT_TRUE(record && record->blockchainHealth);
  EXPECT_EQ(lastName(), "signal:networks.blockchainHealthChanged");
  const BlockchainHealth& h = *record->blockchainHealth;
  ASSERT_TRUE(h.status);
  EXPECT_EQ(h.status->name, "all");
  EXPECT_EQ(h.status->lastError, "timeout");
  EXPECT_EQ(h.status->status, ProviderHealthState::Up);
  EXPECT_EQ(h.status->lastSuccessAt, 10);
  EXPECT_EQ(h.status->totalErrorCount, 2);
  // Chain ids arrive as JSON keys, which are text, and are looked up here as the integers 1 and
  // 10.
  ASSERT_EQ(h.statusPerChain.size(), 2u);
  EXPECT_EQ(h.statusPerChain.at(1)->status, ProviderHealthState::Down);
  EXPECT_EQ(h.statusPerChain.at(10)->status, ProviderHealthState::Up);  // "uP" normalises to "up"
  EXPECT_EQ(h.statusPerChain.at(10)->lastError, "");
  ASSERT_EQ(h.statusPerChainPerProvider.size(), 1u);  // "+1" is chain 1 again and replaces it
  ASSERT_EQ(h.statusPerChainPerProvider.at(1).size(), 1u);
  // The later entry replaces the whole provider map and is not merged into it: infura is gone and
  // grove alone remains.
  EXPECT_EQ(h.statusPerChainPerProvider.at(1).at("grove")->name, "grove");

  // The two maps may be empty, but their keys still have to be there.
  auto empty = decode<BlockchainHealthChangedSignal>(signal(health("all", "down"), "{}", "{}"));
  ASSERT_TRUE(empty && empty->blockchainHealth);
  EXPECT_TRUE(empty->blockchainHealth->statusPerChain.empty());
  EXPECT_TRUE(empty->blockchainHealth->statusPerChainPerProvider.empty());

  const std::string real = R"({"name":"x","last_success_at":1,"last_error_at":2,"status":"up",)"
                           R"("total_duration_ms":"slow","total_requests":12.0,"total_timeout_count":null,)"
                           R"("total_error_count":3})";
  auto kinds = decode<BlockchainHealthChangedSignal>(signal(real, "{}", "{}"));
  ASSERT_TRUE(kinds);
  // 12.0 is a floating-point number and does not count as an integer, so the field is 0 and not
  // 12. The text "slow" gives 0 as well, and the signal still loads.
  EXPECT_EQ(kinds->blockchainHealth->status->totalRequests, 0);
  EXPECT_EQ(kinds->blockchainHealth->status->totalDurationMs, 0);
  EXPECT_EQ(kinds->blockchainHealth->status->totalErrorCount, 3);
}

TEST_F(BlockchainHealthSignalTest, AnyUnreadablePartDropsTheSignal) {
  // This entry differs from a readable one only in lacking total_error_count. A counter of the
  // wrong kind would be forgiven, an absent one is not.
  const std::string noErrorCount = R"({"name":"x","last_success_at":1,"last_error_at":2,"status":"up",)"
                                   R"("total_duration_ms":1,"total_requests":1,"total_timeout_count":1})";
  struct Case {
    std::string text;
    const char* err;
  };
  // "UP" fails here although "uP" loads in the test above, so the case of the first letter counts.
  // A chain key must be an integer, and a list in place of a map ends in the general decoding
  // error.
  const Case cases[] = {
      {signal(noErrorCount, "{}", "{}"), "key not found: total_error_count"},
      {signal(health("a", "UP"), "{}", "{}"), "Invalid enum value: UP"},
      {signal(health("a", "up"), "{\"main\":" + health("b", "up") + "}", "{}"), "invalid integer: main"},
      {signal(health("a", "up"), "[]", "{}"), "Error decoding signal"},
      {signal(health("a", "up"), "{}", "{\"1\":[]}"), "Error decoding signal"},
      {R"({"type":"networks.blockchainHealthChanged","event":{"statusPerChain":{},"statusPerChainPerProvider":{}}})",
       "key not found: status"},
      {R"({"type":"networks.blockchainHealthChanged"})", "key not found: event"},
  };
  for (const Case& c : cases) {
    // Without this, a message left by an earlier case could satisfy the search below.
    clearConsole();
    EXPECT_FALSE(decode<BlockchainHealthChangedSignal>(c.text)) << c.text;
    EXPECT_NE(console().find(c.err), std::string::npos) << console();
  }
}

}  // namespace
