/*
 * Keeps a section's chats and categories as one flat ordered list and presents it to QML through
 * roles. The rows live in m_items, next to a count of rows per id and a cache of where an id was
 * last found, and inserting, removing and resetting must keep the counts in step with the rows.
 * Setters find rows by id or by category, change the shared items, gather the roles that changed
 * and notify once per row. Setting a position does not by itself move a row: the placing methods
 * do that afterwards from the values already stored. Null items are dropped on the way in, so the
 * rest of the code dereferences rows without checking.
 */
#include "modules/chat_section/chats_model.h"

#include <algorithm>
#include <stdexcept>

#include "core/log/log.h"
#include "qml_bridge/role_table.h"
#include "qml_bridge/set_if_changed.h"
#include "records/messages/chat_dto.h"

namespace chat_section {
namespace {

const vlog::Logger kLog{"chat-section-module"};

// These roles are exempt from hiding by permissions, whatever the row's own flags say.
bool isPrivileged(MemberRole role) {
  return role == MemberRole::Owner || role == MemberRole::Admin || role == MemberRole::TokenMaster;
}

// The list that inserting chat rows one after another, each at its position clamped to
// the rows already in, gives. The last row keeps its clamped position, and each earlier
// one takes the position-th of the places the later ones left free; a Fenwick tree of
// the free places finds it, so thousands of rows (every one at the top, in a personal
// section) cost n log n instead of moving the whole list once per row.
std::vector<ChatItemPtr> placedOneByOne(const std::vector<ChatItemPtr>& items) {
  // Pointers into the caller's vector avoid copying shared pointers while sorting; items must stay
  // alive and unchanged until placed is filled.
  std::vector<const ChatItemPtr*> rows;
  for (const ChatItemPtr& item : items)
    if (item) rows.push_back(&item);
  // With no rows, both loops below are skipped and the result is empty.
  const std::size_t n = rows.size();
  // free[i] (from 1) counts the free places in the span of i; at first every place is free.
  std::vector<std::size_t> free(n + 1, 0);
  // Builds the tree in linear time: each node adds its own place and then passes its sum to the
  // next node that covers it. i & (~i + 1) is the lowest set bit of i, which is the length of the
  // span of i. For n = 4 the nodes 1 to 4 end as 1, 2, 1, 4.
  for (std::size_t i = 1; i <= n; ++i) {
    free[i] += 1;
    if (const std::size_t up = i + (i & (~i + 1)); up <= n) free[up] += free[i];
  }
  // The largest power of two not above n is the first stride of the search below.
  std::size_t top = 1;
  while (top * 2 <= n) top *= 2;
  std::vector<ChatItemPtr> placed(n);
  // Goes from the last row to the first, because a later insertion pushes earlier rows down and
  // never the other way round. Positions 0, 5, 1 for a, b, c: c takes place 1, b is clamped to 1
  // and takes the second free place, 2, and a takes 0, giving a, c, b, the same as inserting them
  // in turn.
  for (std::size_t k = n; k-- > 0;) {
    const std::int64_t position = (*rows[k])->position;
    // Row k found k rows before it, so its position can be 0 to k at most. The 1 added turns that
    // index into a rank, as the search counts free places from 1.
    std::size_t wanted = std::size_t(std::clamp<std::int64_t>(position, 0, std::int64_t(k))) + 1;
    std::size_t place = 0;
    // Halving strides skip every span that holds fewer free places than wanted and subtract what
    // was skipped. place ends as the number of places before the wanted one, which is also its
    // index from 0. With four free places and wanted 2, strides 4 and 2 are refused and stride 1
    // is taken, so place is 1.
    for (std::size_t step = top; step > 0; step /= 2)
      if (place + step <= n && free[place + step] < wanted) {
        place += step;
        wanted -= free[place];
      }
    placed[place] = *rows[k];
    // The place is now taken, so each node whose span covers it loses one; place + 1 is its number
    // in the tree, which counts from 1.
    for (std::size_t i = place + 1; i <= n; i += i & (~i + 1)) --free[i];
  }
  return placed;
}

// Being allowed either to post or to view is enough to keep a chat shown, and without
// hideIfPermissionsNotMet it is shown even when both are denied.
bool chatHiddenByPermissions(const ChatItem& item) {
  return item.hideIfPermissionsNotMet && !item.canPost && !item.canView;
}

// A row as its roles read it: the item, and the model for the roles that look at the
// other rows (a category is hidden by its chats).
struct ChatRow {
  // Both members are references, so a ChatRow must not outlive the read it is made for.
  const ChatItem& item;
  const ChatsModel& model;
};

// Each role with its ChatsModel::Role value, in that order.
const bridge::RoleTable<ChatRow>& chatRoles() {
  using Row = ChatRow;
  using bridge::role;
  using M = ChatsModel;
  // Built on the first call and shared by all models afterwards; the lambdas capture nothing and
  // take what they need from the row.
  static const bridge::RoleTable<Row> table{
      role<M::ItemId>("itemId", +[](const Row& r) { return QVariant(r.item.id); }),
      role<M::Name>("name", +[](const Row& r) { return QVariant(r.item.name); }),
      role<M::UsesDefaultName>("usesDefaultName", +[](const Row& r) { return QVariant(r.item.usesDefaultName); }),
      role<M::MemberRoleRole>("memberRole", +[](const Row& r) { return QVariant(qlonglong(r.item.memberRole)); }),
      role<M::Icon>("icon", +[](const Row& r) { return QVariant(r.item.icon); }),
      role<M::Color>("color", +[](const Row& r) { return QVariant(r.item.color); }),
      role<M::ColorId>("colorId", +[](const Row& r) { return QVariant(qlonglong(r.item.colorId)); }),
      role<M::Emoji>("emoji", +[](const Row& r) { return QVariant(r.item.emoji); }),
      role<M::Description>("description", +[](const Row& r) { return QVariant(r.item.description); }),
      role<M::Type>("type", +[](const Row& r) { return QVariant(qlonglong(r.item.type)); }),
      role<M::LastMessageTimestamp>(
          "lastMessageTimestamp", +[](const Row& r) { return QVariant(qlonglong(r.item.lastMessageTimestamp)); }),
      role<M::LastMessageText>("lastMessageText", +[](const Row& r) { return QVariant(r.item.lastMessageText); }),
      role<M::HasUnreadMessages>(
          "hasUnreadMessages", +[](const Row& r) { return QVariant(r.item.hasUnreadMessages()); }),
      role<M::NotificationsCount>(
          "notificationsCount", +[](const Row& r) { return QVariant(qlonglong(r.item.notificationsCount())); }),
      role<M::Muted>("muted", +[](const Row& r) { return QVariant(r.item.muted()); }),
      role<M::Blocked>("blocked", +[](const Row& r) { return QVariant(r.item.blocked); }),
      role<M::Active>("active", +[](const Row& r) { return QVariant(r.item.active()); }),
      role<M::Position>("position", +[](const Row& r) { return QVariant(qlonglong(r.item.position)); }),
      role<M::CategoryId>("categoryId", +[](const Row& r) { return QVariant(r.item.categoryId); }),
      role<M::CategoryPosition>(
          "categoryPosition", +[](const Row& r) { return QVariant(qlonglong(r.item.categoryPosition)); }),
      role<M::Highlight>("highlight", +[](const Row& r) { return QVariant(r.item.highlight); }),
      role<M::CategoryOpened>("categoryOpened", +[](const Row& r) { return QVariant(r.item.categoryOpened()); }),
      role<M::TrustStatusRole>("trustStatus", +[](const Row& r) { return QVariant(qlonglong(r.item.trustStatus)); }),
      role<M::OnlineStatusRole>("onlineStatus", +[](const Row& r) { return QVariant(qlonglong(r.item.onlineStatus)); }),
      role<M::IsCategory>("isCategory", +[](const Row& r) { return QVariant(r.item.isCategory()); }),
      role<M::LoaderActive>("loaderActive", +[](const Row& r) { return QVariant(r.item.loaderActive); }),
      role<M::Locked>("locked", +[](const Row& r) { return QVariant(r.item.locked); }),
      role<M::RequiresPermissions>(
          "requiresPermissions", +[](const Row& r) { return QVariant(r.item.requiresPermissions); }),
      role<M::CanPost>("canPost", +[](const Row& r) { return QVariant(r.item.canPost); }),
      role<M::CanView>("canView", +[](const Row& r) { return QVariant(r.item.canView); }),
      role<M::CanPostReactions>("canPostReactions", +[](const Row& r) { return QVariant(r.item.canPostReactions); }),
      role<M::ViewersCanPostReactions>(
          "viewersCanPostReactions", +[](const Row& r) { return QVariant(r.item.viewersCanPostReactions); }),
      role<M::HideIfPermissionsNotMet>(
          "hideIfPermissionsNotMet", +[](const Row& r) { return QVariant(r.item.hideIfPermissionsNotMet); }),
      role<M::ShouldBeHiddenBecausePermissionsAreNotMet>("shouldBeHiddenBecausePermissionsAreNotMet",
           +[](const Row& r) { return QVariant(r.model.shouldBeHiddenBecausePermissionsAreNotMet(r.item)); }),
      role<M::MissingEncryptionKey>(
          "missingEncryptionKey", +[](const Row& r) { return QVariant(r.item.missingEncryptionKey); }),
      role<M::PermissionsCheckOngoing>(
          "permissionsCheckOngoing", +[](const Row& r) { return QVariant(r.item.permissionsCheckOngoing); }),
      role<M::Hidden>("hidden", +[](const Row& r) { return QVariant(r.item.hidden()); }),
  };
  return table;
}

}  // namespace

ChatsModel::ChatsModel(QObject* parent) : BridgeListModel(parent) {}
ChatsModel::~ChatsModel() = default;

int ChatsModel::rowCountImpl() const { return int(m_items.size()); }

qlonglong ChatsModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

QHash<int, QByteArray> ChatsModel::roleNamesImpl() const { return chatRoles().roleNames(); }

QVariant ChatsModel::dataImpl(int row, int role) const {
  // row is used as an index without a check here, so it must already be below rowCountImpl().
  return chatRoles().value(ChatRow{*m_items[std::size_t(row)], *this}, role);
}

// Computed on each read and stored nowhere, so whoever changes a value it depends on has to
// announce the role, for the category row as well. For a category the whole list is scanned until
// one of its chats proves visible.
bool ChatsModel::shouldBeHiddenBecausePermissionsAreNotMet(const ChatItem& item) const {
  if (isPrivileged(item.memberRole)) return false;
  if (!item.isCategory()) return chatHiddenByPermissions(item);
  // A category is hidden only when it has chats and every one of them is.
  bool any = false;
  for (const ChatItemPtr& chat : m_items) {
    if (chat->isCategory() || chat->categoryId != item.id) continue;
    if (!chatHiddenByPermissions(*chat)) return false;
    any = true;
  }
  // Still false when no chat belongs to the category, so an empty category stays visible.
  return any;
}

// Gives the first row with the id, or -1. The count answers at once for an id that is not in the
// list, which spares a full scan. The lookup relies on an item's id staying the same while the
// item is in the list, since the counts are keyed by it.
int ChatsModel::getItemIdxById(const QString& id) const {
  const int count = m_idCounts.value(id);
  if (count == 0) return -1;
  // An id held once is where it was last found, unless rows moved since.
  if (count == 1)
    if (const auto hint = m_rowHints.constFind(id); hint != m_rowHints.cend()) {
      // A hint may be stale after an insert, a removal or a move, none of which correct it. It
      // counts only if that row still exists and still holds the id; otherwise the scan below
      // finds the row and replaces the hint.
      const std::size_t row = std::size_t(*hint);
      if (row < m_items.size() && m_items[row]->id == id) return int(row);
    }
  // An id held more than once always comes here, because a hint could point at a row other than
  // the first.
  for (std::size_t row = 0; row < m_items.size(); ++row)
    if (m_items[row]->id == id) {
      m_rowHints.insert(id, int(row));
      return int(row);
    }
  return -1;
}

ChatItemPtr ChatsModel::getItemById(const QString& id) const {
  const int row = getItemIdxById(id);
  return row < 0 ? nullptr : m_items[std::size_t(row)];
}

// Works out the row from the list as it stands, so the result holds only until the next change.
// appendToEnd matters only for a chat in a category; categories and chats outside categories
// follow their own position regardless.
std::int64_t ChatsModel::insertionRow(const ChatItem& item, bool appendToEnd) const {
  std::int64_t row = 0;
  if (item.isCategory()) {
    row = item.categoryPosition;
  } else if (item.categoryId.isEmpty()) {
    row = item.position;
  } else if (appendToEnd) {
    row = std::int64_t(m_items.size());
  } else {
    const int categoryRow = getItemIdxById(item.categoryId);
    if (categoryRow < 0) {
      // Dropping the chat would lose it from the list for good; it goes to the end
      // until its category arrives.
      kLog.warn("chat's category row is missing, the chat is appended",
                {{"chatId", item.id.toStdString()}, {"categoryId", item.categoryId.toStdString()}});
      row = std::int64_t(m_items.size());
    } else {
      // Positions in a category count from the row just below it: with the category at row 4,
      // position 0 gives row 5 and position 2 gives row 7.
      row = categoryRow + item.position + 1;
    }
  }
  // Keeps the result a valid insertion point: in a list of 3 rows, position 10 becomes 3 and -1
  // becomes 0. Callers add it to begin() unchecked.
  return std::clamp<std::int64_t>(row, 0, std::int64_t(m_items.size()));
}

void ChatsModel::addItem(const ChatItemPtr& item, bool appendToEnd) {
  if (!item) return;
  // Has to be known before the insert is announced, since attached views are told the exact row in
  // advance.
  const std::int64_t row = insertionRow(*item, appendToEnd);
  notifyBeginInsert(int(row), int(row));
  m_items.insert(m_items.begin() + row, item);
  // Without this count getItemIdxById would report the new row as absent.
  ++m_idCounts[item->id];
  notifyEndInsert();
  emit countChanged();
}

// Replaces the whole list in one reset, so views reload once and not once per row. Null entries
// are skipped, and countChanged is emitted even if the number of rows stays the same.
void ChatsModel::setItems(const std::vector<ChatItemPtr>& items) {
  notifyBeginReset();
  m_items.clear();
  m_idCounts.clear();
  m_rowHints.clear();
  // Chats outside categories go by their positions alone; a category row or a chat in one
  // is placed by the rows before it. Nothing reads the rows until the reset ends.
  const bool byPositionAlone = std::all_of(items.begin(), items.end(), [](const ChatItemPtr& item) {
    return !item || (!item->isCategory() && item->categoryId.isEmpty());
  });
  if (byPositionAlone) {
    m_items = placedOneByOne(items);
    for (const ChatItemPtr& item : m_items) ++m_idCounts[item->id];
  } else {
    m_items.reserve(items.size());
    // The order of the input matters here: a category has to come before its chats, or
    // insertionRow does not find it and appends them. The id is counted right after each insert so
    // that the next item's lookup can see this row.
    for (const ChatItemPtr& item : items) {
      if (!item) continue;
      m_items.insert(m_items.begin() + insertionRow(*item, false), item);
      ++m_idCounts[item->id];
    }
  }
  notifyEndReset();
  emit countChanged();
}

// Takes a row and not an id, and throws on a bad row before anything is announced or changed.
void ChatsModel::removeItem(int row) {
  if (row < 0 || std::size_t(row) >= m_items.size())
    throw std::out_of_range("chats model row out of range: " + std::to_string(row));
  notifyBeginRemove(row, row);
  // A copy, because the erase below may release the last owner of the item while the id is still
  // needed.
  const QString id = m_items[std::size_t(row)]->id;
  m_items.erase(m_items.begin() + row);
  // The entries go only with the last row of that id; while a duplicate remains, its count must
  // stay above 0 for lookups to find it.
  if (--m_idCounts[id] <= 0) {
    m_idCounts.remove(id);
    m_rowHints.remove(id);
  }
  notifyEndRemove();
  emit countChanged();
}

void ChatsModel::clear() {
  // Read before the rows go. The reset is announced even for an empty list, but countChanged only
  // when the count really drops.
  const bool hadRows = !m_items.empty();
  notifyBeginReset();
  m_items.clear();
  m_idCounts.clear();
  m_rowHints.clear();
  notifyEndReset();
  if (hadRows) emit countChanged();
}

void ChatsModel::itemChanged(int row, const QList<int>& roles) {
  // In Qt's dataChanged an empty role list means that every role changed, so a call with nothing
  // to report must stop here.
  if (row < 0 || std::size_t(row) >= m_items.size() || roles.isEmpty()) return;
  notifyDataChanged(row, row, roles);
}

// The shared path of the setters that take an id. change edits the item and appends the roles it
// touched; if it appends none, no signal goes out. An unknown id is ignored, and of several rows
// with the same id only the first is changed.
template <class Change>
void ChatsModel::changeRow(const QString& id, Change change) {
  const int row = getItemIdxById(id);
  if (row < 0) return;
  QList<int> roles;
  change(*m_items[std::size_t(row)], roles);
  itemChanged(row, roles);
}

// Like changeRow, but for each row whose categoryId matches, with one notification per changed
// row. change must not insert, remove or move rows, as the loop walks m_items by index.
template <class Change>
void ChatsModel::changeInCategory(const QString& categoryId, Change change) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    ChatItem& item = *m_items[row];
    if (item.categoryId != categoryId) continue;
    QList<int> roles;
    change(item, roles);
    itemChanged(int(row), roles);
  }
}

