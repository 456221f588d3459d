// Switching the wallet page's header between one of 100 accounts and all of them: the
// section's setFilterAddress or setFilterAllAddresses to the frame that shows the new
// header, offscreen, with the real wallet section module and its WalletPage.qml over the
// wallet account service on the fake backend, beside a bare Qt Quick window that changes
// the same texts, the two alternating round by round. Target: within 16 ms of the bare
// window.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QResource>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/offscreen_view.h"
#include "bench/process_start.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/main_module/io_interface.h"
#include "modules/wallet_section/module.h"
#include "modules/wallet_section/overview/module.h"
#include "modules/wallet_section/overview/view.h"
#include "modules/wallet_section/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/wallet_account/service.h"

namespace {

using json = nlohmann::ordered_json;
// The account list, the check that the views loaded and the walk through the accounts all use this
// count.
constexpr int kAccounts = 100;

// The root's three properties are set by name from the bare run, so their names must stay in step
// with it. Each Text sits in the Column, which makes parent.parent the root item, and the
// objectName is on the Text so that the wait reads what is displayed.
constexpr const char* kBareHeader = R"(
import QtQuick
Item {
  property string name: ""
  property string address: ""
  property string balance: ""
  Column {
    anchors.fill: parent; anchors.margins: 16; spacing: 4
    Rectangle { width: 48; height: 48; radius: 24; color: "#4360df" }
    Text { objectName: "name"; text: parent.parent.name; font.pixelSize: 20; font.bold: true }
    Text { text: parent.parent.address; font.pixelSize: 14 }
    Text { text: parent.parent.balance; font.pixelSize: 40; font.bold: true }
  }
}
)";

// "0x", 40 hex digits and the terminator fill the 43 bytes. Index 0 gives the address ending in 1,
// so no account has the zero address.
std::string address(int i) {
  char text[43];
  std::snprintf(text, sizeof text, "0x%040x", i + 1);
  return text;
}

// One profile keypair holding the 100 accounts, each named after its number.
std::string keypairs() {
  // Names count from 1 while indexes count from 0: index 0 is "Account 1". The expected header
  // texts in the runs add the same 1. The first account alone is flagged as the wallet one.
  json accounts = json::array();
  for (int i = 0; i < kAccounts; ++i)
    accounts.push_back({{"name", "Account " + std::to_string(i + 1)}, {"address", address(i)},
                        {"mixedcase-address", address(i)}, {"key-uid", "0xprofile"},
                        {"path", "m/44'/60'/0'/0/" + std::to_string(i)}, {"colorId", "primary"},
                        {"public-key", "0x04"}, {"type", "generated"}, {"wallet", i == 0}, {"chat", false},
                        {"emoji", ""}, {"operable", "fully"}, {"position", i}});
  return json::array({{{"key-uid", "0xprofile"}, {"name", "Ada"}, {"type", "profile"}, {"cold-wallet", ""},
                       {"accounts", accounts}}})
      .dump();
}

struct MainModuleStub : main_module::AccessInterface {
  void walletSectionDidLoad() override {}
};

// An item that is not found gives an empty text, which matches none of the expected headers, so a
// wait goes on instead of reading through null.
QString text(QQuickView& view, const char* objectName) {
  QQuickItem* found = bench::findItem(view.rootObject(), objectName);
  return found ? found->property("text").toString() : QString();
}

