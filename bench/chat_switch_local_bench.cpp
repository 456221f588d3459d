// A chat switch in the logged-in window on the local backend, offscreen: from the chat
// section's setActiveItem (the slot a click on a chat row calls) to the first frame whose
// message list shows the newest 20 of the chat's 5,000 stored messages, beside a bare
// ListView that swaps between two models of 20 ready rows in a window of the same size,
// the runs alternating round by round. Two switches are timed: to a chat not opened
// before in the run (its content loads and its first page is read from the store; each
// round opens another chat), and back and forth between two chats opened before (the
// list takes the other chat's rows). Target: each at most the bare time plus 50 ms.
#include <string>

#include "bench/local_chat_window.h"
#include "bench/verdict.h"

namespace {

constexpr int kRounds = 21;
constexpr std::size_t kShown = 20;

void verdicts() {
  // One chat per round for the first openings, and two for the switches between open chats.
  bench::ChatWindow window("veltrix-chat-switch-bench", bench::peersWithHistories(kRounds + 2, 5000));
  bench::BareList bare;
  if (!bench::windowsShown(window.ok() && bare.ok())) return;
  const QString& left = window.chatId(kRounds);
  const QString& right = window.chatId(kRounds + 1);
  window.open(left, kShown);
  window.open(right, kShown);

  int fresh = 0;
  bool toLeft = true;
  const auto medians = bench::interleavedMedians(
      {[&] { return window.open(window.chatId(std::size_t(fresh++)), kShown); },
       [&] {
         toLeft = !toLeft;
         return window.open(toLeft ? left : right, kShown);
       },
       [&] { return bare.swapRows(); }},
      kRounds);
  for (const auto& [which, ns] : {std::pair{"a chat not opened before", medians[0]}, {"a chat opened before", medians[1]}})
    bench::slackVerdict(std::string("chat switch to ") + which +
                            ", setActiveItem to the frame showing 20 of 5000 stored messages: at most a bare ListView "
                            "of 20 rows plus 50 ms",
                        "switch", ns, "bare ListView", medians[2], 50e6);
}

}  // namespace

int main(int argc, char** argv) { return bench::runChatWindowBench(argc, argv, verdicts); }
