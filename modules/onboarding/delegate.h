// What the onboarding module asks of the application controller.
#pragma once

#include <string>

namespace onboarding {

class Delegate {
 public:
  // The onboarding module has loaded: the interface can be shown.
  virtual void onboardingDidLoad() = 0;
  // A profile is logged in and its messenger runs: load the application.
  virtual void load() = 0;
  // The application is ready for URLs that arrived meanwhile.
  virtual void activatePendingUrl() = 0;
  // Starts the logged-in profile's messenger: empty when the start was queued
  // (or had been already), else why it could not be.
  virtual std::string startMessenger() = 0;

 protected:
  ~Delegate() = default;
};

}  // namespace onboarding
