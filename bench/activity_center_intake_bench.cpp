// A "messages.new" signal carrying 50 activity center notifications, each with its
// message, from the backend's callback to the activity center's list rows (the text
// queued to the main thread, decoded, filtered by the service, converted with their
// message objects, set into the list), beside decoding the same signal alone.
// Target: the whole road within 1.5x of the decoder alone.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/messages_new_signal.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/signals/signal_receivers.h"
#include "core/tasks/thread_pool.h"
#include "modules/activity_center/module.h"
#include "modules/activity_center/notification_model.h"
#include "modules/activity_center/view.h"
#include "records/messages/chat_dto.h"
#include "services/activity_center/service.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/message/service.h"
#include "services/signals/signals_manager.h"

namespace {

constexpr int kNotifications = 50;
constexpr const char* kChat = "0x04chat";

// Builds the signal once, so that both sides of the comparison read the same bytes. The index is
// appended as text to each id and time: number 7 gets the timestamp 170000000007 and number 42
// gets 1700000000042. Ids are therefore distinct, and a later entry is always newer. A
// notification and its message share the same id.
const std::string& signalText() {
  static const std::string text = [] {
    std::string out = R"({"type":"messages.new","event":{"activityCenterNotifications":[)";
    for (int i = 0; i < kNotifications; ++i) {
      if (i > 0) out += ',';
      const std::string n = std::to_string(i);
      out += R"({"id":"0x)" + std::string(60, 'a') + n + R"(","chatId":")" + kChat + R"(","author":"0x04)" +
             std::string(120, 'c') + R"(","type":3,"read":false,"timestamp":17000000000)" + n +
             R"(,"message":{"id":"0x)" + std::string(60, 'a') + n + R"(","chatId":")" + kChat +
             R"(","from":"0x04)" + std::string(120, 'c') +
             R"(","alias":"Brave Quick Fox","seen":false,"text":"@0x04self have a look at number )" + n +
             R"(","parsedText":[{"type":"paragraph","children":[{"type":"mention","literal":"0x04self"},)" +
             R"({"literal":" have a look"}]}],"timestamp":17000000000)" + n + R"(,"clock":17000000000)" + n +
             R"(,"contentType":1,"messageType":1,"mentioned":true}})";
    }
    out += "]}}";
    return out;
  }();
  return text;
}

using bench::defaultLevelLines;
using bench::quietLines;

void decode() { bench::decodeMessagesNew(signalText()); }

// The road as the program runs it: the signals manager, the activity center service and
// the module, whose list starts empty for every signal.
class Intake {
 public:
  Intake()
      : m_events(std::make_shared<EventEmitter>()),
        m_pool(std::make_shared<ThreadPool>(1)),
        m_contacts(std::make_shared<contacts::Service>(m_events, m_pool, nullptr, nullptr)),
        m_chats(std::make_shared<chat::Service>(m_events, m_pool, m_contacts)),
        m_messages(std::make_shared<message::Service>(m_events, m_pool, m_chats, m_contacts, nullptr, nullptr, nullptr)),
        m_center(std::make_shared<activity_center::Service>(m_events, m_pool, m_chats)),
        m_module(activity_center::ModuleDelegate{}, m_events, m_center, m_contacts, m_messages, m_chats, nullptr),
        m_manager(m_events) {
    // This is the key that the signal's texts mention, so each message mentions the profile's own
    // user.
    global::getUserProfile()->setFixedData("Self", "0xuid", QStringLiteral("0x04self"), false, false);
    // Every notification in the signal names this chat, so the chat service is given it before the
    // first signal.
    m_chats->updateOrAddChat(
        records::messages::toChatDto(nlohmann::ordered_json{{"id", kChat}, {"chatType", 1}, {"active", true}}));
    m_center->init();
    m_module.load();
    // Comes last, so that a signal finds the service and the module already set up.
    setSignalReceivers(&m_manager, nullptr);
  }
  // Takes things down in the reverse order: signals are cut off first, while m_manager still
  // exists, then the module goes before the service it uses, and the pool stops last.
  ~Intake() {
    clearSignalReceivers();
    m_module.destroy();
    m_center->destroy();
    m_pool->shutdown();
  }

  // The road alone: the list emptied beforehand, untimed.
  double run() {
    // Without this the second run would find 50 rows already there, and the waiting loop below
    // would end at once.
    m_module.view().model().setNotifications({});
    // No event loop runs here, so the loop itself delivers what was posted to m_manager until the
    // list is full. It ends only when all kNotifications entries have become rows, so the signal
    // must hold nothing that the service filters out.
    return bench::nanosecondsOf([&] {
      onBackendSignal(signalText().c_str());
      while (m_module.view().model().rowCount() < kNotifications) QCoreApplication::sendPostedEvents(&m_manager);
    });
  }

 private:
  // Members are constructed in this order, and each service takes pointers to earlier ones, so the
  // order must follow those dependencies.
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_pool;
  std::shared_ptr<contacts::Service> m_contacts;
  std::shared_ptr<chat::Service> m_chats;
  std::shared_ptr<message::Service> m_messages;
  std::shared_ptr<activity_center::Service> m_center;
  activity_center::Module m_module;
  SignalsManager m_manager;
};

void NotificationsDecoded(benchmark::State& state) {
  quietLines();
  for (auto _ : state) decode();
}
BENCHMARK(NotificationsDecoded);

void NotificationsToListRows(benchmark::State& state) {
  defaultLevelLines();
  Intake intake;
  // The library's own clock covers the whole of run(), including the emptying of the list; the
  // verdict uses the returned time, which leaves that out.
  for (auto _ : state) benchmark::DoNotOptimize(intake.run());
}
BENCHMARK(NotificationsToListRows);

void verdicts() {
  // One Intake serves all samples, which keeps its construction out of the measured times.
  Intake intake;
  const auto medians = bench::interleavedMedians(
      {[&] {
         // Set again in every sample, because the samples of the two sides alternate and the other
         // side calls quietLines().
         defaultLevelLines();
         double total = 0;
         // Averages ten signals, so ten runs of 3 ms each still give 3 ms, the time for one
         // signal.
         for (int i = 0; i < 10; ++i) total += intake.run();
         return total / 10;
       },
       [&] {
         quietLines();
         return bench::repeated(decode, 0.02)();
       }},
      21);
  // With a decoder median of 2 ms, the road to the list rows may take up to 3 ms.
  bench::ratioVerdict("messages.new of 50 notifications: list rows within 1.5x of the decoder alone",
                      "callback to list rows", medians[0], "decoder", medians[1], 1.5);
}

}  // namespace

int main(int argc, char** argv) {
  // Must be set before QGuiApplication is constructed, which is when Qt picks its platform; the
  // bench then needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
