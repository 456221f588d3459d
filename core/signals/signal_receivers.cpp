#include "core/signals/signal_receivers.h"

#include "core/foundation/app_quitting.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <atomic>
#include <thread>

namespace {

std::atomic<QObject*> g_backendReceiver{nullptr};
std::atomic<QObject*> g_cardReceiver{nullptr};
// Callbacks between reading a receiver and finishing their post.
std::atomic<int> g_postsInFlight{0};
std::atomic<void (*)()> g_postProbe{nullptr};

// The text goes as the argument the receiver's slot takes: the backend's as its UTF-8
// bytes, which the signals manager reads as they are (its reader turns ill-formed
// sequences into replacement characters), so a large signal is neither widened to
// UTF-16 here nor narrowed back on the main thread; the card's as a QString.
void invokeWithText(QObject* receiver, const char* slot, const QByteArray& text) {
  QMetaObject::invokeMethod(receiver, slot, Qt::QueuedConnection, Q_ARG(QByteArray, text));
}
void invokeWithText(QObject* receiver, const char* slot, const QString& text) {
  QMetaObject::invokeMethod(receiver, slot, Qt::QueuedConnection, Q_ARG(QString, text));
}
QByteArray copiedText(const char* text, const QByteArray*) { return QByteArray(text); }
QString copiedText(const char* text, const QString*) { return QString::fromUtf8(text); }

template <class Text>
void post(std::atomic<QObject*>& receiverSlot, const char* slot, const char* text) {
  if (appQuitting()) return;
  // Counted before the receiver is read, so clearSignalReceivers either makes this
  // read see no receiver or waits for the post to finish.
  g_postsInFlight.fetch_add(1);
  if (QObject* receiver = receiverSlot.load()) {
    if (auto probe = g_postProbe.load()) probe();
    invokeWithText(receiver, slot, copiedText(text ? text : "", static_cast<const Text*>(nullptr)));
  }
  g_postsInFlight.fetch_sub(1);
}

}  // namespace

void setSignalReceivers(QObject* backendReceiver, QObject* cardReceiver) {
  g_backendReceiver.store(backendReceiver);
  g_cardReceiver.store(cardReceiver);
}

void clearSignalReceivers() {
  g_backendReceiver.store(nullptr);
  g_cardReceiver.store(nullptr);
  while (g_postsInFlight.load() != 0) std::this_thread::yield();
}

QObject* backendSignalReceiver() { return g_backendReceiver.load(); }
QObject* cardSignalReceiver() { return g_cardReceiver.load(); }

void setSignalPostProbe(void (*probe)()) { g_postProbe.store(probe); }

extern "C" {
void onBackendSignal(const char* signalJson) { post<QByteArray>(g_backendReceiver, "receiveSignal", signalJson); }
void onSmartCardSignal(const char* signalJson) {
  post<QString>(g_cardReceiver, "receiveQuilletSignalV2", signalJson);
}
}
