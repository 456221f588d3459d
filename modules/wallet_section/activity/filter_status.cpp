/*
 * Holds the state values that QML binds to and announces them through signals. Some setters
 * announce on every call, others return early when the value is unchanged, and the collectibles
 * setter keeps a count. Getters only read the members, so the setters alone decide when QML looks
 * again.
 */
#include "modules/wallet_section/activity/filter_status.h"

#include <QDateTime>

namespace wallet_activity {

FilterStatus::FilterStatus(QObject* parent) : BridgeObject(parent) {}

FilterStatus::~FilterStatus() = default;

// The member is written before the signal goes out, because directly connected slots run inside
// the emit and may call the getter.
void FilterStatus::setLoadingData(bool loading) {
  m_loadingData = loading;
  emit loadingDataChanged();
}

void FilterStatus::setErrorCode(activity::ActivityErrorCode code) {
  m_errorCode = code;
  emit errorCodeChanged();
}

void FilterStatus::setStartTimestamp(std::int64_t timestamp) {
  m_startTimestamp = timestamp;
  emit startTimestampChanged();
}

void FilterStatus::setNewDataAvailable(bool available) {
  m_newDataAvailable = available;
  emit newDataAvailableChanged();
}

void FilterStatus::setLoadingRecipients(bool loading) {
  if (m_loadingRecipients == loading) return;
  m_loadingRecipients = loading;
  emit loadingRecipientsChanged();
}

void FilterStatus::setLoadingStartTimestamp(bool loading) {
  if (m_loadingStartTimestamp == loading) return;
  m_loadingStartTimestamp = loading;
  emit loadingStartTimestampChanged();
}

void FilterStatus::setIsFilterDirty(bool dirty) {
  if (m_isFilterDirty == dirty) return;
  m_isFilterDirty = dirty;
  emit isFilterDirtyChanged();
}

// A count lets requests overlap: true, true, false leaves 1, still waiting. A false at 0 leaves 0
// but is announced all the same.
void FilterStatus::setLoadingCollectibles(bool loading) {
  // A result without a request of its own (another controller's) takes nothing away.
  if (loading)
    ++m_loadingCollectibles;
  else if (m_loadingCollectibles > 0)
    --m_loadingCollectibles;
  emit loadingCollectiblesChanged();
}

bool FilterStatus::getLoadingData() const {
  BRIDGE_SLOT { return m_loadingData; };
}
qlonglong FilterStatus::getErrorCode() const {
  BRIDGE_SLOT { return qlonglong(m_errorCode); };
}
bool FilterStatus::getLoadingRecipients() const {
  BRIDGE_SLOT { return m_loadingRecipients; };
}
bool FilterStatus::getLoadingStartTimestamp() const {
  BRIDGE_SLOT { return m_loadingStartTimestamp; };
}
// Zero, the initial value, counts as no time known. The fallback is worked out at each read and
// not stored, and its seconds depend on the machine's time zone.
qlonglong FilterStatus::getStartTimestamp() const {
  BRIDGE_SLOT {
    if (m_startTimestamp > 0) return qlonglong(m_startTimestamp);
    return qlonglong(QDateTime::fromString(QStringLiteral("2000-01-01"), QStringLiteral("yyyy-MM-dd")).toSecsSinceEpoch());
  };
}
bool FilterStatus::getNewDataAvailable() const {
  BRIDGE_SLOT { return m_newDataAvailable; };
}
bool FilterStatus::getIsFilterDirty() const {
  BRIDGE_SLOT { return m_isFilterDirty; };
}

}  // namespace wallet_activity
