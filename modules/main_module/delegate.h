// What the main module asks of the application controller.
#pragma once

#include <QString>

#include <functional>

namespace main_module {

class Delegate {
 public:
  // Every section module has loaded: the post-onboarding tasks run now.
  virtual void mainDidLoad() = 0;
  // The program cannot go on with this profile: tell the user why and quit with a
  // failure exit code.
  virtual void quitWithFailure(const QString& message) = 0;
  // Calls `then` once the window can make the logged-in view without waiting to read its
  // documents; at once by default.
  virtual void whenMainViewRead(std::function<void()> then) { then(); }

 protected:
  ~Delegate() = default;
};

}  // namespace main_module
