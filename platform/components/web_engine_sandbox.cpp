#include "platform/components/web_engine_sandbox.h"

#include <QList>

namespace veltrixq {

bool webPagesCanOpen(bool runsAsRoot, const QByteArray& disableSandbox, const QByteArray& chromiumFlags) {
  if (!runsAsRoot || !disableSandbox.isEmpty()) return true;
  // The flags are words apart by spaces; only the whole word counts.
  return chromiumFlags.simplified().split(' ').contains("--no-sandbox");
}

}  // namespace veltrixq
