/*
 * Holds a chat's messages as rows, newest first, and keeps QML informed as they arrive, change and
 * go. New items are filtered, sorted and merged in as blocks; insertions and removals are followed
 * by notices for the rows around them, since roles read a row's neighbours and its index. Updates
 * look a row up by message id, change the item and announce roles. Beside the rows the model keeps
 * a count of rows per id, delivery states for messages not yet in the list, and the id of the
 * first unseen message, which decides where the marker row goes.
 */
#include "qml_bridge/messages_model.h"

#include <algorithm>
#include <string>

#include "qml_bridge/link_preview_model.h"
#include "qml_bridge/message_list_item.h"
#include "qml_bridge/message_reaction_model.h"
#include "qml_bridge/payment_request_model.h"
#include "qml_bridge/role_table.h"
#include "qml_bridge/set_if_changed.h"
#include "qml_bridge/transaction_parameters_item.h"
#include "qml_bridge/variant_value.h"
#include "records/contacts/contacts_dto.h"
#include "records/messages/link_preview.h"
#include "records/messages/message_parts.h"

namespace bridge {

namespace {

// A UTF-16 unit moved so that units compare in code point order, which is the order of
// the UTF-8 bytes: surrogates (D800-DFFF) stand for code points above every other unit.
char16_t codePointOrder(char16_t unit) {
  // E000-FFFF moves down to D800-F7FF and the surrogates move up to F800-FFFF, so the two ranges
  // swap without overlapping. The emoji U+1F600 starts with unit D83D, which becomes F83D, while
  // U+FF01 becomes F701: the emoji ranks higher, as its UTF-8 bytes do.
  if (unit >= 0xE000) return char16_t(unit - 0x800);
  if (unit >= 0xD800) return char16_t(unit + 0x2000);
  return unit;
}

// a > b comparing the texts' UTF-8 bytes.
bool utf8Greater(const QString& a, const QString& b) {
  const qsizetype common = std::min(a.size(), b.size());
  const char16_t* x = reinterpret_cast<const char16_t*>(a.constData());
  const char16_t* y = reinterpret_cast<const char16_t*>(b.constData());
  // The first differing unit decides. When one text is a prefix of the other the longer one is
  // greater, so an empty id ranks below every other id.
  for (qsizetype i = 0; i < common; ++i)
    if (x[i] != y[i]) return codePointOrder(x[i]) > codePointOrder(y[i]);
  return a.size() > b.size();
}

// Equal texts, compared by length and bytes: the scans below compare every row.
bool sameText(const QString& a, const QString& b) { return !valuesDiffer(a, b); }

// List roles reach QML as one text with single spaces between the entries; an empty list gives an
// empty text.
QString joined(const QStringList& texts) { return texts.join(QLatin1Char(' ')); }

// A media-server URL moved to the new port; true when it changed.
bool movePort(QString& url, std::int64_t port) {
  // The text is written back only when the port replacement altered it, so the result tells the
  // caller whether a view has anything to reload.
  const std::string before = url.toStdString();
  const std::string after = records::messages::replaceMediaServerPort(before, port);
  if (after == before) return false;
  url = QString::fromStdString(after);
  return true;
}

// The same for the URLs inside contact records, which are kept as std::string and need no
// conversion.
bool movePort(std::string& url, std::int64_t port) {
  std::string after = records::messages::replaceMediaServerPort(url, port);
  if (after == url) return false;
  url = std::move(after);
  return true;
}

bool movePorts(QStringList& urls, std::int64_t port) {
  bool moved = false;
  // The call stands before `|| moved` on purpose: the other way round, the first URL that changed
  // would short-circuit the rest and leave them on the old port.
  for (QString& url : urls) moved = movePort(url, port) || moved;
  return moved;
}

bool movePorts(records::contacts::ContactDetails& details, std::int64_t port) {
  // Both results are taken before they are combined, so a changed thumbnail does not keep the
  // large picture from being moved.
  const bool thumbnail = movePort(details.dto.image.thumbnail, port);
  const bool large = movePort(details.dto.image.large, port);
  return thumbnail || large;
}

}  // namespace

MessagesModel::MessagesModel(QObject* parent) : BridgeListModel(parent) {
  m_pendingDeliveryStates.reserve(64);
}

MessagesModel::~MessagesModel() = default;

// The list's order: higher clock first, and at equal clocks the id with the greater UTF-8 bytes
// first. It is false for two items equal in both, as the sort requires. The marker has an empty
// id, so at the same clock it falls below a message.
bool MessagesModel::comesBefore(const MessageListItem& a, const MessageListItem& b) {
  if (a.clock != b.clock) return a.clock > b.clock;
  return utf8Greater(a.id, b.id);
}

// Keeps late or repeated reports from turning a status back. "sent" can move on to "expired" or
// "delivered", and those two are final here, so "delivered" followed by "sent" stays "delivered".
// From any other status, the empty one included, every different value is accepted.
bool MessagesModel::shouldUpdateOutgoingStatus(const QString& current, const QString& next) {
  if (current == QLatin1String("sent")) return next == QLatin1String("expired") || next == QLatin1String("delivered");
  if (current == QLatin1String("expired") || current == QLatin1String("delivered")) return false;
  return current != next;
}

qlonglong MessagesModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

// The marker's row number equals the number of rows above it: with the marker in row 3, rows 0 to
// 2 are new and the result is 3. No marker gives -1, which is raised to 0.
qlonglong MessagesModel::getNewMessagesCount() const {
  BRIDGE_SLOT { return qlonglong(std::max(newMessagesMarkerIndex(), 0)); };
}

int MessagesModel::findIndexForMessageId(const QString& messageId) const {
  // The marker row carries an empty id, so without this test an empty argument would find it.
  if (messageId.isEmpty()) return -1;
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    const MessageListItem& item = *m_items[row];
    if (sameText(item.id, messageId)) return int(row);
    // An album is one row for several messages, so the id of any of its parts leads to that row.
    // Callers must therefore not assume that the row found has the id they asked for.
    if (!item.albumId.isEmpty() && item.albumMessageIds.contains(messageId)) return int(row);
  }
  return -1;
}