// Switches the active chat in one pass: rows with this id become active and the others inactive,
// and rows already in the right state send nothing. An id that no row has leaves no chat active.
void ChatsModel::setActiveItem(const QString& id) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    ChatItem& item = *m_items[row];
    const bool wanted = item.id == id;
    if (item.active() == wanted) continue;
    QList<int> roles;
    item.setActive(wanted);
    roles << Active;
    // The loader is switched on with the first activation and is not switched off here when
    // another chat becomes active.
    if (wanted && !item.loaderActive) {
      item.loaderActive = true;
      roles << LoaderActive;
    }
    // setActive re-evaluates hidden, so a chat in a collapsed category can appear when it becomes
    // active and vanish when it stops being so.
    roles << Hidden;
    itemChanged(int(row), roles);
  }
}

// The opened state is stored on each row of the category, because a chat's hidden value is derived
// from its own copy of it.
void ChatsModel::changeCategoryOpened(const QString& categoryId, bool opened) {
  BRIDGE_SLOT {
    changeInCategory(categoryId, [opened](ChatItem& item, QList<int>& roles) {
      if (item.categoryOpened() == opened) return;
      item.setCategoryOpened(opened);
      roles << CategoryOpened << Hidden;
    });
  };
}

void ChatsModel::setMutedForCategory(const QString& categoryId, bool muted) {
  changeInCategory(categoryId, [muted](ChatItem& item, QList<int>& roles) {
    if (item.muted() == muted) return;
    item.setMuted(muted);
    roles << Muted << Hidden;
  });
}

