// The communities the service loaded at start reaching the portal: "communityDataLoaded" with
// 1,000 communities (five token metadata entries each) to the first frame of a ListView
// over the portal's community list that shows them, beside the same ListView given a
// model of the same 1,000 rows ready made, in the same run.
// Target: at most 60 ms more than the ready rows.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "bench/messages_new_signal.h"
#include "bench/offscreen_view.h"
#include "bench/portal_services.h"
#include "bench/verdict.h"
#include "bench/wait_guard.h"
#include "modules/communities/module.h"
#include "modules/communities/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/section_model.h"
#include "records/communities/community_events.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kCommunities = 1000;
constexpr int kMetadata = 5;

std::string id(int n) { return "0x02" + std::string(58, 'c') + std::to_string(100000 + n); }

Json community(int n) {
  Json metadata = Json::array();
  for (int t = 0; t < kMetadata; ++t)
    metadata.push_back({{"contract_addresses", {{"1", "0x" + std::string(34, 'a') + std::to_string(100000 + n * 10 + t)}}},
                        {"description", "A token of the community"},
                        {"image", ""},
                        {"tokenType", t == 0 ? 1 : 2},
                        {"symbol", "T" + std::to_string(n) + "_" + std::to_string(t)},
                        {"name", "Token " + std::to_string(t) + " of " + std::to_string(n)}});
  return {{"id", id(n)},
          {"memberRole", n % 7 == 0 ? 1 : 0},
          {"isControlNode", n % 7 == 0},
          {"joined", true},
          {"name", "Community " + std::to_string(n)},
          {"description", "A community to talk about things, number " + std::to_string(n)},
          {"color", "#4360df"},
          {"images", {{"thumbnail", {{"uri", "https://img.example/" + std::to_string(n) + "/t.png"}}}}},
          {"tags", Json::array({"Art", "Music"})},
          {"members", {{"0x04" + std::string(126, 'm'), {{"roles", Json::array({1})}}}}},
          {"chats", {{"general", {{"id", "general"}, {"name", "general"}, {"position", 0}, {"categoryID", ""},
                                  {"canPost", true}, {"canView", true}}}}},
          {"communityTokensMetadata", metadata}};
}

void scriptReplies() {
  Json communities = Json::array();
  for (int n = 0; n < kCommunities; ++n) communities.push_back(community(n));
  fake_backend::script("zephelext_communityTags", "[]");
  fake_backend::script("zephelext_communities", communities.dump());
  fake_backend::script("zephelext_getCommunitiesSettings", "[]");
  fake_backend::script("zephelext_allNonApprovedCommunitiesRequestsToJoin", "[]");
  fake_backend::script("zephelext_collapsedCommunityCategories", "null");
}

// The portal's list as a window shows it: a name and a member count per row.
const char* const kListQml = R"(
import QtQuick
Window {
    required property var rows
    width: 1024; height: 720; visible: true
    ListView {
        objectName: "list"
        anchors.fill: parent
        model: rows
        delegate: Column {
            required property string name
            required property var joinedMembersCount
            width: ListView.view.width
            Text { text: name; textFormat: Text.PlainText }
            Text { text: joinedMembersCount + " members"; textFormat: Text.PlainText }
        }
    }
}
)";

// A community service about to load and a portal over it, already shown empty.
class Portal {
 public:
  Portal()
      : m_module(m_services.events, m_services.sections,
                 communities::Module::Services{m_services.community, m_services.chats, nullptr}) {
    // Subscribed before the portal: its handler, which fills the list, runs after this one.
    m_services.events->once(records::communities::kCommunityDataLoaded, [this](const Args&) {
      m_started = true;
      m_clock.start();
    });
    m_module.load();
  }
  bridge::SectionModel& rows() { return m_module.view().sectionModel(); }

  // The nanoseconds from the service's "communityDataLoaded" to the first frame whose list
  // holds every community; -1 when that frame did not come within ten seconds.
  double eventToFrame(QQuickWindow& window, QQuickItem& list) {
    double at = -1;
    QEventLoop loop;
    const auto swapped = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
      if (!m_started || at >= 0 || list.property("count").toInt() != kCommunities) return;
      at = double(m_clock.nsecsElapsed());
      loop.quit();
    });
    // The list's new rows ask for their frame; the nudge is a fallback.
    QTimer nudge;
    QObject::connect(&nudge, &QTimer::timeout, &window, [&] { if (m_started) window.update(); });
    nudge.start(50);
    const bench::WaitGuard guard(loop, 10000);
    m_services.community->init();
    if (at < 0) loop.exec();
    QObject::disconnect(swapped);
    return at;
  }

 private:
  bench::PortalServices m_services{2};
  communities::Module m_module;
  QElapsedTimer m_clock;
  bool m_started = false;
};

double loadedToFrame() {
  Portal portal;
  bench::OffscreenView view;
  if (!view.show(kListQml, "rows", &portal.rows())) return -1;
  QQuickItem* list = bench::findItem(view.window()->contentItem(), "list");
  return list ? portal.eventToFrame(*view.window(), *list) : -1;
}

// The ready rows: a portal filled beforehand, its model handed to an empty list.
double readyRowsToFrame(Portal& filled) {
  bench::OffscreenView view;
  if (!view.show(kListQml, "rows", nullptr)) return -1;
  QQuickItem* list = bench::findItem(view.window()->contentItem(), "list");
  if (!list) return -1;
  return bench::toFrameWhere(
      *view.window(), [&] { list->setProperty("model", QVariant::fromValue<QObject*>(&filled.rows())); },
      [&] { return list->property("count").toInt() == kCommunities; }, 10000);
}

// A portal whose service has loaded every community.
std::unique_ptr<Portal> filledPortal() {
  auto portal = std::make_unique<Portal>();
  bench::OffscreenView view;
  if (view.show(kListQml, "rows", &portal->rows())) {
    QQuickItem* list = bench::findItem(view.window()->contentItem(), "list");
    if (list) portal->eventToFrame(*view.window(), *list);
  }
  return portal;
}

void PortalLoadedToFrame(benchmark::State& state) {
  bench::quietLines();
  scriptReplies();
  for (auto _ : state) state.SetIterationTime(loadedToFrame() / 1e9);
}
BENCHMARK(PortalLoadedToFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void ReadyRowsToFrame(benchmark::State& state) {
  bench::quietLines();
  scriptReplies();
  auto filled = filledPortal();
  for (auto _ : state) state.SetIterationTime(readyRowsToFrame(*filled) / 1e9);
}
BENCHMARK(ReadyRowsToFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void verdicts() {
  bench::quietLines();
  scriptReplies();
  auto filled = filledPortal();
  bool shown = filled->rows().rowCount() == kCommunities;
  const auto medians = bench::interleavedMedians(
      {[&] {
         const double ns = loadedToFrame();
         shown = shown && ns >= 0;
         return ns < 0 ? 1e12 : ns;
       },
       [&] {
         const double ns = readyRowsToFrame(*filled);
         shown = shown && ns >= 0;
         return ns < 0 ? 0 : ns;
       }},
      9);
  bench::slackVerdict(std::string("communityDataLoaded with 1,000 communities to the portal list's first frame "
                                  "within 60 ms of 1,000 ready rows") +
                          (shown ? "" : " (rows missing)"),
                      "event to frame", medians[0], "ready rows", medians[1], 60e6);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
