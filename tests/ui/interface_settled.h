// Waits for the window's interface to settle before a walk acts on it.
#pragma once

#include <QPointer>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>

#include "tests/core/tasks/run_events.h"

namespace ui_test {

// True while the engine still makes items asynchronously (an asynchronous Loader's
// screen, a list's delegates): an item found then may not have its place yet, and a
// click at its centre lands somewhere else.
inline bool stillIncubating(QQmlEngine& engine) {
  const QQmlIncubationController* controller = engine.incubationController();
  return controller && controller->incubatingObjectCount() > 0;
}

// Waits until nothing is being made and the item kept its place and size, not empty,
// over two frames of its window in a row; true also when the item went meanwhile. The
// window lays its items out just before it draws a frame (a menu that changed which
// entries it shows places them then), so looks without a frame between them can all
// see the same stale place.
inline bool waitUntilSettled(QQmlEngine& engine, QQuickItem* target) {
  const QPointer<QQuickItem> guard(target);
  const QPointer<QQuickWindow> window(target ? target->window() : nullptr);
  int frames = 0;
  QMetaObject::Connection counting;
  if (window) counting = QObject::connect(window.data(), &QQuickWindow::frameSwapped, [&frames] { ++frames; });
  QRectF last;
  int still = 0;
  int framesSeen = -1;
  const bool settled = runEventsUntil([&] {
    if (!guard) return true;
    if (window) window->update();
    const QRectF now = guard->mapRectToScene(QRectF(0, 0, guard->width(), guard->height()));
    if (now != last || now.isEmpty() || stillIncubating(engine)) {
      still = 0;
      framesSeen = frames;
    } else if (!window || frames != framesSeen) {
      ++still;
      framesSeen = frames;
    }
    last = now;
    return still >= (window ? 2 : 3);
  });
  QObject::disconnect(counting);
  return settled;
}

// Waits until the engine makes nothing any more: an engine that goes while it still
// makes items warns about each of them.
inline bool waitUntilNothingIncubates(QQmlEngine& engine) {
  return runEventsUntil([&] { return !stillIncubating(engine); });
}

}  // namespace ui_test