void ChatsModel::setHasUnreadMessages(const QString& id, bool value) {
  changeRow(id, [value](ChatItem& item, QList<int>& roles) {
    if (item.hasUnreadMessages() == value) return;
    item.setHasUnreadMessages(value);
    roles << HasUnreadMessages;
  });
}

// Sets both values under one notification. Hidden is reported whenever either changes, since both
// feed the rule: a muted chat in a collapsed category stays hidden with unread messages alone, but
// a notification count of 1 brings it out.
void ChatsModel::setBadge(const QString& id, bool hasUnreadMessages, std::int64_t notificationsCount) {
  changeRow(id, [&](ChatItem& item, QList<int>& roles) {
    if (item.hasUnreadMessages() != hasUnreadMessages) {
      item.setHasUnreadMessages(hasUnreadMessages);
      roles << HasUnreadMessages;
    }
    if (item.notificationsCount() != notificationsCount) {
      item.setNotificationsCount(notificationsCount);
      roles << NotificationsCount;
    }
    if (!roles.isEmpty()) roles << Hidden;
  });
}

void ChatsModel::setMuted(const QString& id, bool muted) {
  changeRow(id, [muted](ChatItem& item, QList<int>& roles) {
    if (item.muted() == muted) return;
    // Must be read before setMuted, which re-evaluates hidden. Muting an inactive chat with unread
    // messages and no notifications in a collapsed category turns hidden from false to true, while
    // in an open category it stays false and only Muted is reported.
    const bool hiddenBefore = item.hidden();
    item.setMuted(muted);
    roles << Muted;
    if (item.hidden() != hiddenBefore) roles << Hidden;
  });
}

