// The controller of one chat section: its id (a community's id, or the user's public key
// for the personal chats), whether it is a community, and the services it forwards the
// section's operations to. It follows the services' events for its module, which it
// sees only as the ControllerDelegate that handles them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/communities/community_dto.h"
#include "records/messages/chat_dto.h"
#include "records/contacts/contact_details.h"

class EventEmitter;
class EventSubscriptions;
namespace chat { class Service; }
namespace community { class Service; }
namespace contacts { class Service; }
namespace mailservers { class Service; }
namespace message { class Service; }
namespace settings { class Service; }
namespace token { class Service; }
namespace wallet_account { class Service; }
namespace records::messages { struct MessagesMarkedAsReadArgs; }

namespace chat_section {

class ControllerDelegate;

struct Services {
  std::shared_ptr<chat::Service> chat;
  std::shared_ptr<contacts::Service> contacts;
  std::shared_ptr<message::Service> messages;
  std::shared_ptr<community::Service> community;
  // Handed on to each chat's content: the composer's settings, the message list's gaps.
  std::shared_ptr<settings::Service> settings;
  std::shared_ptr<mailservers::Service> mailservers;
  // Resolves the token criteria of a community's permissions.
  std::shared_ptr<token::Service> token;
  // The user's own wallet accounts: a transaction message sent from one is the user's.
  std::shared_ptr<wallet_account::Service> walletAccount;
};

class Controller {
 public:
  Controller(ControllerDelegate& module, std::string sectionId, bool isCommunitySection,
             std::shared_ptr<EventEmitter> events, Services services);
  ~Controller();

  const std::string& sectionId() const { return m_sectionId; }
  bool isCommunitySection() const { return m_isCommunitySection; }
  const Services& services() const { return m_services; }
  EventEmitter* events() const { return m_events.get(); }

  // Subscribes the section's event handlers (once).
  void init();
  void disconnect();

  // The chats the section shows: a community's channels by position, or the user's
  // active one-to-one and group chats.
  std::vector<records::messages::ChatDto> getChats() const;
  // A personal section's chats as the chat service holds them, not copied (a profile of
  // thousands of chats); none without the service.
  std::vector<const records::messages::ChatDto*> personalChats() const;
  // A community's channels from the chat service, by ascending position.
  std::vector<records::messages::ChatDto> getAllChats(const std::string& communityId) const;

  // Where the section's community puts one of its channels: its category and its
  // position there. The community's record owns both; the chat service keeps no
  // category of a channel. `known` is false while the service holds no channel list of
  // the community (the chat records then place the channels); `listed` tells whether
  // the record holds this channel.
  struct ChannelPlace {
    bool known = false;
    bool listed = false;
    std::string categoryId;
    std::int64_t position = 0;
  };
  ChannelPlace channelPlace(const std::string& chatId) const;

  void setActiveChat(const std::string& chatId);

  // Asks the community service whether the user meets the section's community's
  // permissions to join (with no addresses chosen). Only this check's answer or failure
  // reaches the module: the join dialog checks the same community with the addresses
  // the user ticks, and its answers are not the section's.
  void checkPermissionsToJoin();

  // --- forwards to the services ---
  // The section's community; the empty record for the personal chats.
  records::communities::CommunityDto getMySectionCommunity() const;
  // The same record as the community service shares it, not copied: the paths that only
  // read the community (its permissions, its channels' gates, a check's guard) take it so.
  // Never null: the empty record for the personal chats, an unknown community or no service.
  std::shared_ptr<const records::communities::CommunityDto> mySectionCommunity() const;
  records::communities::CommunityDto getCommunityById(const std::string& communityId) const;
  records::contacts::ContactDetails getContactDetails(const std::string& publicKey) const;
  // The channels of a community's record by ascending position (equal positions in the
  // record's order); none, logged, for a community the service does not hold.
  std::vector<records::messages::ChatDto> getCommunityChatsByPosition(const std::string& communityId) const;
  // A community's category; the empty one (logged) when the community or category is unknown.
  records::messages::Category getCommunityCategoryDetails(const std::string& communityId,
                                                          const std::string& categoryId) const;
  // Whether a chat of the category has unread messages while not muted, or mentions.
  bool chatsWithCategoryHaveUnreadMessages(const std::string& communityId, const std::string& categoryId) const;
  std::string activeChatId() const { return m_activeChatId; }
  // The chat service's record of a chat of this section; the empty record otherwise.
  records::messages::ChatDto chatOfSection(const std::string& chatId) const;

 private:
  void subscribeCommunityEvents(EventSubscriptions& on);
  void onMessagesMarkedAsRead(const records::messages::MessagesMarkedAsReadArgs& args);

  ControllerDelegate& m_module;
  std::string m_sectionId;
  bool m_isCommunitySection;
  std::shared_ptr<EventEmitter> m_events;
  Services m_services;
  std::string m_activeChatId;
  // The number the community service gave the latest checkPermissionsToJoin (0: none).
  std::int64_t m_joinCheckNumber = 0;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace chat_section
