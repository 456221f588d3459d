#include "qml_bridge/member_item.h"

#include "records/contacts/contact_details.h"

namespace bridge {

std::shared_ptr<MemberItem> newMemberItemFromContact(const records::contacts::ContactDetails& contact,
                                                     OnlineStatus onlineStatus,
                                                     std::uint8_t membershipRequestState,
                                                     const QString& requestToJoinId, MemberRole memberRole,
                                                     const QString& airdropAddress, bool joined) {
  const records::contacts::ContactsDto& dto = contact.dto;
  auto item = std::make_shared<MemberItem>();
  UserItem::Fields fields;
  fields.pubKey = QString::fromStdString(dto.id);
  fields.displayName = QString::fromStdString(dto.displayName);
  fields.ensName = QString::fromStdString(dto.name);
  fields.isEnsVerified = dto.ensVerified;
  fields.localNickname = QString::fromStdString(dto.localNickname);
  fields.alias = QString::fromStdString(dto.alias);
  fields.icon = QString::fromStdString(contact.icon);
  fields.colorId = contact.colorId;
  fields.onlineStatus = onlineStatus;
  fields.isContact = dto.added && dto.hasAddedUs && !dto.removed && !dto.blocked;
  fields.isBlocked = dto.blocked;
  fields.contactRequest = dto.contactRequestState < 5 ? dto.contactRequestState : 0;
  fields.compressedPubKey = QString::fromStdString(dto.compressedKey);
  fields.emojiHash = QString::fromStdString(dto.emojiHash);
  fields.isCurrentUser = contact.isCurrentUser;
  fields.trustStatus = dto.trustStatus;
  item->initUserItem(std::move(fields));
  item->memberRole = memberRole;
  item->joined = joined;
  item->requestToJoinId = requestToJoinId;
  item->airdropAddress = airdropAddress;
  item->membershipRequestState = membershipRequestState;
  return item;
}

}  // namespace bridge