void ChatsModel::setName(const QString& id, const QString& name) {
  changeRow(id, [&name](ChatItem& item, QList<int>& roles) { bridge::setIfChanged(item.name, name, Name, roles); });
}

void ChatsModel::renameChat(const QString& id, const QString& name) {
  changeRow(id, [&name](ChatItem& item, QList<int>& roles) {
    if (item.name == name) return;
    item.name = name;
    roles << Name << UsesDefaultName;
  });
}

void ChatsModel::setGroupChatDetails(const QString& id, const QString& name, const QString& color,
                                     const QString& icon) {
  changeRow(id, [&](ChatItem& item, QList<int>& roles) {
    bridge::setIfChanged(item.name, name, Name, roles);
    bridge::setIfChanged(item.color, color, Color, roles);
    bridge::setIfChanged(item.icon, icon, Icon, roles);
  });
}

void ChatsModel::setLastMessageText(const QString& id, const QString& text) {
  changeRow(id, [&text](ChatItem& item, QList<int>& roles) {
    bridge::setIfChanged(item.lastMessageText, text, LastMessageText, roles);
  });
}

void ChatsModel::setLastMessage(const QString& id, std::int64_t timestamp, const QString& text) {
  changeRow(id, [&](ChatItem& item, QList<int>& roles) {
    bridge::setIfChanged(item.lastMessageTimestamp, timestamp, LastMessageTimestamp, roles);
    bridge::setIfChanged(item.lastMessageText, text, LastMessageText, roles);
  });
}

