// What the onboarding module asks of the application controller.
#pragma once

namespace onboarding {

class Delegate {
 public:
  // The onboarding module has loaded: the interface can be shown.
  virtual void onboardingDidLoad() = 0;
  // A profile is logged in and its messenger runs: load the application.
  virtual void load() = 0;
  // The application is ready for URLs that arrived meanwhile.
  virtual void activatePendingUrl() = 0;

 protected:
  ~Delegate() = default;
};

}  // namespace onboarding