int MessagesModel::newMessagesMarkerIndex() const {
  // Searched from the oldest row up, so if there were several markers the lowest in the list would
  // be found.
  for (int row = int(m_items.size()) - 1; row >= 0; --row)
    if (m_items[std::size_t(row)]->contentType == ContentType::NewMessagesMarker) return row;
  return -1;
}

void MessagesModel::insertItem(const Item& item) { insertItems({item}); }

// Adds items in any order and quantity. Null items and those whose id already has a row are left
// out, then the rest is sorted and merged into the rows in one pass. An existing row is not
// refreshed by a new item with its id.
void MessagesModel::insertItems(const std::vector<Item>& items) {
  std::vector<Item> sorted;
  sorted.reserve(items.size());
  for (const Item& item : items)
    if (item && !m_rowIds.contains(item->id)) sorted.push_back(item);
  if (sorted.empty()) return;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Item& a, const Item& b) { return comesBefore(*a, *b); });

  // Delivery states that came before their message.
  for (const Item& item : sorted) {
    // take() removes the entry, so a stored state is used once. For an album the states of its
    // parts are folded in by the same rule as live updates: "sent" for one part and "delivered"
    // for another give "delivered".
    QString candidate = m_pendingDeliveryStates.take(item->id);
    if (!item->albumId.isEmpty()) {
      for (const QString& id : item->albumMessageIds) {
        const auto entry = m_pendingDeliveryStates.constFind(id);
        if (entry == m_pendingDeliveryStates.constEnd()) continue;
        if (shouldUpdateOutgoingStatus(candidate, *entry)) candidate = *entry;
        m_pendingDeliveryStates.erase(entry);
      }
    }
    // The item has no row yet, so the status can be set without a notification; the insertion
    // shows it.
    if (!candidate.isEmpty() && shouldUpdateOutgoingStatus(item->outgoingStatus, candidate))
      item->outgoingStatus = candidate;
  }

  // Merge: runs of items that go in front of the same row go in as one block.
  const auto begin = sorted.cbegin();
  // `i` is the next sorted item, `row` the existing row it is compared with, and `waiting` the
  // number of items just before `i` that belong in front of that row. With rows of clocks 10, 6, 2
  // and items 9, 5, 4, item 9 goes in at row 1, and 5 and 4 go in together at row 3.
  std::size_t i = 0;
  std::size_t waiting = 0;
  int row = 0;
  while (row < int(m_items.size()) && i < sorted.size()) {
    if (comesBefore(*sorted[i], *m_items[std::size_t(row)])) {
      ++waiting;
      ++i;
      continue;
    }
    // `i` does not belong in front of this row, so the run collected so far ends here. The
    // insertion pushes the compared row down by `waiting`, and `row` follows it before stepping
    // past it.
    if (waiting > 0) {
      insertItemsAt(row, begin + std::ptrdiff_t(i - waiting), begin + std::ptrdiff_t(i));
      row += int(waiting);
      waiting = 0;
    }
    ++row;
  }
  // Items still waiting mean the sorted list ran out, and they go in front of the current row.
  // Otherwise the rows ran out, with `row` at the end of the list, and the remaining items are
  // appended as one block.
  if (waiting > 0) insertItemsAt(row, begin + std::ptrdiff_t(i - waiting), begin + std::ptrdiff_t(i));
  else if (i < sorted.size()) insertItemsAt(row, begin + std::ptrdiff_t(i), sorted.cend());
}

