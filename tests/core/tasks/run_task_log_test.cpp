/*
 * Runs task procedures through runTask while LogCapture holds the console, and checks that the log
 * names a task's type, the parse position or the error but not the argument's text. The procedures
 * only count a run or throw, so g_runs shows whether runTask called them; both tests reset it
 * first.
 */
#include "core/tasks/run_task.h"
#include "tests/core/log/log_capture_fixture.h"

#include <stdexcept>

namespace {

int g_runs = 0;
void countTask(std::string_view) { ++g_runs; }
void failingTask(std::string_view) { throw std::runtime_error("backend unreachable"); }

using RunTaskLogTest = LogCapture;

TEST_F(RunTaskLogTest, ABrokenArgumentIsLoggedByTypeAndPositionNeverByItsText) {
  g_runs = 0;
  // The text stops right after the colon of "slot", 72 characters in, so position=72 is its end,
  // where the value is missing.
  runTask(countTask, R"({"$type":"ChangePasswordTaskArg:ObjectType","password":"hunter2","slot":)");
  EXPECT_EQ(g_runs, 0);
  const std::string out = console();
  EXPECT_NE(out.find("[threadpool task thread] parsing task arg"), std::string::npos) << out;
  EXPECT_NE(out.find("ChangePasswordTaskArg:ObjectType"), std::string::npos) << out;
  EXPECT_NE(out.find("position=72"), std::string::npos) << out;
  EXPECT_EQ(out.find("hunter2"), std::string::npos) << out;
}

TEST_F(RunTaskLogTest, RunningAndFailingTasksLogTheirTypeButNotTheirArguments) {
  g_runs = 0;
  runTask(countTask, R"({"$type":"LoginTaskArg:ObjectType","password":"hunter2"})");
  runTask(countTask, R"({"password":"hunter2"})");
  EXPECT_EQ(g_runs, 2);
  runTask(failingTask, R"({"$type":"LoginTaskArg:ObjectType","password":"hunter2"})");
  const std::string out = console();
  EXPECT_NE(out.find("[threadpool task thread] initiating task"), std::string::npos) << out;
  EXPECT_NE(out.find("messageType=LoginTaskArg:ObjectType"), std::string::npos) << out;
  EXPECT_EQ(out.find("hunter2"), std::string::npos) << out;
  // The failure's line says the error and nothing more.
  const auto failed = consoleLinesWith("[threadpool task thread] exception");
  // ASSERT, because the checks below index failed[0].
  ASSERT_EQ(failed.size(), 1u) << out;
  EXPECT_NE(failed[0].find("error=\"backend unreachable\""), std::string::npos) << failed[0];
  EXPECT_EQ(failed[0].find("messageType="), std::string::npos) << failed[0];
}

}  // namespace
