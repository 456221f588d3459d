/*
 * Turns events from the shared emitter into calls on one section's module, and answers that
 * module's questions from the chat, community, contacts and message services. init() registers the
 * handlers, community ones only for a community section, and disconnect() drops them all together.
 * Many handlers first check that the event belongs to this section; others pass a bare chat or
 * contact id on and leave it to the module. Two values are kept between calls for handlers to
 * read: the open chat, set by setActiveChat(), and the number of the latest join check, set by
 * checkPermissionsToJoin(). The getters join two sources, with the community's record giving a
 * channel's place and the chat service its counters and the rest.
 */
#include "modules/chat_section/controller.h"

#include <algorithm>
#include <utility>

#include "core/events/event_subscriptions.h"
#include "core/log/log.h"
#include "records/chat/chat_events.h"
#include "records/communities/community_event_args.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/mailservers/mailservers_events.h"
#include "modules/chat_section/controller_delegate.h"
#include "records/chat/chat_event_args.h"
#include "records/communities/community_events.h"
#include "records/communities/membership_request_dto.h"
#include "records/contacts/contact_event_args.h"
#include "services/chat/service.h"
#include "records/contacts/contact_events.h"
#include "records/messages/message_event_args.h"
#include "services/message/service.h"
#include "records/messages/message_events.h"

