// The main module's community members: contact changes and requests to join as the
// community sections show them.
#include "modules/main_module/module.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <exception>
#include <utility>

#include "core/config/feature_flags.h"
#include "core/config/process_state.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/foundation/app_quitting.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/chat_key_checks.h"
#include "modules/authentication/module.h"
#include "modules/chat_section/module.h"
#include "modules/main_module/chat_section_adapter.h"
#include "modules/main_module/chat_section_port.h"
#include "modules/main_module/controller.h"
#include "modules/main_module/deep_link.h"
#include "modules/main_module/delegate.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/transaction_toast.h"
#include "modules/main_module/view.h"
#include "modules/profile_section/module.h"
#include "modules/quillet_management/view.h"
#include "modules/signing/module.h"
#include "qml_bridge/member_model.h"
#include "qml_bridge/section_details.h"
#include "qml_bridge/section_model.h"
#include "records/accounts/keychain_args.h"
#include "records/messages/link_preview.h"
#include "records/wallet/transaction_event_args.h"
#include "records/wallet/wallet_event_args.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/contacts/service.h"
#include "services/general/service.h"
#include "services/global/global_events.h"
#include "services/global/key_conversions.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/shared_urls/service.h"
#include "services/wallet_account/service.h"

#include "modules/main_module/module_helpers.h"

namespace main_module {

using namespace module_detail;

// --- communities -----------------------------------------------------------------------

void Module::contactUpdated(const QString& publicKey) {
  // Without a view or the contacts service there is nothing to refresh or to read from, so the
  // change is dropped.
  if (!m_view || !m_services.contacts) return;
  // The details are read afresh from the service because the event brings nothing but the key. The
  // dto below is a reference into this local, so both last until the loop is done.
  const records::contacts::ContactDetails details = m_services.contacts->getContactDetails(publicKey.toStdString());
  const records::contacts::ContactsDto& dto = details.dto;
  // Counts as a contact when both sides added each other and the person is neither blocked nor
  // removed. With added and hasAddedUs true but blocked true the result is false, while the block
  // itself still reaches the members as a separate argument.
  const bool isContact = dto.added && dto.hasAddedUs && !dto.blocked && !dto.removed;
  // States below 5 pass unchanged and anything from 5 up is shown as 0, so 4 stays 4 and 7 becomes
  // 0.
  const std::uint8_t request = dto.contactRequestState < 5 ? dto.contactRequestState : 0;
  // The same person can be a member of several communities, so the loop goes on through every
  // section instead of stopping at a first match.
  for (const SectionItem& item : m_view->viewModel().items()) {
    if (!item.allMembers) continue;
    item.allMembers->updateContactFields(publicKey, qs(details.defaultDisplayName), qs(dto.name), dto.ensVerified,
                                         qs(dto.localNickname), qs(dto.alias), qs(details.icon), isContact,
                                         dto.blocked, dto.trustStatus, request);
  }
}

// Finds the member list for the request handlers below. The result is null when there is no view,
// no such section, or a section without a member list, so callers must test it. The pointer is
// borrowed: the handlers use it at once and do not store it.
bridge::MemberModel* Module::sectionMembers(const QString& sectionId) const {
  if (!m_view) return nullptr;
  const SectionItem item = m_view->viewModel().getSectionItemById(sectionId);
  // The model answers an unknown id with an item whose own id is empty, which is turned into null
  // here.
  return item.id.isEmpty() ? nullptr : item.allMembers.get();
}

// The row goes by the member's public key; the unnamed second argument plays no part. A community
// without a section in the window is ignored.
void Module::communityMembershipRequestCanceled(const QString& communityId, const QString&, const QString& pubKey) {
  if (bridge::MemberModel* members = sectionMembers(communityId)) members->removeItemById(pubKey);
}

// Shared by all the accept and decline handlers. The accept argument picks which of the member's
// two loading marks to set, and loading turns it on or off. The marks are separate, so ending an
// accept leaves a running decline marked.
void Module::setRequestToJoinLoading(const QString& communityId, const QString& memberKey, bool accept,
                                     bool loading) {
  bridge::MemberModel* members = sectionMembers(communityId);
  if (!members) return;
  if (accept)
    members->setRequestToJoinLoading(memberKey, loading);
  else
    members->setDeclineRequestToJoinLoading(memberKey, loading);
}

// Turns the accept mark on; one of the three accept outcomes below must turn it off again.
void Module::onAcceptRequestToJoinLoading(const QString& communityId, const QString& memberKey) {
  setRequestToJoinLoading(communityId, memberKey, true, true);
}

// Turns the decline mark on until the decline fails or succeeds.
void Module::onDeclineRequestToJoinLoading(const QString& communityId, const QString& memberKey) {
  setRequestToJoinLoading(communityId, memberKey, false, true);
}

// Any outcome ends the loading; the member's state follows the membership events.
void Module::onAcceptRequestToJoinFailed(const QString& communityId, const QString& memberKey) {
  setRequestToJoinLoading(communityId, memberKey, true, false);
}

// Passes accept as false so that the mark set by the decline is the one cleared.
void Module::onDeclineRequestToJoinFailed(const QString& communityId, const QString& memberKey) {
  setRequestToJoinLoading(communityId, memberKey, false, false);
}

// Handled like any other failed accept: the mark is cleared and the lack of permission is not
// shown from here.
void Module::onAcceptRequestToJoinFailedNoPermission(const QString& communityId, const QString& memberKey) {
  setRequestToJoinLoading(communityId, memberKey, true, false);
}

// Clears the mark without touching the member's row otherwise.
void Module::onAcceptRequestToJoinSuccess(const QString& communityId, const QString& memberKey) {
  setRequestToJoinLoading(communityId, memberKey, true, false);
}

void Module::onDeclineRequestToJoinSuccess(const QString& communityId, const QString& memberKey) {
  setRequestToJoinLoading(communityId, memberKey, false, false);
}

}  // namespace main_module
