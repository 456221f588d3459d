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
// for three looks in a row; true also when the item went meanwhile.
inline bool waitUntilSettled(QQmlEngine& engine, QQuickItem* target) {
  const QPointer<QQuickItem> guard(target);
  QRectF last;
  int still = 0;
  return runEventsUntil([&] {
    if (!guard) return true;
    const QRectF now = guard->mapRectToScene(QRectF(0, 0, guard->width(), guard->height()));
    still = now == last && !now.isEmpty() && !stillIncubating(engine) ? still + 1 : 0;
    last = now;
    return still >= 3;
  });
}

// As waitUntilSettled, but the place must hold over two drawn frames of the item's
// window. A menu lays out the entries it shows when it draws: looks with no frame
// between them can all see an entry's stale place, and a click there closes the menu
// instead of picking the entry.
inline bool waitUntilDrawnStill(QQmlEngine& engine, QQuickItem* target) {
  const QPointer<QQuickItem> guard(target);
  const QPointer<QQuickWindow> window(target ? target->window() : nullptr);
  if (!window) return waitUntilSettled(engine, target);
  int frames = 0;
  const QMetaObject::Connection counting =
      QObject::connect(window.data(), &QQuickWindow::frameSwapped, [&frames] { ++frames; });
  QRectF last;
  int still = 0;
  int framesSeen = -1;
  const bool settled = runEventsUntil([&] {
    if (!guard) return true;
    window->update();
    const QRectF now = guard->mapRectToScene(QRectF(0, 0, guard->width(), guard->height()));
    if (now != last || now.isEmpty() || stillIncubating(engine)) {
      still = 0;
      framesSeen = frames;
    } else if (frames != framesSeen) {
      ++still;
      framesSeen = frames;
    }
    last = now;
    return still >= 2;
  });
  QObject::disconnect(counting);
  return settled;
}

// Waits until the engine makes nothing any more: an engine that goes while it still
// makes items warns about each of them.
inline bool waitUntilNothingIncubates(QQmlEngine& engine) {
  return runEventsUntil([&] { return !stillIncubating(engine); });
}

// A button of a one-row bar (a tab, a toolbar's button) that waits in the bar's More
// menu for want of room: a person reaches it through that menu, as its entry named
// objectName + "MenuEntry".
inline bool folded(const QQuickItem* target) { return target && target->property("folded").toBool(); }
// The More button of the bar whose entry that is.
inline QQuickItem* moreButtonOf(const QQuickItem* target) {
  return target && target->parentItem() ? target->parentItem()->property("moreButton").value<QQuickItem*>() : nullptr;
}

}  // namespace ui_test