void ChatsModel::setOnlineStatus(const QString& id, OnlineStatus status) {
  changeRow(id, [status](ChatItem& item, QList<int>& roles) {
    bridge::setIfChanged(item.onlineStatus, status, OnlineStatusRole, roles);
  });
}

// Changes the values only; the row stays where it is until placeCategory is called.
void ChatsModel::setCategoryDetails(const QString& id, const QString& name, std::int64_t position) {
  changeRow(id, [&](ChatItem& item, QList<int>& roles) {
    bridge::setIfChanged(item.name, name, Name, roles);
    bridge::setIfChanged(item.categoryPosition, position, CategoryPosition, roles);
  });
}

// Updates the copy of the category's position that its rows carry, without reordering anything.
void ChatsModel::setCategoryPosition(const QString& categoryId, std::int64_t position) {
  changeInCategory(categoryId, [position](ChatItem& item, QList<int>& roles) {
    bridge::setIfChanged(item.categoryPosition, position, CategoryPosition, roles);
  });
}

// Category rows do not count, and the scan stops at the second chat. One category with one chat
// gives true; an empty list gives false.
bool ChatsModel::holdsOneChat() const {
  int chats = 0;
  for (const ChatItemPtr& item : m_items)
    if (!item->isCategory() && ++chats > 1) return false;
  return chats == 1;
}

void ChatsModel::setRequiresPermissions(const QString& id, bool value) {
  changeRow(id, [value](ChatItem& item, QList<int>& roles) {
    bridge::setIfChanged(item.requiresPermissions, value, RequiresPermissions, roles);
  });
}

