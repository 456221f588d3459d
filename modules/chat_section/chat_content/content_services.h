// What the chat content modules (a chat's content, its messages list) ask of the
// services, in one place: the chat, contacts, messages, community and mailservers
// services, the logged-in user and the profile's key utilities. The modules hold it
// by reference count and call nothing else, so a test can stand in for any part.
//
// Some event records of other services reach the modules only through the readers at
// the end: each turns the event's argument record into the few facts the handlers use,
// or answers none for a record it cannot read (the handler then does nothing).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "qml_bridge/message_list_item.h"
#include "records/communities/member_role.h"
#include "records/contacts/contact_details.h"
#include "records/messages/chat_dto.h"
#include "records/messages/message_dto.h"

struct Args;
namespace bridge {
struct CommunityPreviewInfo;
}
namespace chat {
class Service;
}
namespace contacts {
class Service;
}
namespace community {
class Service;
}
namespace wallet_account {
class Service;
}
namespace mailservers {
class Service;
}
namespace message {
class Service;
}

namespace chat_content {

using records::communities::MemberRole;
using records::contacts::ContactDetails;
using records::contacts::ContactsDto;
using records::messages::ChatDto;
using records::messages::MessageDto;
using records::messages::ParsedText;
using records::messages::ReactionDto;

// What the modules read of a community: the user's standing, the pin setting, the
// channels (to render channel references in texts) and what a link preview of the
// community shows. An empty id: no such community.
struct CommunityFacts {
  std::string id;
  bool isControlNode = false;
  MemberRole memberRole = MemberRole::None;
  bool pinMessageAllMembersEnabled = false;
  std::vector<ChatDto> chats;
  std::string name;
  std::string description;
  std::int64_t membersCount = 0;
  std::int64_t activeMembersCount = 0;
  std::string color;
  std::string thumbnailImage;
  std::string bannerImage;
  bool encrypted = false;
  bool joined = false;
};

// The community as its link previews show it, with its channels.
bridge::CommunityPreviewInfo previewInfoOf(const CommunityFacts& community);

// The emoji hash of a chat key as a JSON array text; empty for any other text.
std::string chatKeyEmojiHash(const std::string& publicKey);

// The user may administer: the community's control node, or an Owner, Admin or
// TokenMaster.
bool hasPrivilegedRole(MemberRole role);
bool hasPrivilegedRole(const CommunityFacts& community);

class ContentServices;
// Whether the user may administer the chat: in a community by the user's standing in
// it, elsewhere by the user's role among the chat's members. The messages list counts the
// community's control node as privileged; the chat's own admin check counts the member
// role alone (controlNodeCounts false).
bool amIChatAdmin(const ContentServices& services, bool belongsToCommunity, const std::string& sectionId,
                  const std::string& chatId, bool controlNodeCounts = true);

struct ChatRenamedFacts {
  std::string chatId;
  std::string newName;
};
struct GroupChatDetailsFacts {
  std::string chatId;
  std::string newName;
  std::string newColor;
  std::string newImage;
};
struct ChatMemberUpdatedFacts {
  std::string chatId;
  std::string memberId;
  MemberRole role = MemberRole::None;
  bool joined = false;
};
struct MailserverSyncedFacts {
  std::string chatId;
  std::int64_t syncedFrom = 0;
};

class ContentServices {
 public:
  virtual ~ContentServices() = default;

  // --- the logged-in user ---
  virtual std::string myPublicKey() const = 0;
  // The preferred name, else the display name, else the username.
  virtual std::string myName() const = 0;
  // The key test and compression the message rows use for `compressedKey`.
  virtual bridge::ChatKeyCompression chatKeyCompression() const = 0;
  // Addresses of the user's wallet accounts.
  virtual std::vector<std::string> walletAddresses() const = 0;

  // --- chat service ---
  // The chat, or an empty record (the service warns for an unknown id).
  virtual ChatDto getChatById(const std::string& chatId) const = 0;
  virtual void muteChat(const std::string& chatId, std::int64_t interval) = 0;
  virtual void unmuteChat(const std::string& chatId) = 0;
  virtual void clearChatHistory(const std::string& chatId) = 0;
  virtual void leaveChat(const std::string& chatId) = 0;
  // "@everyone" and mentions of known contacts by name become key mentions.
  virtual std::string replaceMentionsWithPubKeys(const std::string& text) const = 0;

