// The fetch of a community the client does not hold yet (a link named it): started
// with a new request id and 60 seconds allowed, ended by the community's arrival, by
// the request's failure, by the interface's timeout or by a cancel (a newer fetch
// cancels the one before). Failure, timeout and cancel put back the section that was
// active when the fetch started.
#include <QString>

#include "core/log/log.h"
#include "modules/communities/module.h"
#include "modules/communities/view.h"
#include "modules/main_module/io_interface.h"
#include "services/community/service.h"

namespace communities {

namespace {

const vlog::Logger kLog{""};
constexpr qlonglong kFetchTimeoutSeconds = 60;

}  // namespace

void Module::startPendingCommunityFetch(const QString& communityId, const QString& channelUuid) {
  if (m_pendingFetch.active) stopPendingFetch(false);
  ++m_fetchRequestCounter;
  m_pendingFetch = {communityId, channelUuid, m_mainModule.getActiveSectionId(), m_fetchRequestCounter, true};
  m_mainModule.setCommunityIdToSpectate(communityId, channelUuid);
  emit m_view->communityFetchStarted(communityId, channelUuid, m_pendingFetch.requestId, kFetchTimeoutSeconds);
  if (m_services.community)
    m_services.community->requestCommunityInfo(communityId.toStdString(), false, true, std::chrono::milliseconds(0));
}

void Module::stopPendingFetch(bool timedOut) {
  if (!m_pendingFetch.active) return;
  const PendingCommunityFetch ended = m_pendingFetch;
  m_pendingFetch = {};
  m_mainModule.setCommunityIdToSpectate(QString(), QString());
  if (timedOut)
    emit m_view->communityFetchFailed(ended.communityId, ended.requestId);
  else
    emit m_view->communityFetchCancelled(ended.communityId, ended.requestId);
  restorePreviousSection(ended.previousSectionId);
}

void Module::restorePreviousSection(const QString& previousSectionId) {
  if (!previousSectionId.isEmpty() && previousSectionId != m_mainModule.getActiveSectionId())
    m_mainModule.setActiveSectionById(previousSectionId);
}

void Module::onCommunityDataImported(const QString& communityId) {
  if (m_pendingFetch.active && m_pendingFetch.communityId == communityId) {
    const qlonglong requestId = m_pendingFetch.requestId;
    m_pendingFetch = {};
    emit m_view->communityFetchCompleted(communityId, requestId);
  }
  emit m_view->communityInfoRequestCompleted(communityId, QString());
}

void Module::onCommunityInfoRequestFailed(const QString& communityId, const QString& errorMsg) {
  if (m_pendingFetch.active && m_pendingFetch.communityId == communityId) {
    const PendingCommunityFetch ended = m_pendingFetch;
    m_pendingFetch = {};
    m_mainModule.setCommunityIdToSpectate(QString(), QString());
    kLog.warn("Community info request failed", {{"communityId", communityId}, {"errorMsg", errorMsg}});
    emit m_view->communityFetchFailed(communityId, ended.requestId);
    restorePreviousSection(ended.previousSectionId);
  }
  emit m_view->communityInfoRequestCompleted(communityId, errorMsg);
}

}  // namespace communities
