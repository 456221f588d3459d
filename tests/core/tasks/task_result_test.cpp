/*
 * Checks how a task's result gets back to its receiver: by value as JSON text, or by reference as
 * the id of an object parked in a shared table. The argument's vptr is a handle through which the
 * live receiver is found, and the named slot is called while events run, so the tests pump events
 * before they read receiver.results. takeTaskResult removes a parked object by its id and yields
 * it only for the right type; clearTaskResults empties the table.
 */
#include "core/foundation/app_quitting.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "core/rpc/rpc_response.h"
#include "tests/core/tasks/result_receiver_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <thread>

namespace {

struct Groups : TaskResultObject {
  int size = 0;
};
// A second result type, for asking with the wrong one.
struct Other : TaskResultObject {};

// Turns the receiver into a handle, so it has to run while the receiver is still alive.
QObjectTaskArg argFor(ResultReceiver* receiver, const char* slot = "onResult") {
  QObjectTaskArg arg;
  arg.vptr = taskReceiverHandle(receiver);
  arg.slot = slot;
  return arg;
}

TEST(TaskResultTest, JsonResultIsDeliveredCompact) {
  ResultReceiver receiver;
  deliverTaskResult(argFor(&receiver), nlohmann::ordered_json::parse(R"({ "a" : 1, "b" : [ true, null ] })"));
  // nlohmann reads a list of pairs that start with a string as an object, so the doubled braces
  // give one member, "t".
  deliverTaskResult(argFor(&receiver), nlohmann::json{{"t", "q\"\n\x01"}});
  ASSERT_TRUE(runEventsUntil([&] { return receiver.results.size() == 2; }));
  EXPECT_EQ(receiver.results[0], R"({"a":1,"b":[true,null]})");
  EXPECT_EQ(receiver.results[1], R"({"t":"q\"\n\u0001"})");
}

TEST(TaskResultTest, RecordResultsAreWrittenByTheirFieldTables) {
  ResultReceiver receiver;
  records::rpc::RpcResponse ok;
  ok.jsonrpc = "2.0";
  ok.id = 4;
  ok.result = nlohmann::ordered_json::parse(R"({"b":1,"a":[]})");
  records::rpc::RpcResponse failed;
  failed.jsonrpc = "2.0";
  // error is a shared pointer: left null, as in the first response, it is written as null, and
  // here as an object. The unset result and id come out as null and 0.
  failed.error = std::make_shared<records::rpc::RpcError>();
  failed.error->code = -32601;
  failed.error->message = "method not found";
  deliverTaskResult(argFor(&receiver), ok);
  deliverTaskResult(argFor(&receiver), failed);
  ASSERT_TRUE(runEventsUntil([&] { return receiver.results.size() == 2; }));
  EXPECT_EQ(receiver.results[0], R"({"jsonrpc":"2.0","result":{"b":1,"a":[]},"id":4,"error":null})");
  EXPECT_EQ(receiver.results[1],
            R"({"jsonrpc":"2.0","result":null,"id":0,"error":{"code":-32601,"message":"method not found"}})");
}

TEST(TaskResultTest, ReceiverHandleIsStableAndNeverZero) {
  ResultReceiver one, two;
  std::uint64_t h1 = taskReceiverHandle(&one);
  EXPECT_NE(h1, 0u);
  EXPECT_EQ(taskReceiverHandle(&one), h1);
  EXPECT_NE(taskReceiverHandle(&two), h1);
  EXPECT_EQ(liveTaskReceiver(h1), &one);
  EXPECT_EQ(taskReceiverHandle(nullptr), 0u);
}

