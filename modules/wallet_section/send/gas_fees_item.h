// The gas fee levels of one route path as QML reads them, in gwei: fixed when built.
#pragma once

#include <memory>

#include "qml_bridge/bridge_object.h"
#include "services/transaction/route_suggestion.h"

namespace send {

// The levels as the route answer gives them.
using GasFees = transaction::LegacyGasFeesDto;

class GasFeesItem : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(double gasPrice READ getGasPrice CONSTANT FINAL)
  Q_PROPERTY(double baseFee READ getBaseFee CONSTANT FINAL)
  Q_PROPERTY(double maxPriorityFeePerGas READ getMaxPriorityFeePerGas CONSTANT FINAL)
  Q_PROPERTY(double maxFeePerGasL READ getMaxFeePerGasL CONSTANT FINAL)
  Q_PROPERTY(double maxFeePerGasM READ getMaxFeePerGasM CONSTANT FINAL)
  Q_PROPERTY(double maxFeePerGasH READ getMaxFeePerGasH CONSTANT FINAL)
  Q_PROPERTY(double l1GasFee READ getL1GasFee CONSTANT FINAL)
  Q_PROPERTY(bool eip1559Enabled READ getEip1559Enabled CONSTANT FINAL)
 public:
  explicit GasFeesItem(const GasFees& fees = {});
  ~GasFeesItem() override;
  const GasFees& fees() const { return m_fees; }

 public slots:
  double getGasPrice() const;
  double getBaseFee() const;
  double getMaxPriorityFeePerGas() const;
  double getMaxFeePerGasL() const;
  double getMaxFeePerGasM() const;
  double getMaxFeePerGasH() const;
  double getL1GasFee() const;
  bool getEip1559Enabled() const;
 private:
  const GasFees m_fees;
};

}  // namespace send
