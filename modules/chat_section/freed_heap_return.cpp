#include "modules/chat_section/freed_heap_return.h"

#include <utility>

#include <QQmlApplicationEngine>

#include "qml_bridge/boundary_guard.h"
#include "services/global/qml_engine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace chat_section {

void releaseFreedHeap() {
  // The engine keeps what it read of every QML document for as long as it lives; once no
  // object of a document is left (the Wallet's page, gone when the Messages section took
  // its place), that reading is freed memory of the same kind: the objects' script
  // wrappers are collected first, as they hold their documents.
  if (QQmlApplicationEngine* engine = global::existingEngine()) {
    engine->collectGarbage();
    engine->trimComponentCache();
  }
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

FreedHeapReturn::FreedHeapReturn(std::function<void()> release, int quietMs) : m_release(std::move(release)) {
  m_quiet.setSingleShot(true);
  m_quiet.setInterval(quietMs);
  // Coarse: a return a little late costs nothing, and the timer wakes no one meanwhile.
  m_quiet.setTimerType(Qt::CoarseTimer);
  connect(&m_quiet, &QTimer::timeout, this, [this] {
    BRIDGE_SLOT {
      ++m_returns;
      if (m_release) m_release();
    };
  });
}

void FreedHeapReturn::churned() { m_quiet.start(); }

}  // namespace chat_section
