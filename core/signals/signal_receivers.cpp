#include "core/signals/signal_receivers.h"

#include "core/foundation/app_quitting.h"
#include "core/signals/backend_signal_sink.h"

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
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The backend's texts of one burst: their UTF-8 bytes one after another in one buffer
// and where each ends, so that a signal costs its bytes' copy and no allocation of its
// own. A receiver that takes views (the signals manager) reads them as they are (its
// reader turns ill-formed sequences into replacement characters): a large signal is
// neither widened to UTF-16 here nor narrowed back on the main thread. Any other
// receiver gets each as the QString of its slot.
class ByteTexts {
 public:
  void add(const char* text) {
    m_bytes.append(text);
    m_ends.push_back(m_bytes.size());
  }
  std::size_t size() const { return m_ends.size(); }
  std::size_t capacity() const { return m_bytes.capacity() + m_ends.capacity() * sizeof(std::size_t); }
  void clear() {
    m_bytes.clear();
    m_ends.clear();
  }
  std::string_view view(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : m_ends[i - 1];
    return std::string_view(m_bytes.data() + begin, m_ends[i] - begin);
  }
  QString argument(std::size_t i) const {
    const std::string_view text = view(i);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }

 private:
  std::string m_bytes;
  std::vector<std::size_t> m_ends;
};

// The card's texts, each made a QString on the card's thread.
class StringTexts {
 public:
  void add(const char* text) { m_texts.push_back(QString::fromUtf8(text)); }
  std::size_t size() const { return m_texts.size(); }
  std::size_t capacity() const { return m_texts.capacity() * sizeof(QString); }
  void clear() { m_texts.clear(); }
  QString argument(std::size_t i) const { return m_texts[i]; }

 private:
  std::vector<QString> m_texts;
};

// One receiver's texts on their way to its thread. A callback appends its copy and
// posts a call to the receiver's thread only when no call is waiting there already;
// that call hands the texts to the receiver's slot in the order they came. A burst of
// signals so costs one posted call and one wake-up of the receiver's thread, not one
// per signal.
//
// The posted call takes the whole burst under one lock and hands it out from the
// receiver's thread, where only that thread reads it: a call that a slot's own event
// loop runs goes on with the same burst, so texts keep their order. A burst stays
// alive while a slot still reads one of its texts, and its emptied buffers take the
// next burst.
//
// The posted call holds the inbox and has the receiver as its context: a receiver
// deleted before the call runs takes the call, and the texts, with it.
//
// The lock is its road's (below): the one a callback holds while it finds the inbox
// and adds to it.
template <class Texts>
class Inbox : public std::enable_shared_from_this<Inbox<Texts>> {
 public:
  Inbox(QObject* receiver, int slot, std::mutex& mutex)
      : m_receiver(receiver), m_alive(receiver), m_slot(slot), m_sink(sinkOf(receiver)), m_mutex(mutex) {}

  // Called with m_mutex held. The call is posted under the lock too, so that a receiver
  // being replaced waits until it is.
  void addLocked(const char* text) {
    m_waiting.add(text);
    if (m_callWaiting) return;
    m_callWaiting = true;
    post();
  }

 private:
  void post() {
    QMetaObject::invokeMethod(
        m_receiver, [inbox = this->shared_from_this()] { inbox->deliver(); }, Qt::QueuedConnection);
  }

  // Hands over the texts that were waiting when the call began, oldest first, at most
  // kTextsPerCall of them; the rest go on in a call posted after what those texts' slots
  // queued. Texts that come meanwhile post a call of their own, which runs after the
  // events already waiting: a backend that signals without pause does not hold the
  // thread, and the work each signal queues (a notification, a reply's slot) runs before
  // the signals much later than it, not after the whole burst: a burst of thousands of
  // signals does not pile up thousands of such calls, each holding its copies, until
  // its end.
  void deliver() {
    {
      std::lock_guard lock(m_mutex);
      m_callWaiting = false;
      if (m_waiting.size() > 0) {
        // The burst leaves its buffers behind, those of an earlier burst taking their
        // place, so that the next burst is copied into room already there.
        std::unique_ptr<Texts> burst = m_spare ? std::move(m_spare) : std::make_unique<Texts>();
        std::swap(*burst, m_waiting);
        m_left += burst->size();
        m_taken.push_back(std::move(burst));
      }
    }
    ++m_depth;
    std::size_t handed = 0;
    for (std::size_t left = m_left; left > 0; --left) {
      // A call that a slot's own event loop ran took them already.
      if (m_left == 0) break;
      if (handed++ == kTextsPerCall) {
        std::lock_guard lock(m_mutex);
        if (!m_callWaiting) {
          m_callWaiting = true;
          post();
        }
        break;
      }
      const Texts& burst = *m_taken.front();
      const std::size_t index = m_next++;
      if (m_next == burst.size()) {
        // Kept until no call is inside a slot: a slot that runs the event loop may
        // still read its text when a nested call ends the burst.
        m_done.push_back(std::move(m_taken.front()));
        m_taken.pop_front();
        m_next = 0;
      }
      --m_left;
      // A slot that deleted its own receiver gets nothing more, as queued calls to a
      // deleted object go with it.
      if (!m_alive) break;
      // A receiver that takes views gets the bytes as they lie in the burst.
      if constexpr (kViews) {
        if (m_sink) {
          m_sink->receiveSignalText(burst.view(index));
          continue;
        }
      }
      // The slot's own call, as a queued call would make it; it runs under its
      // boundary guard.
      auto argument = burst.argument(index);
      void* arguments[] = {nullptr, &argument};
      QMetaObject::metacall(m_receiver, QMetaObject::InvokeMetaMethod, m_slot, arguments);
    }
    if (--m_depth == 0) recycleDone();
  }

