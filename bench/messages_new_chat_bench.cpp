// A "messages.new" signal of 1,000 messages for the chat the user has open, from the
// backend's callback to the messages service's "newMessageReceived" (the text queued
// to the main thread, decoded, emitted, the chat's messages collected against its
// cursor), beside decoding the same signal alone, at the program's default log level.
// Target: the whole road within 1.3x of the decoder alone.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <spdlog/sinks/null_sink.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/messages_new_signal.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/log/log_outputs.h"
#include "core/log/log_sinks.h"
#include "core/signals/signal_receivers.h"
#include "core/tasks/thread_pool.h"
#include "records/messages/chat_dto.h"
#include "records/signals/signal_table.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/message/service.h"
#include "services/signals/signals_manager.h"
#include "records/messages/message_events.h"

namespace {

// A one-to-one chat's id is its peer's chat key, a point on the curve (here the curve's
// generator): the intake leaves out any other.
constexpr const char* kChat =
    "0x0479be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798483ada7726a3c4655da4fbfc0e1108a8fd17b448a68554199c47d08ffb10d4b8";

const std::string& signalText() {
  static const std::string text = bench::messagesNewText(
      std::string(R"([{"id":")") + kChat + R"(","chatType":1,"active":true,"timestamp":1700000000000}])",
      [](const std::string&) { return std::string(kChat); });
  return text;
}

using bench::defaultLevelLines;
using bench::quietLines;

void decode() { bench::decodeMessagesNew(signalText()); }

// The signal's road as the program runs it for an open chat: the chat is known to
// the chat service and has a loaded page, so every message is compared with its cursor.
class OpenChat {
 public:
  OpenChat()
      : m_events(std::make_shared<EventEmitter>()),
        m_pool(std::make_shared<ThreadPool>(1)),
        m_contacts(std::make_shared<contacts::Service>(m_events, m_pool, nullptr, nullptr)),
        m_chats(std::make_shared<chat::Service>(m_events, m_pool, m_contacts)),
        m_messages(std::make_shared<message::Service>(m_events, m_pool, m_chats, m_contacts, nullptr, nullptr, nullptr)),
        m_manager(m_events) {
    global::getUserProfile()->setFixedData("Self", "0xuid", QStringLiteral("0x04self"), false, false);
    m_chats->updateOrAddChat(records::messages::toChatDto(
        nlohmann::ordered_json{{"id", kChat}, {"chatType", 1}, {"active", true}}));
    m_messages->init();
    m_messages->messageCursorFor(kChat)->setValue("0");
    m_events->on(records::messages::kNewMessageReceived, [this](const Args&) { ++m_arrived; });
    setSignalReceivers(&m_manager, nullptr);
  }
  ~OpenChat() {
    clearSignalReceivers();
    m_messages->destroy();
    m_pool->shutdown();
  }

  void run() {
    const long before = m_arrived;
    onBackendSignal(signalText().c_str());
    while (m_arrived == before) QCoreApplication::sendPostedEvents(&m_manager);
  }

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_pool;
  std::shared_ptr<contacts::Service> m_contacts;
  std::shared_ptr<chat::Service> m_chats;
  std::shared_ptr<message::Service> m_messages;
  SignalsManager m_manager;
  long m_arrived = 0;
};

void count(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(signalText().size()));
}

void MessagesNewDecoded(benchmark::State& state) {
  quietLines();
  for (auto _ : state) decode();
  count(state);
}
BENCHMARK(MessagesNewDecoded);

void MessagesNewToNewMessageReceived(benchmark::State& state) {
  defaultLevelLines();
  OpenChat chat;
  for (auto _ : state) chat.run();
  count(state);
}
BENCHMARK(MessagesNewToNewMessageReceived);

void verdicts() {
  OpenChat chat;
  bench::Run roadRun = bench::repeated([&] { chat.run(); }, 0.02);
  bench::Run decoderRun = bench::repeated(decode, 0.02);
  const auto medians = bench::interleavedMedians({[&] {
                                                    defaultLevelLines();
                                                    return roadRun();
                                                  },
                                                  [&] {
                                                    quietLines();
                                                    return decoderRun();
                                                  }},
                                                 21);
  bench::ratioVerdict("messages.new of 1000 messages for an open chat: newMessageReceived within 1.3x of the decoder alone",
                      "callback to newMessageReceived", medians[0], "decoder", medians[1], 1.3);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
