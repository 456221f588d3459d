// A pushed update of a known community: "messages.new" with a community of 200
// channels, 5,000 members and 50 token permissions of which one channel was renamed,
// from the signal's text through the decoder and the community service's handler to
// "communityUpdated", beside decoding the same text alone in the same run; and the
// same intake with 500 members, for how the time grows with the members.
// Targets: the intake within 1.5x the decoding alone; linear in the members.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <string>

#include "bench/messages_new_signal.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "records/signals/signal_table.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "records/communities/community_events.h"

namespace {

constexpr int kChannels = 200;
constexpr int kPermissions = 50;
constexpr int kMembers = 5000;
constexpr int kFewMembers = 500;

const std::string kCommunityId = "0x" + std::string(64, 'c');

std::string key(int n) { return "0x04" + std::string(120, 'm') + std::to_string(100000 + n); }

// The signal carrying the community; `renamed` is the name channel 7 has in it.
std::string signalText(int members, const std::string& renamed) {
  std::string text = R"({"type":"messages.new","event":{"communities":[{"id":")" + kCommunityId +
                     R"(","memberRole":1,"isControlNode":true,"joined":true,"isMember":true,"name":"Big",)" +
                     R"("description":"A large community","color":"#4360df","tags":["Art"],)" +
                     R"("categories":{"cat":{"id":"cat","name":"General","position":0}},"members":{)";
  for (int m = 0; m < members; ++m) {
    if (m > 0) text += ',';
    text += '"' + key(m) + R"(":{"roles":[)" + (m == 0 ? "1" : "") + R"(],"alias":"Brave Quick Fox )" +
            std::to_string(m) + R"(","colorId":3})";
  }
  text += R"(},"chats":{)";
  for (int ch = 0; ch < kChannels; ++ch) {
    if (ch > 0) text += ',';
    const std::string id = "ch" + std::to_string(ch);
    text += '"' + id + R"(":{"id":")" + id + R"(","name":")" + (ch == 7 ? renamed : "channel " + std::to_string(ch)) +
            R"(","description":"talk","emoji":"","color":"#fff","position":)" + std::to_string(ch) +
            R"(,"categoryID":"cat","canPost":true,"canView":true,"tokenGated":false})";
  }
  text += R"(},"tokenPermissions":{)";
  for (int p = 0; p < kPermissions; ++p) {
    if (p > 0) text += ',';
    const std::string id = "p" + std::to_string(p);
    text += '"' + id + R"(":{"id":")" + id + R"(","type":1,"is_private":false,"state":1,"chat_ids":[")" + kCommunityId +
            "ch" + std::to_string(p % kChannels) + R"("],"token_criteria":[{"contract_addresses":{"1":"0x)" +
            std::string(40, 'a') + R"("},"type":1,"symbol":"TK)" + std::to_string(p) +
            R"(","name":"Token","amount":"1","decimals":18}]})";
  }
  return text + "}}]}}";
}

// A community service holding the community, fed the two versions in turn: each intake
// renames channel 7 against what is stored.
class Intake {
 public:
  explicit Intake(int members)
      : m_texts{signalText(members, "renamed a"), signalText(members, "renamed b")},
        m_contacts(std::make_shared<contacts::Service>(m_events, m_pool, nullptr, nullptr)),
        m_chats(std::make_shared<chat::Service>(m_events, m_pool, m_contacts)),
        m_service(std::make_shared<community::Service>(m_events, m_pool, m_chats, nullptr, nullptr)) {
    m_service->init();
    m_events->on(records::communities::kCommunityUpdated, [this](const Args&) { ++m_updated; });
    run();  // stores the community
  }
  ~Intake() {
    m_service->destroy();
    m_chats->destroy();
    m_contacts->destroy();
    m_pool->shutdown();
  }
  // One signal, decoded and handled; "communityUpdated" has come when it returns.
  void run() {
    const auto record = decoder()(SignalType::MessagesNew, m_texts[m_next]);
    m_next = 1 - m_next;
    // Under the name the signals manager gives the decoded record.
    m_events->emitEvent(signalEventName(SignalType::MessagesNew), *record);
  }
  const std::string& text() const { return m_texts[m_next]; }
  int updated() const { return m_updated; }

 private:
  static const SignalDecoder& decoder() {
    static const SignalDecoder d = defaultSignalTable().decoder(SignalType::MessagesNew);
    return d;
  }
  std::string m_texts[2];
  int m_next = 0;
  int m_updated = 0;
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> m_pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<contacts::Service> m_contacts;
  std::shared_ptr<chat::Service> m_chats;
  std::shared_ptr<community::Service> m_service;
};

void CommunityUpdateIntake(benchmark::State& state) {
  bench::quietLines();
  Intake intake(kMembers);
  for (auto _ : state) intake.run();
}
BENCHMARK(CommunityUpdateIntake)->Unit(benchmark::kMillisecond);

void CommunityUpdateDecodeAlone(benchmark::State& state) {
  bench::quietLines();
  const std::string text = signalText(kMembers, "renamed a");
  for (auto _ : state) bench::decodeMessagesNew(text);
}
BENCHMARK(CommunityUpdateDecodeAlone)->Unit(benchmark::kMillisecond);

void verdicts() {
  bench::quietLines();
  Intake large(kMembers);
  Intake small(kFewMembers);
  const std::string text = signalText(kMembers, "renamed a");
  const int before = large.updated();
  const auto medians = bench::interleavedMedians(
      {[&] { return bench::nanosecondsOf([&] { large.run(); }); },
       [&] { return bench::nanosecondsOf([&] { bench::decodeMessagesNew(text); }); },
       [&] { return bench::nanosecondsOf([&] { small.run(); }); }},
      15);
  const bool announced = large.updated() - before == 15;
  bench::ratioVerdict(std::string("community update intake within 1.5x its decoding") +
                          (announced ? "" : " (communityUpdated missing)"),
                      "messages.new to communityUpdated", announced ? medians[0] : 1e18, "decoding alone", medians[1],
                      1.5);
  const bench::Growth growth = bench::judgeGrowth(kFewMembers, medians[2], kMembers, medians[0]);
  bench::verdict("community update intake linear in the members", growth.met, bench::describeGrowth(growth));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
