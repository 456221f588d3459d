// The balance builds themselves: a failed one is logged and ends the loading marks
// of the accounts it marked; and one build is in flight at a time, later requests
// merged into the next, so that an older answer never lands after a newer one.
#include "tests/services/wallet_account/wallet_account_fixture.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string_view>

namespace {

using namespace wallet_account_test;
using wallet_account::TokensRebuiltArgs;

std::size_t builds() { return fake_backend::requests("wallet_fetchOrGetCachedWalletBalances").size(); }

TEST_F(WalletAccountTest, AFailedBuildIsLoggedAndEndsTheLoadingOfWhatItMarked) {
  start();
  const auto rebuilt = record<TokensRebuiltArgs>(wallet_account::kTokensRebuiltEvent);
  fake_backend::scriptError("wallet_fetchOrGetCachedWalletBalances", -32000, "the chain is down");
  service->buildAllTokens({kSeedA, kWatch}, true);
  ASSERT_TRUE(runEventsUntil([&] { return rebuilt->size() == 1; }));
  EXPECT_FALSE(service->getAccountByAddress(kSeedA)->assetsLoading);
  EXPECT_FALSE(service->getAccountByAddress(kWatch)->assetsLoading);
  EXPECT_TRUE(rebuilt->front().accounts.empty());
  // Warned about, with the backend's reason.
  bool warned = false;
  for (const std::string& line : consoleLines())
    warned = warned || (line.find("WRN") != std::string::npos && line.find("procName=buildTokensTask") != std::string::npos &&
                        line.find("the chain is down") != std::string::npos);
  EXPECT_TRUE(warned) << console();
}

// Set by a task queued behind whatever the service queued before it.
std::atomic<bool> g_markerRan{false};
void markerTask(std::string_view) { g_markerRan = true; }

TEST_F(WalletAccountTest, OneBuildIsInFlightAndLaterRequestsGoIntoTheNext) {
  // Two workers: the first build holds one, so the other alone runs what is queued, in
  // order. A second build queued while the first is out runs there before a marker
  // queued after it; once the marker ran, a second build that was started was asked.
  pool = std::make_shared<ThreadPool>(2);
  service = std::make_shared<wallet_account::Service>(events, pool, settings, nullptr, nullptr, networks, nullptr);
  std::mutex mutex;
  std::condition_variable released;
  bool hold = false;
  bool release = false;
  std::atomic<int> asked{0};
  std::atomic<int> outstanding{0};
  std::atomic<int> mostOutstanding{0};
  // How many answers the service had taken in when each request went out.
  std::atomic<int> answers{0};
  std::atomic<bool> firstReplied{false};
  std::atomic<bool> firstRepliedBeforeSecond{false};
  const auto letGo = [&] {
    {
      std::lock_guard lock(mutex);
      release = true;
    }
    released.notify_all();
  };
  // A failed check still lets the held answer go, so that the pool can shut down.
  const std::shared_ptr<void> letGoAtEnd(nullptr, [&](void*) { letGo(); });
  events->on(wallet_account::kTokensRebuiltEvent, [&](const Args&) { ++answers; });
  // Every build answers each account it was asked for, so that no account stays
  // marked; the build asked while `hold` is set waits until the test lets it go.
  fake_backend::onRpc("wallet_fetchOrGetCachedWalletBalances", [&](const std::string& request) {
    const int now = ++outstanding;
    for (int most = mostOutstanding; now > most && !mostOutstanding.compare_exchange_weak(most, now);) {}
    const Json parsed = Json::parse(request);
    const int number = ++asked;
    if (number == 2) firstRepliedBeforeSecond = firstReplied.load();
    {
      std::unique_lock lock(mutex);
      if (hold && number == 1) released.wait(lock, [&] { return release; });
    }
    Json result = Json::object();
    for (const Json& address : parsed["params"][0]) result[address.get<std::string>()] = Json::array();
    --outstanding;
    if (number == 1) firstReplied = true;
    return fake_backend::Reply(Json{{"jsonrpc", "2.0"}, {"id", parsed["id"]}, {"result", result}}.dump());
  });
  start();
  const auto rebuilt = record<TokensRebuiltArgs>(wallet_account::kTokensRebuiltEvent);
  ASSERT_FALSE(service->getAccountByAddress(kWatch)->assetsLoading);
  ASSERT_FALSE(service->getAccountByAddress(kSeedB)->assetsLoading);
  {
    std::lock_guard lock(mutex);
    hold = true;
    asked = 0;
    answers = 0;
  }
  const std::size_t before = builds();
  service->buildAllTokens({kSeedA}, false);
  ASSERT_TRUE(runEventsUntil([&] { return asked == 1; }));
  // Asked while the first is out: marked at once, sent only after the first answer
  // (the debouncer keeps the first request's flag).
  service->buildAllTokens({kWatch}, false);
  service->buildAllTokens({kSeedB}, true);
  ASSERT_TRUE(runEventsUntil([&] {
    return service->getAccountByAddress(kSeedB)->assetsLoading && service->getAccountByAddress(kWatch)->assetsLoading;
  }));
  g_markerRan = false;
  pool->queue(markerTask, R"({"$type":"MarkerTaskArg"})");
  ASSERT_TRUE(runEventsUntil([&] { return g_markerRan.load(); }));
  EXPECT_EQ(builds(), before + 1);
  EXPECT_EQ(asked, 1);
  letGo();
  ASSERT_TRUE(runEventsUntil([&] { return rebuilt->size() == 2; }));
  ASSERT_EQ(builds(), before + 2);
  EXPECT_EQ(mostOutstanding, 1);
  EXPECT_EQ(params(fake_backend::requests("wallet_fetchOrGetCachedWalletBalances").back()),
            Json::array({Json::array({kWatch, kSeedB}), false}));
  // The second went out only once the first had been answered (the next build starts
  // as the answer is taken in, so it may be asked before or after that answer is
  // announced), and the answers came in the order of the builds.
  EXPECT_TRUE(firstRepliedBeforeSecond);
  EXPECT_EQ((*rebuilt)[0].accounts, std::vector<std::string>{kSeedA});
  EXPECT_EQ((*rebuilt)[1].accounts, (std::vector<std::string>{kWatch, kSeedB}));
  EXPECT_FALSE(service->getAccountByAddress(kSeedB)->assetsLoading);
}

}  // namespace
