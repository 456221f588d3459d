// What the main module asks of the application controller.
#pragma once

namespace main_module {

class Delegate {
 public:
  // Every section module has loaded.
  virtual void runPostOnboardingTasks() = 0;

 protected:
  ~Delegate() = default;
};

}  // namespace main_module
