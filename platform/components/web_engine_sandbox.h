// Whether the embedded web engine can show pages in this process. Run as root with its
// sandbox on, the engine ends the whole process at the first page instead of running
// sandboxed as root. The sandbox is off only when the user turned it off
// (QTWEBENGINE_DISABLE_SANDBOX set to any text, or --no-sandbox among the engine's
// QTWEBENGINE_CHROMIUM_FLAGS); the program never turns it off itself.
#pragma once

#include <QByteArray>

namespace veltrixq {

// The answer for a process that does or does not run as root, with these two
// environment values (empty when unset).
bool webPagesCanOpen(bool runsAsRoot, const QByteArray& disableSandbox, const QByteArray& chromiumFlags);

}  // namespace veltrixq