// Inserts a sorted block whose place the caller has worked out. The iterators must point into a
// container other than m_items, whose growth would invalidate them.
void MessagesModel::insertItemsAt(int position, std::vector<Item>::const_iterator first,
                                  std::vector<Item>::const_iterator last) {
  // Replies waiting for their quoted message take it from the block.
  for (std::size_t r = 0; r < m_items.size(); ++r) {
    // This runs before the insertion, while `r` is still the row number the view knows. An empty
    // quotedMessageFrom marks a reply whose quoted message has not been seen; once it is filled,
    // later blocks pass the row by.
    MessageListItem& row = *m_items[r];
    if (row.responseToMessageWithId.isEmpty() || !row.quotedMessageFrom.isEmpty()) continue;
    QList<int> roles;
    for (auto it = first; it != last; ++it) {
      const MessageListItem& quoted = **it;
      if (!sameText(quoted.id, row.responseToMessageWithId)) continue;
      QList<int> found;
      setIfChanged(row.quotedMessageFrom, quoted.senderId, QuotedMessageFrom, found);
      setIfChanged(row.quotedMessageAuthorDisplayName, quoted.senderDisplayName, QuotedMessageAuthorDisplayName, found);
      setIfChanged(row.quotedMessageAuthorAvatar, quoted.senderIcon, QuotedMessageAuthorThumbnailImage, found);
      setIfChanged(row.quotedMessageParsedText, quoted.messageText, QuotedMessageParsedText, found);
      setIfChanged(row.quotedMessageText, quoted.unparsedText, QuotedMessageText, found);
      setIfChanged(row.quotedMessageContentType, quoted.contentType, QuotedMessageContentType, found);
      for (int role : found)
        if (!roles.contains(role)) roles.append(role);
    }
    notifyRow(int(r), roles);
  }

  const int count = int(last - first);
  notifyBeginInsert(position, position + count - 1);
  m_items.insert(m_items.begin() + position, first, last);
  // Counted per id instead of kept as a set, so an id stays known until the last row carrying it
  // is gone.
  for (auto it = first; it != last; ++it) ++m_rowIds[(*it)->id];
  notifyEndInsert();
  // The neighbours can be announced only after notifyEndInsert, as the positions used here are
  // those of the grown list.
  announceInserted(position, position + count - 1);
  emit countChanged();
}

// Removes the row that holds the message; for a part of an album that is the album's whole row.
// The marker is then placed anew, because its position depends on the rows, and replies that quote
// this id are marked last.
void MessagesModel::removeItem(const QString& messageId) {
  const int row = findIndexForMessageId(messageId);
  if (row < 0) return;
  removeRowAt(row);
  resetNewMessagesMarker();
  emit countChanged();
  markQuotedMessageDeleted(messageId);
}

void MessagesModel::removeRowAt(int row) {
  notifyBeginRemove(row, row);
  // The id is read from the item, so this has to come before the erase. countChanged is left to
  // the callers.
  forgetRowId(m_items[std::size_t(row)]->id);
  m_items.erase(m_items.begin() + row);
  notifyEndRemove();
  announceRemoved(row);
}

void MessagesModel::forgetRowId(const QString& id) {
  const auto entry = m_rowIds.find(id);
  if (entry != m_rowIds.end() && --entry.value() <= 0) m_rowIds.erase(entry);
}

// Stored delivery states and the first unseen id survive the reset; only the rows and their id
// counts go.
void MessagesModel::clear() {
  notifyBeginReset();
  m_items.clear();
  m_rowIds.clear();
  notifyEndReset();
  emit countChanged();
}

// Cuts the list down to its newest `keep` messages and returns the oldest one left, or null when
// nothing was dropped. The marker does not count towards `keep`, and the service rows at the
// bottom stay. With rows A, B, marker, C, D, fetch-more and keep = 2, rows 3 and 4 go and B is
// returned.
MessagesModel::ReadOnlyItem MessagesModel::dropOldestMessages(std::size_t keep) {
  const auto listRow = [](const MessageListItem& row) {
    return row.contentType == ContentType::ChatIdentifier || row.contentType == ContentType::FetchMoreMessagesButton;
  };
  // The header and "Load more" sort after every message (their clocks are negative).
  std::size_t end = m_items.size();
  while (end > 0 && listRow(*m_items[end - 1])) --end;
  std::size_t messages = 0;
  std::size_t first = 0;
  while (first < end && messages < keep) {
    if (m_items[first]->contentType != ContentType::NewMessagesMarker) ++messages;
    ++first;
  }
  // The marker below the oldest message kept stays with it.
  if (first < end && m_items[first]->contentType == ContentType::NewMessagesMarker) ++first;
  // There may be nothing between the kept rows and the service rows. With keep = 0 no message
  // would be left to return, so nothing is removed either.
  if (first >= end || messages == 0) return nullptr;
  const int row = int(first);
  notifyBeginRemove(row, int(end) - 1);
  // The ids are released while the items are still there, so the dropped messages can be inserted
  // again later.
  for (std::size_t r = first; r < end; ++r) forgetRowId(m_items[r]->id);
  m_items.erase(m_items.begin() + std::ptrdiff_t(first), m_items.begin() + std::ptrdiff_t(end));
  notifyEndRemove();
  // The whole range is gone by now, so one position is enough: the first service row, if any, has
  // moved up to `row` and its newer neighbour is the last row kept.
  announceRemoved(row);
  emit countChanged();
  // At least one message was kept, so `first` is 1 or more. The row just above the cut may be the
  // marker, which is stepped over to reach a message.
  std::size_t oldest = first - 1;
  while (oldest > 0 && m_items[oldest]->contentType == ContentType::NewMessagesMarker) --oldest;
  return m_items[oldest];
}

