// The local backend's message search through its full-text index: "hello" searched in a
// chat of 100,000 stored messages beside the same search in a chat of 1,000, in one
// profile, the two alternating round by round. In each chat ten messages hold the term,
// spread over its history. Target: the search in the long history at most 5 times that
// in the short one (an index, not a scan of the texts).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/local_chat_window.h"
#include "bench/verdict.h"
#include "platform/backend/local/message_store.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kRounds = 21;
constexpr int kHits = 10;

// A chat of `count` messages stored through the backend's own store (so the index takes
// them as it takes any message), ten of them holding "Hello".
std::string chatOf(bench::LocalProfile& profile, const std::string& peer, int chat, int count) {
  const std::string chatId = local_backend::ChatStore::peerKey(peer);
  callPrivateRPC("chat_createOneToOneChat", Json::array({"", chatId, ""}));
  bench::writeLocked([&](local_backend::ProfileDb& db) {
    local_backend::ChatStore store(db);
    for (int n = 0; n < count; ++n) {
      Json message = bench::LocalProfile::messageOf(chatId, n % 2 ? chatId : profile.self(), chat, n);
      if (n % (count / kHits) == 0) message["text"] = "Hello from message " + std::to_string(n);
      store.putMessage(message);
    }
  });
  return chatId;
}

std::size_t found(const std::string& chatId) {
  const auto reply = callPrivateRPC("zephelext_allMessagesFromChatsAndCommunitiesWhichMatchTerm",
                                    Json::array({Json::array(), Json::array({chatId}), "hello", false}));
  return reply.result.is_object() ? reply.result["messages"].size() : 0;
}

void verdicts() {
  bench::LocalProfile profile("veltrix-message-search-bench");
  const std::string small = chatOf(profile, "Peer 0", 0, 1000);
  const std::string large = chatOf(profile, "Peer 1", 1, 100000);
  if (!bench::verdict("the search finds the ten messages of each chat", found(small) == kHits && found(large) == kHits,
                      "hits in the chats of 1,000 and 100,000 messages"))
    return;
  const auto medians = bench::interleavedMedians(
      {bench::repeated([&] { benchmark::DoNotOptimize(found(large)); }),
       bench::repeated([&] { benchmark::DoNotOptimize(found(small)); })},
      kRounds);
  bench::ratioVerdict("message search in a chat of 100,000 messages: at most 5x that of 1,000", "100,000", medians[0],
                      "1,000", medians[1], 5.0);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::quietLines();
  return bench::runWithVerdicts(argc, argv, verdicts);
}
