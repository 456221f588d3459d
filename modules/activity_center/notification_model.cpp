/*
 * Keeps the notifications shown in the activity center and tells QML about each change with the
 * narrowest signal that fits. setNotifications replaces the list and sorts it newest first, while
 * addOrUpdateNotification merges a known id into its row or inserts a new one before the first
 * older item. The set m_ids mirrors the ids of m_items, so methods that add or remove rows must
 * change both. A row also exposes the timestamp of the row above it, so an insertion, a removal or
 * a new timestamp has to be announced for the following row too.
 */
#include "modules/activity_center/notification_model.h"

#include <QObject>
#include <QVariant>

#include <algorithm>

#include "modules/activity_center/message_item.h"
#include "modules/activity_center/token_data_item.h"
#include "qml_bridge/role_table.h"

namespace activity_center {

namespace {

// Only rows of this type keep a settled status in a merge and are touched by
// updateMembershipStatus.
constexpr std::uint8_t kMembershipRequestType = 8;

bool isSettledMembership(std::uint8_t status) { return status == 2 || status == 3; }

// The variant carries a plain pointer; the object lives only as long as a shared pointer, such as
// the one in the notification item, holds it. A null pointer gives an invalid variant, not a
// variant with a null object.
QVariant objectVariant(const std::shared_ptr<QObject>& object) {
  return object ? QVariant::fromValue(object.get()) : QVariant();
}

// Writes and records the role only when the value differs, so an unchanged field causes no signal.
// For shared pointers the comparison is by address: two objects with the same content count as
// different.
template <class T>
void mergeField(T& stored, const T& fresh, int role, QList<int>& changed) {
  if (stored == fresh) return;
  stored = fresh;
  changed.push_back(role);
}

}  // namespace

NotificationModel::NotificationModel(QObject* parent) : BridgeListModel(parent) {}

NotificationModel::~NotificationModel() = default;

int NotificationModel::rowCountImpl() const { return static_cast<int>(m_items.size()); }

QHash<int, QByteArray> NotificationModel::roleNamesImpl() const {
  return bridge::roleNames(
      bridge::named<IdRole>("id"),
      bridge::named<ChatIdRole>("chatId"),
      bridge::named<CommunityIdRole>("communityId"),
      bridge::named<MembershipStatusRole>("membershipStatus"),
      bridge::named<SectionIdRole>("sectionId"),
      bridge::named<NameRole>("name"),
      bridge::named<NewsTitleRole>("newsTitle"),
      bridge::named<NewsDescriptionRole>("newsDescription"),
      bridge::named<NewsContentRole>("newsContent"),
      bridge::named<NewsImageUrlRole>("newsImageUrl"),
      bridge::named<NewsLinkRole>("newsLink"),
      bridge::named<NewsLinkLabelRole>("newsLinkLabel"),
      bridge::named<NotificationTypeRole>("notificationType"),
      bridge::named<MessageRole>("message"),
      bridge::named<TimestampRole>("timestamp"),
      bridge::named<PreviousTimestampRole>("previousTimestamp"),
      bridge::named<ReadRole>("read"),
      bridge::named<DismissedRole>("dismissed"),
      bridge::named<AcceptedRole>("accepted"),
      bridge::named<AuthorRole>("author"),
      bridge::named<RepliedMessageRole>("repliedMessage"),
      bridge::named<ChatTypeRole>("chatType"),
      bridge::named<TokenDataRole>("tokenData"),
      bridge::named<InstallationIdRole>("installationId"));
}

// The row is used as an index without a check, so it must lie within the list when this is called.
QVariant NotificationModel::dataImpl(int row, int role) const {
  const NotificationItem& n = *m_items[static_cast<std::size_t>(row)];
  switch (role) {
    case IdRole: return n.id;
    case ChatIdRole: return n.chatId;
    case CommunityIdRole: return n.communityId;
    case MembershipStatusRole: return qint64{n.membershipStatus};
    case SectionIdRole: return n.sectionId;
    case NameRole: return n.name;
    case NewsTitleRole: return n.newsTitle;
    case NewsDescriptionRole: return n.newsDescription;
    case NewsContentRole: return n.newsContent;
    case NewsImageUrlRole: return n.newsImageUrl;
    case NewsLinkRole: return n.newsLink;
    case NewsLinkLabelRole: return n.newsLinkLabel;
    case AuthorRole: return n.author;
    case NotificationTypeRole: return qint64{n.notificationType};
    case MessageRole: return objectVariant(n.messageItem);
    case TimestampRole: return qint64{n.timestamp};
    // The first row has nothing above it and answers 0. With timestamps 300, 200 and 100, row 1
    // answers 300 and row 2 answers 200.
    case PreviousTimestampRole:
      return row == 0 ? qint64{0} : qint64{m_items[static_cast<std::size_t>(row - 1)]->timestamp};
    case ReadRole: return n.read;
    case DismissedRole: return n.dismissed;
    case AcceptedRole: return n.accepted;
    case RepliedMessageRole: return objectVariant(n.repliedMessageItem);
    case ChatTypeRole: return qint64{n.chatType};
    case TokenDataRole: return objectVariant(n.tokenDataItem);
    case InstallationIdRole: return n.installationId;
    default: return {};
  }
}

// A linear search that returns -1 for an unknown id; callers test for a negative row before they
// index.
int NotificationModel::rowOf(const QString& notificationId) const {
  for (std::size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i]->id == notificationId) return static_cast<int>(i);
  return -1;
}

