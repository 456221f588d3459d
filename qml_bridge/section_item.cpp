/*
 * Turns a long list of plain values into one section row that owns fresh member and token models.
 * The scalar fields are copied straight across, then the two row lists are loaded into the new
 * models. The three progress flags are not parameters, because they describe what happens to the
 * row later.
 */
#include "qml_bridge/section_item.h"

#include "qml_bridge/member_model.h"
#include "qml_bridge/token_model.h"

namespace bridge {

// The parameters have an order of their own: isMember and amIBanned come after canRequestAccess
// here, but before joined in the struct. Neighbouring flags and texts share a type, so two swapped
// arguments still compile.
SectionItem initSectionItem(const QString& id, SectionType sectionType, const QString& name, MemberRole memberRole,
                            bool isControlNode, const QString& description, const QString& introMessage,
                            const QString& outroMessage, const QString& image, const QString& bannerImageData,
                            const QString& icon, const QString& color, const QString& tags, bool hasNotification,
                            std::int64_t notificationsCount, bool active, bool enabled, bool joined, bool canJoin,
                            bool spectated, bool canManageUsers, bool canRequestAccess, bool isMember,
                            bool amIBanned, std::int64_t access, bool ensOnly, bool muted,
                            const std::vector<std::shared_ptr<MemberItem>>& members,
                            std::int64_t joinedMembersCount, bool historyArchiveSupportEnabled,
                            bool pinMessageAllMembersEnabled, bool encrypted,
                            const std::vector<CommunityTokenItem>& communityTokens,
                            std::int64_t activeMembersCount) {
  SectionItem item;
  item.id = id;
  item.sectionType = sectionType;
  item.name = name;
  item.memberRole = memberRole;
  item.isControlNode = isControlNode;
  item.description = description;
  item.introMessage = introMessage;
  item.outroMessage = outroMessage;
  item.image = image;
  item.bannerImageData = bannerImageData;
  item.icon = icon;
  item.color = color;
  item.tags = tags;
  item.hasNotification = hasNotification;
  item.notificationsCount = notificationsCount;
  item.active = active;
  item.enabled = enabled;
  item.joined = joined;
  item.canJoin = canJoin;
  item.spectated = spectated;
  item.canManageUsers = canManageUsers;
  item.canRequestAccess = canRequestAccess;
  item.isMember = isMember;
  item.amIBanned = amIBanned;
  item.access = access;
  item.ensOnly = ensOnly;
  item.muted = muted;
  // A new model for each call keeps this row's members apart from those of other rows; only copies
  // of the returned item share it.
  item.allMembers = newMemberModel();
  item.allMembers->setItems(members);
  item.joinedMembersCount = joinedMembersCount;
  item.historyArchiveSupportEnabled = historyArchiveSupportEnabled;
  item.pinMessageAllMembersEnabled = pinMessageAllMembersEnabled;
  item.encrypted = encrypted;
  item.communityTokens = std::make_shared<TokenModel>();
  item.communityTokens->setItems(communityTokens);
  item.isPendingOwnershipRequest = false;
  item.activeMembersCount = activeMembersCount;
  // Stays false even when members were passed in; SectionModel::setMembers is what turns it on for
  // a stored row.
  item.membersLoaded = false;
  item.tokensLoading = false;
  return item;
}

}  // namespace bridge
