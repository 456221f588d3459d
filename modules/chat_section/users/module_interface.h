// What a chat's or a community's member list offers to its owners (the chat content
// module, a community's chat section), its view and its event handlers, in interface
// order. Every operation's base body raises ValueError "No implementation available"
// naming it; the users module implements them all.
#pragma once

#include <QVariant>

#include <string>
#include <vector>

#include "records/communities/member_role.h"
#include "records/messages/chat_dto.h"
#include "records/signals/payload_dtos.h"

namespace users {

using records::communities::MemberRole;
using records::messages::ChatMember;
using signal_records::StatusUpdateDto;

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  virtual void destroy();                                                               // 1
  virtual void load();                                                                  // 2
  virtual bool isLoaded() const;                                                        // 3
  virtual QVariant getModuleAsVariant() const;                                          // 4
  virtual void contactNicknameChanged(const std::string& publicKey);                    // 5
  virtual void contactsStatusUpdated(const std::vector<StatusUpdateDto>& statusUpdates);  // 6
  virtual void contactUpdated(const std::string& publicKey);                            // 7
  virtual void userProfileUpdated();                                                    // 8
  virtual void loggedInUserImageChanged();                                              // 9
  virtual void onMembersChanged(const std::vector<ChatMember>& members);                // 10
  virtual void onChatMembersAdded(const std::vector<std::string>& ids);                 // 11
  virtual void onChatMemberRemoved(const std::string& id);                              // 12
  virtual void onChatMemberUpdated(const std::string& id, MemberRole role, bool joined);  // 13
  virtual void viewDidLoad();                                                           // 14
  virtual void addGroupMembers(const std::vector<std::string>& pubKeys);                // 15
  virtual void removeGroupMembers(const std::vector<std::string>& pubKeys);             // 16
  // A non-empty list replaces every row; an empty one reads the members from their
  // source and adds those not listed yet.
  virtual void updateMembersList(const std::vector<ChatMember>& membersToReset);        // 17
};

}  // namespace users
