// The two process-wide receivers of library signals and the C callbacks that
// feed them. A callback runs on the library's own thread: unless the application
// is quitting it appends the text, copied, to its receiver's inbox and returns; it
// waits for nothing but the inbox's short lock, never for the main thread. Only a
// callback that finds the inbox empty posts a queued call to the receiver's thread,
// which hands every waiting text, in the order they came, to the receiver's slot
// ("receiveSignal(QString)" for the backend, "receiveQuilletSignalV2(QString)" for the
// card): a burst of signals wakes the receiver's thread once. A backend receiver that
// is also a BackendSignalSink (backend_signal_sink.h), as the signals manager is, gets
// the same texts as views of their UTF-8 bytes instead, lent for the length of the
// call: one that keeps a text copies it.
//
// Start-up sets both receivers, then calls installBackendCallbacks. Shut-down
// calls clearSignalReceivers before it deletes the receivers: it empties both and
// waits until no callback is still posting to them. Texts already posted are still
// delivered to a receiver that lives on; a deleted receiver's go with it.
#pragma once

class QObject;

void setSignalReceivers(QObject* backendReceiver, QObject* cardReceiver);
void clearSignalReceivers();

QObject* backendSignalReceiver();
QObject* cardSignalReceiver();

// For tests of the shut-down wait: a function that every callback runs once it has
// read a receiver, before it posts; none by default.
void setSignalPostProbe(void (*probe)());

// Registers onBackendSignal with the backend's SetSignalEventCallback, then
// onSmartCardSignal with the card library's QuilletSetSignalEventCallback.
void installBackendCallbacks();

extern "C" {
void onBackendSignal(const char* signalJson);
void onSmartCardSignal(const char* signalJson);
}
