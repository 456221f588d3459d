// A person with their membership in a community: a row of the member model.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

#include "qml_bridge/user_item.h"
#include "records/communities/member_role.h"

namespace records::contacts {
struct ContactDetails;
}

namespace bridge {

using records::communities::MemberRole;

class MemberItem : public UserItem {
 public:
  MemberRole memberRole = MemberRole::None;
  bool joined = false;
  QString requestToJoinId;  // empty when there is no pending request
  bool requestToJoinLoading = false;
  bool declineRequestToJoinLoading = false;
  QString airdropAddress;
  std::uint8_t membershipRequestState = 0;  // 0: none
};

// A member row from a contact: the contact record gives the key, names, trust and
// contact-request state (a state of 5 or more reads 0); the details give the picture,
// colour and current-user flag. isContact holds for an added, mutual, not removed and not
// blocked contact.
std::shared_ptr<MemberItem> newMemberItemFromContact(const records::contacts::ContactDetails& contact,
                                                     OnlineStatus onlineStatus,
                                                     std::uint8_t membershipRequestState,
                                                     const QString& requestToJoinId, MemberRole memberRole,
                                                     const QString& airdropAddress, bool joined);

}  // namespace bridge
