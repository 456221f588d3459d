/*
 * Gives the chat modules one object through which they reach the services, and reduces community
 * records to flat facts they can keep. LiveContentServices mostly hands a call on to the service
 * it holds and returns the answer unchanged; logic of its own sits where a service may be absent,
 * a list is walked or a record is converted. The free functions on top work on plain facts or on
 * the abstract ContentServices, so the admin check runs against any implementation. The event
 * readers at the end copy what they need out of the argument record, so their results do not
 * depend on its lifetime.
 */
#include "modules/chat_section/chat_content/content_services.h"

#include <chrono>
#include <utility>

#include "core/events/args.h"
#include "qml_bridge/link_preview_model.h"
#include "records/chat/chat_event_args.h"
#include "records/communities/community_dto.h"
#include "records/communities/community_event_args.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/global/utils.h"
#include "services/mailservers/service.h"
#include "services/wallet_account/service.h"

namespace chat_content {
namespace {

// Fills CommunityFacts by position, so the order here must follow the order of its fields. Several
// neighbours are strings or bools: swapping name and description, or encrypted and joined, would
// still compile. The member count is the length of the member list, converted explicitly because
// braces reject an implicit narrowing from size_t; the active count is taken over as the record
// states it.
CommunityFacts factsOf(const records::communities::CommunityDto& community) {
  return {community.id,
          community.isControlNode,
          community.memberRole,
          community.adminSettings.pinMessageAllMembersEnabled,
          community.chats,
          community.name,
          community.description,
          std::int64_t(community.members.size()),
          community.activeMembersCount,
          community.color,
          community.images.thumbnail,
          community.images.banner,
          community.encrypted,
          community.joined};
}

}  // namespace

// Copies field by field, leaving out the user's role, the control node flag and the pin setting,
// which the preview does not receive. An empty CommunityFacts gives a preview with an empty id and
// no chats.
bridge::CommunityPreviewInfo previewInfoOf(const CommunityFacts& community) {
  bridge::CommunityPreviewInfo info;
  info.id = community.id;
  info.name = community.name;
  info.description = community.description;
  info.membersCount = community.membersCount;
  info.activeMembersCount = community.activeMembersCount;
  info.color = community.color;
  info.thumbnailImage = community.thumbnailImage;
  info.bannerImage = community.bannerImage;
  info.encrypted = community.encrypted;
  info.joined = community.joined;
  // Each channel is again filled by position, in the order id, community id, name, description,
  // emoji. The channels keep the order they have in the community.
  for (const ChatDto& chat : community.chats)
    info.chats.push_back({chat.id, chat.communityId, chat.name, chat.description, chat.emoji});
  return info;
}

// The tests run from left to right: the utilities must exist before isChatKey can be asked, and
// only a text that passes it reaches the hash call. Each refusal ends in the same empty string, so
// a caller cannot tell a missing utility object from a bad key.
std::string chatKeyEmojiHash(const std::string& publicKey) {
  global::Utils* utils = global::getUtils();
  const QString key = QString::fromStdString(publicKey);
  if (!utils || publicKey.empty() || !utils->isChatKey(key)) return {};
  return utils->getEmojiHashAsJson(key).toStdString();
}

bool hasPrivilegedRole(MemberRole role) {
  return role == MemberRole::Owner || role == MemberRole::Admin || role == MemberRole::TokenMaster;
}

// The control node flag is enough by itself: a community with isControlNode true and the role None
// counts as privileged here, while the overload that takes only the role says no.
bool hasPrivilegedRole(const CommunityFacts& community) {
  return community.isControlNode || hasPrivilegedRole(community.memberRole);
}

bool amIChatAdmin(const ContentServices& services, bool belongsToCommunity, const std::string& sectionId,
                  const std::string& chatId, bool controlNodeCounts) {
  // In a community sectionId serves as the community id and chatId is not looked at, so one answer
  // holds for all its channels. For a control node whose role is None, the result is true with
  // controlNodeCounts and false without it.
  if (belongsToCommunity) {
    const CommunityFacts community = services.getCommunityById(sectionId);
    return controlNodeCounts ? hasPrivilegedRole(community) : hasPrivilegedRole(community.memberRole);
  }
  // Outside a community the first member entry with the user's key decides. A user who is not
  // listed, or a chat record without members, falls through to false.
  const std::string myKey = services.myPublicKey();
  // The loop reads a member of a temporary ChatDto. Naming the data member directly keeps the
  // whole temporary alive until the loop ends; fetching the list through a function call on it
  // would not give that guarantee in older language standards.
  for (const auto& member : services.getChatById(chatId).members)
    if (member.id == myKey) return hasPrivilegedRole(member.role);
  return false;
}

// The chat, contacts and message services are used without a null test, so they must be given. The
// community, mailservers and wallet account services may be null: the methods that need them then
// return an empty result or do nothing.
LiveContentServices::LiveContentServices(std::shared_ptr<chat::Service> chatService,
                                         std::shared_ptr<contacts::Service> contactsService,
                                         std::shared_ptr<message::Service> messageService,
                                         std::shared_ptr<community::Service> communityService,
                                         std::shared_ptr<mailservers::Service> mailserversService,
                                         std::shared_ptr<wallet_account::Service> walletAccountService)
    : m_chatService(std::move(chatService)),
      m_contactsService(std::move(contactsService)),
      m_messageService(std::move(messageService)),
      m_communityService(std::move(communityService)),
      m_mailserversService(std::move(mailserversService)),
      m_walletAccountService(std::move(walletAccountService)) {}

LiveContentServices::~LiveContentServices() = default;

// The profile is looked up at each call instead of being kept, so the answer follows the current
// profile. Without one the key is empty.
std::string LiveContentServices::myPublicKey() const {
  global::UserProfile* profile = global::getUserProfile();
  return profile ? profile->getPubKey().toStdString() : std::string();
}

std::string LiveContentServices::myName() const {
  global::UserProfile* profile = global::getUserProfile();
  return profile ? profile->getName().toStdString() : std::string();
}

// Both functions capture the raw utilities pointer and are called after this method has returned,
// so they may be used only while that object lives. Without utilities the result is a default
// ChatKeyCompression.
bridge::ChatKeyCompression LiveContentServices::chatKeyCompression() const {
  global::Utils* utils = global::getUtils();
  if (!utils) return {};
  return {[utils](const QString& key) { return utils->isChatKey(key); },
          [utils](const QString& key) { return utils->getCompressedPk(key); }};
}

// One address per account, in the order the service lists them. A missing service gives the same
// empty list as a user without accounts.
std::vector<std::string> LiveContentServices::walletAddresses() const {
  if (!m_walletAccountService) return {};
  std::vector<std::string> addresses;
  for (const auto& account : m_walletAccountService->getWalletAccounts()) addresses.push_back(account->address);
  return addresses;
}

ChatDto LiveContentServices::getChatById(const std::string& chatId) const {
  return m_chatService->getChatById(chatId, true);
}
void LiveContentServices::muteChat(const std::string& chatId, std::int64_t interval) {
  m_chatService->muteChat(chatId, interval);
}
void LiveContentServices::unmuteChat(const std::string& chatId) { m_chatService->unmuteChat(chatId); }
void LiveContentServices::clearChatHistory(const std::string& chatId) { m_chatService->clearChatHistory(chatId); }
void LiveContentServices::leaveChat(const std::string& chatId) { m_chatService->leaveChat(chatId); }
// The full contact group is fetched anew for each text, so names are matched against the contacts
// as they stand at the time of the call.
std::string LiveContentServices::replaceMentionsWithPubKeys(const std::string& text) const {
  return m_chatService->replaceMentionsWithPubKeys(
      m_contactsService->getContactsByGroup(contacts::ContactsGroup::AllContacts), text);
}

ContactDetails LiveContentServices::getContactDetails(const std::string& publicKey) {
  return m_contactsService->getContactDetails(publicKey);
}
std::tuple<std::string, std::string, std::string> LiveContentServices::getContactNameAndImage(
    const std::string& publicKey) {
  return m_contactsService->getContactNameAndImage(publicKey);
}
void LiveContentServices::unblockContact(const std::string& publicKey) { m_contactsService->unblockContact(publicKey); }
void LiveContentServices::requestContactInfo(const std::string& publicKey) {
  m_contactsService->requestContactInfo(publicKey);
}
std::string LiveContentServices::emojiHashOf(const std::string& publicKey) const { return chatKeyEmojiHash(publicKey); }

// --- messages service ---
bool LiveContentServices::asyncLoadMoreMessagesForChat(const std::string& chatId, std::int64_t limit) {
  return m_messageService->asyncLoadMoreMessagesForChat(chatId, limit);
}
bool LiveContentServices::messagesPageUnderWay(const std::string& chatId) const {
  return m_messageService->messagesPageUnderWay(chatId);
}
bool LiveContentServices::messageHistoryEnded(const std::string& chatId) const {
  return m_messageService->messageHistoryEnded(chatId);
}
void LiveContentServices::resumeHistoryBelow(const std::string& chatId, const std::string& messageId,
                                             std::int64_t clock) {
  m_messageService->resumeHistoryBelow(chatId, messageId, clock);
}
void LiveContentServices::addReactionAsync(const std::string& chatId, const std::string& messageId,
                                           const std::string& emoji) {
  m_messageService->addReactionAsync(chatId, messageId, emoji);
}
// Here the reaction id comes first, ahead of the chat, message and emoji that addReactionAsync
// starts with. All four are strings, so a wrong order would compile.
void LiveContentServices::removeReactionAsync(const std::string& reactionId, const std::string& chatId,
                                              const std::string& messageId, const std::string& emoji) {
  m_messageService->removeReactionAsync(reactionId, chatId, messageId, emoji);
}
void LiveContentServices::pinUnpinMessage(const std::string& chatId, const std::string& messageId, bool pin) {
  m_messageService->pinUnpinMessage(chatId, messageId, pin);
}
std::int64_t LiveContentServices::getPinnedMessagesCount(const std::string& chatId) const {
  return m_messageService->getPinnedMessagesCount(chatId);
}
// Returns nothing in spite of its name: the caller cannot read the message id from this call.
void LiveContentServices::getFirstUnseenMessageIdFor(const std::string& chatId) {
  m_messageService->getFirstUnseenMessageIdFor(chatId);
}
void LiveContentServices::markAllMessagesRead(const std::string& chatId) {
  m_messageService->markAllMessagesRead(chatId);
}
void LiveContentServices::markCertainMessagesRead(const std::string& chatId,
                                                  const std::vector<std::string>& messageIds) {
  m_messageService->markCertainMessagesRead(chatId, messageIds);
}
void LiveContentServices::markMessageAsUnread(const std::string& chatId, const std::string& messageId) {
  m_messageService->markMessageAsUnread(chatId, messageId);
}
void LiveContentServices::asyncGetMessageById(const std::string& requestId, const std::string& messageId) {
  m_messageService->asyncGetMessageById(requestId, messageId);
}
void LiveContentServices::asyncLoadReactionsForMessage(const std::string& chatId, const std::string& messageId) {
  m_messageService->asyncLoadReactionsForMessage(chatId, messageId);
}
// The error text is passed on untested, so the caller has to look at it before using the message.
std::pair<MessageDto, std::string> LiveContentServices::getMessageByMessageId(const std::string& messageId) {
  return m_messageService->getMessageByMessageId(messageId);
}
std::string LiveContentServices::renderMessageHtml(const std::vector<ParsedText>& parsedText,
                                                   const std::vector<ChatDto>& communityChats) {
  return m_messageService->renderMessageHtml(parsedText, communityChats);
}
std::pair<std::string, std::string> LiveContentServices::getTransactionDetails(const MessageDto& message) {
  return m_messageService->getTransactionDetails(message);
}
void LiveContentServices::deleteMessage(const std::string& messageId) { m_messageService->deleteMessage(messageId); }
void LiveContentServices::editMessage(const std::string& messageId, const std::string& text) {
  m_messageService->editMessage(messageId, text);
}
std::string LiveContentServices::resendChatMessage(const std::string& messageId) {
  return m_messageService->resendChatMessage(messageId);
}

// Without the community service the record is empty, with the role None and no control node flag,
// so both privilege checks answer false for it.
CommunityFacts LiveContentServices::getCommunityById(const std::string& communityId) const {
  if (!m_communityService) return {};
  // The facts are copies, so later changes to the service's community do not show in a record
  // already handed out.
  return factsOf(*m_communityService->getCommunityById(communityId));
}
// Without the community service the request is dropped silently, and the caller gets no sign that
// no answer will follow.
void LiveContentServices::requestCommunityInfo(const std::string& communityId) {
  // Not from the database: the point is the community's newest state.
  if (m_communityService) m_communityService->requestCommunityInfo(communityId, false, false, std::chrono::minutes(10));
}
// The mailservers service takes one message at a time, so three ids make three calls, in list
// order. An empty list makes none, and a repeated id is sent again.
void LiveContentServices::fillGaps(const std::string& chatId, const std::vector<std::string>& messageIds) {
  if (!m_mailserversService) return;
  for (const std::string& messageId : messageIds) m_mailserversService->fillGaps(chatId, messageId);
}

// --- records of the other services ---
// No service announces trust changes or history syncs yet: nothing to read.
std::optional<std::string> LiveContentServices::trustEventKey(const Args&) const { return std::nullopt; }
std::optional<MailserverSyncedFacts> LiveContentServices::mailserverSynced(const Args&) const { return std::nullopt; }

// The argument type is fixed by the reader, not found out from the record, so it must be called
// only for the event that carries ChatRenamedArgs. The same holds for the readers below, each with
// its own type.
std::optional<ChatRenamedFacts> LiveContentServices::chatRenamed(const Args& args) const {
  const auto& a = argsAs<records::chat::ChatRenamedArgs>(args);
  return ChatRenamedFacts{a.chatId, a.newName};
}
// The three new values are all strings filled by position: name, color, image.
std::optional<GroupChatDetailsFacts> LiveContentServices::groupChatDetailsUpdated(const Args& args) const {
  const auto& a = argsAs<records::chat::GroupChatDetailsUpdatedArgs>(args);
  return GroupChatDetailsFacts{a.chatId, a.newName, a.newColor, a.newImage};
}
std::optional<ChatMemberUpdatedFacts> LiveContentServices::chatMemberUpdated(const Args& args) const {
  const auto& a = argsAs<records::chat::ChatMemberUpdatedArgs>(args);
  return ChatMemberUpdatedFacts{a.chatId, a.memberId, a.role, a.joined};
}
// Converts through factsOf, so communities from an event have the same form as those from
// getCommunityById. An event without communities gives an empty list.
std::vector<CommunityFacts> LiveContentServices::updatedCommunities(const Args& args) const {
  std::vector<CommunityFacts> communities;
  for (const auto& community : argsAs<records::communities::CommunitiesArgs>(args).communities)
    communities.push_back(factsOf(community));
  return communities;
}
// Hands over the channel whichever community it belongs to; comparing the community and channel
// ids is left to the handler.
std::optional<ChatDto> LiveContentServices::editedChannel(const Args& args) const {
  return argsAs<records::communities::CommunityChannelArgs>(args).chat;
}

}  // namespace chat_content