void MessagesModel::updateNeighbourRoles(int row) {
  // Callers pass positions such as first - 1 or last + 1 without checking them; those beyond
  // either end are dropped here.
  if (row < 0 || row >= int(m_items.size())) return;
  notifyDataChanged(row, row,
                    {PrevMsgTimestamp, PrevMsgIndex, PrevMsgSenderId, PrevMsgContentType, PrevMsgDeleted,
                     NextMsgIndex, NextMsgTimestamp});
}

// For rows that kept both neighbours but moved: only the two index roles differ, so message
// contents are not read again.
void MessagesModel::announceShifted(int from) {
  const int lastRow = int(m_items.size()) - 1;
  if (from < 0 || from > lastRow) return;
  notifyDataChanged(from, lastRow, {PrevMsgIndex, NextMsgIndex});
}

// Two rows inserted at 3 and 4 give row 2 a new older neighbour and row 5 a new newer one. Rows
// from 6 on have merely shifted. Row numbers are those after the insertion.
void MessagesModel::announceInserted(int first, int last) {
  updateNeighbourRoles(first - 1);
  updateNeighbourRoles(last + 1);
  announceShifted(last + 2);
}

// After row 4 is removed, rows 3 and 4 have become neighbours and rows from 5 on have only moved
// up by one.
void MessagesModel::announceRemoved(int row) {
  updateNeighbourRoles(row - 1);
  updateNeighbourRoles(row);
  announceShifted(row + 1);
}

void MessagesModel::notifyRow(int row, const QList<int>& roles) {
  if (!roles.isEmpty()) notifyDataChanged(row, row, roles);
}

// Takes the marker out and puts a fresh one directly below the first unseen message. When that id
// is empty or has no row, the list is left without a marker.
void MessagesModel::resetNewMessagesMarker() {
  const int marker = newMessagesMarkerIndex();
  if (marker >= 0) {
    removeRowAt(marker);
    emit countChanged();
  }
  if (m_firstUnseenMessageId.isEmpty()) return;
  // Looked up after the old marker is gone, since its removal can shift the message's row.
  const int firstUnseen = findIndexForMessageId(m_firstUnseenMessageId);
  if (firstUnseen < 0) return;
  const MessageListItem& unseen = *m_items[std::size_t(firstUnseen)];
  // The marker copies the message's clock and has an empty id, so its place one row further down
  // agrees with comesBefore and later merges work around it correctly.
  Item item = createNewMessagesMarkerItem(unseen.clock, unseen.timestamp);
  const int position = firstUnseen + 1;
  notifyBeginInsert(position, position);
  // The id has to be counted before the move below, which leaves `item` null.
  ++m_rowIds[item->id];
  m_items.insert(m_items.begin() + position, std::move(item));
  notifyEndInsert();
  announceInserted(position, position);
  emit countChanged();
}

void MessagesModel::setOutgoingStatus(const QString& messageId, const QString& status) {
  const int row = findIndexForMessageId(messageId);
  if (row >= 0) {
    MessageListItem& item = *m_items[std::size_t(row)];
    if (!shouldUpdateOutgoingStatus(item.outgoingStatus, status)) return;
    item.outgoingStatus = status;
    notifyRow(row, {OutgoingStatus});
    return;
  }
  // A status can arrive before its message. It is kept under the message id until insertItems
  // picks it up, and the same rule applies among stored values, so a stored "delivered" is not
  // replaced by "sent". An empty status is not stored.
  if (shouldUpdateOutgoingStatus(m_pendingDeliveryStates.value(messageId), status))
    m_pendingDeliveryStates.insert(messageId, status);
}

// Sets the status without asking shouldUpdateOutgoingStatus, which is what lets an "expired"
// message return to "sending". Nothing is stored for an id without a row.
void MessagesModel::restartOutgoingStatus(const QString& messageId, const QString& status) {
  const int row = findIndexForMessageId(messageId);
  if (row < 0) return;
  MessageListItem& item = *m_items[std::size_t(row)];
  if (item.outgoingStatus == status) return;
  item.outgoingStatus = status;
  notifyRow(row, {OutgoingStatus});
}

