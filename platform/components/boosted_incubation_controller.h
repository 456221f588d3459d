// Drives asynchronous QML incubation from a frame timer, with more time per frame
// once incubation has been busy for a while.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QQmlIncubationController>
#include <QTimer>

namespace veltrixq {

class BoostedIncubationController : public QObject, public QQmlIncubationController {
  Q_OBJECT
 public:
  static constexpr int kFrameMs = 16;

  BoostedIncubationController(int sliceMs, int boostAfterMs, int boostFactor, QObject* parent = nullptr);

  // The time the next tick incubates for.
  int currentSliceMs() const;

 protected:
  void incubatingObjectCountChanged(int count) override;

 private:
  void tick();

  int m_sliceMs;
  int m_boostAfterMs;
  int m_boostFactor;
  QTimer m_timer;
  QElapsedTimer m_busySince;
};

}  // namespace veltrixq