void verdicts() {
  QTemporaryDir temp;
  bench::startProcessState({"-d=" + temp.path().toStdString() + "/data"});
  // Has to be registered before the page is loaded, because its qrc: address is looked up among
  // the registered resources.
  QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
  fake_backend::reset();
  fake_backend::script("networks_getFlatEthereumChains",
                       R"([{"chainId":1,"isTest":false,"isActive":true,"enabled":true}])");
  fake_backend::script("accounts_getWatchOnlyAccounts", "[]");
  fake_backend::script("accounts_getKeypairs", keypairs());
  fake_backend::script("ens_getName", "null");
  fake_backend::script("wallet_fetchOrGetCachedWalletBalances", "{}");
  fake_backend::script("settings_saveSetting", "null");

  auto events = std::make_shared<EventEmitter>();
  auto pool = std::make_shared<ThreadPool>(2);
  auto settings = std::make_shared<settings::Service>(events);
  auto networks = std::make_shared<network::Service>(events, settings);
  // The networks are fetched before the wallet service is initialised, and both after the backend
  // has its scripted answers.
  networks->fetchNetworks();
  auto wallet = std::make_shared<wallet_account::Service>(events, pool, settings, nullptr, nullptr, networks, nullptr);
  wallet->init();
  MainModuleStub mainModule;
  wallet_section::Services services;
  services.events = events;
  services.walletAccount = wallet;
  services.settings = settings;
  services.network = networks;
  services.threadpool = pool;
  wallet_section::Module section(mainModule, services, wallet_section::defaultSubModules());
  section.load();

  auto window = bench::showView(new QQuickView);
  // The page with its section's and header's views; the pages below the header are not
  // what is timed, and each is handed none, as a page whose module is not loaded is.
  QVariantMap properties{
      {"walletSection", QVariant::fromValue(static_cast<QObject*>(section.view()))},
      {"walletSectionOverview", QVariant::fromValue(static_cast<QObject*>(&section.overviewModule()->view()))}};
  for (const char* none : {"accountsView", "assetsView", "collectiblesView", "followingView", "buyView", "tokensView",
                           "sendView", "networksView", "savedAddressesView", "sendNewView", "tokenSelectorView",
                           "mainModuleView"})
    properties.insert(QString::fromLatin1(none), QVariant::fromValue(static_cast<QObject*>(nullptr)));
  // Initial properties are applied when the root object is created, so they must be set before
  // setSource, which creates it.
  window->setInitialProperties(properties);
  window->setSource(QUrl(QStringLiteral("qrc:/wallet_section/WalletPage.qml")));
  auto bare = bench::showView(new QQuickView);
  QQmlComponent component(bare->engine());
  component.setData(kBareHeader, QUrl());
  bare->setContent(QUrl(), &component, component.create());
  // A page that failed to load, or a list with missing accounts, would give a meaningless time, so
  // the reason goes to stderr and no verdict line is printed.
  if (window->status() != QQuickView::Ready || !bare->rootObject() || wallet->getWalletAccounts().size() != kAccounts) {
    std::fprintf(stderr, "the views or the accounts did not load: %s\n",
                 qPrintable(window->errors().value(0).toString()));
    return;
  }
  // Each window draws once before the rounds, which keeps the cost of its first frame out of them.
  bench::toFrameWhere(*window, [] {}, [] { return true; });
  bench::toFrameWhere(*bare, [] {}, [] { return true; });

  // Each run keeps its own counter and flag, because the order of the two turns from round to
  // round. Both start alike, so they go through the same sequence of headers.
  int next = 0;
  bool one = false;
  bool bareOne = false;
  int bareNext = 0;
  const auto medians = bench::interleavedMedians(
      {[&] {
         one = !one;
         // The first call shows index 0, the third 2 * 37 = 74 and the fifth 148 % 100 = 48, with
         // "All accounts" on the calls between. Over 41 rounds no account is chosen twice.
         const int i = (next++ * 37) % kAccounts;
         // One account and all accounts alternate, so the expected text differs from what the last
         // call left, and the old header cannot satisfy the wait.
         const QString expected = one ? QStringLiteral("Account %1").arg(i + 1) : QStringLiteral("All accounts");
         return bench::toFrameWhere(
             *window,
             [&] {
               if (one)
                 section.setFilterAddress(QString::fromStdString(address(i)));
               else
                 section.setFilterAllAddresses();
             },
             [&] { return text(*window, "walletHeaderName") == expected; });
       },
       [&] {
         bareOne = !bareOne;
         const int i = (bareNext++ * 37) % kAccounts;
         const QString expected = bareOne ? QStringLiteral("Account %1").arg(i + 1) : QStringLiteral("All accounts");
         return bench::toFrameWhere(
             *bare,
             [&] {
               // The same three texts change as in a header switch: the address is emptied for all
               // accounts, and the balance follows the index, which moves on with each call.
               QObject* root = bare->rootObject();
               root->setProperty("name", expected);
               root->setProperty("address", bareOne ? QString::fromStdString(address(i)) : QString());
               root->setProperty("balance", QStringLiteral("$%1.00").arg(i));
             },
             [&] { return text(*bare, "name") == expected; });
       }},
      41);
  // The slack is in nanoseconds: 16e6 is 16 ms, so a bare median of 5 ms would allow the page up
  // to 21 ms.
  bench::slackVerdict("switching one/all of 100 accounts within 16 ms of a bare window", "wallet page", medians[0],
                      "bare window", medians[1], 16e6);
  // The windows go first, because the page holds plain pointers to the section's views. The module
  // follows, then the service it reads, then the pool.
  bare.reset();
  window.reset();
  section.destroy();
  wallet->destroy();
  pool->shutdown();
  fake_backend::reset();
}

}  // namespace

int main(int argc, char** argv) {
  // The platform is read when the application object is constructed, so it must be set before
  // that; one already chosen in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
