// The chat list of one chat section: one row per chat and, in a community, one per
// category, in the order the section module placed them. The model never filters or
// sorts; QML hides rows by the `hidden` and shouldBeHiddenBecausePermissionsAreNotMet
// roles. Every change names exactly the roles that changed, on the single row.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

#include "modules/chat_section/chat_item.h"
#include "qml_bridge/bridge_list_model.h"

namespace records::messages { struct ChatDto; }

namespace chat_section {

class ChatsModel : public bridge::BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)

 public:
  enum Role {
    ItemId = bridge::kFirstRole,  // 257
    Name,
    UsesDefaultName,
    MemberRoleRole,
    Icon,
    Color,
    ColorId,
    Emoji,
    Description,
    Type,
    LastMessageTimestamp,
    LastMessageText,
    HasUnreadMessages,
    NotificationsCount,
    Muted,
    Blocked,
    Active,
    Position,
    CategoryId,
    CategoryPosition,
    Highlight,
    CategoryOpened,
    TrustStatusRole,
    OnlineStatusRole,
    IsCategory,
    LoaderActive,
    Locked,
    RequiresPermissions,
    CanPost,
    CanView,
    CanPostReactions,
    ViewersCanPostReactions,
    HideIfPermissionsNotMet,
    ShouldBeHiddenBecausePermissionsAreNotMet,
    MissingEncryptionKey,
    PermissionsCheckOngoing,
    Hidden,  // 293
  };

  using Chats = std::vector<records::messages::ChatDto>;

  explicit ChatsModel(QObject* parent = nullptr);
  ~ChatsModel() override;

  const std::vector<ChatItemPtr>& items() const { return m_items; }
  // Whether exactly one row is a chat (categories aside).
  bool holdsOneChat() const;

  int getItemIdxById(const QString& id) const;
  ChatItemPtr getItemById(const QString& id) const;
  // Inserts at the row the item's kind gives (see the .cpp); rows present stay in place.
  void addItem(const ChatItemPtr& item, bool appendToEnd);
  // The rows become `items` in one reset, then countChanged: a section's build of thousands
  // of chats is one change for the list and its views instead of one per chat. The rows
  // take the places one addItem(item, false) after another into an empty list gives
  // them, the places the rows that come later take too.
  void setItems(const std::vector<ChatItemPtr>& items);
  // The row must exist.
  void removeItem(int row);
  // Drops every row in one reset.
  void clear();
  void setActiveItem(const QString& id);
  // The chat's loader is switched off: loaderActive cleared, and active when it was set
  // (282, then 273). An id no row holds changes nothing.
  void deactivateLoader(const QString& id);
  void setMutedForCategory(const QString& categoryId, bool muted);
  void setHasUnreadMessages(const QString& id, bool value);
  // A chat row's unread mark and count; a change announces what changed and `hidden`.
  void setBadge(const QString& id, bool hasUnreadMessages, std::int64_t notificationsCount);
  // Announces `hidden` too when muting hides or shows the row.
  void setMuted(const QString& id, bool muted);
  void setName(const QString& id, const QString& name);
  // A chat renamed: a new name is announced with `name` and `usesDefaultName`.
  void renameChat(const QString& id, const QString& name);
  // A group chat's name, colour and picture, announced in one change.
  void setGroupChatDetails(const QString& id, const QString& name, const QString& color, const QString& icon);
  void setLastMessageText(const QString& id, const QString& text);
  void setLastMessage(const QString& id, std::int64_t timestamp, const QString& text);
  void setOnlineStatus(const QString& id, OnlineStatus status);
  // A category's own row: its name and position.
  void setCategoryDetails(const QString& id, const QString& name, std::int64_t position);
  // Every row of the category takes the category's new position.
  void setCategoryPosition(const QString& categoryId, std::int64_t position);
  void setRequiresPermissions(const QString& id, bool value);
  void setLocked(const QString& id, bool value);
  void setMissingEncryptionKey(const QString& id, bool value);
  // A channel's permission check has answered: its row no longer shows one running.
  void setPermissionsCheckOngoing(const QString& id, bool value);
  void setBlocked(const QString& id, bool value);
  void updateOneToOneDetails(const QString& id, const QString& name, bool usesDefaultName, const QString& icon,
                             TrustStatus trustStatus);
  QList<int> updateDetails(const QString& id, const QString& name, const QString& description,
                           const QString& emoji, const QString& color, bool hideIfPermissionsNotMet);
  QList<int> updatePermissions(const QString& id, bool canPost, bool canView, bool canPostReactions,
                               bool viewersCanPostReactions);
  void updateItemsWithCategory(const Chats& chats, const QString& categoryId, std::int64_t categoryPosition);
  void reorderItems(const Chats& chats);
  // Moves a channel's row to where its category and position put it, as the section's
  // build places channels: among the rows of its category, after the category's own
  // row, before the first of them with a greater position; a channel of no category
  // likewise among the channels of no category, which come first. A channel whose
  // category has no row stays where it is.
  void placeChannel(const QString& id);
  // Moves a category's row to where the section's build puts it: after the channels of
  // no category, before the first category of a greater position.
  void placeCategory(const QString& id);
  void refreshCategoryHiddenByPermissions(const QString& categoryId);
  QString firstChatIdNotHiddenByPermissions() const;
  bool shouldBeHiddenBecausePermissionsAreNotMet(const ChatItem& item) const;

  // Puts a channel row under `categoryId` (empty: no category) at `position`, taking the
  // category's position and opened state, and moves the row there; true when the row's
  // category or position changed. A category the list has no row of hides nothing.
  bool setPlace(const QString& id, const QString& categoryId, std::int64_t position);
  // The rows of a deleted category stand in no category, at the positions `chats` give.
  void releaseFromCategory(const QString& categoryId, const Chats& chats);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
  void changeCategoryOpened(const QString& categoryId, bool opened);

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  // Moves a row to `target`, its index among the other rows once it stands there.
  void moveRowTo(int row, std::size_t target);
  // Announces the roles of a row changed in place; nothing for no roles.
  void itemChanged(int row, const QList<int>& roles);
  template <class Change>
  void changeInCategory(const QString& categoryId, Change change);
  template <class Change>
  void changeRow(const QString& id, Change change);
  // The row addItem puts the item at, among the rows there now.
  std::int64_t insertionRow(const ChatItem& item, bool appendToEnd) const;

  std::vector<ChatItemPtr> m_items;
  // How many rows hold each id, so that a lookup of an id the list does not hold costs
  // nothing; and the row each id was last found at, checked before the list is searched,
  // so that repeated lookups of one chat (every incoming message makes several) do not
  // walk thousands of rows.
  QHash<QString, int> m_idCounts;
  mutable QHash<QString, int> m_rowHints;
};

}  // namespace chat_section
