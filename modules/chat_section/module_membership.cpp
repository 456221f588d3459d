// A community section's membership events: joining, being kicked, requests to join and
// a member's messages.
#include "modules/chat_section/module.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/utils/ascii_case.h"
#include "core/utils/content_type.h"
#include "core/utils/token_keys.h"
#include "core/log/log.h"
#include "modules/chat_section/active_item.h"
#include "modules/chat_section/chat_content/content_services.h"
#include "modules/chat_section/chat_content/message_items.h"
#include "modules/chat_section/chat_content/input_area/input_services.h"
#include "modules/chat_section/chat_content/input_area/module.h"
#include "modules/chat_section/chat_content/input_area/view.h"
#include "modules/chat_section/chat_content/module.h"
#include "modules/chat_section/users/module.h"
#include "modules/chat_section/users/users_services.h"
#include "modules/chat_section/chats_model.h"
#include "services/chat/pub_key_list.h"
#include "modules/chat_section/view.h"
#include "qml_bridge/messages_model.h"
#include "qml_bridge/token_permissions_model.h"
#include "qml_bridge/user_model.h"
#include "records/communities/community_metrics_type_json.h"
#include "records/communities/token_permission_dto.h"
#include "services/global/global_events.h"
#include "services/global/user_profile.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/message_text.h"
#include "services/message/service.h"
#include "modules/chat_section/module_helpers.h"

namespace chat_section {

using namespace module_detail;

// Sets the flag without asking the service. onJoinedCommunity clears it, and onKickedFromCommunity
// replaces it with the service's own answer, so it stands until one of those runs.
void Module::onWaitingOnNewCommunityOwnerToConfirmRequestToRejoin() {
  m_view->setWaitingOnNewCommunityOwnerToConfirmRequestToRejoin(true);
}

void Module::onKickedFromCommunity() {
  m_view->setAmIMember(false);
  // The service pointer may be null. The && then gives false, so without a service the view is
  // told that no confirmation is awaited. With one, the service's answer for this section's id
  // decides, and a kicked member may still be shown as waiting.
  community::Service* service = communityOfSection();
  m_view->setWaitingOnNewCommunityOwnerToConfirmRequestToRejoin(
      service && service->waitingOnNewCommunityOwnerToConfirmRequestToRejoin(getMySectionId()));
}

// The permission rows are rebuilt before the membership flag turns true, so whatever reacts to
// that flag finds the list already current. The last two steps end the states that came before
// joining: the wait for an owner's confirmation and the pending request.
void Module::onJoinedCommunity() {
  rebuildTokenPermissionsModel();
  m_view->setAmIMember(true);
  m_view->setWaitingOnNewCommunityOwnerToConfirmRequestToRejoin(false);
  m_view->setRequestToJoinState(qlonglong(records::communities::RequestToJoinState::None));
}

// The community id that comes with the event is ignored. The popup's name and id are both read
// from this section's community, the person's name comes from the contact of pubKey, and the
// request id is passed through unchanged.
void Module::onAcceptRequestToJoinFailedNoPermission(const std::string&, const std::string& pubKey,
                                                     const std::string& requestId) {
  const auto community = m_controller->mySectionCommunity();
  const auto contact = m_controller->getContactDetails(pubKey);
  emit m_view->openNoPermissionsToJoinPopup(qs(community->name), qs(contact.dto.displayName), qs(community->id),
                                            qs(requestId));
}

void Module::communityMemberReevaluationStatusUpdated(std::int64_t status) {
  m_view->setCommunityMemberReevaluationStatus(status);
}

void Module::updateRequestToJoinState(std::int64_t state) { m_view->setRequestToJoinState(state); }

void Module::onCommunityMemberMessagesLoaded(const std::vector<records::messages::MessageDto>& messages) {
  const Services& services = m_controller->services();
  chat_content::MessageItems items(std::make_shared<chat_content::LiveContentServices>(
                                       services.chat, services.contacts, services.messages, services.community,
                                       nullptr, services.walletAccount),
                                   m_controller->sectionId(), std::string());
  // The rows are gathered first and inserted with one call, so the model changes once per answer.
  // With three messages of which two are from the shown member, one insertion of two rows follows;
  // with none from that member the model is left alone.
  std::vector<chat_content::MessageItems::Item> rows;
  // A member's messages name the channels of the section's community as it orders them.
  // Only the messages of the member the list shows: an answer asked for the member shown
  // before may come after the one asked for this member.
  for (const auto& message : messages)
    if (equalsIgnoringAsciiCase(message.from, m_memberMessagesOf))
      rows.push_back(items.buildItem(message, false, m_controller->getCommunityChatsByPosition(ss(getMySectionId()))));
  if (!rows.empty()) m_view->memberMessagesModel().insertItems(rows);
}

void Module::onCommunityMemberMessagesDeleted(const std::vector<std::string>& messageIds) {
  bridge::MessagesModel& model = m_view->memberMessagesModel();
  // With no rows loaded there is nothing to remove, so the ids are not even converted.
  if (model.getCount() == 0) return;
  for (const std::string& id : messageIds) model.removeItem(qs(id));
}

// Asks the chat list's rows, not the community record: a channel counts as contained once the
// model has a row for it, and a null item means it has none.
bool Module::communityContainsChat(const std::string& chatId) const {
  return m_view->chatsModel().getItemById(qs(chatId)) != nullptr;
}

}  // namespace chat_section
