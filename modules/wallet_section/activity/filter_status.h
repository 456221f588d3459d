// The state of an activity controller's filter as QML follows it: whether the filter
// changed since the entries were last read, and the chains it covers.
#pragma once

#include "qml_bridge/bridge_object.h"

namespace wallet_activity {

class FilterStatus : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(bool isFilterDirty READ getIsFilterDirty NOTIFY isFilterDirtyChanged FINAL)

 public:
  explicit FilterStatus(QObject* parent = nullptr);
  ~FilterStatus() override;

  // Announced only when it changes.
  void setIsFilterDirty(bool dirty);

 signals:
  void isFilterDirtyChanged();
  void filterChainsChanged();

 public slots:
  bool getIsFilterDirty() const;

 private:
  bool m_isFilterDirty = false;
};

}  // namespace wallet_activity