void MessagesModel::enableEditMode(const QString& messageId) {
  const int row = findIndexForMessageId(messageId);
  if (row < 0) return;
  MessageListItem& item = *m_items[std::size_t(row)];
  if (item.editMode) return;
  item.editMode = true;
  notifyRow(row, {EditMode});
}

void MessagesModel::updatePinnedState(const QString& messageId, bool pinned, const QString& pinnedBy) {
  const int row = findIndexForMessageId(messageId);
  if (row < 0) return;
  MessageListItem& item = *m_items[std::size_t(row)];
  // The flag alone decides: a call that does not change it leaves pinnedBy as it was too.
  if (item.pinned == pinned) return;
  QList<int> roles;
  setIfChanged(item.pinned, pinned, Pinned, roles);
  setIfChanged(item.pinnedBy, pinnedBy, PinnedBy, roles);
  notifyRow(row, roles);
}

// No notification is sent for the message's own row, here or in the two methods below: the
// reactions role hands out the row's reactions model, and that model announces its own changes.
void MessagesModel::addReaction(const QString& messageId, const QString& emoji, bool didIReactWithThisEmoji,
                                const QString& userPublicKey, const QString& userDisplayName,
                                const QString& reactionId) {
  const int row = findIndexForMessageId(messageId);
  if (row < 0) return;
  m_items[std::size_t(row)]->addReaction(emoji, didIReactWithThisEmoji, userPublicKey, userDisplayName, reactionId);
}

void MessagesModel::removeReaction(const QString& messageId, const QString& emoji, const QString& reactionId,
                                   bool didIRemoveThisReaction) {
  const int row = findIndexForMessageId(messageId);
  if (row < 0) return;
  m_items[std::size_t(row)]->reactionModel().removeReaction(emoji, reactionId, didIRemoveThisReaction);
}

// False both when the message has no row and when its row has no such reaction of the user.
bool MessagesModel::setReactionId(const QString& messageId, const QString& emoji, const QString& userPublicKey,
                                  const QString& reactionId) {
  const int row = findIndexForMessageId(messageId);
  if (row < 0) return false;
  return m_items[std::size_t(row)]->reactionModel().setReactionId(emoji, userPublicKey, reactionId);
}

void MessagesModel::updateEditedMessage(const QString& messageId, const QString& messageText,
                                        const QString& unparsedText,
                                        const std::vector<records::messages::ParsedText>& parsedText,
                                        ContentType contentType, bool mentioned, bool messageContainsMentions,
                                        const QStringList& links, const QStringList& mentionedUsersPks) {
  const int row = findIndexForMessageId(messageId);
  if (row < 0) return;
  // Roles collect only for values that differ, except that the first edit always adds IsEdited, so
  // even an edit with the same text is shown as one. parsedText has no role and is stored without
  // a notice.
  MessageListItem& item = *m_items[std::size_t(row)];
  QList<int> roles;
  setIfChanged(item.messageText, messageText, MessageText, roles);
  setIfChanged(item.unparsedText, unparsedText, UnparsedText, roles);
  setIfChanged(item.mentioned, mentioned, Mentioned, roles);
  setIfChanged(item.messageContainsMentions, messageContainsMentions, MessageContainsMentions, roles);
  setIfChanged(item.isEdited, true, IsEdited, roles);
  setIfChanged(item.links, links, Links, roles);
  setIfChanged(item.mentionedUsersPks, mentionedUsersPks, MentionedUsersPks, roles);
  item.parsedText = parsedText;
  notifyRow(row, roles);

  // Replies hold copies of the quoted text, so each row that answers this message is brought up to
  // date as well. The scan covers the whole list, as several rows may quote the same message.
  for (std::size_t r = 0; r < m_items.size(); ++r) {
    MessageListItem& reply = *m_items[r];
    if (!sameText(reply.responseToMessageWithId, messageId)) continue;
    QList<int> replyRoles;
    setIfChanged(reply.quotedMessageParsedText, messageText, QuotedMessageParsedText, replyRoles);
    setIfChanged(reply.quotedMessageText, unparsedText, QuotedMessageText, replyRoles);
    setIfChanged(reply.quotedMessageContentType, contentType, QuotedMessageContentType, replyRoles);
    notifyRow(int(r), replyRoles);
  }
}

// Empties the quoted texts and sets the deleted flag in every reply to the message. The quoted
// author's id, name and picture stay. A second call finds no difference and notifies nothing.
void MessagesModel::markQuotedMessageDeleted(const QString& messageId) {
  for (std::size_t r = 0; r < m_items.size(); ++r) {
    MessageListItem& reply = *m_items[r];
    if (!sameText(reply.responseToMessageWithId, messageId)) continue;
    QList<int> roles;
    setIfChanged(reply.quotedMessageText, QString(), QuotedMessageText, roles);
    setIfChanged(reply.quotedMessageParsedText, QString(), QuotedMessageParsedText, roles);
    setIfChanged(reply.quotedMessageDeleted, true, QuotedMessageDeleted, roles);
    notifyRow(int(r), roles);
  }
}