void ChatsModel::setLocked(const QString& id, bool value) {
  changeRow(id, [value](ChatItem& item, QList<int>& roles) { bridge::setIfChanged(item.locked, value, Locked, roles); });
}

void ChatsModel::setMissingEncryptionKey(const QString& id, bool value) {
  changeRow(id, [value](ChatItem& item, QList<int>& roles) {
    bridge::setIfChanged(item.missingEncryptionKey, value, MissingEncryptionKey, roles);
  });
}

void ChatsModel::setPermissionsCheckOngoing(const QString& id, bool value) {
  changeRow(id, [value](ChatItem& item, QList<int>& roles) {
    bridge::setIfChanged(item.permissionsCheckOngoing, value, PermissionsCheckOngoing, roles);
  });
}

void ChatsModel::deactivateLoader(const QString& id) {
  changeRow(id, [](ChatItem& item, QList<int>& roles) {
    bridge::setIfChanged(item.loaderActive, false, LoaderActive, roles);
    if (item.active()) {
      item.setActive(false);
      roles << Active;
    }
  });
}

void ChatsModel::setBlocked(const QString& id, bool value) {
  changeRow(id, [value](ChatItem& item, QList<int>& roles) { bridge::setIfChanged(item.blocked, value, Blocked, roles); });
}

void ChatsModel::updateOneToOneDetails(const QString& id, const QString& name, bool usesDefaultName,
                                       const QString& icon, TrustStatus trustStatus) {
  changeRow(id, [&](ChatItem& item, QList<int>& roles) {
    bridge::setIfChanged(item.name, name, Name, roles);
    bridge::setIfChanged(item.icon, icon, Icon, roles);
    bridge::setIfChanged(item.trustStatus, trustStatus, TrustStatusRole, roles);
    bridge::setIfChanged(item.usesDefaultName, usesDefaultName, UsesDefaultName, roles);
  });
}

// Returns the roles that changed, so a caller can tell what to pass on. The list is empty both for
// an unknown id and when all values were already the same.
QList<int> ChatsModel::updateDetails(const QString& id, const QString& name, const QString& description,
                                     const QString& emoji, const QString& color, bool hideIfPermissionsNotMet) {
  const int row = getItemIdxById(id);
  if (row < 0) return {};
  ChatItem& item = *m_items[std::size_t(row)];
  QList<int> roles;
  bridge::setIfChanged(item.name, name, Name, roles);
  bridge::setIfChanged(item.description, description, Description, roles);
  bridge::setIfChanged(item.emoji, emoji, Emoji, roles);
  bridge::setIfChanged(item.color, color, Color, roles);
  // One flag feeds two roles: its own and the derived one that is computed from it.
  if (item.hideIfPermissionsNotMet != hideIfPermissionsNotMet) {
    roles << ShouldBeHiddenBecausePermissionsAreNotMet;
    item.hideIfPermissionsNotMet = hideIfPermissionsNotMet;
    roles << HideIfPermissionsNotMet;
  }
  if (roles.isEmpty()) return roles;
  itemChanged(row, roles);
  // The chat's flag may have decided whether its category is hidden, so the category row has to be
  // read again too.
  refreshCategoryHiddenByPermissions(item.categoryId);
  return roles;
}

QList<int> ChatsModel::updatePermissions(const QString& id, bool canPost, bool canView, bool canPostReactions,
                                         bool viewersCanPostReactions) {
  const int row = getItemIdxById(id);
  if (row < 0) return {};
  ChatItem& item = *m_items[std::size_t(row)];
  QList<int> roles;
  bridge::setIfChanged(item.canView, canView, CanView, roles);
  bridge::setIfChanged(item.canPost, canPost, CanPost, roles);
  bridge::setIfChanged(item.canPostReactions, canPostReactions, CanPostReactions, roles);
  bridge::setIfChanged(item.viewersCanPostReactions, viewersCanPostReactions, ViewersCanPostReactions, roles);
  if (roles.isEmpty()) return roles;
  // The derived role is computed from canPost and canView, so views must read it again along with
  // them.
  roles << HideIfPermissionsNotMet << ShouldBeHiddenBecausePermissionsAreNotMet;
  itemChanged(row, roles);
  return roles;
}

