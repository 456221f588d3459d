// One row of a chat section's chat list: a chat (one-to-one, group, community channel)
// or, in a community section, a category. Shared by the chats model, the active item and
// the section module while it works on it.
//
// `hidden` is derived: a chat in a collapsed category is hidden unless it is active, has
// unread messages while not muted, or has notifications; category rows are never hidden.
// The five fields the rule reads change only through their setters, which re-evaluate it.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

#include "records/communities/member_role.h"
#include "records/contacts/contact_status.h"

namespace chat_section {

using records::communities::MemberRole;
using records::contacts::OnlineStatus;
using records::contacts::TrustStatus;

// The type of a category row.
inline constexpr std::int64_t kCategoryType = -1;

class ChatItem {
 public:
  // Every field but trustStatus (Unknown), permissionsCheckOngoing (false) and hidden.
  struct Fields {
    QString id;
    QString name;
    bool usesDefaultName = false;
    QString icon;
    QString color;
    QString emoji;
    QString description;
    std::int64_t type = 0;
    MemberRole memberRole = MemberRole::None;
    std::int64_t lastMessageTimestamp = 0;
    QString lastMessageText;
    bool hasUnreadMessages = false;
    std::int64_t notificationsCount = 0;
    bool muted = false;
    bool blocked = false;
    bool active = false;
    std::int64_t position = 0;
    QString categoryId;
    std::int64_t categoryPosition = 0;
    std::int64_t colorId = 0;
    bool highlight = false;
    bool categoryOpened = false;
    OnlineStatus onlineStatus = OnlineStatus::Inactive;
    bool loaderActive = false;
    bool locked = false;
    bool requiresPermissions = false;
    bool canPost = false;
    bool canView = false;
    bool canPostReactions = false;
    bool viewersCanPostReactions = false;
    bool hideIfPermissionsNotMet = false;
    bool missingEncryptionKey = false;
  };

  // An empty item: every text empty, every number 0, every flag false.
  ChatItem() = default;
  explicit ChatItem(const Fields& fields);

  bool isCategory() const { return type == kCategoryType; }

  bool hasUnreadMessages() const { return m_hasUnreadMessages; }
  std::int64_t notificationsCount() const { return m_notificationsCount; }
  bool muted() const { return m_muted; }
  bool active() const { return m_active; }
  bool categoryOpened() const { return m_categoryOpened; }
  bool hidden() const { return m_hidden; }

  void setHasUnreadMessages(bool value);
  void setNotificationsCount(std::int64_t value);
  void setMuted(bool value);
  void setActive(bool value);
  void setCategoryOpened(bool value);

  QString id;
  QString name;
  bool usesDefaultName = false;
  std::int64_t type = 0;
  MemberRole memberRole = MemberRole::None;
  QString icon;
  QString color;
  std::int64_t colorId = 0;
  QString emoji;
  QString description;
  std::int64_t lastMessageTimestamp = 0;
  QString lastMessageText;
  bool blocked = false;
  std::int64_t position = 0;
  QString categoryId;
  std::int64_t categoryPosition = 0;
  bool highlight = false;
  TrustStatus trustStatus = TrustStatus::Unknown;
  OnlineStatus onlineStatus = OnlineStatus::Inactive;
  bool loaderActive = false;
  bool locked = false;
  bool requiresPermissions = false;
  bool canPostReactions = false;
  bool canPost = false;
  bool canView = false;
  bool viewersCanPostReactions = false;
  bool hideIfPermissionsNotMet = false;
  bool missingEncryptionKey = false;
  bool permissionsCheckOngoing = false;

 private:
  void refreshHidden();

  bool m_hasUnreadMessages = false;
  std::int64_t m_notificationsCount = 0;
  bool m_muted = false;
  bool m_active = false;
  bool m_categoryOpened = false;
  bool m_hidden = false;
};

using ChatItemPtr = std::shared_ptr<ChatItem>;

inline ChatItemPtr newChatItem(const ChatItem::Fields& fields) { return std::make_shared<ChatItem>(fields); }

}  // namespace chat_section
