// The main module on a fresh data folder, started and restarted as after login.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "modules/main_module/delegate.h"
#include "modules/main_module/module.h"

class EventEmitter;
namespace global { class LocalAccountSensitiveSettings; }
namespace bridge { class SectionModel; }

namespace main_module_test {

struct CountingDelegate : main_module::Delegate {
  int postOnboarding = 0;
  int failures = 0;
  QString failure;
  // Runs as the window reports itself loaded, to see what had loaded by then.
  std::function<void()> onMainDidLoad;
  void mainDidLoad() override {
    ++postOnboarding;
    if (onMainDidLoad) onMainDidLoad();
  }
  void quitWithFailure(const QString& message) override {
    ++failures;
    failure = message;
  }
};

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static global::LocalAccountSensitiveSettings* settings();
  // A fresh start of the window, as after a restart: the stored file is read anew.
  main_module::Module& start(const QString& stored = QString(), main_module::Services services = {});

  bridge::SectionModel& model();
  QString viewActiveId();
  QStringList activeRows();
  // The four places that name the active section.
  void expectActive(const QString& id, const QString& stored);

  QTemporaryDir m_temp;
  CountingDelegate m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::unique_ptr<main_module::Module> m_module;
};

}  // namespace main_module_test