// Moves a chat to a category and position, first in its values and then in the list. Returns
// false, with nothing sent, when the id is unknown or the chat already has both values. Other rows
// keep their stored positions.
bool ChatsModel::setPlace(const QString& id, const QString& categoryId, std::int64_t position) {
  const int row = getItemIdxById(id);
  if (row < 0) return false;
  ChatItem& item = *m_items[std::size_t(row)];
  const bool moved = item.categoryId != categoryId || item.position != position;
  if (!moved) return false;
  const bool hiddenBefore = item.hidden();
  QList<int> roles;
  bridge::setIfChanged(item.position, position, Position, roles);
  if (item.categoryId != categoryId) {
    item.categoryId = categoryId;
    roles << CategoryId;
    // The chat takes over the state of the category it joins. With no category, or one that is not
    // in the list, it gets category position -1 and counts as opened, so no collapsed category can
    // hide it.
    const ChatItemPtr category = categoryId.isEmpty() ? nullptr : getItemById(categoryId);
    bridge::setIfChanged(item.categoryPosition, category ? category->categoryPosition : std::int64_t(-1),
                         CategoryPosition, roles);
    const bool opened = !category || category->categoryOpened();
    if (item.categoryOpened() != opened) {
      item.setCategoryOpened(opened);
      roles << CategoryOpened;
    }
  }
  if (item.hidden() != hiddenBefore) roles << Hidden;
  // Has to come before placeChannel: after the move, row may point at another chat. placeChannel
  // in turn needs the new values, which are already stored.
  itemChanged(row, roles);
  placeChannel(id);
  return true;
}

// Takes the rows out of a category without moving them. A chat listed in chats takes its position
// from there; one that is not listed keeps its own.
void ChatsModel::releaseFromCategory(const QString& categoryId, const Chats& chats) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    ChatItem& item = *m_items[row];
    if (item.categoryId != categoryId) continue;
    QList<int> roles;
    for (const auto& chat : chats)
      if (QString::fromStdString(chat.id) == item.id) {
        bridge::setIfChanged(item.position, chat.position, Position, roles);
        break;
      }
    bridge::setIfChanged(item.categoryId, QString(), CategoryId, roles);
    bridge::setIfChanged(item.categoryPosition, std::int64_t(-1), CategoryPosition, roles);
    // Outside a category nothing is collapsed, so a chat that was hidden with its category has to
    // show again.
    if (!item.categoryOpened()) {
      item.setCategoryOpened(true);
      roles << CategoryOpened << Hidden;
    }
    itemChanged(int(row), roles);
  }
}

// Applies the records to the chat rows they name and leaves other rows alone. A record that names
// categoryId gives its chat categoryPosition; any other gives -1 and marks the chat as opened.
// Rows are not moved here.
void ChatsModel::updateItemsWithCategory(const Chats& chats, const QString& categoryId,
                                         std::int64_t categoryPosition) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    ChatItem& item = *m_items[row];
    if (item.isCategory()) continue;
    for (const auto& chat : chats) {
      if (QString::fromStdString(chat.id) != item.id) continue;
      const QString chatCategory = QString::fromStdString(chat.categoryId);
      QList<int> roles;
      bridge::setIfChanged(item.position, chat.position, Position, roles);
      bridge::setIfChanged(item.categoryId, chatCategory, CategoryId, roles);
      bridge::setIfChanged(item.categoryPosition, chatCategory == categoryId ? categoryPosition : std::int64_t(-1),
             CategoryPosition, roles);
      if (chatCategory != categoryId && !item.categoryOpened()) {
        item.setCategoryOpened(true);
        roles << CategoryOpened;
      }
      if (roles.isEmpty()) continue;
      roles << Hidden;
      itemChanged(int(row), roles);
    }
  }
}

// Applies the records one at a time, each finished with its move before the next is read. Row
// indexes are therefore looked up afresh for each chat, and chats that are not in the list are
// skipped.
void ChatsModel::reorderItems(const Chats& chats) {
  for (const auto& chat : chats) {
    const int row = getItemIdxById(QString::fromStdString(chat.id));
    if (row < 0) continue;
    ChatItem& item = *m_items[std::size_t(row)];
    const QString chatCategory = QString::fromStdString(chat.categoryId);
    const bool categoryMoved = item.categoryId != chatCategory;
    // These defaults serve a chat that leaves for no category; one that joins a category replaces
    // them with the category's own values.
    std::int64_t wantedCategoryPosition = -1;
    bool wantedOpened = true;
    if (categoryMoved && !chatCategory.isEmpty()) {
      const ChatItemPtr category = getItemById(chatCategory);
      // If the new category is not in the list, the whole record is skipped, position included, so
      // the chat keeps its old values and place together.
      if (!category || category->id.isEmpty()) continue;
      wantedCategoryPosition = category->categoryPosition;
      wantedOpened = category->categoryOpened();
    }
    QList<int> roles;
    bridge::setIfChanged(item.position, chat.position, Position, roles);
    if (categoryMoved) {
      item.categoryId = chatCategory;
      roles << CategoryId;
      bridge::setIfChanged(item.categoryPosition, wantedCategoryPosition, CategoryPosition, roles);
      // A channel leaving a collapsed category shows as its new place does.
      if (item.categoryOpened() != wantedOpened) {
        item.setCategoryOpened(wantedOpened);
        roles << CategoryOpened << Hidden;
      }
    }
    itemChanged(row, roles);
    // The row moves to its new place at once, so the list stays in order whatever
    // comes next; one row at a time keeps every other row where its values put it.
    placeChannel(item.id);
  }
}

