// One row of the main window's section list: the section's identity and kind, what a
// community shows, the user's standing in it, notification counters, and two shared
// models, the members and the community's tokens.
//
// A plain value: copies share the two models (counted references), so an update made
// through one copy's allMembers or communityTokens is seen by every copy; the last copy
// to go takes the models with it.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "qml_bridge/community_token_item.h"
#include "qml_bridge/member_item.h"
#include "records/communities/member_role.h"

namespace bridge {

class MemberModel;
class TokenModel;

enum class SectionType : std::uint8_t {
  HomePage = 0,         // "homePage"
  Wallet = 1,           // "wallet"
  Chat = 2,             // the personal chats
  Community = 3,        // the community id
  ProfileSettings = 4,  // "profileSettings"
  QrScanner = 5,        // "qrScannerDialog"
  CommunitiesPortal = 6,  // "communitiesPortal"
  LoadingSection = 7,   // "loadingSection"
  Swap = 8,             // "swap"
  Market = 9,           // "market"
  Browser = 10,         // "browser"
};

struct SectionItem {
  SectionType sectionType = SectionType::HomePage;
  QString id;
  QString name;
  MemberRole memberRole = MemberRole::None;
  bool isControlNode = false;
  QString description;
  QString introMessage;
  QString outroMessage;
  QString image;
  QString bannerImageData;
  QString icon;
  QString color;
  QString tags;
  bool hasNotification = false;
  std::int64_t notificationsCount = 0;
  bool active = false;
  bool enabled = false;
  bool isMember = false;
  bool amIBanned = false;
  bool joined = false;
  bool canJoin = false;
  bool spectated = false;
  bool canManageUsers = false;
  bool canRequestAccess = false;
  std::int64_t access = 0;
  bool ensOnly = false;
  bool muted = false;
  std::shared_ptr<MemberModel> allMembers;
  std::int64_t joinedMembersCount = 0;
  bool historyArchiveSupportEnabled = false;
  bool pinMessageAllMembersEnabled = false;
  bool encrypted = false;
  std::shared_ptr<TokenModel> communityTokens;
  bool isPendingOwnershipRequest = false;
  std::int64_t activeMembersCount = 0;
  bool membersLoaded = false;
  bool tokensLoading = false;
};

// A section item with member and token models of its own, filled (and the members sorted)
// from the given rows; membersLoaded, tokensLoading and isPendingOwnershipRequest start false.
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
                            std::int64_t activeMembersCount);

}  // namespace bridge
