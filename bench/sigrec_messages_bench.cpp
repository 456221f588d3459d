// A "messages.new" signal of 1,000 messages from its text to its record, beside
// nlohmann::json::parse of the same text: signals per second and bytes per second.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

#include "core/log/log.h"
#include "core/log/log_outputs.h"
#include "records/signals/signal_table.h"
#include "records/signals/message_signals.h"

namespace {

constexpr int kMessages = 1000;

// Messages about as wide as the backend's: texts, numbers, flags and a nested
// object and list the record skips.
std::string messagesNewText() {
  std::string text = R"({"type":"messages.new","event":{"messages":[)";
  for (int i = 0; i < kMessages; ++i) {
    if (i > 0) text += ',';
    const std::string n = std::to_string(i);
    text += R"({"id":"0x)" + std::string(60, 'a') + n + R"(","chatId":"0x04)" + std::string(60, 'b') +
            R"(","localChatId":"chat-)" + n +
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

const std::string& signalText() {
  static const std::string text = messagesNewText();
  return text;
}

void quietInfoLines() {
  // The per-message info lines are filtered out: the benchmark measures decoding.
  static const bool quiet = [] {
    vlog::exchangeConsoleLevel(vlog::Level::Warn);
    vlog::exchangeFileLevel(vlog::Level::Warn);
    return true;
  }();
  (void)quiet;
}

void count(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(signalText().size()));
}

void MessagesNewToRecord(benchmark::State& state) {
  quietInfoLines();
  const std::string& text = signalText();
  SignalDecoder decoder = defaultSignalTable().decoder(SignalType::MessagesNew);
  for (auto _ : state) {
    auto record = decoder(SignalType::MessagesNew, text);
    benchmark::DoNotOptimize(record);
  }
  count(state);
}
BENCHMARK(MessagesNewToRecord);

void NlohmannParseOfTheSameText(benchmark::State& state) {
  const std::string& text = signalText();
  for (auto _ : state) {
    auto tree = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(tree);
  }
  count(state);
}
BENCHMARK(NlohmannParseOfTheSameText);

}  // namespace

BENCHMARK_MAIN();
