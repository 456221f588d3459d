// A section switch of the logged-in window: setActiveSectionById to the frame that shows
// the new section, offscreen, with the real main module and its MainView.qml, beside a
// bare Qt Quick window that switches between two views in the same process, the two
// alternating round by round. Target: the window's switch under 50 ms.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QResource>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "bench/main_view_properties.h"
#include "bench/offscreen_view.h"
#include "bench/process_start.h"
#include "bench/verdict.h"
#include "modules/main_module/delegate.h"
#include "modules/main_module/module.h"
#include "modules/main_module/view.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"

namespace {

constexpr const char* kBareViews = R"(
import QtQuick
Item {
  property bool second: false
  Rectangle { anchors.fill: parent; color: "#ffffff"; visible: !parent.second
    Text { anchors.centerIn: parent; text: "Wallet"; font.pixelSize: 20 } }
  Rectangle { anchors.fill: parent; color: "#f4f5f7"; visible: parent.second
    Text { anchors.centerIn: parent; text: "Settings"; font.pixelSize: 20 } }
}
)";

struct NoTasks : main_module::Delegate {
  void mainDidLoad() override {}
  void quitWithFailure(const QString&) override {}
};

// The nanoseconds from `change` to the next frame the window swaps.
double toNextFrame(QQuickWindow& window, const std::function<void()>& change) {
  return bench::toFrameWhere(window, change, [] { return true; }, 2000);
}

void verdicts() {
  QTemporaryDir temp;
  bench::startProcessState({"-d=" + temp.path().toStdString() + "/data"});
  QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
  global::getLocalAccountSensitiveSettings()->setFileName("0x04ab");
  NoTasks delegate;
  main_module::Module module(delegate, nullptr, nullptr, main_module::Services{});
  module.load();

  auto window = bench::showView(new QQuickView);
  window->setInitialProperties(bench::mainViewProperties(*window->engine(), module.view()));
  window->setSource(QUrl(QStringLiteral("qrc:/main_module/MainView.qml")));
  auto bare = bench::showView(new QQuickView);
  QQmlComponent component(bare->engine());
  component.setData(kBareViews, QUrl());
  bare->setContent(QUrl(), &component, component.create());
  if (window->status() != QQuickView::Ready || !bare->rootObject()) {
    std::fprintf(stderr, "the views did not load\n");
    return;
  }
  // The first frames, before any round.
  toNextFrame(*window, [] {});
  toNextFrame(*bare, [] {});

  bool settings = false;
  bool second = false;
  const auto medians = bench::interleavedMedians(
      {[&] {
         settings = !settings;
         return toNextFrame(*window,
                            [&] { module.view()->setActiveSectionById(settings ? "profileSettings" : "wallet"); });
       },
       [&] {
         second = !second;
         return toNextFrame(*bare, [&] { bare->rootObject()->setProperty("second", second); });
       }},
      31);
  bench::verdict(
      "section switch under 50 ms", medians[0] < 50e6,
      "window " + bench::formatNanoseconds(medians[0]) + ", bare window " + bench::formatNanoseconds(medians[1]));
  bare.reset();
  window.reset();
  module.destroy();
  global::destroyLocalAccountSensitiveSettings();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