void MessagesModel::refreshMediaServerUrls(std::int64_t port) {
  for (std::size_t r = 0; r < m_items.size(); ++r) {
    MessageListItem& item = *m_items[r];
    // From here on each call stands to the left of `|| moved`, so that it runs whatever the
    // earlier ones returned.
    bool moved = movePort(item.senderIcon, port);
    moved = movePort(item.messageImage, port) || moved;
    moved = movePort(item.sticker, port) || moved;
    moved = movePort(item.quotedMessageAuthorAvatar, port) || moved;
    moved = movePorts(item.quotedMessageAuthorDetails, port) || moved;
    moved = movePorts(item.deletedByContactDetails, port) || moved;
    moved = movePorts(item.albumMessageImages, port) || moved;
    moved = movePorts(item.quotedMessageAlbumMessageImages, port) || moved;
    moved = movePorts(item.messageAttachments, port) || moved;
    // Link previews sit in a model of their own, so their change does not count towards `moved`.
    item.linkPreviewModel()->updateMediaServerPort(port);
    // One flag covers the whole row, so a single moved URL announces the picture roles together.
    if (moved)
      notifyRow(int(r), {SenderIcon, MessageImage, Sticker, DeletedByContactIcon, QuotedMessageAuthorThumbnailImage,
                         QuotedMessageAlbumMessageImages, AlbumMessageImages, MessageAttachments});
  }
}

// Copies the sender's shown name, picture, contact flag and default-name flag from another item
// with the same id. Ids are compared directly, so a part of an album does not match. True means
// that a row was found, even if nothing in it differed.
bool MessagesModel::updateItemSenderFields(const MessageListItem& source) {
  for (std::size_t r = 0; r < m_items.size(); ++r) {
    MessageListItem& item = *m_items[r];
    if (!sameText(item.id, source.id)) continue;
    QList<int> roles;
    setIfChanged(item.senderDisplayName, source.senderDisplayName, SenderDisplayName, roles);
    setIfChanged(item.senderIcon, source.senderIcon, SenderIcon, roles);
    setIfChanged(item.senderIsAdded, source.senderIsAdded, SenderIsAdded, roles);
    setIfChanged(item.senderUsesDefaultName, source.senderUsesDefaultName, UsesDefaultName, roles);
    notifyRow(int(r), roles);
    return true;
  }
  return false;
}

// Announces a range whose `seen` fields have already been set; it changes no item. `last` may lie
// beyond the end and is cut to the last row, and an empty list or a negative start sends nothing.
void MessagesModel::notifySeenChanged(int first, int last) {
  last = std::min(last, int(m_items.size()) - 1);
  if (first < 0 || first > last) return;
  notifyDataChanged(first, last, {Seen});
}

int MessagesModel::rowCountImpl() const { return int(m_items.size()); }

