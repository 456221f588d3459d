/*
 * Keeps a list of shared member rows sorted by UserItem::compare and reports changes to Qt views.
 * m_items holds the rows and m_index maps a public key to its row, so a step that shifts rows must
 * also bring the index up to date. Updates find the row by key, write the changed fields while
 * collecting role numbers, then finishUpdate sends dataChanged and lets resortItem move the row.
 * Bulk changes go through setItems, addItems or updateToItems, and m_airdropAddresses holds
 * addresses for keys without a row until the row arrives.
 */
#include "qml_bridge/member_model.h"

#include <QSet>

#include <algorithm>
#include <type_traits>

#include "qml_bridge/role_table.h"
#include "qml_bridge/set_if_changed.h"

namespace bridge {

namespace {

// Reads one field of a row for QML through a pointer to member given at compile time. One template
// serves plain fields such as icon and getters such as displayName, so such a table entry needs no
// function of its own.
template <auto Member>
QVariant valueOf(const MemberItem& item) {
  // Only the matching branch is instantiated: a getter is called, a data member is read. An
  // ordinary if would not compile, since a data member cannot be called.
  if constexpr (std::is_member_function_pointer_v<decltype(Member)>) {
    return toQmlValue((item.*Member)());
  } else {
    return toQmlValue(item.*Member);
  }
}

// The current user is never shown as verified or untrustworthy.
QVariant isVerified(const MemberItem& item) {
  return !item.isCurrentUser && item.trustStatus == TrustStatus::Trusted;
}
QVariant isUntrustworthy(const MemberItem& item) {
  return !item.isCurrentUser && item.trustStatus == TrustStatus::Untrustworthy;
}

// Links each role number to the name QML uses and to the function that reads it. The table is
// built on the first call and then shared by all MemberModel objects; a new role needs both an
// enum value and an entry here.
const RoleTable<MemberItem>& memberRoles() {
  using M = MemberModel;
  static const RoleTable<MemberItem> table{
      role<M::PubKey>("pubKey", &valueOf<&UserItem::pubKey>),
      role<M::CompressedPubKey>("compressedPubKey", &valueOf<&UserItem::compressedPubKey>),
      role<M::IsCurrentUser>("isCurrentUser", &valueOf<&UserItem::isCurrentUser>),
      role<M::DisplayName>("displayName", &valueOf<&UserItem::displayName>),
      role<M::PreferredDisplayName>("preferredDisplayName", &valueOf<&UserItem::preferredDisplayName>),
      role<M::UsesDefaultName>("usesDefaultName", &valueOf<&UserItem::usesDefaultName>),
      role<M::EnsName>("ensName", &valueOf<&UserItem::ensName>),
      role<M::IsEnsVerified>("isEnsVerified", &valueOf<&UserItem::isEnsVerified>),
      role<M::LocalNickname>("localNickname", &valueOf<&UserItem::localNickname>),
      role<M::Alias>("alias", &valueOf<&UserItem::alias>),
      role<M::Icon>("icon", &valueOf<&UserItem::icon>),
      role<M::ColorId>("colorId", &valueOf<&UserItem::colorId>),
      role<M::OnlineStatusRole>("onlineStatus", &valueOf<&UserItem::onlineStatus>),
      role<M::IsContact>("isContact", &valueOf<&UserItem::isContact>),
      role<M::IsVerified>("isVerified", &isVerified),
      role<M::IsUntrustworthy>("isUntrustworthy", &isUntrustworthy),
      role<M::TrustStatusRole>("trustStatus", &valueOf<&UserItem::trustStatus>),
      role<M::IsBlocked>("isBlocked", &valueOf<&UserItem::isBlocked>),
      role<M::ContactRequest>("contactRequest", &valueOf<&UserItem::contactRequest>),
      role<M::MemberRoleRole>("memberRole", &valueOf<&MemberItem::memberRole>),
      role<M::Joined>("joined", &valueOf<&MemberItem::joined>),
      role<M::RequestToJoinId>("requestToJoinId", &valueOf<&MemberItem::requestToJoinId>),
      role<M::RequestToJoinLoading>("requestToJoinLoading", &valueOf<&MemberItem::requestToJoinLoading>),
      role<M::DeclineRequestToJoinLoading>(
          "declineRequestToJoinLoading", &valueOf<&MemberItem::declineRequestToJoinLoading>),
      role<M::AirdropAddress>("airdropAddress", &valueOf<&MemberItem::airdropAddress>),
      role<M::MembershipRequestState>("membershipRequestState", &valueOf<&MemberItem::membershipRequestState>),
      role<M::EmojiHash>("emojiHash", &valueOf<&UserItem::emojiHash>),
  };
  return table;
}

// Equal rows answer false in both directions, as std::stable_sort and std::lower_bound require of
// their comparison.
bool sortsBefore(const std::shared_ptr<MemberItem>& a, const std::shared_ptr<MemberItem>& b) {
  return UserItem::compare(*a, *b) < 0;
}

}  // namespace

MemberModel::MemberModel(QObject* parent) : BridgeListModel(parent) { m_airdropAddresses.reserve(64); }

MemberModel::~MemberModel() = default;

std::shared_ptr<MemberModel> newMemberModel() { return std::make_shared<MemberModel>(); }

int MemberModel::rowCountImpl() const { return int(m_items.size()); }

QVariant MemberModel::dataImpl(int row, int role) const {
  return memberRoles().value(*m_items[std::size_t(row)], role);
}

QHash<int, QByteArray> MemberModel::roleNamesImpl() const { return memberRoles().roleNames(); }

qlonglong MemberModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

bool MemberModel::hasMember(const QString& pubKey) const {
  BRIDGE_SLOT { return containsPubKey(pubKey); };
}

QStringList MemberModel::getItemPubKeys() const {
  QStringList keys;
  keys.reserve(qsizetype(m_items.size()));
  for (const auto& item : m_items) keys.append(item->pubKey);
  return keys;
}

// Recomputes every row number after a change that shifted many rows. QHash::insert replaces an
// earlier value, so when a key stands on rows 2 and 5 the index leads to row 5.
void MemberModel::rebuildIndex() {
  m_index.clear();
  m_index.reserve(qsizetype(m_items.size()));
  for (std::size_t row = 0; row < m_items.size(); ++row) m_index.insert(m_items[row]->pubKey, int(row));
}

// Hands a remembered address to its row once: the entry is erased after the copy, and the row's
// own field counts from then on. No dataChanged is sent, because the callers run this before the
// row is announced to views.
void MemberModel::applyStoredAirdropAddress(MemberItem& item) {
  const auto found = m_airdropAddresses.find(item.pubKey);
  if (found == m_airdropAddresses.end()) return;
  item.airdropAddress = found.value();
  m_airdropAddresses.erase(found);
}

void MemberModel::setItems(const Items& items) {
  notifyBeginReset();
  Items sorted = items;
  std::stable_sort(sorted.begin(), sorted.end(), sortsBefore);
  m_items = std::move(sorted);
  rebuildIndex();
  for (const auto& item : m_items) applyStoredAirdropAddress(*item);
  notifyEndReset();
  emit countChanged();
}

void MemberModel::addItems(const Items& items) {
  if (items.empty()) return;
  Items kept;
  QSet<QString> batch;
  batch.reserve(64);
  for (const auto& item : items) {
    // m_index covers people who already have rows and batch covers repeats within the argument, so
    // the first of two equal keys wins.
    if (m_index.contains(item->pubKey) || batch.contains(item->pubKey)) continue;
    batch.insert(item->pubKey);
    applyStoredAirdropAddress(*item);
    kept.push_back(item);
  }
  if (kept.empty()) return;
  std::stable_sort(kept.begin(), kept.end(), sortsBefore);

  // Each run is the kept items that land before the same current row, inserted at once.
  std::size_t next = 0;
  while (next < kept.size()) {
    // The position is searched again for every run, since inserting into the vector shifts rows
    // and invalidates iterators. With rows B and E and new items A, C and D, the runs are A at row
    // 0, then C and D together at rows 2 and 3.
    const auto at = std::lower_bound(m_items.begin(), m_items.end(), kept[next], sortsBefore);
    std::size_t end = next + 1;
    if (at == m_items.end()) {
      end = kept.size();
    } else {
      while (end < kept.size() && sortsBefore(kept[end], *at)) ++end;
    }
    const int first = int(at - m_items.begin());
    notifyBeginInsert(first, first + int(end - next) - 1);
    m_items.insert(at, kept.begin() + std::ptrdiff_t(next), kept.begin() + std::ptrdiff_t(end));
    notifyEndInsert();
    next = end;
  }
  rebuildIndex();
  emit countChanged();
}

void MemberModel::removeItemByIndex(int row) {
  if (row < 0 || std::size_t(row) >= m_items.size())
    throw std::out_of_range("MemberModel::removeItemByIndex: row outside the list");
  notifyBeginRemove(row, row);
  const QString key = m_items[std::size_t(row)]->pubKey;
  m_items.erase(m_items.begin() + row);
  m_index.remove(key);
  m_airdropAddresses.remove(key);
  // Rows below the removed one move up by one: after removing row 2, the key at row 3 maps to 2
  // and the one at row 4 to 3.
  for (auto it = m_index.begin(); it != m_index.end(); ++it)
    if (it.value() > row) --it.value();
  notifyEndRemove();
  emit countChanged();
}

void MemberModel::removeItemById(const QString& pubKey) {
  const int row = rowOf(pubKey);
  if (row >= 0) removeItemByIndex(row);
}

void MemberModel::updateToItems(const Items& items) {
  if (items.empty()) {
    if (m_items.empty()) return;
    notifyBeginReset();
    m_items.clear();
    m_index.clear();
    notifyEndReset();
    emit countChanged();
    return;
  }
  QSet<QString> wanted;
  wanted.reserve(qsizetype(items.size()));
  for (const auto& item : items) wanted.insert(item->pubKey);
  // Keys to drop are gathered before the first removal, since removeItemById erases from m_items
  // and would break a loop running over it.
  QStringList gone;
  for (const auto& item : m_items)
    if (!wanted.contains(item->pubKey)) gone.append(item->pubKey);
  for (const QString& key : gone) removeItemById(key);

  Items additions;
  // Present people keep their existing row object and only take over the values passed to
  // updateItem; online status, airdrop address and join request id stay as the row had them. Rows
  // may move during the loop, which the lookup by key allows for.
  for (const auto& item : items) {
    if (!containsPubKey(item->pubKey)) {
      additions.push_back(item);
      continue;
    }
    updateItem(item->pubKey, item->displayName(), item->ensName(), item->isEnsVerified(),
               item->localNickname(), item->alias(), item->icon, item->isContact, item->isBlocked,
               item->memberRole, item->joined, item->membershipRequestState, item->trustStatus,
               item->contactRequest);
  }
  if (!additions.empty()) addItems(additions);
}

void MemberModel::updateNames(MemberItem& item, const QString& displayName, const QString& ensName,
                              const QString& localNickname, QList<int>& roles) {
  updateUserNames(item, displayName, ensName, localNickname, {DisplayName, EnsName, LocalNickname}, roles);
}

// Nothing changed means no signal and no move. dataChanged goes out before the move, while the row
// number still names the updated item.
void MemberModel::finishUpdate(int row, const QList<int>& roles) {
  if (roles.isEmpty()) return;
  notifyDataChanged(row, row, roles);
  resortItem(row);
}

QList<int> MemberModel::updateItem(const QString& pubKey, const QString& displayName, const QString& ensName,
                                   bool isEnsVerified, const QString& localNickname, const QString& alias,
                                   const QString& icon, bool isContact, bool isBlocked, MemberRole memberRole,
                                   bool joined, std::uint8_t membershipRequestState, TrustStatus trustStatus,
                                   std::uint8_t contactRequest) {
  QList<int> roles;
  const int row = rowOf(pubKey);
  if (row < 0) return roles;
  MemberItem& item = *m_items[std::size_t(row)];
  // The shown name and the default-name flag are derived from other fields, so their values are
  // kept now and compared after the writes.
  const QString shownBefore = item.preferredDisplayName();
  const bool defaultBefore = item.usesDefaultName();
  const TrustStatus trustBefore = item.trustStatus;

  updateNames(item, displayName, ensName, localNickname, roles);
  if (item.isEnsVerified() != isEnsVerified) {
    item.setIsEnsVerified(isEnsVerified);
    roles.append(IsEnsVerified);
  }
  updateUserAlias(item, alias, Alias, roles);
  auto assign = [&roles](auto& field, const auto& value, int role) { bridge::setIfChanged(field, value, role, roles); };
  assign(item.icon, icon, Icon);
  assign(item.isContact, isContact, IsContact);
  assign(item.memberRole, memberRole, MemberRoleRole);
  assign(item.joined, joined, Joined);
  assign(item.trustStatus, trustStatus, TrustStatusRole);
  assign(item.isBlocked, isBlocked, IsBlocked);
  assign(item.contactRequest, contactRequest, ContactRequest);
  if (membershipRequestState != 0) assign(item.membershipRequestState, membershipRequestState, MembershipRequestState);
  if (item.preferredDisplayName() != shownBefore) roles.append(PreferredDisplayName);
  if (item.usesDefaultName() != defaultBefore) roles.append(UsesDefaultName);
  if (trustStatus != trustBefore) roles << IsUntrustworthy << IsVerified;

  finishUpdate(row, roles);
  return roles;
}

void MemberModel::updateContactFields(const QString& pubKey, const QString& displayName,
                                      const QString& ensName, bool isEnsVerified, const QString& localNickname,
                                      const QString& alias, const QString& icon, bool isContact, bool isBlocked,
                                      TrustStatus trustStatus, std::uint8_t contactRequest) {
  const int row = rowOf(pubKey);
  if (row < 0) return;
  const MemberItem& item = *m_items[std::size_t(row)];
  updateItem(pubKey, displayName, ensName, isEnsVerified, localNickname, alias, icon, isContact, isBlocked,
             item.memberRole, item.joined, item.membershipRequestState, trustStatus, contactRequest);
}

void MemberModel::setName(const QString& pubKey, const QString& displayName, const QString& ensName,
                          const QString& localNickname) {
  const int row = rowOf(pubKey);
  if (row < 0) return;
  MemberItem& item = *m_items[std::size_t(row)];
  const QString shownBefore = item.preferredDisplayName();
  const bool defaultBefore = item.usesDefaultName();
  QList<int> roles;
  updateNames(item, displayName, ensName, localNickname, roles);
  if (item.preferredDisplayName() != shownBefore) roles.append(PreferredDisplayName);
  if (item.usesDefaultName() != defaultBefore) roles.append(UsesDefaultName);
  finishUpdate(row, roles);
}

void MemberModel::setOnlineStatus(const QString& pubKey, OnlineStatus onlineStatus) {
  const int row = rowOf(pubKey);
  if (row < 0) return;
  MemberItem& item = *m_items[std::size_t(row)];
  if (item.onlineStatus == onlineStatus) return;
  item.onlineStatus = onlineStatus;
  // Online status takes part in the sort order, so this goes through finishUpdate and not through
  // setField, which never moves a row.
  finishUpdate(row, {OnlineStatusRole});
}

// Writes one field that the sort order does not depend on and sends its role only when the value
// differed. The pointer type is a template parameter because icon is inherited from UserItem while
// the loading flags are declared in MemberItem.
template <class FieldPointer, class Value>
void MemberModel::setField(const QString& pubKey, FieldPointer field, const Value& value, int role) {
  const int row = rowOf(pubKey);
  if (row < 0) return;
  auto& stored = static_cast<MemberItem&>(*m_items[std::size_t(row)]).*field;
  if (setIfChanged(stored, value)) notifyDataChanged(row, row, {role});
}

void MemberModel::setIcon(const QString& pubKey, const QString& icon) {
  setField(pubKey, &MemberItem::icon, icon, Icon);
}

void MemberModel::setRequestToJoinLoading(const QString& pubKey, bool flag) {
  setField(pubKey, &MemberItem::requestToJoinLoading, flag, RequestToJoinLoading);
}

void MemberModel::setDeclineRequestToJoinLoading(const QString& pubKey, bool flag) {
  setField(pubKey, &MemberItem::declineRequestToJoinLoading, flag, DeclineRequestToJoinLoading);
}

// Unlike updateItem, this writes a state of 0 too, so it can clear a row's state.
void MemberModel::setMembershipRequestState(const QString& pubKey, std::uint8_t state) {
  setField(pubKey, &MemberItem::membershipRequestState, state, MembershipRequestState);
}

void MemberModel::setAirdropAddress(const QString& pubKey, const QString& address) {
  const int row = rowOf(pubKey);
  // With no row the address waits under the key: set it for an unknown person, and the row that
  // addItems later brings carries it.
  if (row < 0) {
    if (address.isEmpty()) {
      m_airdropAddresses.remove(pubKey);
    } else {
      m_airdropAddresses.insert(pubKey, address);
    }
    return;
  }
  m_airdropAddresses.remove(pubKey);
  setField(pubKey, &MemberItem::airdropAddress, address, AirdropAddress);
}

void MemberModel::resortItem(int row) {
  const int count = int(m_items.size());
  if (row < 0 || row >= count) return;
  const auto& item = m_items[std::size_t(row)];
  // The other rows are in order, so the number of them sorting before the item is a
  // lower bound over the list without the row.
  int low = 0;
  // The search runs over the list as if the row were absent, which leaves count - 1 other rows and
  // places 0 to count - 1. With row 1, middle 0 reads row 0 and middle 1 reads row 2.
  int high = count - 1;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    const int other = middle < row ? middle : middle + 1;
    if (UserItem::compare(*m_items[std::size_t(other)], *item) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  const int target = low;
  if (target == row) return;
  // Qt names a move's destination as the row before which the item lands, counted while the item
  // is still in the list. Moving row 1 to place 3 therefore passes 4, while moving row 3 to place
  // 1 passes 1.
  notifyBeginMove(row, row, target < row ? target : target + 1);
  std::shared_ptr<MemberItem> moving = std::move(m_items[std::size_t(row)]);
  m_items.erase(m_items.begin() + row);
  m_items.insert(m_items.begin() + target, std::move(moving));
  // Only the rows from one place to the other changed number; for a move from 1 to 3 those are 1,
  // 2 and 3.
  for (int i = std::min(row, target); i <= std::max(row, target); ++i)
    m_index.insert(m_items[std::size_t(i)]->pubKey, i);
  notifyEndMove();
}

}  // namespace bridge