// A worker that holds its result until the test lets it go.
std::atomic<bool> g_release{false};
std::atomic<bool> g_delivered{false};
// Works from the text alone, reading the handle and slot back out of it. g_delivered is set after
// deliverTaskResult has returned, so whoever waits for it knows that the delivery attempt is over.
void heldTask(std::string_view text) {
  while (!g_release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto json = nlohmann::json::parse(text);
  QObjectTaskArg arg;
  arg.vptr = json.at("vptr").get<std::uint64_t>();
  arg.slot = json.at("slot").get<std::string>();
  deliverTaskResult(arg, nlohmann::json("late"));
  g_delivered = true;
}

TEST(TaskResultTest, ReceiverDeletedWhileItsTaskRunsReceivesNothing) {
  ThreadPool pool(1);
  auto* receiver = new ResultReceiver;
  QObjectTaskArg arg = argFor(receiver);
  const std::uint64_t handle = arg.vptr;
  arg.taskProc = heldTask;
  pool.start(arg);
  // g_release is still false, so the worker cannot have delivered yet and the receiver is gone
  // before its result is sent.
  delete receiver;
  EXPECT_EQ(liveTaskReceiver(handle), nullptr);
  // Objects made now may take the freed address; none of them is the receiver.
  std::vector<std::unique_ptr<ResultReceiver>> fresh;
  for (int i = 0; i < 8; ++i) {
    fresh.push_back(std::make_unique<ResultReceiver>());
    EXPECT_NE(taskReceiverHandle(fresh.back().get()), handle);
  }
  g_release = true;
  ASSERT_TRUE(runEventsUntil([] { return g_delivered.load(); }));
  // g_delivered only tells that the worker is done; running events a little longer gives a wrongly
  // posted call the chance to arrive.
  runEventsFor(50);
  for (auto& r : fresh) EXPECT_TRUE(r->results.empty());
}

TEST(TaskResultTest, NoReceiverUnknownSlotAndFailingSlotDeliverNothingAndDoNotCrash) {
  ResultReceiver receiver;
  QObjectTaskArg nobody;
  deliverTaskResult(nobody, nlohmann::json(1));  // vptr 0
  QObjectTaskArg unknownHandle;
  unknownHandle.vptr = 0xFFFFFFFFFFFFull;
  unknownHandle.slot = "onResult";
  deliverTaskResult(unknownHandle, nlohmann::json(2));
  deliverTaskResult(argFor(&receiver, "noSuchSlot"), nlohmann::json(3));
  deliverTaskResult(argFor(&receiver, "onResultThrows"), nlohmann::json(4));
  deliverTaskResult(argFor(&receiver), nlohmann::json(5));
  // Deliveries arrive in the order posted, so once 5 is here the earlier ones have been dealt
  // with. The 4 is expected too: its slot records the text before it throws, and the exception
  // must not hold up the next delivery.
  ASSERT_TRUE(runEventsUntil([&] { return receiver.results.size() == 2; }));
  EXPECT_EQ(receiver.results, (std::vector<std::string>{"4", "5"}));
}

TEST(TaskResultTest, ResultsByReferenceAreAnnouncedWithGrowingIdsAndTakenOnce) {
  ResultReceiver receiver;
  auto first = std::make_shared<Groups>();
  first->size = 7;
  deliverTaskResultByRef(argFor(&receiver), first);
  deliverTaskResultByRef(argFor(&receiver), std::make_shared<Groups>());
  ASSERT_TRUE(runEventsUntil([&] { return receiver.results.size() == 2; }));
  std::uint64_t id1 = std::stoull(receiver.results[0]);
  // Ids grow by one per parked object, and nothing else is parked between the two deliveries.
  EXPECT_EQ(std::stoull(receiver.results[1]), id1 + 1);

  auto taken = takeTaskResult<Groups>(receiver.results[0]);
  ASSERT_TRUE(taken);
  // The very object comes back, not a copy. Taking it also removes it from the table, so the
  // second try below finds nothing.
  EXPECT_EQ(taken.get(), first.get());
  EXPECT_EQ(taken->size, 7);
  EXPECT_FALSE(takeTaskResult<Groups>(receiver.results[0]));
  EXPECT_TRUE(takeTaskResult<Groups>(QString::fromStdString(receiver.results[1])));
}

TEST(TaskResultTest, TakingWithABadIdOrTheWrongTypeGivesNothing) {
  // std::stoull would accept "-1", "+1", " 1" and "1x", so ids have to be read more strictly than
  // that. The last text has more digits than a 64-bit number can hold.
  for (const char* text : {"", "abc", "-1", "+1", " 1", "1x", "99999999999999999999999"})
    EXPECT_FALSE(takeTaskResult<Groups>(std::string(text))) << text;

  ResultReceiver receiver;
  auto other = std::make_shared<Other>();
  std::weak_ptr<Other> watch = other;
  // Moved in, so the test keeps no reference and watch shows when the table lets go.
  deliverTaskResultByRef(argFor(&receiver), std::move(other));
  ASSERT_TRUE(runEventsUntil([&] { return receiver.results.size() == 1; }));
  EXPECT_FALSE(takeTaskResult<Groups>(receiver.results[0]));
  EXPECT_TRUE(watch.expired());  // released, not parked again
  EXPECT_FALSE(takeTaskResult<Other>(receiver.results[0]));
}

// Results whose slot never takes them: the receiver was deleted after the delivery
// was posted, its slot does not exist, or its slot fails first. They stay parked until
// the table is emptied at shut-down.
TEST(TaskResultTest, ResultsByReferenceThatNoSlotTakesStayParkedUntilCleared) {
  auto* gone = new ResultReceiver;
  ResultReceiver present;
  // Made before the delete: the argument keeps the handle, which then no longer leads to a
  // receiver.
  const QObjectTaskArg toGone = argFor(gone);
  delete gone;
  struct Case {
    const char* what;
    QObjectTaskArg arg;
  };
  const Case cases[] = {{"receiver deleted", toGone},
                        {"unknown slot", argFor(&present, "noSuchSlot")},
                        {"failing slot", argFor(&present, "onResultThrows")}};
  for (const Case& c : cases) {
    auto object = std::make_shared<Groups>();
    std::weak_ptr<Groups> watch = object;
    // The table keeps what earlier cases left in it, so the check is for growth by one, not for a
    // fixed count.
    const std::size_t before = parkedTaskResults();
    ResultReceiver witness;  // posted after the case's delivery, so it arrives after it
    deliverTaskResultByRef(c.arg, std::move(object));
    deliverTaskResult(argFor(&witness), nlohmann::json(1));
    ASSERT_TRUE(runEventsUntil([&] { return witness.results.size() == 1; })) << c.what;
    EXPECT_FALSE(watch.expired()) << c.what;
    EXPECT_EQ(parkedTaskResults(), before + 1) << c.what;
  }
  clearTaskResults();
  EXPECT_EQ(parkedTaskResults(), 0u);
}

TEST(TaskResultTest, UnannouncedResultsStayParkedUntilCleared) {
  auto parkedResult = std::make_shared<Groups>();
  std::weak_ptr<Groups> watch = parkedResult;
  // vptr is 0, so no slot ever learns the id, yet the object is parked all the same.
  deliverTaskResultByRef(QObjectTaskArg{}, std::move(parkedResult));
  EXPECT_FALSE(watch.expired());
  EXPECT_GE(parkedTaskResults(), 1u);
  clearTaskResults();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(parkedTaskResults(), 0u);
}

// Quitting cannot be undone, so it is tried in a child process.
TEST(TaskResultDeathTest, NothingIsDeliveredOnceQuitting) {
  // "threadsafe" makes the child run the test program anew instead of going on from a bare fork,
  // which matters when other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The parent sees only how the child ends, so the child folds its checks into the exit code: 0
  // if the receiver got nothing and the object was released without being parked.
  EXPECT_EXIT(
      {
        ResultReceiver receiver;
        setAppQuitting();
        auto object = std::make_shared<Groups>();
        std::weak_ptr<Groups> watch = object;
        std::size_t before = parkedTaskResults();
        deliverTaskResult(argFor(&receiver), nlohmann::json(1));
        deliverTaskResultByRef(argFor(&receiver), std::move(object));
        runEventsFor(50);
        bool ok = receiver.results.empty() && watch.expired() && parkedTaskResults() == before;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