namespace chat_section {

namespace {
// Failed lookups in the community getters below are logged under this name, although they are
// raised in the controller.
const vlog::Logger kCommunityLog{"community-service"};
}  // namespace

using records::chat::ChatArgs;
using records::communities::RequestToJoinState;
using records::contacts::ContactArgs;
using records::messages::MessagesArgs;
using records::messages::MessagesMarkedAsReadArgs;
using records::messages::ChatDto;
using records::messages::ChatType;

// Nothing is subscribed yet: events reach the module only after init(). The handlers call into
// `module`, so it has to outlive the subscriptions.
Controller::Controller(ControllerDelegate& module, std::string sectionId, bool isCommunitySection,
                       std::shared_ptr<EventEmitter> events, Services services)
    : m_module(module),
      m_sectionId(std::move(sectionId)),
      m_isCommunitySection(isCommunitySection),
      m_events(std::move(events)),
      m_services(std::move(services)) {}

// Defined here because destroying the unique_ptr to EventSubscriptions needs the complete type,
// which event_subscriptions.h brings in above.
Controller::~Controller() = default;

// Resetting the pointer also clears the guard that init() tests, so a later init() registers every
// handler afresh.
void Controller::disconnect() { m_subscriptions.reset(); }

void Controller::init() {
  // A second init() without a disconnect() in between does nothing; otherwise the first set of
  // subscriptions would be replaced halfway through a running section. Without an emitter there is
  // nothing to listen to, and the getters still work.
  if (!m_events || m_subscriptions) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  EventSubscriptions& on = *m_subscriptions;
  // Passed on without a section check, as are several events below that carry only a chat id: the
  // module can be given the id of a chat that it does not hold.
  on.on(records::chat::kChatAddedOrUpdated, [this](const ChatArgs& args) { m_module.onChatAddedOrUpdated(args.chatId); });
  on.on(records::chat::kChatHistoryCleared, [this](const ChatArgs& args) { m_module.onChatHistoryCleared(args.chatId); });

  // Every section.
  on.on(
      records::chat::kMessageSendingSuccess, [this](const records::chat::MessageSendingSuccessArgs& args) {
        m_module.updateLastMessage(args.chat.id, args.chat.timestamp, args.chat.lastMessage);
      });
  on.on(records::messages::kNewMessageReceived, [this](const MessagesArgs& args) {
    // The empty test also guards messages.front() below, which is undefined on an empty list.
    if (args.sectionId != m_sectionId || args.messages.empty()) return;
    // One call per event, however many messages it brings: a batch of three hands over the first
    // message, along with the chat's timestamp from the event.
    m_module.onNewMessagesReceived(args.sectionId, args.chatId, args.chatType, args.lastMessageTimestamp,
                                   args.messages.front());
  });
  on.on(records::chat::kChatMuted, [this](const ChatArgs& args) { m_module.changeMutedOnChat(args.chatId, true); });
  on.on(records::chat::kChatUnmuted, [this](const ChatArgs& args) { m_module.changeMutedOnChat(args.chatId, false); });
  on.on(records::messages::kMessagesMarkedAsRead, [this](const MessagesMarkedAsReadArgs& args) {
    onMessagesMarkedAsRead(args);
  });
  on.on(
      records::messages::kMessageMarkedAsUnread, [this](const records::messages::MessageMarkedAsUnreadArgs& args) {
        // chatOfSection() gives a chat with an empty id when the chat belongs to another section,
        // and the test below then drops the event.
        const ChatDto chat = chatOfSection(args.chatId);
        if (!chat.id.empty()) m_module.onMarkMessageAsUnread(chat);
      });
  // Leaving a chat takes the same path in the module as the deletion of a community channel,
  // subscribed further down.
  on.on(records::chat::kChannelLeft,
        [this](const ChatArgs& args) { m_module.onCommunityChannelDeletedOrChatLeft(args.chatId); });
  // The contacts service announces an added contact by its key alone: the flag is false.
  on.on(records::contacts::kContactAdded,
        [this](const ContactArgs& args) { m_module.onContactAdded(args.contactId, false); });
  on.on(records::contacts::kContactRemoved, [this](const records::contacts::ContactRemovedArgs& args) {
    m_module.onContactRejected(args.contactId);
  });
  on.on(records::contacts::kContactBlocked, [this](const ContactArgs& args) { m_module.onContactBlocked(args.contactId); });
  on.on(records::contacts::kContactUnblocked, [this](const ContactArgs& args) { m_module.onContactUnblocked(args.contactId); });
  on.on(records::chat::kChatUpdate, [this](const records::chat::ChatUpdateArgs& args) {
    // One event can carry several chats, and the module updates them one at a time.
    for (const ChatDto& chat : args.chats) m_module.onChatUpdated(chat);
  });
  on.on(records::chat::kChatCreated, [this](const records::chat::ChatCreatedArgs& args) {
    // A group a peer made must not take over the open chat: only our own creation,
    // which the module activates itself, does.
    m_module.addOrUpdateChat(args.chat, !args.chat.communityId.empty(), false, true, false);
  });

  // The community handlers go into the same subscription object, so one disconnect() drops them
  // together with the general ones.
  if (m_isCommunitySection) subscribeCommunityEvents(on);

  // Every section again: contacts, renames, presence and history.
  for (const auto event : {records::contacts::kContactNicknameChanged, records::contacts::kContactUpdated})
    on.on(event, [this](const ContactArgs& args) { m_module.onContactDetailsUpdated(args.contactId); });
  // Trust events name the contact in `publicKey` instead of `contactId`, hence a loop apart from
  // the one above; both end in the same refresh of the contact's details.
  for (const auto event :
       {records::contacts::kContactUntrustworthy, records::contacts::kContactTrusted, records::contacts::kRemovedTrustStatus})
    on.on(event, [this](const records::contacts::TrustEventArgs& args) { m_module.onContactDetailsUpdated(args.publicKey); });
  on.on(records::chat::kChatRenamed, [this](const records::chat::ChatRenamedArgs& args) {
    m_module.onChatRenamed(args.chatId, args.newName);
  });
  on.on(
      records::chat::kGroupChatDetailsUpdated, [this](const records::chat::GroupChatDetailsUpdatedArgs& args) {
        m_module.onGroupChatDetailsUpdated(args.chatId, args.newName, args.newColor, args.newImage);
      });
  // Only the personal section follows this request. If community sections did too, each of them
  // would try to create the one-to-one chat for a single request.
  if (!m_isCommunitySection)
    on.on(records::chat::kSwitchToOrCreateOneToOneChat,
                                           [this](const records::chat::OneToOneChatArgs& args) {
                                             m_module.createOneToOneChat(QString::fromStdString(args.chatId),
                                                                         QString::fromStdString(args.ensName));
                                           });
  on.on(
      records::contacts::kContactsStatusUpdated, [this](const records::contacts::ContactsStatusUpdatedArgs& args) {
        // The statuses are flattened into pairs of public key and status type, and the module gets
        // the whole batch in one call.
        std::vector<std::pair<std::string, std::int64_t>> updates;
        for (const auto& status : args.statusUpdates) updates.emplace_back(status.publicKey, status.statusType);
        m_module.contactsStatusUpdated(updates);
      });
  // The event's arguments are not read, so the loading flag follows history requests in general,
  // not those of one chat or community.
  on.on(mailservers::kHistoryRequestStarted,
        [this](const Args&) { m_module.setLoadingHistoryMessagesInProgress(true); });
  on.on(mailservers::kHistoryRequestCompleted,
        [this](const Args&) { m_module.setLoadingHistoryMessagesInProgress(false); });
  // A member's deleted messages leave the member messages list.
  on.on(
      records::messages::kMessagesDeleted, [this](const records::messages::MessagesDeletedArgs& args) {
        // With a community id the event is this section's or not as a whole. Without one, each
        // chat is checked by itself: if the event names chats A and B and the module's community
        // contains only A, only A's message ids are passed on.
        if (!args.communityId.empty() && args.communityId != m_sectionId) return;
        for (const auto& [chatId, ids] : args.deletedMessages)
          if (!args.communityId.empty() || m_module.communityContainsChat(chatId))
            m_module.onCommunityMemberMessagesDeleted(ids);
      });
}

// Called from init(), for community sections only. `on` is the object init() has just stored in
// m_subscriptions, so these handlers live exactly as long as the others.
void Controller::subscribeCommunityEvents(EventSubscriptions& on) {
  using namespace records::communities;
  // Handlers capture this lambda by value because they run after this function has returned, when
  // a reference to the local would dangle. The copy is small: it holds only `this`.
  const auto ours = [this](const std::string& communityId) { return communityId == m_sectionId; };
  on.on(records::communities::kCommunityChannelCreated, [this](const CommunityChannelArgs& args) {
    m_module.addOrUpdateChat(args.chat, !args.chat.communityId.empty(), true, true, false);
  });
  on.on(records::communities::kCommunityMetricsUpdated, [this, ours](const CommunityMetricsArgs& args) {
    if (ours(args.communityId)) m_module.setCommunityMetrics(args.communityId, args.metricsType);
  });
  on.on(records::communities::kCommunityChannelDeleted, [this, ours](const CommunityChannelArgs& args) {
    if (ours(args.chat.communityId)) m_module.onCommunityChannelDeletedOrChatLeft(args.chat.id);
  });
  on.on(records::communities::kCommunityChannelEdited, [this, ours](const CommunityChannelArgs& args) {
    if (ours(args.chat.communityId)) m_module.onCommunityChannelEdited(args.chat);
  });
  on.on(records::communities::kCommunityCategoryCreated, [this, ours](const CategoryChangeArgs& args) {
    if (ours(args.communityId)) m_module.onCommunityCategoryCreated(args.category, args.chats);
  });
  on.on(records::communities::kCommunityCategoryDeleted, [this, ours](const CategoryChangeArgs& args) {
    if (ours(args.communityId)) m_module.onCommunityCategoryDeleted(args.category, args.chats);
  });
  on.on(records::communities::kCommunityCategoryEdited, [this, ours](const CategoryChangeArgs& args) {
    if (ours(args.communityId)) m_module.onCommunityCategoryEdited(args.category, args.chats);
  });
  // Just the category's id and new position arrive here, unlike the other category events, which
  // bring the category itself and, for some, its chats.
  on.on(records::communities::kCommunityCategoryReordered, [this, ours](const CategoryPositionArgs& args) {
    if (ours(args.communityId)) m_module.onReorderCategory(QString::fromStdString(args.categoryId), args.position);
  });
  on.on(records::communities::kCommunityCategoryNameEdited, [this, ours](const CategoryChangeArgs& args) {
    if (ours(args.communityId)) m_module.onCategoryNameChanged(args.category);
  });
  // Serves two events, a channel moved within the order and a channel moved to another category.
  // The chat in the event has both its category and its position, so the module can handle either
  // as a move to a new place.
  const auto reorderOne = [this, ours](const CommunityChannelArgs& args) {
    if (ours(args.chat.communityId)) m_module.onReorderChat(args.chat);
  };
  on.on(records::communities::kCommunityChannelReordered, reorderOne);
  // Takes the whole list of chats in one call, where reorderOne handles a single channel.
  on.on(records::communities::kCommunityChannelsReordered, [this, ours](const CommunityChatsOrderArgs& args) {
    if (ours(args.communityId)) m_module.onReorderChats(args.chats);
  });
  on.on(records::communities::kCommunityChannelCategoryChanged, reorderOne);
  on.on(records::messages::kReloadMessages, [this](const records::messages::ReloadMessagesArgs& args) {
    // With no chat open there is nothing to reload: the messages service would refuse
    // the empty chat id with an error line.
    if (args.communityId != m_sectionId || m_activeChatId.empty() || !m_services.messages) return;
    // m_activeChatId is read when the event arrives, so the reload goes to the chat open at that
    // moment and not the one open when the handler was registered.
    m_services.messages->asyncLoadInitialMessagesForChat(m_activeChatId);
  });
  on.on(records::communities::kCategoryMuted, [this, ours](const CategoryMutedArgs& args) {
    if (ours(args.communityId)) m_module.onCategoryMuted(args.categoryId);
  });
  on.on(records::communities::kCategoryUnmuted, [this, ours](const CategoryMutedArgs& args) {
    if (ours(args.communityId)) m_module.onCategoryUnmuted(args.categoryId);
  });
  // The token permission events come in three shapes: this success carries no details to the
  // module, the failures pass the community id alone, and created, updated and deleted pass the
  // permission itself.
  on.on(records::communities::kCommunityTokenPermissionCreationOrUpdateSucceeded,
                                      [this, ours](const CommunityTokenPermissionArgs& args) {
                                        if (ours(args.communityId))
                                          m_module.onCommunityTokenPermissionCreationOrUpdateSucceeded();
                                      });
  on.on(records::communities::kCommunityTokenPermissionCreationFailed,
                                      [this, ours](const CommunityTokenPermissionArgs& args) {
                                        if (ours(args.communityId))
                                          m_module.onCommunityTokenPermissionCreationFailed(args.communityId);
                                      });
  on.on(records::communities::kCommunityTokenPermissionUpdateFailed,
                                      [this, ours](const CommunityTokenPermissionArgs& args) {
                                        if (ours(args.communityId))
                                          m_module.onCommunityTokenPermissionUpdateFailed(args.communityId);
                                      });
  on.on(records::communities::kCommunityTokenPermissionCreated,
                                      [this, ours](const CommunityTokenPermissionArgs& args) {
                                        if (ours(args.communityId))
                                          m_module.onCommunityTokenPermissionCreated(args.communityId, args.tokenPermission);
                                      });
  on.on(records::communities::kCommunityTokenPermissionUpdated,
                                      [this, ours](const CommunityTokenPermissionArgs& args) {
                                        if (ours(args.communityId))
                                          m_module.onCommunityTokenPermissionUpdated(args.communityId,
                                                                                     args.tokenPermission);
                                      });
  on.on(records::communities::kCommunityTokenPermissionDeleted,
                                      [this, ours](const CommunityTokenPermissionArgs& args) {
                                        if (ours(args.communityId))
                                          m_module.onCommunityTokenPermissionDeleted(args.communityId, args.tokenPermission);
                                      });
  on.on(records::communities::kCommunityTokenPermissionDeletionFailed,
                                      [this, ours](const CommunityTokenPermissionArgs& args) {
                                        if (ours(args.communityId))
                                          m_module.onCommunityTokenPermissionDeletionFailed(args.communityId);
                                      });
  // Only the answer or failure of the section's own join check counts (see
  // checkPermissionsToJoin). The all-channels check is the join dialog's alone, so its
  // failures are not followed: one ended the section's join check while it still ran.
  const auto ownJoinCheck = [this, ours](const std::string& communityId, std::int64_t checkNumber) {
    // After checkPermissionsToJoin() has stored 7, an answer numbered 7 passes while a late one
    // numbered 6 is dropped. Number 0 never matches, even when m_joinCheckNumber is 0 itself, so
    // an unnumbered answer cannot be taken for the section's own.
    return ours(communityId) && checkNumber != 0 && checkNumber == m_joinCheckNumber;
  };
  on.on(records::communities::kCheckPermissionsToJoinResponse,
        [this, ownJoinCheck](const CheckPermissionsToJoinResponseArgs& args) {
          if (ownJoinCheck(args.communityId, args.checkNumber))
            m_module.onCommunityCheckPermissionsToJoinResponse(args.checkPermissionsToJoinResponse);
        });
  on.on(records::communities::kCheckPermissionsToJoinFailed,
        [this, ownJoinCheck](const CheckPermissionsToJoinFailedArgs& args) {
          // A failure brings no result to apply, so it only ends the running state; otherwise the
          // section would go on showing a check in progress.
          if (ownJoinCheck(args.communityId, args.checkNumber)) m_module.setPermissionsToJoinCheckOngoing(false);
        });
  // Channel checks are matched by community alone, without a check number; the chat id tells the
  // module which channel the answer is for.
  on.on(
      records::chat::kCheckChannelPermissionsResponse, [this, ours](const records::chat::CheckChannelPermissionsResponseArgs& args) {
        if (ours(args.communityId))
          m_module.onCommunityCheckChannelPermissionsResponse(args.chatId, args.checkChannelPermissionsResponse);
      });
  on.on(records::communities::kWaitingOnNewCommunityOwnerToConfirmRequestToRejoin,
                         [this, ours](const CommunityIdArgs& args) {
                           if (ours(args.communityId)) m_module.onWaitingOnNewCommunityOwnerToConfirmRequestToRejoin();
                         });
  on.on(records::communities::kCommunityKicked, [this, ours](const CommunityArgs& args) {
    // The event may name the community by id or only through its record, so the record's id stands
    // in when `communityId` is empty. The joined event below is read the same way.
    if (ours(args.communityId.empty() ? args.community.id : args.communityId)) m_module.onKickedFromCommunity();
  });
  on.on(records::communities::kCommunityJoined, [this, ours](const CommunityArgs& args) {
    if (ours(args.communityId.empty() ? args.community.id : args.communityId)) m_module.onJoinedCommunity();
  });
  on.on(records::communities::kAcceptRequestToJoinFailedNoPermission, [this, ours](const CommunityMemberArgs& args) {
    if (ours(args.communityId))
      m_module.onAcceptRequestToJoinFailedNoPermission(args.communityId, args.pubKey, args.requestId);
  });
  on.on(records::communities::kCommunityMemberReevaluationStatus,
                                  [this, ours](const CommunityMemberStateArgs& args) {
                                    if (ours(args.communityId))
                                      m_module.communityMemberReevaluationStatusUpdated(args.state);
                                  });
  // The module is told only that the muted state changed; the new value is not passed along.
  on.on(records::communities::kCommunityMuted, [this, ours](const CommunityMutedArgs& args) {
    if (ours(args.communityId)) m_module.onSectionMutedChanged();
  });
  on.on(
      records::communities::kCommunityMembersChanged, [this, ours](const records::communities::CommunityMembersArgs& args) {
        if (ours(args.communityId)) m_module.updateCommunityMemberList(args.members);
      });
  // The user's own request drives this state: Pending once it is added, and back to None when it
  // is canceled, in the handler below.
  on.on(records::communities::kCommunityMyRequestAdded, [this, ours](const CommunityRequestArgs& args) {
    if (ours(args.communityRequest.communityId))
      m_module.updateRequestToJoinState(std::int64_t(RequestToJoinState::Pending));
  });
  on.on(records::communities::kRequestToJoinCommunityCanceled,
                                      [this, ours](const CanceledCommunityRequestArgs& args) {
                                        if (ours(args.communityId))
                                          m_module.updateRequestToJoinState(std::int64_t(RequestToJoinState::None));
                                      });
  on.on(
      records::messages::kCommunityMemberAllMessages, [this, ours](const records::messages::CommunityMemberAllMessagesArgs& args) {
        if (ours(args.communityId)) m_module.onCommunityMemberMessagesLoaded(args.messages);
      });
}

// An empty id in the result means "not a chat of this section", and callers must test for it. A
// community section owns the chats that carry its id, the personal section those with no community
// id. The result is a copy, so later changes in the chat service do not show in it.
ChatDto Controller::chatOfSection(const std::string& chatId) const {
  if (!m_services.chat) return {};
  const ChatDto& chat = m_services.chat->getChatById(chatId, false);
  const bool ours = m_isCommunitySection ? chat.communityId == m_sectionId : chat.communityId.empty();
  return ours ? chat : ChatDto{};
}

void Controller::onMessagesMarkedAsRead(const MessagesMarkedAsReadArgs& args) {
  const ChatDto chat = chatOfSection(args.chatId);
  // Sections each have their own controller listening to this event. Stopping here for foreign
  // chats keeps the counters from being lowered once per section instead of once.
  if (chat.id.empty()) return;
  // The chat service's counters go down with the read marks, never below zero.
  ChatDto lowered = chat;
  if (args.allMessagesMarked) {
    lowered.unviewedMessagesCount = 0;
    lowered.unviewedMentionsCount = 0;
  } else {
    // With 10 unread and 4 marked, 6 remain; with 3 unread and 5 marked, the difference of -2 is
    // raised to 0. Mentions are counted down separately in the same way.
    lowered.unviewedMessagesCount = std::max<std::int64_t>(0, chat.unviewedMessagesCount - args.messagesCount);
    lowered.unviewedMentionsCount =
        std::max<std::int64_t>(0, chat.unviewedMentionsCount - args.messagesWithMentionsCount);
  }
  // The service is written to only when a counter really changed, so marking messages in a chat
  // already at zero causes no update.
  if (lowered.unviewedMessagesCount != chat.unviewedMessagesCount ||
      lowered.unviewedMentionsCount != chat.unviewedMentionsCount)
    m_services.chat->updateOrAddChat(lowered);
  // Comes after the update, so that the service already holds the lowered counters when the module
  // reacts. `chat` itself still has the counts from before.
  m_module.onMarkAllMessagesRead(chat);
}

// The dereference relies on mySectionCommunity() never returning null. This copies the whole
// record; where reading is enough, the shared pointer avoids that.
records::communities::CommunityDto Controller::getMySectionCommunity() const { return *mySectionCommunity(); }

std::shared_ptr<const records::communities::CommunityDto> Controller::mySectionCommunity() const {
  // One empty record shared by all controllers stands for "no community", so callers can read
  // fields without a null test; an empty id or empty channel list tells them apart from a real
  // one.
  static const auto kNone = std::make_shared<const records::communities::CommunityDto>();
  if (!m_isCommunitySection || !m_services.community) return kNone;
  auto community = m_services.community->getCommunityById(m_sectionId);
  return community ? community : kNone;
}

// A community that is not found comes back as an empty record, without a log line.
records::communities::CommunityDto Controller::getCommunityById(const std::string& communityId) const {
  if (!m_services.community) return {};
  const auto community = m_services.community->getCommunityById(communityId);
  return community ? *community : records::communities::CommunityDto{};
}

records::contacts::ContactDetails Controller::getContactDetails(const std::string& publicKey) const {
  return m_services.contacts ? m_services.contacts->getContactDetails(publicKey) : records::contacts::ContactDetails{};
}

std::vector<ChatDto> Controller::getCommunityChatsByPosition(const std::string& communityId) const {
  const auto community = m_services.community ? m_services.community->getCommunityById(communityId) : nullptr;
  // A missing record and one with an empty id both count as an unknown community.
  if (!community || community->id.empty()) {
    kCommunityLog.error("trying to get all community chats for an unexisting community id",
                        {{"communityId", communityId}});
    return {};
  }
  // Sorted in a copy, since the service's record is shared and must keep its own order. The sort
  // is stable: channels X, Y and Z at positions 2, 0 and 2 become Y, X, Z, with X still before Z.
  std::vector<ChatDto> chats = community->chats;
  std::stable_sort(chats.begin(), chats.end(),
                   [](const ChatDto& a, const ChatDto& b) { return a.position < b.position; });
  return chats;
}

// Both failures return a default category; they differ in the log, where an unknown community is
// an error and an unknown category only a warning.
records::messages::Category Controller::getCommunityCategoryDetails(const std::string& communityId,
                                                                    const std::string& categoryId) const {
  const auto community = m_services.community ? m_services.community->getCommunityById(communityId) : nullptr;
  if (!community) {
    kCommunityLog.error("trying to get community categories for a non-existing community id",
                        {{"communityId", communityId}});
    return {};
  }
  for (const auto& category : community->categories)
    if (category.id == categoryId) return category;
  kCommunityLog.warn("category not found in community", {{"communityId", communityId}, {"categoryId", categoryId}});
  return {};
}

bool Controller::chatsWithCategoryHaveUnreadMessages(const std::string& communityId,
                                                     const std::string& categoryId) const {
  // An empty category id would match the channels that stand in no category, so it is refused
  // before the search.
  if (communityId.empty() || categoryId.empty()) return false;
  const auto community = m_services.community ? m_services.community->getCommunityById(communityId) : nullptr;
  if (!community) {
    kCommunityLog.warn("unknown community", {{"communityId", communityId}});
    return false;
  }
  for (const ChatDto& listed : community->chats) {
    // The community's record tells which channels are in the category, and the chat service
    // supplies their counters. A muted channel with 5 unread messages and no mentions does not
    // count; with 1 mention it does. The first match ends the search.
    if (listed.categoryId != categoryId || !m_services.chat) continue;
    const ChatDto& chat = m_services.chat->getChatById(listed.id, false);
    // Mentions count even in a muted chat.
    if ((!chat.muted && chat.unviewedMessagesCount > 0) || chat.unviewedMentionsCount > 0) return true;
  }
  return false;
}

// Gives pointers to the personal chats where getChats() returns copies; the list is empty without
// a chat service.
std::vector<const ChatDto*> Controller::personalChats() const {
  return m_services.chat ? m_services.chat->activeOneToOneAndGroupChats() : std::vector<const ChatDto*>();
}

std::vector<ChatDto> Controller::getChats() const {
  if (!m_services.chat) return {};
  if (!m_isCommunitySection) return m_services.chat->getActiveOneToOneAndGroupChats();
  // The community's record orders its channels and holds their places, categories and
  // members; the chat service holds the rest. A channel only one of them holds is left
  // out, so a record without channels lists none.
  const auto community = mySectionCommunity();
  if (community->chats.empty()) return {};
  std::vector<ChatDto> channels = getAllChats(m_sectionId);
  std::vector<ChatDto> chats;
  // The result follows the record's own order, not the positions that getAllChats() sorts by. If
  // the record lists A, B, C and the service holds B, A, D, the result is A, B.
  for (const ChatDto& listed : community->chats) {
    const auto held = std::find_if(channels.begin(), channels.end(),
                                   [&](const ChatDto& channel) { return channel.id == listed.id; });
    if (held == channels.end()) continue;
    // Starts from the service's chat and lays the record's channel fields over it, so the fields
    // both hold end up with the record's values.
    ChatDto chat = *held;
    records::messages::copyCommunityChannelFields(chat, listed);
    chats.push_back(std::move(chat));
  }
  return chats;
}

// Reads only the chat service, so it can include channels that the community's record does not
// list; getChats() matches these against the record. Equal positions keep the service's order.
std::vector<ChatDto> Controller::getAllChats(const std::string& communityId) const {
  if (!m_services.chat) return {};
  std::vector<ChatDto> chats;
  for (const ChatDto& chat : m_services.chat->getAllChats())
    if (chat.chatType == ChatType::CommunityChat && chat.communityId == communityId) chats.push_back(chat);
  std::stable_sort(chats.begin(), chats.end(),
                   [](const ChatDto& a, const ChatDto& b) { return a.position < b.position; });
  return chats;
}

// There are three answers: `known` unset when the record cannot tell, `known` without `listed`
// when the record has channels but not this one, and both set with the channel's category and
// position.
Controller::ChannelPlace Controller::channelPlace(const std::string& chatId) const {
  ChannelPlace place;
  if (!m_isCommunitySection || !m_services.community) return place;
  const auto community = m_services.community->getCommunityById(m_sectionId);
  // A record without channels is treated as unable to tell. Otherwise every channel would seem to
  // be gone from the community while its record has no channel list.
  if (!community || community->chats.empty()) return place;
  place.known = true;
  for (const ChatDto& listed : community->chats)
    if (listed.id == chatId) {
      place.listed = true;
      place.categoryId = listed.categoryId;
      place.position = listed.position;
      break;
    }
  return place;
}

// Has to follow the open chat, with an empty id for none, because the reload handler loads
// messages for whatever is stored here.
void Controller::setActiveChat(const std::string& chatId) { m_activeChatId = chatId; }

void Controller::checkPermissionsToJoin() {
  // Each new check overwrites the number, so the answer to an earlier one no longer matches in
  // ownJoinCheck. The number is stored once the call returns, so an answer is recognised only if
  // it arrives after that.
  if (m_isCommunitySection && m_services.community)
    m_joinCheckNumber = m_services.community->asyncCheckPermissionsToJoin(m_sectionId, {});
}

}  // namespace chat_section
