// The two process-wide receivers of library signals and the C callbacks that
// feed them. A callback runs on the library's own thread: unless the application
// is quitting it posts the text, copied, as a queued call of the receiver's slot
// ("receiveSignal(QByteArray)" for the backend, its UTF-8 bytes as they came;
// "receiveQuilletSignalV2(QString)" for the card) and
// returns; it takes no lock and never waits for the main thread.
//
// Start-up sets both receivers, then calls installBackendCallbacks. Shut-down
// calls clearSignalReceivers before it deletes the receivers: it empties both and
// waits until no callback is still posting to them.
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
