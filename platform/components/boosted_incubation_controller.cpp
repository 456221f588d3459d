/*
 * Incubates QML objects in timed slices: the engine's count callback starts and stops the frame
 * timer, and each tick takes its slice length from how long the current busy stretch has lasted.
 */
#include "platform/components/boosted_incubation_controller.h"

#include <algorithm>

namespace veltrixq {

BoostedIncubationController::BoostedIncubationController(int sliceMs, int boostAfterMs, int boostFactor,
                                                         QObject* parent)
    : QObject(parent),
      m_sliceMs(std::max(1, sliceMs)),
      m_boostAfterMs(std::max(0, boostAfterMs)),
      m_boostFactor(std::max(1, boostFactor)) {
  m_timer.setInterval(kFrameMs);
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, &BoostedIncubationController::tick);
}

int BoostedIncubationController::currentSliceMs() const {
  const bool boosted = m_busySince.isValid() && m_busySince.elapsed() >= m_boostAfterMs;
  return boosted ? m_sliceMs * m_boostFactor : m_sliceMs;
}

void BoostedIncubationController::incubatingObjectCountChanged(int count) {
  // Later count changes within one busy stretch leave the clock alone; restarting it would keep
  // putting off the boost.
  if (count > 0 && !m_timer.isActive()) {
    m_busySince.start();
    m_timer.start();
  } else if (count == 0) {
    m_timer.stop();
    m_busySince.invalidate();
  }
}

void BoostedIncubationController::tick() {
  if (incubatingObjectCount() > 0) incubateFor(currentSliceMs());
}

}  // namespace veltrixq
