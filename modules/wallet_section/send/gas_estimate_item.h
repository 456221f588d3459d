// The totals of a route suggestion: fees in the native currency, token fees and the
// sum of the time classes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "qml_bridge/bridge_object.h"

namespace send {

struct GasEstimate {
  double totalFeesInNativeCrypto = 0;
  double totalTokenFees = 0;
  std::int64_t totalTime = 0;
};

// Fixed when built: the change signals are declared for QML and never emitted.
class GasEstimateItem : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(double totalFeesInNativeCrypto READ getTotalFeesInNativeCrypto NOTIFY totalFeesInNativeCryptoChanged FINAL)
  Q_PROPERTY(double totalTokenFees READ getTotalTokenFees NOTIFY totalTokenFeesChanged FINAL)
  Q_PROPERTY(qlonglong totalTime READ getTotalTime NOTIFY totalTimeChanged FINAL)
 public:
  explicit GasEstimateItem(GasEstimate fields = {});
  ~GasEstimateItem() override;
  const GasEstimate& fields() const { return m_fields; }

 signals:
  void totalFeesInNativeCryptoChanged();
  void totalTokenFeesChanged();
  void totalTimeChanged();

 public slots:
  double getTotalFeesInNativeCrypto() const;
  double getTotalTokenFees() const;
  qlonglong getTotalTime() const;

 private:
  const GasEstimate m_fields;
};

}  // namespace send
