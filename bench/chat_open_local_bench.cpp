// Opening a chat of 1,000 stored messages in the logged-in window on the local backend,
// offscreen: from the chat section's setActiveItem (the slot a click on a chat row calls)
// to the first frame whose message list shows the chat's newest page, beside a bare
// ListView that swaps between two models of 20 ready rows in a window of the same size,
// the two alternating round by round. Each round opens a chat not opened before, so its
// content loads and its first page is read from the store. Target: at most 60 ms more
// than the bare list.
#include "bench/local_chat_window.h"
#include "bench/verdict.h"

namespace {

constexpr int kRounds = 21;
constexpr std::size_t kNewestPage = 20;

void verdicts() {
  bench::ChatWindow window("veltrix-chat-open-bench", bench::peersWithHistories(kRounds, 1000));
  bench::BareList bare;
  if (!bench::windowsShown(window.ok() && bare.ok())) return;
  int next = 0;
  const auto medians = bench::interleavedMedians(
      {[&] { return window.open(window.chatId(std::size_t(next++)), kNewestPage); }, [&] { return bare.swapRows(); }},
      kRounds);
  bench::slackVerdict("opening a chat of 1000 stored messages, setActiveItem to the frame with its newest page: at "
                      "most a ListView of 20 ready rows plus 60 ms",
                      "open", medians[0], "bare ListView", medians[1], 60e6);
}

}  // namespace

int main(int argc, char** argv) { return bench::runChatWindowBench(argc, argv, verdicts); }
