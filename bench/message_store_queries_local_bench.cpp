// The local backend's read-state queries on a long history: the first unseen message of a
// chat, its unseen counts and its oldest clock, on a chat of 100,000 stored messages beside
// the same on a chat of 1,000, in one profile, the two alternating round by round. In both
// chats the newest tenth of the messages are the peer's and unseen, one in ten of those
// mentions the user, and the rest are seen. Target: each query on the long history at most
// 1.5 times the same on the short one.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/local_chat_window.h"
#include "bench/verdict.h"
#include "platform/backend/local/message_store.h"

namespace {

constexpr int kRounds = 21;

// A chat of `count` messages written through the backend's own store, so that every
// column and sum the store keeps beside a message is as the backend keeps it.
std::string chatWithUnseenTail(bench::LocalProfile& profile, const std::string& peer, int chat, int count) {
  using Json = nlohmann::ordered_json;
  const std::string chatId = local_backend::ChatStore::peerKey(peer);
  callPrivateRPC("chat_createOneToOneChat", Json::array({"", chatId, ""}));
  bench::writeLocked([&](local_backend::ProfileDb& db) {
    local_backend::ChatStore store(db);
    const int unseenFrom = count - count / 10;
    for (int n = 0; n < count; ++n) {
      const bool unseen = n >= unseenFrom;
      store.putMessage(bench::LocalProfile::messageOf(chatId, unseen || n % 2 ? chatId : profile.self(), chat, n,
                                                      !unseen, unseen && n % 10 == 0));
    }
  });
  return chatId;
}

void verdicts() {
  bench::LocalProfile profile("veltrix-store-queries-bench");
  const std::string small = chatWithUnseenTail(profile, "Peer 0", 0, 1000);
  const std::string large = chatWithUnseenTail(profile, "Peer 1", 1, 100000);
  local_backend::MessageStore store(local_backend::Backend::instance().activeProfile());
  // The answers are what they should be before anything is timed.
  const auto unseenSmall = store.unseen(small);
  const auto unseenLarge = store.unseen(large);
  if (!bench::verdict("the queries answer right on both chats",
                      store.firstUnseen(small) == bench::storedMessageId(0, 900) &&
                          store.firstUnseen(large) == bench::storedMessageId(1, 90000) &&
                          unseenSmall.messages == 100 && unseenSmall.mentions == 10 && unseenLarge.messages == 10000 &&
                          unseenLarge.mentions == 1000 && store.oldestClock(large) == bench::storedMessageClock(0),
                      "first unseen, unseen counts and oldest clock of both chats"))
    return;
  struct Query {
    const char* name;
    std::function<void(const std::string&)> run;
  };
  const Query queries[] = {
      {"first unseen message", [&](const std::string& chat) { benchmark::DoNotOptimize(store.firstUnseen(chat)); }},
      {"unseen counts", [&](const std::string& chat) { benchmark::DoNotOptimize(store.unseen(chat)); }},
      {"oldest clock", [&](const std::string& chat) { benchmark::DoNotOptimize(store.oldestClock(chat)); }},
  };
  for (const Query& query : queries) {
    const auto medians = bench::interleavedMedians(
        {bench::repeated([&] { query.run(large); }), bench::repeated([&] { query.run(small); })}, kRounds);
    bench::ratioVerdict(std::string(query.name) + " of a chat of 100,000 messages: at most 1.5x that of 1,000",
                        "100,000", medians[0], "1,000", medians[1], 1.5);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::quietLines();
  return bench::runWithVerdicts(argc, argv, verdicts);
}
