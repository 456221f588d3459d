// The curated directory's reply of 300 communities, from the community service's result
// slot to 300 rows of the portal's curated model (the service reads, marks and stores
// the communities, the portal's module builds a row for each), beside reading the same
// reply alone (its text parsed and each community read) in the same run.
// Target: the slot to the rows within 2x the reading alone.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "bench/messages_new_signal.h"
#include "bench/portal_services.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/tasks/thread_pool.h"
#include "modules/communities/module.h"
#include "modules/communities/view.h"
#include "modules/main_module/io_interface.h"
#include "qml_bridge/curated_community_model.h"
#include "records/communities/community_dto.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"

namespace {

constexpr int kCommunities = 300;
constexpr int kMembers = 40;
constexpr int kChannels = 6;

std::string id(int n) { return "0x02" + std::string(58, 'c') + std::to_string(100000 + n); }
std::string key(int n) { return "0x04" + std::string(122, 'm') + std::to_string(100000 + n); }

// A directory entry as a peer's community comes: channels, members, a permission.
nlohmann::ordered_json community(int n) {
  nlohmann::ordered_json members = nlohmann::ordered_json::object();
  for (int m = 0; m < kMembers; ++m) members[key(n * kMembers + m)] = {{"roles", m == 0 ? nlohmann::ordered_json::array({1}) : nlohmann::ordered_json::array()}};
  nlohmann::ordered_json chats = nlohmann::ordered_json::object();
  for (int c = 0; c < kChannels; ++c) {
    const std::string channel = "ch" + std::to_string(c);
    chats[channel] = {{"id", channel}, {"name", "channel " + std::to_string(c)}, {"description", "talk"},
                      {"position", c}, {"categoryID", ""}, {"canPost", true}, {"canView", true}};
  }
  return {{"id", id(n)},
          {"memberRole", 0},
          {"joined", false},
          {"name", "Community " + std::to_string(n)},
          {"description", "A community of the directory, number " + std::to_string(n)},
          {"color", "#4360df"},
          {"tags", nlohmann::ordered_json::array({"Art", "Music"})},
          {"images", {{"thumbnail", {{"uri", "https://img.example/" + std::to_string(n) + "/t.png"}}},
                      {"banner", {{"uri", "https://img.example/" + std::to_string(n) + "/b.png"}}}}},
          {"activeMembersCount", kMembers / 2},
          {"members", members},
          {"chats", chats},
          {"tokenPermissions",
           {{"p1", {{"id", "p1"}, {"type", 2}, {"is_private", false}, {"state", 1},
                    {"chat_ids", nlohmann::ordered_json::array({id(n) + "ch0"})},
                    {"token_criteria", nlohmann::ordered_json::array({{{"contract_addresses", {{"1", "0x" + std::string(40, 'a')}}},
                                                                      {"type", 1}, {"symbol", "TK"}, {"name", "Token"},
                                                                      {"amount", "1"}, {"decimals", 18}}})}}}}}};
}

// The task's result as the slot receives it.
QString replyText() {
  nlohmann::ordered_json communities = nlohmann::ordered_json::object();
  nlohmann::ordered_json featured = nlohmann::ordered_json::array();
  for (int n = 0; n < kCommunities; ++n) {
    communities[id(n)] = community(n);
    if (n % 10 == 0) featured.push_back(id(n));
  }
  const nlohmann::ordered_json result{
      {"response",
       {{"jsonrpc", "2.0"},
        {"id", 1},
        {"result", {{"communities", communities}, {"unknownCommunities", nlohmann::ordered_json::array()},
                    {"contractFeaturedCommunities", featured}}},
        {"error", nullptr}}},
      {"error", ""}};
  return QString::fromStdString(result.dump());
}

// A community service and a loaded portal with an empty directory.
class Portal {
 public:
  // No pool: the portal does not read the directory itself; the run hands it in.
  Portal()
      : m_module(m_services.events, m_services.sections,
                 communities::Module::Services{m_services.community, m_services.chats, nullptr}) {
    m_module.load();
  }
  void deliver(const QString& reply) { m_services.community->onAsyncLoadCuratedCommunitiesDone(reply); }
  int rows() { return m_module.view().curatedModel().rowCount(); }

 private:
  bench::PortalServices m_services{1};
  communities::Module m_module;
};

// The reading alone: the text parsed by the reader the service uses and every community read.
std::size_t readReply(const QString& reply) {
  const auto tree = records::treeFromText(reply.toStdString());
  std::size_t read = 0;
  for (const auto& [key, element] : tree["response"]["result"]["communities"].items())
    read += records::communities::toCommunityDto(element).id.size();
  return read;
}

void CuratedSlotToRows(benchmark::State& state) {
  bench::quietLines();
  const QString reply = replyText();
  for (auto _ : state) {
    state.PauseTiming();
    auto portal = std::make_unique<Portal>();
    state.ResumeTiming();
    portal->deliver(reply);
    state.PauseTiming();
    portal.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(CuratedSlotToRows)->Unit(benchmark::kMillisecond);

void CuratedReadAlone(benchmark::State& state) {
  bench::quietLines();
  const QString reply = replyText();
  for (auto _ : state) benchmark::DoNotOptimize(readReply(reply));
}
BENCHMARK(CuratedReadAlone)->Unit(benchmark::kMillisecond);

void verdicts() {
  bench::quietLines();
  const QString reply = replyText();
  bool allRows = true;
  const auto medians = bench::interleavedMedians(
      {[&] {
         // Each round fills an empty portal: the directory's 300 rows are new.
         Portal portal;
         const double ns = bench::nanosecondsOf([&] { portal.deliver(reply); });
         allRows = allRows && portal.rows() == kCommunities;
         return ns;
       },
       [&] { return bench::nanosecondsOf([&] { benchmark::DoNotOptimize(readReply(reply)); }); }},
      15);
  bench::ratioVerdict(std::string("curated reply of 300 to 300 portal rows within 2x reading it") +
                          (allRows ? "" : " (rows missing)"),
                      "slot to rows", allRows ? medians[0] : 1e18, "reading alone", medians[1], 2.0);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
