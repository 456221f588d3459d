// Connects the fake backend's signal callback to the program's intake for one test
// and undoes it afterwards, so that emitted signal texts reach a signals manager.
#pragma once

#include "core/signals/signal_receivers.h"
#include "services/signals/signals_manager.h"
#include "platform/backend/fake/fake_backend.h"

// A fresh fake backend with the program's callbacks installed; with a manager, that
// manager receives the signals.
inline void connectSignalIntake(SignalsManager* manager = nullptr) {
  fake_backend::reset();
  installBackendCallbacks();
  if (manager) setSignalReceivers(manager, nullptr);
}

// No receivers any more, and the fake backend back to its fresh state.
inline void disconnectSignalIntake() {
  clearSignalReceivers();
  fake_backend::reset();
}
