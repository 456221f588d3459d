/*
 * Picks the loop by prefix, so a platform with options, such as "minimal:x", counts as headless.
 */
#include "app/startup/render_loop.h"

QByteArray renderLoopFor(const QByteArray& platform) {
  const bool headless = platform.startsWith("offscreen") || platform.startsWith("minimal");
  return headless ? QByteArrayLiteral("basic") : QByteArrayLiteral("threaded");
}
