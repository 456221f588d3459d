#include "core/signals/signal_receivers.h"

#include "core/foundation/app_quitting.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// One receiver's texts on their way to its thread. A callback appends its copy and
// posts a call to the receiver's thread only when no call is waiting there already;
// that call hands the texts to the receiver's slot in the order they came. A burst of
// signals so costs one posted call and one wake-up of the receiver's thread, not one
// per signal.
//
// The posted call holds the inbox and has the receiver as its context: a receiver
// deleted before the call runs takes the call, and the texts, with it.
template <class Text>
class Inbox : public std::enable_shared_from_this<Inbox<Text>> {
 public:
  Inbox(QObject* receiver, int slot) : m_receiver(receiver), m_alive(receiver), m_slot(slot) {}

  void add(Text text) {
    bool postNow = false;
    {
      std::lock_guard lock(m_mutex);
      m_texts.push_back(std::move(text));
      postNow = !m_callWaiting;
      m_callWaiting = true;
    }
    if (postNow) post();
  }

 private:
  void post() {
    QMetaObject::invokeMethod(
        m_receiver, [inbox = this->shared_from_this()] { inbox->deliver(); }, Qt::QueuedConnection);
  }

  // Hands over the texts that were waiting when the call began, oldest first. Texts
  // that come meanwhile post a call of their own, which runs after the events already
  // waiting: a backend that signals without pause does not hold the thread.
  void deliver() {
    std::size_t left = 0;
    {
      std::lock_guard lock(m_mutex);
      m_callWaiting = false;
      left = m_texts.size();
    }
    for (; left > 0; --left) {
      Text text;
      {
        std::lock_guard lock(m_mutex);
        // A call that a slot's own event loop ran took them already.
        if (m_texts.empty()) return;
        text = std::move(m_texts.front());
        m_texts.pop_front();
      }
      // A slot that deleted its own receiver gets nothing more, as queued calls to a
      // deleted object go with it.
      if (!m_alive) return;
      // The slot's own call, as a queued call would make it; it runs under its
      // boundary guard.
      void* arguments[] = {nullptr, &text};
      QMetaObject::metacall(m_receiver, QMetaObject::InvokeMetaMethod, m_slot, arguments);
    }
  }

  QObject* const m_receiver;   // the posted call's context
  const QPointer<QObject> m_alive;  // read on the receiver's thread only
  const int m_slot;
  std::mutex m_mutex;
  std::deque<Text> m_texts;
  bool m_callWaiting = false;  // a posted call that has not begun
};

// Callbacks between reading an inbox and finishing with it.
std::atomic<int> g_postsInFlight{0};
std::atomic<void (*)()> g_postProbe{nullptr};

void waitForPostsInFlight() {
  while (g_postsInFlight.load() != 0) std::this_thread::yield();
}

// One kind of signal: its receiver and the inbox its callback fills. The callback
// reads only `inbox`; set and clear keep the inbox alive until no callback can still
// be using it.
template <class Text>
struct Road {
  explicit Road(const char* slotSignature) : slot(slotSignature) {}

  const char* const slot;
  std::atomic<QObject*> receiver{nullptr};
  std::atomic<Inbox<Text>*> inbox{nullptr};
  std::mutex ownerMutex;
  std::shared_ptr<Inbox<Text>> owner;

  void set(QObject* newReceiver) {
    std::shared_ptr<Inbox<Text>> created;
    if (newReceiver) {
      const int index = newReceiver->metaObject()->indexOfMethod(slot);
      if (index < 0)
        qWarning("signal receivers: %s has no slot %s", newReceiver->metaObject()->className(), slot);
      else
        created = std::make_shared<Inbox<Text>>(newReceiver, index);
    }
    std::lock_guard lock(ownerMutex);
    receiver.store(newReceiver);
    inbox.store(created.get());
    // A callback that read the former inbox finishes with it before it goes; the
    // texts it already holds are still delivered by its posted call.
    waitForPostsInFlight();
    owner = std::move(created);
  }
};

Road<QByteArray> g_backend{"receiveSignal(QByteArray)"};
Road<QString> g_card{"receiveQuilletSignalV2(QString)"};

// The text as the receiver's slot takes it: the backend's as its UTF-8 bytes, which
// the signals manager reads as they are (its reader turns ill-formed sequences into
// replacement characters), so a large signal is neither widened to UTF-16 here nor
// narrowed back on the main thread; the card's as a QString.
QByteArray copiedText(const char* text, const QByteArray*) { return QByteArray(text); }
QString copiedText(const char* text, const QString*) { return QString::fromUtf8(text); }

template <class Text>
void post(Road<Text>& road, const char* text) {
  if (appQuitting()) return;
  // Counted before the inbox is read, so set and clear either make this read see the
  // new inbox or wait until the text is in the one it read.
  g_postsInFlight.fetch_add(1);
  if (Inbox<Text>* inbox = road.inbox.load()) {
    if (auto probe = g_postProbe.load()) probe();
    inbox->add(copiedText(text ? text : "", static_cast<const Text*>(nullptr)));
  }
  g_postsInFlight.fetch_sub(1);
}

}  // namespace

void setSignalReceivers(QObject* backendReceiver, QObject* cardReceiver) {
  g_backend.set(backendReceiver);
  g_card.set(cardReceiver);
}

void clearSignalReceivers() { setSignalReceivers(nullptr, nullptr); }

QObject* backendSignalReceiver() { return g_backend.receiver.load(); }
QObject* cardSignalReceiver() { return g_card.receiver.load(); }

void setSignalPostProbe(void (*probe)()) { g_postProbe.store(probe); }

extern "C" {
void onBackendSignal(const char* signalJson) { post(g_backend, signalJson); }
void onSmartCardSignal(const char* signalJson) { post(g_card, signalJson); }
}