// Moves a chat to where its stored categoryId and position put it among its siblings, the chats
// with the same categoryId. Category rows are left alone, and so is a chat whose category is not
// in the list. Rows it passes are not changed.
void ChatsModel::placeChannel(const QString& id) {
  const int row = getItemIdxById(id);
  if (row < 0 || m_items[std::size_t(row)]->isCategory()) return;
  const ChatItem& moving = *m_items[std::size_t(row)];
  // The list without the moving row, so an index in it is the index the row will have once it has
  // been taken out and put back.
  std::vector<const ChatItem*> rest;
  rest.reserve(m_items.size());
  for (std::size_t at = 0; at < m_items.size(); ++at)
    if (int(at) != row) rest.push_back(m_items[at].get());
  const auto sibling = [&](std::size_t at) {
    return !rest[at]->isCategory() && rest[at]->categoryId == moving.categoryId;
  };
  // The row's index once it stands at its place.
  std::size_t target = 0;
  if (!moving.categoryId.isEmpty()) {
    const auto category = std::find_if(rest.begin(), rest.end(), [&](const ChatItem* item) {
      return item->isCategory() && item->id == moving.categoryId;
    });
    if (category == rest.end()) return;
    // Starts just below the category and passes siblings with a lower or equal position, so on a
    // tie the moved chat goes last. With the category at 0, siblings at 0, 2, 3 and a moving
    // position of 2, target becomes 3, between the siblings 2 and 3.
    target = std::size_t(category - rest.begin()) + 1;
    while (target < rest.size() && sibling(target) && rest[target]->position <= moving.position) ++target;
  } else {
    bool later = false;
    // Siblings outside categories may have other rows between them, so the whole list is searched.
    // The chat goes directly before the first sibling with a higher position, else directly after
    // the last sibling, and to row 0 if it has none.
    for (std::size_t at = 0; at < rest.size() && !later; ++at) {
      if (!sibling(at)) continue;
      later = rest[at]->position > moving.position;
      target = later ? at : at + 1;
    }
  }
  moveRowTo(row, target);
}

// target is the index the row has after the move. Nothing is stored or announced when the row is
// already there.
void ChatsModel::moveRowTo(int row, std::size_t target) {
  if (int(target) == row) return;
  // Qt counts the destination of a move before the row is taken out, so a move down needs one
  // more. Moving row 0 of a, b, c to target 1 announces 2 and gives b, a, c; a move up uses target
  // as it is.
  notifyBeginMove(row, row, int(target) > row ? int(target) + 1 : int(target));
  // This copy keeps the item alive between erase and insert, and with it the references to the
  // item that callers still hold.
  const ChatItemPtr item = m_items[std::size_t(row)];
  m_items.erase(m_items.begin() + row);
  m_items.insert(m_items.begin() + std::ptrdiff_t(target), item);
  notifyEndMove();
}

// Puts a category before the first other category with a higher position, or at the end if there
// is none. Only the category row moves; its chats stay where they are and have to be placed
// separately.
void ChatsModel::placeCategory(const QString& id) {
  const int row = getItemIdxById(id);
  if (row < 0 || !m_items[std::size_t(row)]->isCategory()) return;
  const std::int64_t position = m_items[std::size_t(row)]->categoryPosition;
  // The row's index once it stands at its place, counted among the other rows.
  std::size_t target = 0;
  for (std::size_t at = 0; at < m_items.size(); ++at) {
    if (int(at) == row) continue;
    const ChatItem& other = *m_items[at];
    // Chat rows are counted and passed, so the category lands after the chats of the one before
    // it. With a category at 0, its one chat and a category at 2, a category with position 1 gets
    // target 2.
    if (other.isCategory() && other.categoryPosition > position) break;
    ++target;
  }
  moveRowTo(row, target);
}

// The role is computed when read, so announcing it is enough to bring it up to date. An empty id,
// as for a chat outside categories, does nothing.
void ChatsModel::refreshCategoryHiddenByPermissions(const QString& categoryId) {
  if (categoryId.isEmpty()) return;
  const int row = getItemIdxById(categoryId);
  if (row < 0 || !m_items[std::size_t(row)]->isCategory()) return;
  itemChanged(row, {ShouldBeHiddenBecausePermissionsAreNotMet});
}

// Goes by row order and permissions alone, so a chat hidden by a collapsed category can be the
// answer. The id is empty when no chat qualifies.
QString ChatsModel::firstChatIdNotHiddenByPermissions() const {
  for (const ChatItemPtr& item : m_items)
    if (!item->isCategory() && !shouldBeHiddenBecausePermissionsAreNotMet(*item)) return item->id;
  return {};
}

}  // namespace chat_section
