// One incoming message in a profile of 5,000 one-to-one chats beside the same message in a
// profile of one chat, on the local backend: the services and the main module of a login,
// with their chat sections built, take the "messages.new" signal of a peer's message (as the
// signal manager takes it from the backend's callback) through the chat service, the
// messages service, the chat section's row and badges and the notification, with what it
// queues on the main thread. Both stacks run in one process and alternate round by round;
// the main thread's processor time is measured. Target: with 5,000 chats at most 1.5 times
// the cost with one.
#include "bench/local_chat_window.h"
#include "bench/process_start.h"
#include "bench/verdict.h"
#include "modules/chat_section/chats_model.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kRounds = 21;
constexpr int kManyChats = 5000;

// The stack's personal chat rows.
int rowsOf(const bench::LoggedInStack& stack) {
  return stack.module().personalChatSection()->view()->chatsModel().rowCount();
}

// The signal taken as the signal manager takes it from the backend's callback, and
// everything it queued on the main thread run.
void take(bench::LoggedInStack& stack, const std::string& signalText) {
  stack.signalIntake().handleSignal(signalText);
  QCoreApplication::processEvents();
}

// The n-th incoming message of the peer in its chat, with the chat as the backend
// sends it along: one more unread message each time.
std::string incomingText(const std::string& chatId, int n) {
  const std::int64_t clock = bench::storedMessageClock(1000 + n);
  const Json message = bench::LocalProfile::messageOf(chatId, chatId, 9999, 1000 + n, false);
  const Json chat{{"id", chatId},       {"name", "Peer 0"},          {"chatType", 1},
                  {"active", true},     {"timestamp", clock},        {"lastClockValue", clock},
                  {"unviewedMessagesCount", n + 1}, {"unviewedMentionsCount", 0}, {"lastMessage", message}};
  return Json{{"type", "messages.new"},
              {"event", {{"chats", Json::array({chat})}, {"messages", Json::array({message})}}}}
      .dump();
}

void verdicts() {
  bench::LocalProfile profile("veltrix-chat-intake-bench");
  bench::startProcessState({"-d=" + (profile.dir() / "app").string()});
  global::getLocalAccountSensitiveSettings()->setFileName(QStringLiteral("veltrix-chat-intake-bench"));
  const std::string chatId = profile.chatWithHistory("Peer 0", 0, 20);
  bench::LoggedInStack one;
  for (int i = 1; i < kManyChats; ++i) profile.chatWithHistory("Peer " + std::to_string(i), i, 1);
  bench::LoggedInStack many;
  if (!bench::verdict("both stacks have their chat sections built", one.ok() && many.ok(), "")) return;
  if (!bench::verdict("the sections hold 1 and 5,000 chats",
                      bench::eventsUntil([&] { return rowsOf(one) == 1 && rowsOf(many) == kManyChats; }),
                      std::to_string(rowsOf(one)) + " and " + std::to_string(rowsOf(many)) + " rows")) {
    return;
  }
  int next = 0;
  // Each run takes a message not taken before, the same message for both stacks.
  std::string forOne;
  std::string forMany;
  const auto medians = bench::interleavedMedians(
      {[&] {
         forMany = incomingText(chatId, next++);
         return bench::threadCpuNanosecondsOf([&] { take(many, forMany); });
       },
       [&] {
         forOne = incomingText(chatId, next++);
         return bench::threadCpuNanosecondsOf([&] { take(one, forOne); });
       }},
      kRounds);
  bench::ratioVerdict("an incoming message with 5,000 chats: at most 1.5x the same with one chat", "5,000 chats",
                      medians[0], "one chat", medians[1], 1.5);
}

}  // namespace

int main(int argc, char** argv) { return bench::runChatWindowBench(argc, argv, verdicts); }
