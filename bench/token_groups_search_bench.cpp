// The token groups model over 5,000 groups of one token each, as the catalogue shows them:
//   - a search keystroke: the keyword's scores over every group, the ranking and the model
//     rebuilt to its first page, beside a bare std::stable_sort of the same (score, index)
//     pairs; target at most 3 times;
//   - a refresh of an unchanged list by syncListModel beside a reset of the same list, both
//     with a ListView showing the model (offscreen, a delegate of two Text items), counting
//     the main thread's processor time of the refresh and the view's relayout up to its next
//     frame; target at most 0.5 times, with 5,000 and with 50,000 groups.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/offscreen_view.h"
#include "bench/verdict.h"
#include "qml_bridge/token_group_search.h"
#include "qml_bridge/token_groups_model.h"
#include "records/wallet/token_item_obj.h"
#include "tests/qml_bridge/token_groups_source.h"

namespace {

using bridge::SharedTokenGroup;
using bridge::TokenGroupsModel;
using Mode = bridge::TokenGroupsModelMode;

constexpr int kGroups = 5000;

std::vector<SharedTokenGroup> makeGroups(int count) {
  std::vector<SharedTokenGroup> groups;
  groups.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) {
    records::wallet::TokenItemFields tokenFields;
    tokenFields.key = "1-0x" + std::to_string(100000 + i);
    tokenFields.address = "0x" + std::to_string(100000 + i) + "abcdef";
    tokenFields.chainId = 1;
    auto token = std::make_shared<const records::wallet::TokenItemObj>(tokenFields);
    auto group = std::make_shared<bridge::TokenGroupItem>();
    group->key = QStringLiteral("token-%1").arg(i);
    group->name = QStringLiteral("Token number %1").arg(i);
    group->symbol = QStringLiteral("TK%1").arg(i);
    group->tokens = {token};
    groups.push_back(group);
  }
  return groups;
}

struct Source {
  explicit Source(int count = kGroups) : groups(makeGroups(count)) {}
  std::vector<SharedTokenGroup> groups;

  bridge::TokenGroupsModelDataSource groupsSource() {
    return bridge_test::tokenGroupsSource([this]() -> const std::vector<SharedTokenGroup>& { return groups; });
  }
  static bridge::TokenMarketValuesDataSource marketSource() {
    return {[](const std::string&) { return records::wallet::TokenMarketValuesDto{}; },
            [](const std::string&) { return 1.0; },
            [] { return records::wallet::CurrencyFormatDto{"USD", "USD", 2, true}; }, [] { return false; },
            [](double amount, const records::wallet::CurrencyFormatDto&) {
              auto object = std::make_shared<QObject>();
              object->setProperty("amount", amount);
              return object;
            }};
  }
};

// The keystrokes of someone typing "token 4", one after the other.
const char* const kKeystrokes[] = {"t", "to", "tok", "toke", "token", "token ", "token 4"};

void searchVerdict() {
  Source source;
  TokenGroupsModel model(source.groupsSource(), Source::marketSource(),
                         {Mode::NoMarketDetails, Mode::Paged, Mode::SearchResults}, 100, 100);
  // The scores the search gives, precomputed for the baseline's sort.
  std::vector<std::vector<std::pair<int, int>>> scores;
  for (const char* keystroke : kKeystrokes) {
    std::vector<std::pair<int, int>> entries;
    const QString term = bridge::asciiLowered(bridge::trimSearchKeyword(QString::fromLatin1(keystroke)));
    for (int i = 0; i < kGroups; ++i) entries.emplace_back(bridge::tokenGroupTextScore(*source.groups[std::size_t(i)], term), i);
    scores.push_back(std::move(entries));
  }
  std::size_t next = 0;
  std::size_t nextSort = 0;
  const bench::Run search = [&] {
    const char* keystroke = kKeystrokes[next++ % std::size(kKeystrokes)];
    return bench::nanosecondsOf([&] { model.search(QString::fromLatin1(keystroke)); });
  };
  const bench::Run sort = [&] {
    std::vector<std::pair<int, int>> entries = scores[nextSort++ % scores.size()];
    return bench::nanosecondsOf([&] {
      std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
      benchmark::DoNotOptimize(entries.data());
    });
  };
  const auto medians = bench::interleavedMedians({search, sort}, 41);
  bench::ratioVerdict("5000 token groups: a search keystroke to filtered rows within 3x of sorting its scores",
                      "search", medians[0], "stable_sort of the scores", medians[1], 3.0);
}

constexpr const char* kShownGroups = R"(
import QtQuick
import QtQuick.Window
Window {
  id: root
  required property var groups
  width: 400; height: 600; visible: true
  ListView {
    anchors.fill: parent
    model: root.groups
    delegate: Row {
      id: row
      required property string name
      required property string symbol
      height: 24
      spacing: 8
      Text { text: row.name }
      Text { text: row.symbol }
    }
  }
}
)";

void refreshVerdict(int count) {
  Source source(count);
  TokenGroupsModel model(source.groupsSource(), Source::marketSource(), {}, 0, 0);
  model.refreshModel();
  const std::string target = std::to_string(count) +
                             " token groups shown by a ListView: refresh of an unchanged list at most 0.5x a reset";
  bench::OffscreenView view;
  if (!view.show(kShownGroups, "groups", &model)) {
    bench::verdict(target, false, "the view could not be made");
    return;
  }
  // The service hands over a new list of the same groups, as a refresh without changes does.
  const auto refresh = [&](bool reset) {
    return [&, reset] {
      source.groups = std::vector<SharedTokenGroup>(source.groups);
      return bench::threadCpuNanosecondsOf([&] {
        model.refreshModel(reset);
        view.settle();
      });
    };
  };
  const auto medians = bench::interleavedMedians({refresh(false), refresh(true)}, 21);
  bench::ratioVerdict(target, "syncListModel and relayout", medians[0], "reset and relayout", medians[1], 0.5);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, [] {
    searchVerdict();
    // Ten times the catalogue's size too: the refresh's own work grows with the rows, the
    // reset's relayout only with the rows shown.
    refreshVerdict(kGroups);
    refreshVerdict(10 * kGroups);
  });
}