namespace {

// A row as its roles read it: the message, its neighbours (the older one below it, the
// newer one above) and its index.
struct MessageRow {
  // Not const for one role alone: QML gets the row's reactions model as an object.
  MessageListItem& item;
  // Null for the oldest row, as `newer` is for row 0; the roles that read them then give 0, false
  // or an empty text.
  const MessageListItem* older;
  const MessageListItem* newer;
  int row;
};

// Each role with its MessagesModel::Role value, in that order.
const RoleTable<MessageRow>& messageRoles() {
  using Row = MessageRow;
  using M = MessagesModel;
  // In the role names "prev" means older and "next" newer, against the row numbers: row 5 has
  // prevMsgIndex 6 and nextMsgIndex 4. Neither is limited to the list, so row 0 gives -1 and the
  // last row gives the row count. This use of the row number is why shifted rows must be
  // announced.
  static const RoleTable<Row> table{
      role<M::Id>("id", +[](const Row& r) { return QVariant(r.item.id); }),
      role<M::PrevMsgTimestamp>(
          "prevMsgTimestamp", +[](const Row& r) { return QVariant(qlonglong(r.older ? r.older->timestamp : 0)); }),
      role<M::PrevMsgIndex>("prevMsgIndex", +[](const Row& r) { return QVariant(qlonglong(r.row + 1)); }),
      role<M::PrevMsgSenderId>(
          "prevMsgSenderId", +[](const Row& r) { return QVariant(r.older ? r.older->senderId : QString()); }),
      role<M::PrevMsgContentType>("prevMsgContentType",
           +[](const Row& r) { return QVariant(qlonglong(r.older ? qlonglong(r.older->contentType) : 0)); }),
      role<M::PrevMsgDeleted>(
          "prevMsgDeleted", +[](const Row& r) { return QVariant(r.older ? r.older->deleted : false); }),
      role<M::NextMsgIndex>("nextMsgIndex", +[](const Row& r) { return QVariant(qlonglong(r.row - 1)); }),
      role<M::NextMsgTimestamp>(
          "nextMsgTimestamp", +[](const Row& r) { return QVariant(qlonglong(r.newer ? r.newer->timestamp : 0)); }),
      role<M::CommunityId>("communityId", +[](const Row& r) { return QVariant(r.item.communityId); }),
      role<M::ChatId>("chatId", +[](const Row& r) { return QVariant(r.item.chatId); }),
      role<M::ResponseToMessageWithId>(
          "responseToMessageWithId", +[](const Row& r) { return QVariant(r.item.responseToMessageWithId); }),
      role<M::SenderId>("senderId", +[](const Row& r) { return QVariant(r.item.senderId); }),
      role<M::SenderDisplayName>("senderDisplayName", +[](const Row& r) { return QVariant(r.item.senderDisplayName); }),
      role<M::UsesDefaultName>("usesDefaultName", +[](const Row& r) { return QVariant(r.item.senderUsesDefaultName); }),
      role<M::SenderOptionalName>(
          "senderOptionalName", +[](const Row& r) { return QVariant(r.item.senderOptionalName); }),
      role<M::SenderIcon>("senderIcon", +[](const Row& r) { return QVariant(r.item.senderIcon); }),
      role<M::AmISender>("amISender", +[](const Row& r) { return QVariant(r.item.amISender); }),
      role<M::SenderIsAdded>("senderIsAdded", +[](const Row& r) { return QVariant(r.item.senderIsAdded); }),
      role<M::Seen>("seen", +[](const Row& r) { return QVariant(r.item.seen); }),
      role<M::OutgoingStatus>("outgoingStatus", +[](const Row& r) { return QVariant(r.item.outgoingStatus); }),
      role<M::MessageText>("messageText", +[](const Row& r) { return QVariant(r.item.messageText); }),
      role<M::UnparsedText>("unparsedText", +[](const Row& r) { return QVariant(r.item.unparsedText); }),
      role<M::MessageImage>("messageImage", +[](const Row& r) { return QVariant(r.item.messageImage); }),
      role<M::MessageContainsMentions>(
          "messageContainsMentions", +[](const Row& r) { return QVariant(r.item.messageContainsMentions); }),
      role<M::Timestamp>("timestamp", +[](const Row& r) { return QVariant(qlonglong(r.item.timestamp)); }),
      role<M::ContentTypeRole>("contentType", +[](const Row& r) { return QVariant(qlonglong(r.item.contentType)); }),
      role<M::MessageType>("messageType", +[](const Row& r) { return QVariant(qlonglong(r.item.messageType)); }),
      role<M::Sticker>("sticker", +[](const Row& r) { return QVariant(r.item.sticker); }),
      role<M::StickerPack>("stickerPack", +[](const Row& r) { return QVariant(qlonglong(r.item.stickerPack)); }),
      role<M::GapFrom>("gapFrom", +[](const Row& r) { return QVariant(qlonglong(r.item.gapFrom)); }),
      role<M::GapTo>("gapTo", +[](const Row& r) { return QVariant(qlonglong(r.item.gapTo)); }),
      role<M::Pinned>("pinned", +[](const Row& r) { return QVariant(r.item.pinned); }),
      role<M::PinnedBy>("pinnedBy", +[](const Row& r) { return QVariant(r.item.pinnedBy); }),
      role<M::Reactions>("reactions", +[](const Row& r) { return toQmlValue(&r.item.reactionModel()); }),
      role<M::EditMode>("editMode", +[](const Row& r) { return QVariant(r.item.editMode); }),
      role<M::IsEdited>("isEdited", +[](const Row& r) { return QVariant(r.item.isEdited); }),
      role<M::Deleted>("deleted", +[](const Row& r) { return QVariant(r.item.deleted); }),
      role<M::DeletedBy>("deletedBy", +[](const Row& r) { return QVariant(r.item.deletedBy); }),
      role<M::DeletedByContactDisplayName>("deletedByContactDisplayName",
           +[](const Row& r) {
             // Worked out from the stored contact at each read, so replacing the contact details
             // needs no further field to be updated.
             return QVariant(
                 QString::fromStdString(records::contacts::preferredDisplayName(r.item.deletedByContactDetails.dto)));
           }),
      role<M::DeletedByContactIcon>("deletedByContactIcon",
           +[](const Row& r) {
             return QVariant(QString::fromStdString(r.item.deletedByContactDetails.dto.image.thumbnail));
           }),
      role<M::Links>("links", +[](const Row& r) { return QVariant(joined(r.item.links)); }),
      role<M::LinkPreviewModelRole>(
          "linkPreviewModel", +[](const Row& r) { return toQmlValue(r.item.linkPreviewModel()); }),
      role<M::TransactionParameters>(
          "transactionParameters", +[](const Row& r) { return QVariant(r.item.transactionParameters()->toJson()); }),
      role<M::MentionedUsersPks>(
          "mentionedUsersPks", +[](const Row& r) { return QVariant(joined(r.item.mentionedUsersPks)); }),
      role<M::SenderTrustStatus>(
          "senderTrustStatus", +[](const Row& r) { return QVariant(qlonglong(r.item.senderTrustStatus)); }),
      role<M::SenderEnsVerified>("senderEnsVerified", +[](const Row& r) { return QVariant(r.item.senderEnsVerified); }),
      role<M::MessageAttachments>(
          "messageAttachments", +[](const Row& r) { return QVariant(joined(r.item.messageAttachments)); }),
      role<M::ResendError>("resendError", +[](const Row& r) { return QVariant(r.item.resendError); }),
      role<M::Mentioned>("mentioned", +[](const Row& r) { return QVariant(r.item.mentioned); }),
      role<M::QuotedMessageFrom>("quotedMessageFrom", +[](const Row& r) { return QVariant(r.item.quotedMessageFrom); }),
      role<M::QuotedMessageText>("quotedMessageText", +[](const Row& r) { return QVariant(r.item.quotedMessageText); }),
      role<M::QuotedMessageParsedText>(
          "quotedMessageParsedText", +[](const Row& r) { return QVariant(r.item.quotedMessageParsedText); }),
      role<M::QuotedMessageContentType>("quotedMessageContentType",
           +[](const Row& r) { return QVariant(qlonglong(r.item.quotedMessageContentType)); }),
      role<M::QuotedMessageDeleted>(
          "quotedMessageDeleted", +[](const Row& r) { return QVariant(r.item.quotedMessageDeleted); }),
      role<M::QuotedMessageAuthorName>("quotedMessageAuthorName",
           +[](const Row& r) { return QVariant(QString::fromStdString(r.item.quotedMessageAuthorDetails.dto.name)); }),
      role<M::QuotedMessageAuthorDisplayName>("quotedMessageAuthorDisplayName",
           +[](const Row& r) { return QVariant(r.item.quotedMessageAuthorDisplayName); }),
      role<M::QuotedMessageAuthorThumbnailImage>("quotedMessageAuthorThumbnailImage",
           +[](const Row& r) { return QVariant(r.item.quotedMessageAuthorAvatar); }),
      role<M::QuotedMessageAuthorEnsVerified>("quotedMessageAuthorEnsVerified",
           +[](const Row& r) { return QVariant(r.item.quotedMessageAuthorDetails.dto.ensVerified); }),
      role<M::QuotedMessageAuthorIsContact>("quotedMessageAuthorIsContact",
           +[](const Row& r) { return QVariant(isMutualContact(r.item.quotedMessageAuthorDetails.dto)); }),
      role<M::QuotedMessageAlbumMessageImages>("quotedMessageAlbumMessageImages",
           +[](const Row& r) { return QVariant(joined(r.item.quotedMessageAlbumMessageImages)); }),
      role<M::QuotedMessageAlbumImagesCount>("quotedMessageAlbumImagesCount",
           +[](const Row& r) { return QVariant(qlonglong(r.item.quotedMessageAlbumImagesCount)); }),
      role<M::AlbumMessageImages>(
          "albumMessageImages", +[](const Row& r) { return QVariant(joined(r.item.albumMessageImages)); }),
      role<M::AlbumImagesCount>(
          "albumImagesCount", +[](const Row& r) { return QVariant(qlonglong(r.item.albumImagesCount)); }),
      role<M::BridgeName>("bridgeName", +[](const Row& r) { return QVariant(r.item.bridgeName); }),
      role<M::PaymentRequestModelRole>(
          "paymentRequestModel", +[](const Row& r) { return toQmlValue(r.item.paymentRequestModel()); }),
      role<M::CompressedKey>("compressedKey", +[](const Row& r) { return QVariant(r.item.compressedKey); }),
  };
  return table;
}

}  // namespace

// The row must lie within the list, as it is used unchecked. The list runs from newest to oldest,
// so the older neighbour is at row + 1 and the newer at row - 1. The MessageRow holds plain
// pointers into the items and lasts just for this read.
QVariant MessagesModel::dataImpl(int row, int role) const {
  const MessageListItem* older = row + 1 < int(m_items.size()) ? m_items[std::size_t(row + 1)].get() : nullptr;
  const MessageListItem* newer = row > 0 ? m_items[std::size_t(row - 1)].get() : nullptr;
  return messageRoles().value(MessageRow{*m_items[std::size_t(row)], older, newer, row}, role);
}

QHash<int, QByteArray> MessagesModel::roleNamesImpl() const { return messageRoles().roleNames(); }

std::unique_ptr<MessagesModel> newMessagesModel() { return std::make_unique<MessagesModel>(); }

}  // namespace bridge
