// Kept apart from the receivers so that code using only the receivers does not
// pull in the backend's exports.
#include "core/signals/signal_receivers.h"

#include "platform/backend/veltrix_backend.h"

void installBackendCallbacks() { SetSignalEventCallback(onBackendSignal); }
