// Loading every community at start: a reply of about 5 MB (20 communities of 50
// channels and 500 members each) from the service's init, through the fake backend
// and the loading task, to "communityDataLoaded", beside nlohmann::json::parse of
// the same reply text; and the memory the loaded table holds beside the text.
// Targets: the load within 2x the parse; the resident set grown by at most 4x the text.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "bench/messages_new_signal.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/community/service.h"
#include "records/communities/community_events.h"

namespace {

constexpr int kCommunities = 20;
constexpr int kChannels = 50;
constexpr int kMembers = 500;

std::string key(char c, int n) { return "0x04" + std::string(120, c) + std::to_string(n); }

// Communities about as wide as the backend's: the members with their roles and
// identities, the channels with their own texts (the backend lists the members once per
// community, not per channel).
std::string communitiesText() {
  std::string members;
  for (int m = 0; m < kMembers; ++m) {
    if (m > 0) members += ',';
    members += '"' + key('m', m) + R"(":{"roles":[)" + (m == 0 ? "1" : "") + R"(],"alias":"Brave Quick Fox )" +
               std::to_string(m) + R"(","colorId":3,"compressedKey":"zQ3sh)" + std::string(170, 'k') +
               R"(","emojiHash":["a","b","c","d","e","f","g","h","i","j","k","l","m","n"]})";
  }
  std::string text = "[";
  for (int c = 0; c < kCommunities; ++c) {
    if (c > 0) text += ',';
    const std::string id = "0x" + std::string(60, 'c') + std::to_string(c);
    text += R"({"id":")" + id + R"(","memberRole":1,"isControlNode":true,"joined":true,"name":"Community )" +
            std::to_string(c) + R"(","description":"A community to talk about things","color":"#4360df",)" +
            R"("images":{"thumbnail":{"uri":"https://localhost/t"},"large":{"uri":"https://localhost/l"}},)" +
            R"("permissions":{"access":1,"ens_only":false},"tags":["Art","Music"],"categories":{"cat":{"id":"cat","name":"General","position":0}},)" +
            R"("members":{)" + members + R"(},"chats":{)";
    for (int ch = 0; ch < kChannels; ++ch) {
      if (ch > 0) text += ',';
      const std::string channel = "ch" + std::to_string(ch);
      text += '"' + channel + R"(":{"id":")" + channel + R"(","name":"channel )" + std::to_string(ch) +
              R"(","description":")" + std::string(200, 'd') + R"(","emoji":"","color":"#fff","position":)" + std::to_string(ch) +
              R"(,"categoryID":"cat","canPost":true,"canView":true,"tokenGated":false})";
    }
    text += "}}";
  }
  return text + "]";
}

const std::string& replyText() {
  static const std::string text = communitiesText();
  return text;
}

void scriptReplies() {
  fake_backend::script("zephelext_communityTags", "[]");
  fake_backend::script("zephelext_communities", replyText());
  fake_backend::script("zephelext_getCommunitiesSettings", "[]");
  fake_backend::script("zephelext_allNonApprovedCommunitiesRequestsToJoin", "[]");
  fake_backend::script("zephelext_collapsedCommunityCategories", "null");
}

std::size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// One load, from init to the event; the service stays alive until `keep` drops it.
std::shared_ptr<community::Service> load(const std::shared_ptr<ThreadPool>& pool) {
  auto events = std::make_shared<EventEmitter>();
  auto service = std::make_shared<community::Service>(events, pool, nullptr, nullptr, nullptr);
  bool loaded = false;
  events->on(records::communities::kCommunityDataLoaded, [&](const Args&) { loaded = true; });
  service->init();
  while (!loaded) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  service->destroy();
  return service;
}

void CommunityLoadToEvent(benchmark::State& state) {
  bench::quietLines();
  scriptReplies();
  auto pool = std::make_shared<ThreadPool>(2);
  for (auto _ : state) benchmark::DoNotOptimize(load(pool));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(replyText().size()));
  pool->shutdown();
}
BENCHMARK(CommunityLoadToEvent)->Unit(benchmark::kMillisecond);

void NlohmannParseOfTheReply(benchmark::State& state) {
  for (auto _ : state) {
    auto tree = nlohmann::json::parse(replyText());
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(replyText().size()));
}
BENCHMARK(NlohmannParseOfTheReply)->Unit(benchmark::kMillisecond);

// The growth of the first load, measured before anything else ran in the process:
// later loads find the memory earlier ones freed.
double g_residentGrowth = 0;

void measureFirstLoad() {
  bench::quietLines();
  scriptReplies();
  auto pool = std::make_shared<ThreadPool>(2);
  const std::size_t before = residentBytes();
  auto kept = load(pool);
  const std::size_t after = residentBytes();
  g_residentGrowth = after > before ? static_cast<double>(after - before) : 0.0;
  kept.reset();
  pool->shutdown();
}

void verdicts() {
  bench::quietLines();
  scriptReplies();
  auto pool = std::make_shared<ThreadPool>(2);

  std::shared_ptr<community::Service> loaded;
  const auto medians = bench::interleavedMedians(
      {[&] {
         const double ns = bench::nanosecondsOf([&] { loaded = load(pool); });
         loaded.reset();
         return ns;
       },
       [&] {
         return bench::nanosecondsOf([&] {
           auto tree = nlohmann::json::parse(replyText());
           benchmark::DoNotOptimize(tree);
         });
       }},
      9);
  bench::ratioVerdict("community load of a 5 MB reply within 2x its parse", "init to communityDataLoaded", medians[0],
                      "json::parse", medians[1], 2.0);
  const double text = static_cast<double>(replyText().size());
  bench::verdict("community load of a 5 MB reply grows the resident set by at most 4x the text",
                 g_residentGrowth <= 4 * text,
                 "resident set grew " + std::to_string(static_cast<long long>(g_residentGrowth / 1024)) + " KiB for " +
                     std::to_string(static_cast<long long>(text / 1024)) + " KiB of text, at most " +
                     std::to_string(static_cast<long long>(4 * text / 1024)) + " KiB (first load of the process)");
  pool->shutdown();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  replyText();
  measureFirstLoad();
  return bench::runWithVerdicts(argc, argv, verdicts);
}

