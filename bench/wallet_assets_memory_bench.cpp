// The memory the wallet's asset lists take for 5,000 token groups held on two chains: the
// grouped assets module (a balances model per group) and the assets list module, both
// rebuilt from the services' lists and the list's model shown by a window's ListView,
// measured as the growth of the resident set from the window drawn with an empty list to
// the window drawn with the model. Beside it, the growth the service lists alone cause in
// the same run. Target: the models add at most 20 MB.
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QQmlContext>
#include <QQuickView>

#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/offscreen_view.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "modules/wallet_section/assets/module.h"
#include "modules/wallet_section/assets_list/module.h"
#include "modules/wallet_section/io_interface.h"
#include "services/global/qml_engine.h"

namespace {

constexpr int kGroups = 5000;

// What the process holds: freed heap goes back to the system first, so that the buffers a
// rebuild used and let go do not count as what the models keep.
std::size_t residentBytes() {
  ::malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

struct Section : wallet_section::AccessInterface {
  void assetsModuleDidLoad() override {}
};

// What the token and wallet account services hold for the groups.
struct ServiceLists {
  std::vector<token::TokenGroup> groups;
  wallet_account::TokenBalanceGroups balances;
};

std::unique_ptr<ServiceLists> makeLists() {
  auto lists = std::make_unique<ServiceLists>();
  for (int i = 0; i < kGroups; ++i) {
    auto group = std::make_shared<token::TokenGroupObj>(
        "group-" + std::to_string(i), "Token number " + std::to_string(i), "T" + std::to_string(i), 18,
        "https://tokens.invalid/" + std::to_string(i) + ".png");
    auto balances = std::make_shared<wallet_account::TokenBalanceGroup>();
    balances->key = group->key();
    for (std::int64_t chain : {1, 10}) {
      records::wallet::TokenItemFields tokenFields;
      tokenFields.key = std::to_string(chain) + "-0x" + std::to_string(i);
      tokenFields.groupKey = group->key();
      tokenFields.chainId = chain;
      auto token = std::make_shared<const records::wallet::TokenItemObj>(tokenFields);
      group->tokens.push_back(token);
      auto balance = std::make_shared<wallet_account::AccountTokenBalance>();
      balance->account = "0x9858effd232b4033e47d90003d41ec34ecaeda94";
      balance->groupKey = group->key();
      balance->tokenKey = token->key();
      balance->chainId = chain;
      balance->balance = UInt256(std::uint64_t(1000000 + i)) * UInt256::pow10(12);
      balances->balances.push_back(balance);
    }
    lists->groups.push_back(group);
    lists->balances.push_back(balances);
  }
  return lists;
}

double g_baselineGrowth = 0;
double g_modelsGrowth = 0;

void measure() {
  const std::size_t start = residentBytes();
  auto lists = makeLists();
  const std::size_t listed = residentBytes();
  g_baselineGrowth = listed > start ? double(listed - start) : 0.0;

  // The window first, with an empty list: what it costs is the window's, not the models'.
  QQuickView view;
  view.rootContext()->setContextProperty("assetsModel", QVariant());
  QTemporaryDir dir;
  QFile qml(dir.filePath("list.qml"));
  qml.open(QIODevice::WriteOnly);
  qml.write(R"(
    import QtQuick
    ListView {
      width: 800; height: 600
      model: assetsModel
      delegate: Text { required property string name; required property real marketBalance
                       text: name + " " + marketBalance }
    })");
  qml.close();
  view.setSource(QUrl::fromLocalFile(qml.fileName()));
  view.resize(800, 600);
  view.show();
  bench::toFrameWhere(view, [] {}, [] { return true; });
  const std::size_t windowShown = residentBytes();

  auto events = std::make_shared<EventEmitter>();
  Section section;
  wallet_section::assets::DataSource grouped;
  grouped.getGroupedAccountAssets = [&]() -> const wallet_account::TokenBalanceGroups& { return lists->balances; };
  grouped.hasBalanceCache = [] { return true; };
  grouped.hasMarketValuesCache = [] { return true; };
  auto assets = std::make_unique<wallet_section::assets::Module>(section, events, grouped);
  wallet_section::assets_list::DataSource list;
  list.tokenGroups = [&]() -> const std::vector<token::TokenGroup>& { return lists->groups; };
  list.tokenPrice = [](const std::string&) { return 2.5; };
  list.changePct24hour = [](const std::string&) { return 1.0; };
  list.groupedAccountAssets = [&]() -> const wallet_account::TokenBalanceGroups& { return lists->balances; };
  auto assetsList = std::make_unique<wallet_section::assets_list::Module>(events, list);
  assets->load();
  assetsList->load();
  assetsList->filterChanged({"0x9858effd232b4033e47d90003d41ec34ecaeda94"}, {1, 10});
  events->emitEvent(wallet_account::kTokensRebuiltEvent, wallet_account::TokensRebuiltArgs{});
  bench::toFrameWhere(
      view,
      [&] {
        view.rootContext()->setContextProperty("assetsModel",
                                               assetsList->viewVariant().value<QObject*>()->property("assetsModel"));
      },
      [] { return true; });
  const std::size_t shown = residentBytes();
  g_modelsGrowth = shown > windowShown ? double(shown - windowShown) : 0.0;
}

void verdicts() {
  const double limit = 20.0 * 1024 * 1024;
  bench::verdict("the asset models of 5,000 token groups add at most 20 MB", g_modelsGrowth <= limit,
                 "models and view grew the resident set by " + std::to_string(static_cast<long long>(g_modelsGrowth / 1024)) +
                     " KiB, beside " + std::to_string(static_cast<long long>(g_baselineGrowth / 1024)) +
                     " KiB for the service lists themselves; at most 20480 KiB");
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  measure();
  return bench::runWithVerdicts(argc, argv, verdicts);
}
