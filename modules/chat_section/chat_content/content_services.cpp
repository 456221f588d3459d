#include "modules/chat_section/chat_content/content_services.h"

#include <utility>

#include "core/events/args.h"
#include "core/log/log.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/global/utils.h"

namespace chat_content {
namespace {

const vlog::Logger kLog{"messages-module"};

// The services of this build do not offer the operation yet: say so once per call
// and answer the operation's empty value.
void notOffered(const char* operation) {
  kLog.warn("service operation not offered", {{"operation", std::string(operation)}});
}

}  // namespace

bool hasPrivilegedRole(MemberRole role) {
  return role == MemberRole::Owner || role == MemberRole::Admin || role == MemberRole::TokenMaster;
}

bool hasPrivilegedRole(const CommunityFacts& community) {
  return community.isControlNode || hasPrivilegedRole(community.memberRole);
}

bool amIChatAdmin(const ContentServices& services, bool belongsToCommunity, const std::string& sectionId,
                  const std::string& chatId) {
  if (belongsToCommunity) return hasPrivilegedRole(services.getCommunityById(sectionId));
  const std::string myKey = services.myPublicKey();
  for (const auto& member : services.getChatById(chatId).members)
    if (member.id == myKey) return hasPrivilegedRole(member.role);
  return false;
}

LiveContentServices::LiveContentServices(std::shared_ptr<chat::Service> chatService,
                                         std::shared_ptr<contacts::Service> contactsService,
                                         std::shared_ptr<message::Service> messageService,
                                         std::shared_ptr<community::Service> communityService,
                                         std::shared_ptr<mailservers::Service> mailserversService)
    : m_chatService(std::move(chatService)),
      m_contactsService(std::move(contactsService)),
      m_messageService(std::move(messageService)),
      m_communityService(std::move(communityService)),
      m_mailserversService(std::move(mailserversService)) {}

LiveContentServices::~LiveContentServices() = default;

std::string LiveContentServices::myPublicKey() const {
  global::UserProfile* profile = global::getUserProfile();
  return profile ? profile->getPubKey().toStdString() : std::string();
}

std::string LiveContentServices::myName() const {
  global::UserProfile* profile = global::getUserProfile();
  return profile ? profile->getName().toStdString() : std::string();
}

bridge::ChatKeyCompression LiveContentServices::chatKeyCompression() const {
  global::Utils* utils = global::getUtils();
  if (!utils) return {};
  return {[utils](const QString& key) { return utils->isChatKey(key); },
          [utils](const QString& key) { return utils->getCompressedPk(key); }};
}

std::vector<std::string> LiveContentServices::walletAddresses() const {
  notOffered("getWalletAccounts");
  return {};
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

// --- messages service: not offered by this build's service yet ---
bool LiveContentServices::asyncLoadMoreMessagesForChat(const std::string&, std::int64_t) {
  notOffered("asyncLoadMoreMessagesForChat");
  return false;
}
void LiveContentServices::addReactionAsync(const std::string&, const std::string&, const std::string&) {
  notOffered("addReactionAsync");
}
void LiveContentServices::removeReactionAsync(const std::string&, const std::string&, const std::string&,
                                              const std::string&) {
  notOffered("removeReactionAsync");
}
void LiveContentServices::pinUnpinMessage(const std::string&, const std::string&, bool) {
  notOffered("pinUnpinMessage");
}
std::int64_t LiveContentServices::getPinnedMessagesCount(const std::string&) const { return 0; }
void LiveContentServices::getFirstUnseenMessageIdFor(const std::string&) { notOffered("getFirstUnseenMessageIdFor"); }
void LiveContentServices::markAllMessagesRead(const std::string&) { notOffered("markAllMessagesRead"); }
void LiveContentServices::markCertainMessagesRead(const std::string&, const std::vector<std::string>&) {
  notOffered("markCertainMessagesRead");
}
void LiveContentServices::markMessageAsUnread(const std::string&, const std::string&) {
  notOffered("markMessageAsUnread");
}
void LiveContentServices::asyncGetMessageById(const std::string&, const std::string&) {
  notOffered("asyncGetMessageById");
}
void LiveContentServices::asyncLoadReactionsForMessage(const std::string&, const std::string&) {
  notOffered("asyncLoadReactionsForMessage");
}
std::pair<MessageDto, std::string> LiveContentServices::getMessageByMessageId(const std::string& messageId) {
  notOffered("getMessageByMessageId");
  return {MessageDto{}, "message with id: " + messageId + " doesn't exist"};
}
std::string LiveContentServices::renderMessageHtml(const std::vector<ParsedText>&, const std::vector<ChatDto>&) {
  notOffered("renderMessageHtml");
  return {};
}
std::pair<std::string, std::string> LiveContentServices::getTransactionDetails(const MessageDto&) {
  notOffered("getTransactionDetails");
  return {};
}
void LiveContentServices::deleteMessage(const std::string&) { notOffered("deleteMessage"); }
void LiveContentServices::editMessage(const std::string&, const std::string&) { notOffered("editMessage"); }
std::string LiveContentServices::resendChatMessage(const std::string&) {
  notOffered("resendChatMessage");
  return "ValueError: resending is not offered";
}

CommunityFacts LiveContentServices::getCommunityById(const std::string&) const { return {}; }
void LiveContentServices::fillGaps(const std::string&, const std::vector<std::string>&) { notOffered("fillGaps"); }

// --- records not kept by this build's services yet: none read ---
std::optional<std::string> LiveContentServices::trustEventKey(const Args&) const { return std::nullopt; }
std::optional<ChatRenamedFacts> LiveContentServices::chatRenamed(const Args&) const { return std::nullopt; }
std::optional<GroupChatDetailsFacts> LiveContentServices::groupChatDetailsUpdated(const Args&) const {
  return std::nullopt;
}
std::optional<ChatMemberUpdatedFacts> LiveContentServices::chatMemberUpdated(const Args&) const { return std::nullopt; }
std::optional<MailserverSyncedFacts> LiveContentServices::mailserverSynced(const Args&) const { return std::nullopt; }
std::vector<CommunityFacts> LiveContentServices::updatedCommunities(const Args&) const { return {}; }
std::optional<ChatDto> LiveContentServices::editedChannel(const Args&) const { return std::nullopt; }

}  // namespace chat_content
