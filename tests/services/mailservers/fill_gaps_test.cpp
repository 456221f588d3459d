// The mailservers service fills a chat's gaps in the background: the request it
// sends, its log lines, and a failure that stays a warning.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/mailservers/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"

namespace {

using Json = nlohmann::ordered_json;

class FillGapsTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
  }
  void TearDown() override {
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  // Starts the fill and waits until the task has finished: the pool is shut down, so
  // that its log lines are all written.
  void fillAndFinish(const std::string& chatId, const std::string& messageId) {
    service.fillGaps(chatId, messageId);
    ASSERT_TRUE(runEventsUntil([] { return !fake_backend::requests("zephelext_fillGaps").empty(); }));
    pool->shutdown();
  }
  bool logged(const std::string& text) const { return console().find(text) != std::string::npos; }

  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  mailservers::Service service{std::make_shared<EventEmitter>(), pool, nullptr, nullptr};
};

TEST_F(FillGapsTest, TheGapsOfAChatAreAskedFor) {
  fake_backend::script("zephelext_fillGaps", "null");
  fillAndFinish("c1", "g1");
  const auto requests = fake_backend::requests("zephelext_fillGaps");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(Json::parse(requests[0]).at("params"), Json::parse(R"(["c1",["g1"]])"));
  EXPECT_TRUE(logged("Requesting fill gaps")) << console();
  EXPECT_TRUE(logged("chatId=c1"));
  EXPECT_FALSE(logged("Could not fill gaps due to error"));
}

TEST_F(FillGapsTest, AFailureIsAWarningAndNothingMore) {
  fake_backend::scriptError("zephelext_fillGaps", -32000, "no history nodes");
  fillAndFinish("c1", "g1");
  EXPECT_TRUE(logged("Could not fill gaps due to error")) << console();
  EXPECT_TRUE(logged("no history nodes"));
}

// An argument text that does not decode is the task runner's to report: no request
// goes out and the task's own warning is not written.
TEST_F(FillGapsTest, AnArgumentThatDoesNotDecodeGoesToTheTaskRunner) {
  EXPECT_ANY_THROW(mailservers::fillGapsTask(R"({"$type":"FillGapsTaskArg:ObjectType","chatId":)"));
  EXPECT_TRUE(fake_backend::requests("zephelext_fillGaps").empty());
  EXPECT_FALSE(logged("Could not fill gaps due to error")) << console();
}

}  // namespace
