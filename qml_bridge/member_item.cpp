/*
 * Builds one member row from a contact record in two steps: the shared person fields are set
 * through initUserItem, then the membership fields are copied onto the MemberItem part.
 */
#include "qml_bridge/member_item.h"

#include "records/contacts/contact_details.h"

namespace bridge {

std::shared_ptr<MemberItem> newMemberItemFromContact(const records::contacts::ContactDetails& contact,
                                                     OnlineStatus onlineStatus,
                                                     std::uint8_t membershipRequestState,
                                                     const QString& requestToJoinId, MemberRole memberRole,
                                                     const QString& airdropAddress, bool joined) {
  auto item = std::make_shared<MemberItem>();
  item->initUserItem(userFieldsFromContact(contact, onlineStatus, contact.dto.contactRequestState));
  // The two loading flags are not arguments, so a new row starts with both false.
  item->memberRole = memberRole;
  item->joined = joined;
  item->requestToJoinId = requestToJoinId;
  item->airdropAddress = airdropAddress;
  item->membershipRequestState = membershipRequestState;
  return item;
}

}  // namespace bridge
