/*
 * Keeps the reactions of one message as list rows and tells the view which values an operation
 * changed. Adding or removing finds the emoji's row, takes a snapshot of the values derived from
 * its reactions, changes them and compares a second snapshot to choose the roles to announce. A
 * row lives as long as it has a reaction: the first one creates it and removing the last one drops
 * it, and those two steps also emit countChanged.
 */
#include "qml_bridge/message_reaction_model.h"

#include <string>

#include "core/json/json_writer.h"
#include "qml_bridge/role_table.h"

namespace bridge {

MessageReactionModel::MessageReactionModel(QObject* parent) : BridgeListModel(parent) {}

MessageReactionModel::~MessageReactionModel() = default;

int MessageReactionModel::count() const {
  BRIDGE_SLOT { return int(m_items.size()); };
}

// Names go out in the order the reactions were added, so reactions by Ann and then Bo give
// ["Ann","Bo"].
QString usersReactedJson(const MessageReactionItem& item) {
  std::string text;
  records::JsonWriter out(text);
  out.beginArray();
  for (const ReactionDetails& reaction : item.reactions) out.string(reaction.userDisplayName.toStdString());
  out.endArray();
  return QString::fromStdString(text);
}

int MessageReactionModel::indexOfEmoji(const QString& emoji) const {
  for (std::size_t row = 0; row < m_items.size(); ++row)
    if (m_items[row].emoji == emoji) return int(row);
  return -1;
}

MessageReactionModel::Shown MessageReactionModel::shownOf(const MessageReactionItem& item) {
  return {item.didIReactWithThisEmoji, qlonglong(item.reactions.size()), usersReactedJson(item)};
}

// Call it after the change and while the row still exists, with a snapshot taken before the
// change. A second user joining a row the user already marked moves the count from 1 to 2 and
// alters the names, so two roles are announced and the mark is not.
void MessageReactionModel::notifyChanged(int row, const Shown& before) {
  const Shown after = shownOf(m_items[std::size_t(row)]);
  QList<int> roles;
  if (after.mine != before.mine) roles.append(DidIReactWithThisEmoji);
  if (after.count != before.count) roles.append(NumberOfReactions);
  if (after.users != before.users) roles.append(JsonArrayOfUsersReactedWithThisEmoji);
  if (!roles.isEmpty()) notifyDataChanged(row, row, roles);
}

void MessageReactionModel::addReaction(const QString& emoji, bool didIReactWithThisEmoji,
                                       const QString& userPublicKey, const QString& userDisplayName,
                                       const QString& reactionId) {
  const int row = indexOfEmoji(emoji);
  if (row >= 0) {
    MessageReactionItem& item = m_items[std::size_t(row)];
    const Shown before = shownOf(item);
    item.reactions.push_back({userPublicKey, userDisplayName, reactionId});
    if (didIReactWithThisEmoji) item.didIReactWithThisEmoji = true;
    notifyChanged(row, before);
    return;
  }
  // The row is filled before the insertion is announced, so a view that reads it on
  // notifyEndInsert finds its first reaction in place. countChanged belongs here alone, as it
  // counts emoji rows and not reactions.
  MessageReactionItem item;
  item.emoji = emoji;
  item.reactions.push_back({userPublicKey, userDisplayName, reactionId});
  item.didIReactWithThisEmoji = didIReactWithThisEmoji;
  const int last = int(m_items.size());
  notifyBeginInsert(last, last);
  m_items.push_back(std::move(item));
  notifyEndInsert();
  emit countChanged();
}

void MessageReactionModel::removeReaction(const QString& emoji, const QString& reactionId,
                                          bool didIRemoveThisReaction) {
  const int row = indexOfEmoji(emoji);
  if (row < 0) return;
  MessageReactionItem& item = m_items[std::size_t(row)];
  const Shown before = shownOf(item);
  // The mark is cleared before the search, so an unknown reaction id can still change this one
  // role; notifyChanged then reports just that.
  if (didIRemoveThisReaction) item.didIReactWithThisEmoji = false;
  for (auto it = item.reactions.begin(); it != item.reactions.end(); ++it) {
    if (it->reactionId == reactionId) {
      item.reactions.erase(it);
      break;
    }
  }
  // One of three reactions gone leaves the row with two and new values to announce. With none left
  // the row itself goes, and `item` must not be used after the erase below.
  if (!item.reactions.empty()) {
    notifyChanged(row, before);
    return;
  }
  notifyBeginRemove(row, row);
  m_items.erase(m_items.begin() + row);
  notifyEndRemove();
  emit countChanged();
}

bool MessageReactionModel::shouldAddReaction(const QString& emoji, const QString& userPublicKey) const {
  const int row = indexOfEmoji(emoji);
  if (row < 0) return true;
  for (const ReactionDetails& reaction : m_items[std::size_t(row)].reactions)
    if (reaction.userPublicKey == userPublicKey) return false;
  return true;
}

bool MessageReactionModel::setReactionId(const QString& emoji, const QString& userPublicKey,
                                         const QString& reactionId) {
  const int row = indexOfEmoji(emoji);
  if (row < 0) return false;
  // No notification follows, because no role exposes the reaction id. The new id matters to later
  // calls of removeReaction and getReactionId.
  for (ReactionDetails& reaction : m_items[std::size_t(row)].reactions) {
    if (reaction.userPublicKey != userPublicKey) continue;
    reaction.reactionId = reactionId;
    return true;
  }
  return false;
}

QString MessageReactionModel::getReactionId(const QString& emoji, const QString& userPublicKey) const {
  const int row = indexOfEmoji(emoji);
  if (row < 0) return {};
  for (const ReactionDetails& reaction : m_items[std::size_t(row)].reactions)
    if (reaction.userPublicKey == userPublicKey) return reaction.reactionId;
  return {};
}

int MessageReactionModel::rowCountImpl() const { return int(m_items.size()); }

namespace {

// Each role with its MessageReactionModel::Role value, in that order.
const RoleTable<MessageReactionItem>& reactionRoles() {
  using Item = MessageReactionItem;
  using M = MessageReactionModel;
  // Built on the first call and shared by all instances. The count and the names are worked out at
  // each read, so there is no stored copy to keep in step with the reactions.
  static const RoleTable<Item> table{
      role<M::Emoji, &Item::emoji>("emoji"),
      role<M::DidIReactWithThisEmoji, &Item::didIReactWithThisEmoji>("didIReactWithThisEmoji"),
      role<M::NumberOfReactions>(
          "numberOfReactions", +[](const Item& item) { return QVariant(qlonglong(item.reactions.size())); }),
      role<M::JsonArrayOfUsersReactedWithThisEmoji>(
          "jsonArrayOfUsersReactedWithThisEmoji", +[](const Item& item) { return QVariant(usersReactedJson(item)); }),
  };
  return table;
}

}  // namespace

// The row is used as an index without a check, so it must lie within the list.
QVariant MessageReactionModel::dataImpl(int row, int role) const {
  return reactionRoles().value(m_items[std::size_t(row)], role);
}

QHash<int, QByteArray> MessageReactionModel::roleNamesImpl() const { return reactionRoles().roleNames(); }

}  // namespace bridge
