// Membership in the community sections of the main module: other users' requests to
// join, the accounts members reveal, and the re-evaluation of token-gated permissions
// when a token changes hands.
#include <QHash>
#include <tuple>

#include "core/log/log.h"
#include "modules/main_module/module.h"
#include "modules/main_module/view.h"
#include "qml_bridge/section_model.h"
#include "records/communities/community_dto.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/global/global_events.h"
#include "services/global/process_objects.h"

namespace main_module {
namespace {

const vlog::Logger kLog{"app-controller"};

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A permission of this type grants nothing through tokens: it never asks for a new
// evaluation.
constexpr records::communities::TokenPermissionType kNoReevaluationPermissionType = 6;

}  // namespace

void Module::newCommunityMembershipRequestReceived(const records::communities::CommunityMembershipRequestDto& request) {
  const QString name =
      m_services.contacts ? qs(std::get<0>(m_services.contacts->getContactNameAndImage(request.publicKey))) : QString();
  // A community the service does not hold gives an empty name and section id.
  records::communities::CommunityDto community;
  if (m_services.community) community = *m_services.community->getCommunityById(request.communityId);
  emit global::getGlobalEvents()->newCommunityMembershipRequestNotification(
      "New membership request", name + " asks to join " + qs(community.name), qs(community.id));
  // A member item holds a state the member lists know; another one adds no member.
  if (request.state < 0 || request.state > 14) {
    kLog.warn("request to join with a state outside 0..14 adds no member",
              {{"communityId", request.communityId}, {"requestId", request.id}, {"state", request.state}});
    return;
  }
  if (!m_view) return;
  m_view->viewModel().addMemberItem(
      qs(request.communityId),
      createMemberItem(qs(request.publicKey), qs(request.id), std::uint8_t(request.state), bridge::MemberRole::None));
}

void Module::communityMemberRevealedAccountsAdded(const records::communities::CommunityMembershipRequestDto& request) {
  QString airdropAddress;
  for (const auto& account : request.revealedAccounts)
    if (account.isAirdropAddress) airdropAddress = qs(account.address);
  if (airdropAddress.isEmpty()) {
    kLog.warn("Request to join doesn't have an airdrop address",
              {{"requestId", request.id}, {"communityId", request.communityId}});
    return;
  }
  if (m_view)
    m_view->viewModel().setMembersAirdropAddress(qs(request.communityId),
                                                 QHash<QString, QString>{{qs(request.publicKey), airdropAddress}});
}

void Module::communityMembersRevealedAccountsLoaded(const QString& communityId,
                                                    const RevealedAccountsByMember& membersRevealedAccounts) {
  QHash<QString, QString> addresses;
  for (const auto& [member, accounts] : membersRevealedAccounts)
    for (const auto& account : accounts)
      if (account.isAirdropAddress) addresses.insert(qs(member), qs(account.address));
  if (m_view) m_view->viewModel().setMembersAirdropAddress(communityId, addresses);
}

void Module::onRequestReevaluateMembersPermissionsIfRequired(const QString& communityId, std::int64_t chainId,
                                                             const QString& contractAddress) {
  if (!m_services.community) return;
  const auto community = m_services.community->getCommunityById(communityId.toStdString());
  const std::string address = contractAddress.toStdString();
  for (const auto& [id, permission] : community->tokenPermissions) {
    if (permission.type == kNoReevaluationPermissionType) continue;
    for (const auto& criterion : permission.tokenCriteria) {
      const auto found = criterion.contractAddresses.find(chainId);
      if (found == criterion.contractAddresses.end() || found->second != address) continue;
      m_services.community->asyncReevaluateCommunityMembersPermissions(community->id);
      return;
    }
  }
}

}  // namespace main_module