qint64 NotificationModel::findNotificationIndex(const QString& notificationId) const {
  BRIDGE_SLOT -> qint64 { return notificationId.isEmpty() ? -1 : rowOf(notificationId); };
}

// Nulls are dropped, and of several items with one id the first wins. For example A(10), B(30),
// A(40), C(30) loses the second A and ends as B, C, A.
void NotificationModel::setNotifications(std::vector<NotificationItemPtr> items) {
  std::vector<NotificationItemPtr> unique;
  unique.reserve(items.size());
  QSet<QString> ids;
  for (auto& item : items)
    if (item && !ids.contains(item->id)) {
      // The id must be read before the item is moved on the next line, since the moved pointer is
      // null afterwards.
      ids.insert(item->id);
      unique.push_back(std::move(item));
    }
  // The stable sort keeps items with equal timestamps in the order they came in.
  std::stable_sort(unique.begin(), unique.end(),
                   [](const NotificationItemPtr& a, const NotificationItemPtr& b) { return a->timestamp > b->timestamp; });
  // The new list is prepared beforehand, so only the swap of the items and their ids happens
  // between the two reset signals.
  notifyBeginReset();
  m_items = std::move(unique);
  m_ids = std::move(ids);
  notifyEndReset();
}

// The range check lets callers pass the row after the one they changed, even if that was the last
// row.
void NotificationModel::announcePreviousTimestamp(int row) {
  if (row >= 0 && row < rowCountImpl()) notifyDataChanged(row, row, {PreviousTimestampRole});
}

void NotificationModel::addOrUpdateNotification(const NotificationItemPtr& fresh) {
  if (!fresh) return;
  // The set answers quickly for a new id; the list is searched only when the id is known to be
  // there.
  const int row = m_ids.contains(fresh->id) ? rowOf(fresh->id) : -1;
  if (row >= 0) {
    NotificationItem& stored = *m_items[static_cast<std::size_t>(row)];
    // A copy is changed rather than the caller's item, because the membership status may be
    // overruled below.
    NotificationItem incoming = *fresh;
    // A membership request that was accepted or declined stays so.
    if (stored.notificationType == kMembershipRequestType && isSettledMembership(stored.membershipStatus) &&
        !isSettledMembership(incoming.membershipStatus))
      incoming.membershipStatus = stored.membershipStatus;
    QList<int> changed;
    mergeField(stored.id, incoming.id, IdRole, changed);
    mergeField(stored.chatId, incoming.chatId, ChatIdRole, changed);
    mergeField(stored.communityId, incoming.communityId, CommunityIdRole, changed);
    mergeField(stored.membershipStatus, incoming.membershipStatus, MembershipStatusRole, changed);
    mergeField(stored.sectionId, incoming.sectionId, SectionIdRole, changed);
    mergeField(stored.name, incoming.name, NameRole, changed);
    mergeField(stored.newsTitle, incoming.newsTitle, NewsTitleRole, changed);
    mergeField(stored.newsDescription, incoming.newsDescription, NewsDescriptionRole, changed);
    mergeField(stored.newsContent, incoming.newsContent, NewsContentRole, changed);
    mergeField(stored.newsImageUrl, incoming.newsImageUrl, NewsImageUrlRole, changed);
    mergeField(stored.newsLink, incoming.newsLink, NewsLinkRole, changed);
    mergeField(stored.newsLinkLabel, incoming.newsLinkLabel, NewsLinkLabelRole, changed);
    mergeField(stored.author, incoming.author, AuthorRole, changed);
    mergeField(stored.notificationType, incoming.notificationType, NotificationTypeRole, changed);
    // Has to be taken before the merge on the next line, which makes both timestamps equal.
    const bool timestampChanged = stored.timestamp != incoming.timestamp;
    mergeField(stored.timestamp, incoming.timestamp, TimestampRole, changed);
    mergeField(stored.read, incoming.read, ReadRole, changed);
    mergeField(stored.dismissed, incoming.dismissed, DismissedRole, changed);
    mergeField(stored.accepted, incoming.accepted, AcceptedRole, changed);
    mergeField(stored.chatType, incoming.chatType, ChatTypeRole, changed);
    mergeField(stored.installationId, incoming.installationId, InstallationIdRole, changed);
    // The properties of these objects are constant, so QML would not read them again from the same
    // object. Since the module builds new ones at each conversion, the address differs, the role
    // is announced and QML picks up the new message.
    mergeField(stored.messageItem, incoming.messageItem, MessageRole, changed);
    mergeField(stored.repliedMessageItem, incoming.repliedMessageItem, RepliedMessageRole, changed);
    mergeField(stored.tokenDataItem, incoming.tokenDataItem, TokenDataRole, changed);
    // One signal carries all changed roles of the row; a version that differs in nothing sends
    // none.
    if (!changed.isEmpty()) notifyDataChanged(row, row, changed);
    if (timestampChanged) announcePreviousTimestamp(row + 1);
    return;
  }
  // The comparison is strict, so a new item goes below those with the same timestamp. Inserting 20
  // into 30, 20, 20, 10 gives row 3. If nothing is older, the item goes to the end.
  const auto at = std::find_if(m_items.begin(), m_items.end(),
                               [&](const NotificationItemPtr& item) { return item->timestamp < fresh->timestamp; });
  // The row number is computed before the insertion, which may invalidate the iterator, and it is
  // needed again afterwards.
  const int insertRow = static_cast<int>(at - m_items.begin());
  notifyBeginInsert(insertRow, insertRow);
  m_items.insert(at, fresh);
  m_ids.insert(fresh->id);
  notifyEndInsert();
  // The item that was at insertRow has moved down one and now has the new item above it.
  announcePreviousTimestamp(insertRow + 1);
}

