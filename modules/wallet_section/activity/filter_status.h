// The loading and result state of an activity controller as QML shows it (QML: the
// controller's status): whether entries, recipients or the start time are loading,
// the error code of the last page, the oldest activity time, whether new entries wait
// on top and whether the filter changed since entries were last asked for.
#pragma once

#include <cstdint>

#include "qml_bridge/bridge_object.h"
#include "records/activity/activity_error_code.h"

namespace wallet_activity {

class FilterStatus : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(bool loadingData READ getLoadingData NOTIFY loadingDataChanged FINAL)
  Q_PROPERTY(qlonglong errorCode READ getErrorCode NOTIFY errorCodeChanged FINAL)
  Q_PROPERTY(bool loadingRecipients READ getLoadingRecipients NOTIFY loadingRecipientsChanged FINAL)
  Q_PROPERTY(bool loadingStartTimestamp READ getLoadingStartTimestamp NOTIFY loadingStartTimestampChanged FINAL)
  Q_PROPERTY(qlonglong startTimestamp READ getStartTimestamp NOTIFY startTimestampChanged FINAL)
  Q_PROPERTY(bool newDataAvailable READ getNewDataAvailable NOTIFY newDataAvailableChanged FINAL)
  Q_PROPERTY(bool isFilterDirty READ getIsFilterDirty NOTIFY isFilterDirtyChanged FINAL)

 public:
  explicit FilterStatus(QObject* parent = nullptr);
  ~FilterStatus() override;

  // Announced on every call.
  void setLoadingData(bool loading);
  void setErrorCode(activity::ActivityErrorCode code);
  void setStartTimestamp(std::int64_t timestamp);
  void setNewDataAvailable(bool available);
  // Announced only when they change.
  void setLoadingRecipients(bool loading);
  void setLoadingStartTimestamp(bool loading);
  void setIsFilterDirty(bool dirty);
  // One more request waiting (true) or one fewer (false); never below none.
  void setLoadingCollectibles(bool loading);
  void emitFilterChainsChanged() { emit filterChainsChanged(); }
  std::int64_t loadingCollectibles() const { return m_loadingCollectibles; }

 signals:
  void filterChainsChanged();
  void loadingDataChanged();
  void loadingRecipientsChanged();
  void loadingCollectiblesChanged();
  void loadingStartTimestampChanged();
  void errorCodeChanged();
  void startTimestampChanged();
  void newDataAvailableChanged();
  void isFilterDirtyChanged();

 public slots:
  bool getLoadingData() const;
  qlonglong getErrorCode() const;
  bool getLoadingRecipients() const;
  bool getLoadingStartTimestamp() const;
  // The stored time when positive, else 1 January 2000 00:00 local time.
  qlonglong getStartTimestamp() const;
  bool getNewDataAvailable() const;
  bool getIsFilterDirty() const;

 private:
  bool m_loadingData = false;
  activity::ActivityErrorCode m_errorCode = activity::ActivityErrorCode::ErrorCodeSuccess;
  std::int64_t m_loadingCollectibles = 0;
  bool m_loadingRecipients = false;
  bool m_loadingStartTimestamp = false;
  std::int64_t m_startTimestamp = 0;
  bool m_newDataAvailable = false;
  bool m_isFilterDirty = false;
};

}  // namespace wallet_activity
