// Kept apart from the receivers so that code using only the receivers does not
// pull in the libraries' exports.
#include "core/signals/signal_receivers.h"

#include "platform/backend/veltrix_backend.h"
#include "platform/card/quillet.h"

void installBackendCallbacks() {
  SetSignalEventCallback(onBackendSignal);
  QuilletSetSignalEventCallback(onSmartCardSignal);
}
