// The "messages.new" signal the message benchmarks share: 1,000 messages about as
// wide as the backend's (texts, numbers, flags, a nested object and list the record
// skips), their decoder, and the log levels the two sides of a verdict run at.
#pragma once

#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/verdict.h"
#include "core/log/log.h"
#include "core/log/log_outputs.h"
#include "core/log/log_sinks.h"
#include "records/signals/signal_table.h"

namespace bench {

inline constexpr int kSignalMessages = 1000;

// The signal's text; message i belongs to the chat localChatId(i), and `chats` is
// the event's "chats" member ("" for none).
template <class LocalChatId>
std::string messagesNewText(std::string_view chats, LocalChatId&& localChatId) {
  std::string text = R"({"type":"messages.new","event":{)";
  if (!chats.empty()) text += R"("chats":)" + std::string(chats) + ",";
  text += R"("messages":[)";
  for (int i = 0; i < kSignalMessages; ++i) {
    if (i > 0) text += ',';
    const std::string n = std::to_string(i);
    text += R"({"id":"0x)" + std::string(60, 'a') + n + R"(","chatId":"0x04)" + std::string(60, 'b') +
            R"(","localChatId":")" + localChatId(n) +
            R"(","from":"0x04)" + std::string(120, 'c') + R"(","alias":"Brave Quick Fox","identicon":"",)" +
            R"("seen":false,"outgoingStatus":"","text":"Hello there, this is message number )" + n +
            R"( with a \"quote\" and an emoji \ud83d\ude00","parsedText":[{"type":"paragraph","children":[{"literal":"Hello there"}]}],)" +
            R"("responseTo":"","ensName":"","timestamp":1700000000)" + n + R"(,"clock":17000000000)" + n +
            R"(,"contentType":1,"messageType":1,"sticker":null,"gapParameters":{"from":0,"to":0},)" +
            R"("deleted":false,"deletedForMe":false,"edited":false,"links":[],"mentioned":false,"replied":false})";
  }
  text += "]}}";
  return text;
}

// The log lines go nowhere: the console discards them, and no file is open.
inline void discardingConsole() {
  static const bool installed = [] {
    vlog::replaceConsoleSink(std::make_shared<spdlog::sinks::null_sink_mt>());
    return true;
  }();
  (void)installed;
}

// The decoder alone: its lines filtered out.
inline void quietLines() {
  discardingConsole();
  vlog::setRuntimeLevels(vlog::Level::Warn);
}

// The program's default level.
inline void defaultLevelLines() {
  discardingConsole();
  vlog::setRuntimeLevels(vlog::Level::Info);
}

// The medians of a signal's road, which logs at the default level as the program does,
// and of decoding the same signals alone with the log quiet, interleaved in 21 rounds. Both
// run on this thread alone (the callback queues to it), and are timed in processor time.
inline std::vector<double> roadBesideQuietDecoder(const std::function<void()>& road,
                                                  const std::function<void()>& decode) {
  Run roadRun = repeatedInProcessorTime(road, 0.02);
  Run decoderRun = repeatedInProcessorTime(decode, 0.02);
  return interleavedMedians({[&] {
                               defaultLevelLines();
                               return roadRun();
                             },
                             [&] {
                               quietLines();
                               return decoderRun();
                             }},
                            21);
}

inline void decodeMessagesNew(const std::string& signalText) {
  static const SignalDecoder decoder = defaultSignalTable().decoder(SignalType::MessagesNew);
  auto record = decoder(SignalType::MessagesNew, signalText);
  benchmark::DoNotOptimize(record);
}

}  // namespace bench
