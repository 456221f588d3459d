// A process state on a temporary data folder, a fresh fake backend and a fresh
// foundation for each test, and a record of the Qt messages raised meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

struct AppFoundation;

namespace controller_test {

// Starts the process state of a run with the given extra arguments (after
// "-d=<temp>"), replacing any earlier one.
void startProcessState(const std::string& dataDir, std::vector<std::string> extraArguments = {});

class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Lets queued calls run.
  static void processEvents();
  // Qt warnings and errors since SetUp.
  static QStringList qtProblems();

  // Scripts an active account and the settings the backend reports after login.
  static void scriptLoggedIn(const std::string& accountJson, const std::string& settingsJson);

  QTemporaryDir m_temp;
  std::string m_dataDir;
  std::shared_ptr<AppFoundation> m_foundation;
};

}  // namespace controller_test
