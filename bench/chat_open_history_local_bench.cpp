// Opening a chat of 100,000 stored messages in the logged-in window on the local backend,
// offscreen, beside opening one of 1,000 in the same window, the two alternating round by
// round: from the chat section's setActiveItem (the slot a click on a chat row calls) to the
// first frame whose message list shows the chat's newest page. Each round opens chats not
// opened before, so their content loads and the first page, the first unseen message and
// the counts are read from the store. Target: the long history at most 20 ms more than the
// short one. A first opening before the rounds makes what every chat's content shares.
#include "bench/local_chat_window.h"
#include "bench/verdict.h"

namespace {

constexpr int kRounds = 7;
constexpr std::size_t kNewestPage = 20;

// A chat opened before the rounds, then a short and a long history per round.
std::vector<bench::ChatWindow::Chat> shortAndLongHistories() {
  std::vector<bench::ChatWindow::Chat> chats{{"Peer warm-up", 1000}};
  for (int i = 0; i < kRounds; ++i) {
    chats.push_back({"Peer short " + std::to_string(i), 1000});
    chats.push_back({"Peer long " + std::to_string(i), 100000});
  }
  return chats;
}

void verdicts() {
  bench::ChatWindow window("veltrix-chat-history-bench", shortAndLongHistories());
  if (!bench::windowsShown(window.ok())) return;
  // The first opening in the window also makes what every chat's content shares (its
  // views' components): it is not one of the rounds.
  window.open(window.chatId(0), kNewestPage);
  int nextShort = 0;
  int nextLong = 0;
  const auto medians = bench::interleavedMedians(
      {[&] { return window.open(window.chatId(std::size_t(2 * nextLong++ + 2)), kNewestPage); },
       [&] { return window.open(window.chatId(std::size_t(2 * nextShort++ + 1)), kNewestPage); }},
      kRounds);
  bench::slackVerdict("opening a chat of 100,000 stored messages, setActiveItem to the frame with its newest page: at "
                      "most the same for a chat of 1,000 plus 20 ms",
                      "100,000", medians[0], "1,000", medians[1], 20e6);
}

}  // namespace

int main(int argc, char** argv) { return bench::runChatWindowBench(argc, argv, verdicts); }
