// What the burst benches share: this process's memory as the system counts it, a peer's
// incoming message of a chat as the backend's "messages.new" signal sends it, and a
// while of events taken so that what a burst queued has run.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/local_chat_window.h"

namespace bench {

// The resident set of this process in MB, as the system counts it (nothing trimmed).
inline double residentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}
inline double heapInUseMb() { return static_cast<double>(::mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The n-th incoming message of the peer in its chat named `name`, with the chat as the
// backend sends it along; `seen` for history read elsewhere.
inline std::string incomingText(const std::string& chatId, const std::string& name, int n, bool seen = false) {
  using Json = nlohmann::ordered_json;
  const std::int64_t clock = storedMessageClock(100000 + n);
  const Json message = LocalProfile::messageOf(chatId, chatId, 7777, 100000 + n, seen);
  const Json chat{{"id", chatId},
                  {"name", name},
                  {"chatType", 1},
                  {"active", true},
                  {"timestamp", clock},
                  {"lastClockValue", clock},
                  {"unviewedMessagesCount", seen ? 0 : n + 1},
                  {"unviewedMentionsCount", 0},
                  {"lastMessage", message}};
  return Json{{"type", "messages.new"}, {"event", {{"chats", Json::array({chat})}, {"messages", Json::array({message})}}}}
      .dump();
}

// The events of a while taken, so that what the burst queued has run.
inline void settle(int ms) {
  const QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace bench
