/*
 * Answers the member list's questions from the contacts, chat and community services and the
 * global user profile. Simple requests are forwarded, with QString turned into std::string for
 * profile texts. getCommunityById copies a community record into plain facts, and
 * chatMemberUpdated picks an event record by its runtime type. The contacts and chat services are
 * used without a null test and must be given; the community service may be null.
 */
#include "modules/chat_section/users/users_services.h"

#include <QString>

#include "records/chat/chat_event_args.h"
#include "records/communities/community_dto.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"

namespace users {

// Shares ownership of the three services, so they live at least as long as this object.
LiveUsersServices::LiveUsersServices(std::shared_ptr<contacts::Service> contactsService,
                                     std::shared_ptr<chat::Service> chatService,
                                     std::shared_ptr<community::Service> communityService)
    : m_contactsService(std::move(contactsService)),
      m_chatService(std::move(chatService)),
      m_communityService(std::move(communityService)) {}

LiveUsersServices::~LiveUsersServices() = default;

// The profile is fetched at each call and not kept, as in the two reads below, so a change in it
// shows at the next call.
std::string LiveUsersServices::myPublicKey() const { return global::getUserProfile()->getPubKey().toStdString(); }

std::int64_t LiveUsersServices::myCurrentUserStatus() const {
  return global::getUserProfile()->getCurrentUserStatus();
}

std::string LiveUsersServices::myThumbnailImage() const {
  return global::getUserProfile()->getThumbnailImage().toStdString();
}

ContactDetails LiveUsersServices::getContactDetails(const std::string& publicKey) {
  return m_contactsService->getContactDetails(publicKey);
}

StatusUpdateDto LiveUsersServices::getContactStatus(const std::string& publicKey) const {
  return m_contactsService->getContactStatus(publicKey);
}

void LiveUsersServices::addMembersToContactsCache(const std::vector<ChatMember>& members) {
  // The members are first turned into the contact infos that the contacts service takes.
  m_contactsService->addMembersToContactsCache(records::messages::toMemberContactInfos(members));
}

ChatDto LiveUsersServices::getChatById(const std::string& chatId) const { return m_chatService->getChatById(chatId); }

void LiveUsersServices::addGroupMembers(const std::string& communityId, const std::string& chatId,
                                        const std::vector<std::string>& pubKeys) {
  m_chatService->addGroupMembers(communityId, chatId, pubKeys);
}

void LiveUsersServices::removeMembersFromGroupChat(const std::string& communityId, const std::string& chatId,
                                                   const std::vector<std::string>& pubKeys) {
  m_chatService->removeMembersFromGroupChat(communityId, chatId, pubKeys);
}

// A community's members and its channels' own lists, from the community service's
// record; a community it does not hold gives empty facts. Channels share their
// community's member list; the facts copy it once per channel, which the list reads
// only at load and on member events.
CommunityMembersFacts LiveUsersServices::getCommunityById(const std::string& communityId) const {
  // With no community service, each community reads as unknown: empty id, no members, no channels.
  if (!m_communityService) return {};
  // The shared pointer keeps the record alive while its lists are copied below.
  const std::shared_ptr<const records::communities::CommunityDto> community =
      m_communityService->getCommunityById(communityId);
  CommunityMembersFacts facts;
  // A null record and one with an empty id are treated alike, so callers need to test only the id
  // of the facts.
  if (!community || community->id.empty()) return facts;
  facts.id = community->id;
  facts.members = community->members.list();
  for (const ChatDto& chat : community->chats)
    facts.chats.push_back(ChannelMembersFacts{chat.id, chat.tokenGated, chat.missingEncryptionKey, chat.members.list()});
  return facts;
}

// No service of this build emits trust events yet: none read.
std::optional<std::string> LiveUsersServices::trustEventKey(const Args&) const { return std::nullopt; }

std::optional<ChatMemberUpdatedFacts> LiveUsersServices::chatMemberUpdated(const Args& args) const {
  // The pointer form of dynamic_cast gives null for an event of another type, so such an event
  // yields nothing instead of an exception.
  const auto* updated = dynamic_cast<const records::chat::ChatMemberUpdatedArgs*>(&args);
  if (!updated) return std::nullopt;
  // The fields are copied, so the facts can outlive the event record.
  return ChatMemberUpdatedFacts{updated->chatId, updated->memberId, updated->role, updated->joined};
}

}  // namespace users