  // The bursts handed out go; one of them, emptied, is the next burst's room, unless
  // it grew beyond a usual burst.
  void recycleDone() {
    if (m_done.empty()) return;
    std::unique_ptr<Texts> room = std::move(m_done.back());
    m_done.clear();
    if (room->capacity() > kRoomKept) return;
    room->clear();
    std::lock_guard lock(m_mutex);
    if (!m_spare) m_spare = std::move(room);
  }

  static constexpr std::size_t kRoomKept = std::size_t{1} << 20;
  // The most texts one posted call hands out.
  static constexpr std::size_t kTextsPerCall = 128;
  // The backend's texts, kept as bytes, can be lent as views.
  static constexpr bool kViews = std::is_same_v<Texts, ByteTexts>;
  static BackendSignalSink* sinkOf(QObject* receiver) {
    if constexpr (kViews) return dynamic_cast<BackendSignalSink*>(receiver);
    return nullptr;
  }

  QObject* const m_receiver;   // the posted call's context
  const QPointer<QObject> m_alive;  // read on the receiver's thread only
  const int m_slot;
  BackendSignalSink* const m_sink;  // the receiver, where it takes views
  std::mutex& m_mutex;
  Texts m_waiting;  // under m_mutex
  std::unique_ptr<Texts> m_spare;  // under m_mutex
  bool m_callWaiting = false;  // a posted call that has not begun; under m_mutex
  // The bursts taken and not yet handed out, the next text of the first and how many
  // are left in all; the bursts handed out while a call is inside a slot; how many
  // calls are: the receiver's thread's alone.
  std::deque<std::unique_ptr<Texts>> m_taken;
  std::size_t m_next = 0;
  std::size_t m_left = 0;
  std::vector<std::unique_ptr<Texts>> m_done;
  int m_depth = 0;
};

std::atomic<void (*)()> g_postProbe{nullptr};

// One kind of signal: its receiver and the inbox its callback fills. A callback finds
// the inbox and adds its text under the road's one lock, which the inbox's own reading
// takes too: a text costs one lock and no other locked operation. Set and clear
// replace the inbox under the same lock, so once they return no callback is still
// using the former one; the texts it already holds are delivered by its posted call.
template <class Texts>
struct Road {
  explicit Road(const char* slotSignature) : slot(slotSignature) {}

  const char* const slot;
  std::atomic<QObject*> receiver{nullptr};
  std::mutex mutex;
  std::shared_ptr<Inbox<Texts>> inbox;  // under mutex

  void set(QObject* newReceiver) {
    std::shared_ptr<Inbox<Texts>> created;
    if (newReceiver) {
      const int index = newReceiver->metaObject()->indexOfMethod(slot);
      if (index < 0)
        qWarning("signal receivers: %s has no slot %s", newReceiver->metaObject()->className(), slot);
      else
        created = std::make_shared<Inbox<Texts>>(newReceiver, index, mutex);
    }
    receiver.store(newReceiver);
    std::lock_guard lock(mutex);
    inbox.swap(created);
    // The former inbox goes here unless a posted call still holds it.
  }
};

Road<ByteTexts> g_backend{"receiveSignal(QString)"};
Road<StringTexts> g_card{"receiveQuilletSignalV2(QString)"};

template <class Texts>
void post(Road<Texts>& road, const char* text) {
  if (appQuitting()) return;
  std::lock_guard lock(road.mutex);
  if (Inbox<Texts>* inbox = road.inbox.get()) {
    if (auto probe = g_postProbe.load()) probe();
    inbox->addLocked(text ? text : "");
  }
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
