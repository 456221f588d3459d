/*
 * Fills link previews first from local sources and then, on request, asks the network for the same
 * contacts and communities. It stores nothing but the source callbacks; the rows and their loading
 * marks live in the LinkPreviewModel passed in.
 */
#include "qml_bridge/link_preview_completion.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/log/log.h"

namespace bridge {
namespace {

const vlog::Logger kLog{"messages-module"};

}  // namespace

LinkPreviewCompletion::LinkPreviewCompletion(Sources sources) : m_sources(std::move(sources)) {}

void LinkPreviewCompletion::setContactInfo(LinkPreviewModel& previews,
                                           const records::contacts::ContactDetails& details) {
  if (details.dto.displayName.empty()) return;
  previews.setContactInfo(details, m_sources.emojiHashOf(details.dto.id));
}

void LinkPreviewCompletion::updateLinkPreviewsContacts(LinkPreviewModel& previews, bool request) {
  for (const std::string& id : previews.getContactIds()) {
    setContactInfo(previews, m_sources.contactDetails(id));
    // With `request`, each contact is asked for, whether or not local details were found.
    if (!request) continue;
    kLog.debug("updateLinkPreviewsContacts: contact not found, requesting from mailserver", {{"contactId", id}});
    // Marked after the local fill on purpose: a row that first takes local data has its loading
    // mark cleared, so the other order would lose the mark.
    previews.markContactPreviewsLoading(id);
    m_sources.requestContactInfo(id);
  }
}

void LinkPreviewCompletion::updateLinkPreviewsCommunites(LinkPreviewModel& previews, bool request) {
  // Each community once, in the order its first preview stands.
  std::vector<std::string> communityIds;
  // Ids are gathered before any preview is changed, and a community linked by several rows is
  // looked up and requested once.
  for (const LinkPreviewItem& item : previews.items()) {
    if (!item.linkPreview) continue;
    const std::string id = records::messages::linkPreviewCommunityId(*item.linkPreview);
    if (!id.empty() && std::find(communityIds.begin(), communityIds.end(), id) == communityIds.end())
      communityIds.push_back(id);
  }
  for (const std::string& id : communityIds) {
    const std::optional<CommunityPreviewInfo> community = m_sources.community(id);
    // An unknown community leaves its previews with what the link carried, but it can still be
    // requested below.
    if (community && !community->id.empty()) previews.setCommunityInfo(*community);
    if (!request) continue;
    kLog.debug("updateLinkPreviewsCommunites: requesting from mailserver", {{"communityId", id}});
    previews.markCommunityPreviewsLoading(id);
    m_sources.requestCommunityInfo(id);
  }
}

void LinkPreviewCompletion::forceLinkPreviewsLocalData(const std::string& messageId, LinkPreviewModel* previews) {
  const bool itemFound = previews != nullptr;
  kLog.debug("forceLinkPreviewsLocalData", {{"messageId", messageId}, {"itemFound", itemFound}});
  // Without a row for the message there is nothing to complete, so no request goes out either;
  // only the log line tells of the call.
  if (!previews) return;
  updateLinkPreviewsContacts(*previews, true);
  updateLinkPreviewsCommunites(*previews, true);
}

}  // namespace bridge