  // --- contacts service ---
  virtual ContactDetails getContactDetails(const std::string& publicKey) = 0;
  // (name, small image, large image).
  virtual std::tuple<std::string, std::string, std::string> getContactNameAndImage(const std::string& publicKey) = 0;
  // Raises when the backend refuses.
  virtual void unblockContact(const std::string& publicKey) = 0;
  // Asks the network for the contact's data; the contact events bring the answer.
  virtual void requestContactInfo(const std::string& publicKey) = 0;
  virtual std::string emojiHashOf(const std::string& publicKey) const = 0;

  // --- messages service ---
  virtual bool asyncLoadMoreMessagesForChat(const std::string& chatId, std::int64_t limit) = 0;
  virtual bool messagesPageUnderWay(const std::string& chatId) const = 0;
  virtual bool messageHistoryEnded(const std::string& chatId) const = 0;
  virtual void resumeHistoryBelow(const std::string& chatId, const std::string& messageId, std::int64_t clock) = 0;
  virtual void addReactionAsync(const std::string& chatId, const std::string& messageId, const std::string& emoji) = 0;
  virtual void removeReactionAsync(const std::string& reactionId, const std::string& chatId,
                                   const std::string& messageId, const std::string& emoji) = 0;
  virtual void pinUnpinMessage(const std::string& chatId, const std::string& messageId, bool pin) = 0;
  virtual std::int64_t getPinnedMessagesCount(const std::string& chatId) const = 0;
  virtual void getFirstUnseenMessageIdFor(const std::string& chatId) = 0;
  virtual void markAllMessagesRead(const std::string& chatId) = 0;
  virtual void markCertainMessagesRead(const std::string& chatId, const std::vector<std::string>& messageIds) = 0;
  virtual void markMessageAsUnread(const std::string& chatId, const std::string& messageId) = 0;
  // The answer comes as "getMessageFinished" carrying requestId.
  virtual void asyncGetMessageById(const std::string& requestId, const std::string& messageId) = 0;
  virtual void asyncLoadReactionsForMessage(const std::string& chatId, const std::string& messageId) = 0;
  // (message, error text); the error is empty when the message came.
  virtual std::pair<MessageDto, std::string> getMessageByMessageId(const std::string& messageId) = 0;
  virtual std::string renderMessageHtml(const std::vector<ParsedText>& parsedText,
                                        const std::vector<ChatDto>& communityChats) = 0;
  // (token as JSON text, display amount) of a transaction message.
  virtual std::pair<std::string, std::string> getTransactionDetails(const MessageDto& message) = 0;
  virtual void deleteMessage(const std::string& messageId) = 0;
  virtual void editMessage(const std::string& messageId, const std::string& text) = 0;
  // Empty on success, else "<kind>: <message>".
  virtual std::string resendChatMessage(const std::string& messageId) = 0;

  // --- community service ---
  virtual CommunityFacts getCommunityById(const std::string& communityId) const = 0;
  // Asks the network for the community, at most once in ten minutes; "communityUpdated"
  // brings the answer.
  virtual void requestCommunityInfo(const std::string& communityId) = 0;

  // --- mailservers service ---
  virtual void fillGaps(const std::string& chatId, const std::vector<std::string>& messageIds) = 0;

  // --- readers of event records kept by other services ---
  // contactUntrustworthy, contactTrusted, removedTrustStatus: the contact's key.
  virtual std::optional<std::string> trustEventKey(const Args& args) const = 0;
  virtual std::optional<ChatRenamedFacts> chatRenamed(const Args& args) const = 0;
  virtual std::optional<GroupChatDetailsFacts> groupChatDetailsUpdated(const Args& args) const = 0;
  virtual std::optional<ChatMemberUpdatedFacts> chatMemberUpdated(const Args& args) const = 0;
  virtual std::optional<MailserverSyncedFacts> mailserverSynced(const Args& args) const = 0;
  // communityUpdated: the communities it carries, in order.
  virtual std::vector<CommunityFacts> updatedCommunities(const Args& args) const = 0;
  // communityChannelEdited: the edited channel.
  virtual std::optional<ChatDto> editedChannel(const Args& args) const = 0;
};

// The services of the running program.
class LiveContentServices : public ContentServices {
 public:
  LiveContentServices(std::shared_ptr<chat::Service> chatService, std::shared_ptr<contacts::Service> contactsService,
                      std::shared_ptr<message::Service> messageService,
                      std::shared_ptr<community::Service> communityService,
                      std::shared_ptr<mailservers::Service> mailserversService,
                      std::shared_ptr<wallet_account::Service> walletAccountService = nullptr);
  ~LiveContentServices() override;

