// A model shown by a QML window offscreen, for benchmarks that time a model change together
// with the view's relayout up to its next frame; and the time from a change of any window
// to the first frame that shows what the change asked for.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <cstdio>
#include <functional>
#include <memory>

#include "bench/wait_guard.h"

namespace bench {

// The item of that objectName at or below `from` in the item tree (which also holds the
// items loaders and repeaters made), or none.
inline QQuickItem* findItem(QQuickItem* from, const QString& objectName) {
  if (!from) return nullptr;
  if (from->objectName() == objectName) return from;
  for (QQuickItem* child : from->childItems())
    if (QQuickItem* found = findItem(child, objectName)) return found;
  return nullptr;
}

// The nanoseconds from `change` to the first frame the window swaps at which `shown`
// holds (work the change starts elsewhere, on the task pool say, included). A frame is
// asked for right after the change and every `nudgeMs` while waiting, in case the change
// alters nothing drawn; after `timeoutMs` the wait ends and gives that time. A change
// whose result arrives later (a page read on the task pool) asks for its own frames, and
// an extra frame drawn while it is under way costs the main thread a render the program
// does not make: such waits nudge only as a fallback, with a longer `nudgeMs`.
inline double toFrameWhere(QQuickWindow& window, const std::function<void()>& change,
                           const std::function<bool()>& shown, int timeoutMs = 5000, int nudgeMs = 50) {
  QEventLoop loop;
  QElapsedTimer clock;
  double at = -1;
  const auto swapped = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
    if (at >= 0 || !shown()) return;
    at = double(clock.nsecsElapsed());
    loop.quit();
  });
  QTimer nudge;
  QObject::connect(&nudge, &QTimer::timeout, &window, &QQuickWindow::update);
  const bench::WaitGuard guard(loop, timeoutMs);
  clock.start();
  change();
  window.update();
  nudge.start(nudgeMs);
  if (at < 0) loop.exec();
  QObject::disconnect(swapped);
  return at < 0 ? double(timeoutMs) * 1e6 : at;
}

// Takes the view, sizes it as the program's window and shows it offscreen.
inline std::unique_ptr<QQuickView> showView(QQuickView* view) {
  std::unique_ptr<QQuickView> owned(view);
  owned->setResizeMode(QQuickView::SizeRootObjectToView);
  owned->resize(1024, 720);
  owned->show();
  return owned;
}

class OffscreenView {
 public:
  // Makes the window of `qml` with `model` as its required property `property` and waits
  // for its first frame; false (with the error on stderr) when the window cannot be made.
  bool show(const char* qml, const char* property, QObject* model) {
    QQmlComponent component(&m_engine);
    component.setData(qml, QUrl());
    m_window.reset(qobject_cast<QQuickWindow*>(
        component.createWithInitialProperties({{property, QVariant::fromValue<QObject*>(model)}})));
    if (!m_window) {
      std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
      return false;
    }
    settle();
    return true;
  }

  bool ok() const { return bool(m_window); }
  QQuickWindow* window() const { return m_window.get(); }

  // Asks for a frame and waits for it: the polish of the view (its relayout) comes first.
  void settle() {
    QEventLoop loop;
    QObject::connect(m_window.get(), &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    m_window->update();
    loop.exec();
  }

 private:
  QQmlEngine m_engine;
  std::unique_ptr<QQuickWindow> m_window;
};

}  // namespace bench
