// Pictures of a test's window for a person to look at. With VELTRIX_UI_SHOT_DIR set to a
// folder, a window as it looks now is kept there as <name>.png; without it nothing is
// drawn or kept. A picture is never compared: what a person would see wrong is asserted
// by the tests themselves.
#pragma once

#include <QQuickWindow>
#include <QString>

#include "tests/core/tasks/run_events.h"

// The folder pictures go to, or empty when none are asked for.
inline QString shotFolder() { return qEnvironmentVariable("VELTRIX_UI_SHOT_DIR"); }

// Keeps the window's picture as <name>.png in the folder, after its events have run for
// `settleMs` (what was just asked for is drawn by then).
inline void keepShot(QQuickWindow& window, const QString& name, int settleMs = 100) {
  const QString folder = shotFolder();
  if (folder.isEmpty()) return;
  runEventsFor(settleMs);
  window.grabWindow().save(folder + "/" + name + ".png");
}
