#include "app/startup/compiled_interface.h"

#include <QFile>

// Both defined by the build beside the compiled units (ui/CMakeLists.txt).
const char* veltrixCompiledInterfaceStamp();
int qInitResources_veltrix_ui();

bool useCompiledInterface() {
  QFile stamp(QStringLiteral(":/interface-stamp"));
  if (!stamp.open(QIODevice::ReadOnly)) return false;
  if (stamp.readAll() != QByteArray(veltrixCompiledInterfaceStamp())) return false;
  qInitResources_veltrix_ui();
  return true;
}
