// What a community section's own screens read of the community: its whole member list,
// the user's standing in it, the settings its dialog edits, and a visitor's request to
// join.
#include <QVariantMap>

#include <string>

#include "modules/chat_section/chat_content/content_services.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/users/module.h"
#include "modules/chat_section/users/view.h"
#include "qml_bridge/qml_types/community_access_enum.h"
#include "records/communities/community_dto.h"
#include "records/messages/chat_dto.h"
#include "services/contacts/service.h"
#include "services/community/service.h"

namespace chat_section {

// The list follows the community's members through its own event subscriptions; it is
// made when a screen first asks for it, once the community is loaded. Its rows take
// names from the contacts service: a section built without one keeps no list.
QVariant Module::getSectionMemberList() {
  if (!m_controller->isCommunitySection() || !m_events || !m_controller->services().contacts) return {};
  if (!m_membersModule) {
    m_membersModule = std::make_unique<users::Module>(m_events, m_controller->sectionId(), std::string(),
                                                      /*belongsToCommunity=*/true, /*isUsersListAvailable=*/true,
                                                      m_usersServices, /*isSectionMemberList=*/true);
    m_membersModule->load();
  }
  const users::View* view = m_membersModule->view();
  return view ? view->getModel() : QVariant();
}

// A list not made yet reads the members afresh when it is made.
void Module::updateCommunityMemberList(const std::vector<records::messages::ChatMember>& members) {
  if (const auto& contacts = m_controller->services().contacts)
    contacts->addMembersToContactsCache(records::messages::toMemberContactInfos(members));
  if (m_membersModule) m_membersModule->updateMembersList(members);
}

QVariantMap Module::getCommunityStanding() const {
  community::Service* service = communityOfSection();
  if (!service) return {};
  const auto community = service->getCommunityById(m_controller->sectionId());
  if (!community || community->id.empty()) return {};
  const QString id = QString::fromStdString(community->id);
  return {
      {"name", QString::fromStdString(community->name)},
      {"joined", community->joined},
      {"spectated", community->spectated},
      {"isMember", community->isMember},
      {"privileged", community->isControlNode || chat_content::hasPrivilegedRole(community->memberRole)},
      {"muted", community->muted},
      {"requestPending", service->isMyCommunityRequestPending(id)},
  };
}

// The dialog starts from these, so that a save changes only what the user changed.
QVariantMap Module::communitySettings() const {
  community::Service* service = communityOfSection();
  if (!service) return {};
  const auto community = service->getCommunityById(m_controller->sectionId());
  if (!community || community->id.empty()) return {};
  return {
      {"name", QString::fromStdString(community->name)},
      {"description", QString::fromStdString(community->description)},
      {"introMessage", QString::fromStdString(community->introMessage)},
      {"outroMessage", QString::fromStdString(community->outroMessage)},
      {"color", QString::fromStdString(community->color)},
      {"tags", QString::fromStdString(community->tags.empty() ? std::string("[]") : community->tags)},
      {"requestToJoin", community->permissions.access == qml_types::CommunityAccesses::OnRequest},
      {"historyArchiveSupportEnabled", community->settings.historyArchiveSupportEnabled},
      {"pinMessageAllMembersEnabled", community->adminSettings.pinMessageAllMembersEnabled},
  };
}

// No addresses are shared with the request; the answer comes back as the community's
// request events, which move the section's requestToJoinState.
void Module::requestToJoinCommunity() {
  if (community::Service* service = communityOfSection())
    service->asyncRequestToJoinCommunity(m_controller->sectionId(), std::string(), {}, {}, std::string());
}

}  // namespace chat_section
