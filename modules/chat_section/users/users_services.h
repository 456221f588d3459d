// What the members list asks of the rest of the program (the contacts, chat and
// community services, the logged-in user, the key test), in one place. The module holds
// it by reference count and calls nothing else, so a test can stand in for any part.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/communities/member_role.h"
#include "records/contacts/contact_details.h"
#include "records/messages/chat_dto.h"
#include "records/signals/payload_dtos.h"

struct Args;
namespace chat {
class Service;
}
namespace contacts {
class Service;
}
namespace community {
class Service;
}

namespace users {

using records::communities::MemberRole;
using records::contacts::ContactDetails;
using records::messages::ChatDto;
using records::messages::ChatMember;
using signal_records::StatusUpdateDto;

// What the list reads of one community channel.
struct ChannelMembersFacts {
  std::string id;
  bool tokenGated = false;
  bool missingEncryptionKey = false;
  std::vector<ChatMember> members;
};

// What the list reads of a community: its members in the backend's order and its
// channels. An empty id: no such community.
struct CommunityMembersFacts {
  std::string id;
  std::vector<ChatMember> members;
  std::vector<ChannelMembersFacts> chats;
};

// The record of "chatMemberUpdated".
struct ChatMemberUpdatedFacts {
  std::string chatId;
  std::string memberId;
  MemberRole role = MemberRole::None;
  bool joined = false;
};

class UsersServices {
 public:
  virtual ~UsersServices() = default;

  // --- the logged-in user ---
  virtual std::string myPublicKey() const = 0;
  virtual std::int64_t myCurrentUserStatus() const = 0;
  virtual std::string myThumbnailImage() const = 0;

  // --- contacts service ---
  virtual ContactDetails getContactDetails(const std::string& publicKey) = 0;
  virtual StatusUpdateDto getContactStatus(const std::string& publicKey) const = 0;
  virtual void addMembersToContactsCache(const std::vector<ChatMember>& members) = 0;

  // --- chat service ---
  // The chat, or an empty record (the service warns for an unknown id).
  virtual ChatDto getChatById(const std::string& chatId) const = 0;
  virtual void addGroupMembers(const std::string& communityId, const std::string& chatId,
                               const std::vector<std::string>& pubKeys) = 0;
  virtual void removeMembersFromGroupChat(const std::string& communityId, const std::string& chatId,
                                          const std::vector<std::string>& pubKeys) = 0;

  // --- community service ---
  virtual CommunityMembersFacts getCommunityById(const std::string& communityId) const = 0;

  // --- readers of event records kept by other services ---
  // contactUntrustworthy, contactTrusted, removedTrustStatus: the contact's key.
  virtual std::optional<std::string> trustEventKey(const Args& args) const = 0;
  virtual std::optional<ChatMemberUpdatedFacts> chatMemberUpdated(const Args& args) const = 0;
};

// The services of the running program. What the services of this build do not offer
// yet answers nothing (see the .cpp).
class LiveUsersServices : public UsersServices {
 public:
  LiveUsersServices(std::shared_ptr<contacts::Service> contactsService, std::shared_ptr<chat::Service> chatService,
                    std::shared_ptr<community::Service> communityService);
  ~LiveUsersServices() override;

  std::string myPublicKey() const override;
  std::int64_t myCurrentUserStatus() const override;
  std::string myThumbnailImage() const override;

  ContactDetails getContactDetails(const std::string& publicKey) override;
  StatusUpdateDto getContactStatus(const std::string& publicKey) const override;
  void addMembersToContactsCache(const std::vector<ChatMember>& members) override;

  ChatDto getChatById(const std::string& chatId) const override;
  void addGroupMembers(const std::string& communityId, const std::string& chatId,
                       const std::vector<std::string>& pubKeys) override;
  void removeMembersFromGroupChat(const std::string& communityId, const std::string& chatId,
                                  const std::vector<std::string>& pubKeys) override;

  CommunityMembersFacts getCommunityById(const std::string& communityId) const override;

  std::optional<std::string> trustEventKey(const Args& args) const override;
  std::optional<ChatMemberUpdatedFacts> chatMemberUpdated(const Args& args) const override;

 private:
  std::shared_ptr<contacts::Service> m_contactsService;
  std::shared_ptr<chat::Service> m_chatService;
  std::shared_ptr<community::Service> m_communityService;
};

}  // namespace users