  std::string myPublicKey() const override;
  std::string myName() const override;
  bridge::ChatKeyCompression chatKeyCompression() const override;
  std::vector<std::string> walletAddresses() const override;

  ChatDto getChatById(const std::string& chatId) const override;
  void muteChat(const std::string& chatId, std::int64_t interval) override;
  void unmuteChat(const std::string& chatId) override;
  void clearChatHistory(const std::string& chatId) override;
  void leaveChat(const std::string& chatId) override;
  std::string replaceMentionsWithPubKeys(const std::string& text) const override;

  ContactDetails getContactDetails(const std::string& publicKey) override;
  std::tuple<std::string, std::string, std::string> getContactNameAndImage(const std::string& publicKey) override;
  void unblockContact(const std::string& publicKey) override;
  void requestContactInfo(const std::string& publicKey) override;
  std::string emojiHashOf(const std::string& publicKey) const override;

  bool asyncLoadMoreMessagesForChat(const std::string& chatId, std::int64_t limit) override;
  bool messagesPageUnderWay(const std::string& chatId) const override;
  bool messageHistoryEnded(const std::string& chatId) const override;
  void resumeHistoryBelow(const std::string& chatId, const std::string& messageId, std::int64_t clock) override;
  void addReactionAsync(const std::string& chatId, const std::string& messageId, const std::string& emoji) override;
  void removeReactionAsync(const std::string& reactionId, const std::string& chatId, const std::string& messageId,
                           const std::string& emoji) override;
  void pinUnpinMessage(const std::string& chatId, const std::string& messageId, bool pin) override;
  std::int64_t getPinnedMessagesCount(const std::string& chatId) const override;
  void getFirstUnseenMessageIdFor(const std::string& chatId) override;
  void markAllMessagesRead(const std::string& chatId) override;
  void markCertainMessagesRead(const std::string& chatId, const std::vector<std::string>& messageIds) override;
  void markMessageAsUnread(const std::string& chatId, const std::string& messageId) override;
  void asyncGetMessageById(const std::string& requestId, const std::string& messageId) override;
  void asyncLoadReactionsForMessage(const std::string& chatId, const std::string& messageId) override;
  std::pair<MessageDto, std::string> getMessageByMessageId(const std::string& messageId) override;
  std::string renderMessageHtml(const std::vector<ParsedText>& parsedText,
                                const std::vector<ChatDto>& communityChats) override;
  std::pair<std::string, std::string> getTransactionDetails(const MessageDto& message) override;
  void deleteMessage(const std::string& messageId) override;
  void editMessage(const std::string& messageId, const std::string& text) override;
  std::string resendChatMessage(const std::string& messageId) override;

  CommunityFacts getCommunityById(const std::string& communityId) const override;
  void requestCommunityInfo(const std::string& communityId) override;
  void fillGaps(const std::string& chatId, const std::vector<std::string>& messageIds) override;

  std::optional<std::string> trustEventKey(const Args& args) const override;
  std::optional<ChatRenamedFacts> chatRenamed(const Args& args) const override;
  std::optional<GroupChatDetailsFacts> groupChatDetailsUpdated(const Args& args) const override;
  std::optional<ChatMemberUpdatedFacts> chatMemberUpdated(const Args& args) const override;
  std::optional<MailserverSyncedFacts> mailserverSynced(const Args& args) const override;
  std::vector<CommunityFacts> updatedCommunities(const Args& args) const override;
  std::optional<ChatDto> editedChannel(const Args& args) const override;

 private:
  std::shared_ptr<chat::Service> m_chatService;
  std::shared_ptr<contacts::Service> m_contactsService;
  std::shared_ptr<message::Service> m_messageService;
  std::shared_ptr<community::Service> m_communityService;
  std::shared_ptr<mailservers::Service> m_mailserversService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
};

}  // namespace chat_content
