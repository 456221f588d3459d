// A fresh data folder for one test: the process-wide start-up state pointed at a
// temporary folder (with the given further arguments), released and made anew each
// time. Tests of services and modules that write local settings or files use it.
#pragma once

#include <QTemporaryDir>
#include <sstream>
#include <string>
#include <vector>

#include "core/config/environment.h"
#include "core/config/process_state.h"

class TempDataFolder {
 public:
  // False when the temporary folder could not be made.
  bool start(std::vector<std::string> arguments = {}) {
    if (!m_dir.isValid()) return false;
    arguments.push_back("-d=" + m_dir.path().toStdString());
    std::ostringstream out;
    startup::releaseProcessState();
    startup::initProcessState(std::move(arguments), config::MapEnvironment({}, "/tmp"), {"veltrix", out});
    return true;
  }
  QString path() const { return m_dir.path(); }

 private:
  QTemporaryDir m_dir;
};