// Collects the rows first, in ascending order, and then removes them one by one, each with its own
// signals. Ids that are not in the list have no effect.
void NotificationModel::removeNotifications(const QStringList& notificationIds) {
  std::vector<int> rows;
  for (std::size_t i = 0; i < m_items.size(); ++i)
    if (notificationIds.contains(m_items[i]->id)) rows.push_back(static_cast<int>(i));
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // Each earlier removal has moved the later rows up by one. Rows 1, 3 and 4 are therefore
    // removed at positions 1, 2 and 2.
    const int row = rows[k] - static_cast<int>(k);
    notifyBeginRemove(row, row);
    // The id is taken from the item, so it must leave the set before the item is erased.
    m_ids.remove(m_items[static_cast<std::size_t>(row)]->id);
    m_items.erase(m_items.begin() + row);
    notifyEndRemove();
    // The row now at this position has a new neighbour above it. If the last row was removed, the
    // range check skips the signal.
    announcePreviousTimestamp(row);
  }
}

void NotificationModel::markAllAsRead() {
  for (auto& item : m_items) item->read = true;
  // An empty list must send nothing, as its range would run from 0 to -1. Otherwise one signal
  // covers all rows, including those that were already read.
  if (!m_items.empty()) notifyDataChanged(0, rowCountImpl() - 1, {ReadRole});
}

void NotificationModel::setRead(const QString& notificationId, bool read) {
  const int row = rowOf(notificationId);
  if (row < 0) return;
  auto& item = *m_items[static_cast<std::size_t>(row)];
  // Marking a row again with the state it already has sends no signal.
  if (item.read == read) return;
  item.read = read;
  notifyDataChanged(row, row, {ReadRole});
}

void NotificationModel::markNotificationRead(const QString& notificationId) { setRead(notificationId, true); }

void NotificationModel::markNotificationUnread(const QString& notificationId) { setRead(notificationId, false); }

// Accepting also marks the row read, and both roles go out in one signal. A repeated call changes
// nothing and stays silent.
void NotificationModel::markNotificationAccepted(const QString& notificationId) {
  const int row = rowOf(notificationId);
  if (row < 0) return;
  auto& item = *m_items[static_cast<std::size_t>(row)];
  QList<int> changed;
  mergeField(item.accepted, true, AcceptedRole, changed);
  mergeField(item.read, true, ReadRole, changed);
  if (!changed.isEmpty()) notifyDataChanged(row, row, changed);
}

// Works like accepting but sets dismissed; the accepted flag is not touched.
void NotificationModel::markNotificationDismissed(const QString& notificationId) {
  const int row = rowOf(notificationId);
  if (row < 0) return;
  auto& item = *m_items[static_cast<std::size_t>(row)];
  QList<int> changed;
  mergeField(item.dismissed, true, DismissedRole, changed);
  mergeField(item.read, true, ReadRole, changed);
  if (!changed.isEmpty()) notifyDataChanged(row, row, changed);
}

// Goes through the whole list, since several requests of the same member for one community may be
// present. The rule that keeps a settled status in a merge does not apply here: this call can turn
// a 2 into a 3.
void NotificationModel::updateMembershipStatus(const QString& communityId, const QString& requesterId,
                                               std::uint8_t membershipStatus) {
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    auto& item = *m_items[i];
    if (item.notificationType != kMembershipRequestType || item.communityId != communityId) continue;
    // The requester is the author or, when that is empty, the chat id. Binding a reference avoids
    // copying the string.
    const QString& requester = item.author.isEmpty() ? item.chatId : item.author;
    // A row that already has the status is skipped, so it sends no signal.
    if (requester != requesterId || item.membershipStatus == membershipStatus) continue;
    item.membershipStatus = membershipStatus;
    const int row = static_cast<int>(i);
    notifyDataChanged(row, row, {MembershipStatusRole});
  }
}

}  // namespace activity_center
