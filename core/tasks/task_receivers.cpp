/*
 * Gives QObject receivers numeric handles, so that a worker can name a receiver without holding
 * its pointer. Posting queues a closure to the application object's thread, where the handle is
 * looked up and the slot invoked by name. The registry's two maps are filled together under one
 * mutex, and the receiver's destroyed signal removes its entries from both.
 */
#include "core/tasks/task_receivers.h"

#include "core/foundation/app_quitting.h"
#include "core/log/log.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <mutex>
#include <unordered_map>

namespace {

const vlog::Logger kLog{"task-threadpool"};

class Registry {
 public:
  std::uint64_t handleOf(QObject* receiver) {
    std::uint64_t handle;
    {
      std::lock_guard guard(m_lock);
      // m_last advances only when the insertion happens: with m_last at 4 a new receiver gets 5,
      // while a known one returns its stored handle and leaves 4.
      auto [it, added] = m_handles.try_emplace(receiver, m_last + 1);
      if (!added) return it->second;
      handle = ++m_last;
      m_receivers.emplace(handle, QPointer<QObject>(receiver));
    }
    // Runs in ~QObject, so an address reused by a later object gets a new handle.
    QObject::connect(receiver, &QObject::destroyed, [this, receiver, handle] { forget(receiver, handle); });
    return handle;
  }

  QObject* find(std::uint64_t handle) {
    std::lock_guard guard(m_lock);
    auto it = m_receivers.find(handle);
    return it == m_receivers.end() ? nullptr : it->second.data();
  }

 private:
  void forget(QObject* receiver, std::uint64_t handle) {
    std::lock_guard guard(m_lock);
    m_receivers.erase(handle);
    auto it = m_handles.find(receiver);
    // The pointer's entry goes only while it still carries this handle, so a registration under a
    // newer handle survives.
    if (it != m_handles.end() && it->second == handle) m_handles.erase(it);
  }

  std::mutex m_lock;
  std::uint64_t m_last = 0;
  std::unordered_map<QObject*, std::uint64_t> m_handles;
  std::unordered_map<std::uint64_t, QPointer<QObject>> m_receivers;
};

Registry& registry() {
  static Registry* instance = new Registry;  // lives to the end of the process
  return *instance;
}

void deliver(std::uint64_t handle, const std::string& slot, const QString& text) {
  // find has released the mutex by the time the slot runs, so the slot may itself register
  // receivers without deadlocking.
  QObject* receiver = registry().find(handle);
  if (!receiver) {
    kLog.debug("task result dropped, receiver gone", {{"slot", slot}});
    return;
  }
  try {
    if (!QMetaObject::invokeMethod(receiver, slot.c_str(), Qt::AutoConnection, Q_ARG(QString, text))) {
      kLog.error("task result slot not found",
                 {{"slot", slot}, {"receiver", receiver->metaObject()->className()}});
    }
  } catch (const std::exception& e) {
    kLog.error("task result slot failed", {{"slot", slot}, {"error", e.what()}});
  } catch (...) {
    kLog.error("task result slot failed", {{"slot", slot}, {"error", "unknown error"}});
  }
}

}  // namespace

std::uint64_t taskReceiverHandle(QObject* receiver) { return receiver ? registry().handleOf(receiver) : 0; }

QObject* liveTaskReceiver(std::uint64_t handle) { return registry().find(handle); }

void postToTaskReceiver(std::uint64_t handle, std::string slot, QString text) {
  QCoreApplication* app = appQuitting() || handle == 0 ? nullptr : QCoreApplication::instance();
  if (!app) return;
  // Queued even when the caller is already on the application's thread, so the slot never runs
  // inside this call; the closure owns both texts until then.
  QMetaObject::invokeMethod(
      app, [handle, slot = std::move(slot), text = std::move(text)] { deliver(handle, slot, text); },
      Qt::QueuedConnection);
}
