// Community info requests are limited per community by the interval each caller
// asks for, on the service's clock (stepped here): a request too early is dropped
// with a DBG line naming both durations; an explicit request (interval zero) always
// goes out, and every request counts, failed or not.
#include <gtest/gtest.h>

#include "tests/services/community/community_fixture.h"

namespace {

using namespace std::chrono_literals;

class CommunityInfoRequests : public CommunityServiceTest {
 protected:
  void SetUp() override {
    CommunityServiceTest::SetUp();
    service->setClock([this] { return m_now; });
    // Nothing is found: each request that goes out ends in one failure event.
    fake_backend::script("zephelext_fetchCommunity", "null");
    record({"communityLoadDataFailed"});
  }
  std::chrono::steady_clock::time_point m_now{1000h};
};

TEST_F(CommunityInfoRequests, ARequestGoesOutUnlessItsIntervalHasNotPassedSinceTheLast) {
  const struct {
    const char* what;
    std::chrono::nanoseconds step;  // the clock moves by this first
    const char* id;
    std::chrono::milliseconds interval;
    const char* skipped;  // the durations of the DBG line; none when it goes out
  } cases[] = {
      {"never asked: at once", 0s, "0xa", 10min, nullptr},
      {"a minute later", 1min, "0xa", 10min, "actualTimeSincLastRequest=1m requiredTimeSinceLastRequest=10m"},
      {"another community is not limited", 0s, "0xb", 10min, nullptr},
      {"exactly the interval after", 9min, "0xa", 10min, nullptr},
      {"interval zero right after", 0s, "0xa", 0ms, nullptr},
      {"the explicit request counts", 90500ms, "0xa", 10min,
       "actualTimeSincLastRequest=1m30s500ms requiredTimeSinceLastRequest=10m"},
      {"the clock set back", -1h, "0xa", 10min, "actualTimeSincLastRequest=-58m29s500ms"},
      {"interval zero on a clock set back", 0s, "0xa", 0ms, nullptr},
      {"a week and a day later, a longer interval", 192h + 1s, "0xa", 200h,
       "actualTimeSincLastRequest=1w1d1s requiredTimeSinceLastRequest=1w1d8h"},
  };
  std::size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearConsole();
    m_now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(c.step);
    service->requestCommunityInfo(c.id, false, true, c.interval);
    const auto lines = linesWith("requestCommunityInfo: skipping as required time has not passed yet");
    if (c.skipped) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find("DBG"), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find(std::string("communityId=") + c.id), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find(c.skipped), std::string::npos) << lines[0];
      continue;
    }
    EXPECT_TRUE(lines.empty());
    ++sent;
    ASSERT_TRUE(runEventsUntil([&] { return seen.size() == sent; }));
  }
  EXPECT_EQ(fake_backend::requests("zephelext_fetchCommunity").size(), sent);
}

}  // namespace
