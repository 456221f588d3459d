/*
 * Keeps users as rows in insertion order and publishes them to Qt views by role. Two structures
 * carry the state and must always agree: the vector of shared items, and a map from each key's
 * UTF-8 bytes to its position in that vector. Adding and removing change both, while the update
 * methods look up the row, write what differs into the item and send one data change naming the
 * roles. Values that are computed rather than stored, such as the shown name or isVerified, have
 * no write of their own, so each update must add their roles itself.
 */
#include "qml_bridge/user_model.h"

#include <QByteArray>
#include <QList>
#include <QSet>

#include <array>
#include <utility>

#include "qml_bridge/role_table.h"
#include "qml_bridge/set_if_changed.h"
#include "records/contacts/contact_details.h"

namespace bridge {

namespace {

// The current user is never shown as verified or untrustworthy.
QVariant isVerified(const UserItem& item) { return !item.isCurrentUser && item.trustStatus == TrustStatus::Trusted; }
// Reads trustStatus and isCurrentUser together, so a change of trust has to be reported under this
// role and isVerified as well as under trustStatus.
QVariant isUntrustworthy(const UserItem& item) {
  return !item.isCurrentUser && item.trustStatus == TrustStatus::Untrustworthy;
}

const RoleTable<UserItem>& userRoles() {
  using M = UserModel;
  // Built on the first call and shared by all models afterwards. Most roles read a member of the
  // item; isVerified and isUntrustworthy go through the functions above because no field holds
  // them.
  static const RoleTable<UserItem> table{
      role<M::PubKey, &UserItem::pubKey>("pubKey"),
      role<M::CompressedPubKey, &UserItem::compressedPubKey>("compressedPubKey"),
      role<M::DisplayName, &UserItem::displayName>("displayName"),
      role<M::PreferredDisplayName, &UserItem::preferredDisplayName>("preferredDisplayName"),
      role<M::UsesDefaultName, &UserItem::usesDefaultName>("usesDefaultName"),
      role<M::EnsName, &UserItem::ensName>("ensName"),
      role<M::IsEnsVerified, &UserItem::isEnsVerified>("isEnsVerified"),
      role<M::LocalNickname, &UserItem::localNickname>("localNickname"),
      role<M::Alias, &UserItem::alias>("alias"),
      role<M::Icon, &UserItem::icon>("icon"),
      role<M::ColorId, &UserItem::colorId>("colorId"),
      role<M::OnlineStatusRole, &UserItem::onlineStatus>("onlineStatus"),
      role<M::IsContact, &UserItem::isContact>("isContact"),
      role<M::IsVerified>("isVerified", &isVerified),
      role<M::IsUntrustworthy>("isUntrustworthy", &isUntrustworthy),
      role<M::IsBlocked, &UserItem::isBlocked>("isBlocked"),
      role<M::ContactRequest, &UserItem::contactRequest>("contactRequest"),
      role<M::IsCurrentUser, &UserItem::isCurrentUser>("isCurrentUser"),
      role<M::LastUpdated, &UserItem::lastUpdated>("lastUpdated"),
      role<M::LastUpdatedLocally, &UserItem::lastUpdatedLocally>("lastUpdatedLocally"),
      role<M::Bio, &UserItem::bio>("bio"),
      role<M::ThumbnailImage, &UserItem::thumbnailImage>("thumbnailImage"),
      role<M::LargeImage, &UserItem::largeImage>("largeImage"),
      role<M::IsContactRequestReceived, &UserItem::isContactRequestReceived>("isContactRequestReceived"),
      role<M::IsContactRequestSent, &UserItem::isContactRequestSent>("isContactRequestSent"),
      role<M::IsRemoved, &UserItem::isRemoved>("isRemoved"),
      role<M::TrustStatusRole, &UserItem::trustStatus>("trustStatus"),
      role<M::EmojiHash, &UserItem::emojiHash>("emojiHash"),
      role<M::ContactRequestText, &UserItem::contactRequestText>("contactRequestText"),
  };
  return table;
}

}  // namespace

UserModel::UserModel(QObject* parent) : BridgeListModel(parent) {}

UserModel::~UserModel() = default;

std::shared_ptr<UserModel> newUserModel() { return std::make_shared<UserModel>(); }

// Goes through initUserItem so that the derived names are computed from the contact's names. For
// example, a contactRequest of 4 is kept and 7 becomes 0. contactRequestText stays empty, as the
// contact's fields do not include it.
std::shared_ptr<UserItem> contactToUserItem(const records::contacts::ContactDetails& contact,
                                            OnlineStatus onlineStatus, std::uint8_t contactRequest) {
  auto item = std::make_shared<UserItem>();
  item->initUserItem(userFieldsFromContact(contact, onlineStatus, contactRequest));
  return item;
}

int UserModel::rowCountImpl() const { return int(m_items.size()); }

// The row indexes the vector directly, so it must lie between 0 and the row count minus one.
QVariant UserModel::dataImpl(int row, int role) const { return userRoles().value(*m_items[std::size_t(row)], role); }

QHash<int, QByteArray> UserModel::roleNamesImpl() const { return userRoles().roleNames(); }

qlonglong UserModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

bool UserModel::hasUser(const QString& pubKey) const {
  BRIDGE_SLOT { return rowOf(pubKey) >= 0; };
}

int UserModel::rowOf(const HashedKey& pubKeyUtf8) const {
  const auto found = m_rowOfKey.find(pubKeyUtf8);
  return found == m_rowOfKey.end() ? -1 : found->second;
}

int UserModel::rowOf(const QString& pubKey) const {
  // HashedKey is built over a view of these bytes, so the local array has to live until the lookup
  // returns.
  const QByteArray utf8 = pubKey.toUtf8();
  return rowOf(HashedKey(std::string_view(utf8.constData(), std::size_t(utf8.size()))));
}

// The model keeps the pointers it is given, so items must not be null, and their pubKey must not
// change while they are held: the map would still file the row under the old key.
void UserModel::addItems(const Items& items) {
  if (items.empty()) return;
  const int first = int(m_items.size());
  Items accepted;
  for (const auto& item : items) {
    // try_emplace tests for the key and records its row in one step, which also catches repeats
    // within the batch. With 3 rows present and a batch of A, B, C, A where B already has a row, A
    // gets 3, C gets 4, and B and the second A are skipped.
    if (!m_rowOfKey.try_emplace(item->pubKey.toStdString(), first + int(accepted.size())).second) continue;
    accepted.push_back(item);
  }
  // Without this, a batch of known keys would announce an insert whose last row lies before its
  // first.
  if (accepted.empty()) return;
  notifyBeginInsert(first, first + int(accepted.size()) - 1);
  m_items.insert(m_items.end(), accepted.begin(), accepted.end());
  notifyEndInsert();
  emit countChanged();
}

void UserModel::addItem(const std::shared_ptr<UserItem>& item) {
  std::string key = item->pubKey.toStdString();
  // Checked before the insert is announced, so a key that already has a row causes no signal.
  if (rowOf(key) >= 0) return;
  const int row = int(m_items.size());
  notifyBeginInsert(row, row);
  m_rowOfKey.emplace(std::move(key), row);
  m_items.push_back(item);
  notifyEndInsert();
  emit countChanged();
}

void UserModel::removeItemById(const QString& pubKey) {
  const auto found = m_rowOfKey.find(pubKey.toStdString());
  if (found == m_rowOfKey.end()) return;
  // Copied out because erasing the map entry below invalidates the iterator, while the number is
  // still needed for the renumbering.
  const int row = found->second;
  notifyBeginRemove(row, row);
  m_items.erase(m_items.begin() + row);
  m_rowOfKey.erase(found);
  // Rows behind the removed one move up by one, so their numbers must follow before the removal is
  // reported as finished. Removing row 1 of 0 to 3 turns 2 into 1 and 3 into 2. This visits the
  // whole map, so the cost grows with the number of rows.
  for (auto& [key, at] : m_rowOfKey)
    if (at > row) --at;
  notifyEndRemove();
  emit countChanged();
}

void UserModel::updateItem(const QString& pubKey, const QString& displayName, const QString& ensName,
                           const QString& localNickname, const QString& alias, const QString& icon,
                           TrustStatus trustStatus, OnlineStatus onlineStatus, bool isContact, bool isBlocked,
                           std::uint8_t contactRequest, std::int64_t lastUpdated, std::int64_t lastUpdatedLocally,
                           const QString& bio, const QString& thumbnailImage, const QString& largeImage,
                           bool isContactRequestReceived, bool isContactRequestSent, bool isRemoved) {
  const int row = rowOf(pubKey);
  if (row < 0) return;
  UserItem& item = *m_items[std::size_t(row)];
  // A copy is essential here: the getter returns a reference to the member that the name setters
  // overwrite, and a reference would later be compared with itself.
  const QString shownBefore = item.preferredDisplayName();
  const bool defaultBefore = item.usesDefaultName();
  const TrustStatus trustBefore = item.trustStatus;

  QList<int> roles;
  updateUserNames(item, displayName, ensName, localNickname, {DisplayName, EnsName, LocalNickname}, roles);
  updateUserAlias(item, alias, Alias, roles);
  auto assign = [&roles](auto& field, const auto& value, int role) { bridge::setIfChanged(field, value, role, roles); };
  assign(item.icon, icon, Icon);
  assign(item.trustStatus, trustStatus, TrustStatusRole);
  assign(item.onlineStatus, onlineStatus, OnlineStatusRole);
  assign(item.isContact, isContact, IsContact);
  assign(item.isBlocked, isBlocked, IsBlocked);
  assign(item.contactRequest, contactRequest, ContactRequest);
  assign(item.lastUpdated, lastUpdated, LastUpdated);
  assign(item.lastUpdatedLocally, lastUpdatedLocally, LastUpdatedLocally);
  assign(item.bio, bio, Bio);
  assign(item.thumbnailImage, thumbnailImage, ThumbnailImage);
  assign(item.largeImage, largeImage, LargeImage);
  assign(item.isContactRequestReceived, isContactRequestReceived, IsContactRequestReceived);
  assign(item.isContactRequestSent, isContactRequestSent, IsContactRequestSent);
  assign(item.isRemoved, isRemoved, IsRemoved);
  // Derived roles are added only if their result moved. On a row with a nickname, a new display
  // name reports DisplayName alone, because the nickname still wins and usesDefaultName stays
  // false.
  if (item.preferredDisplayName() != shownBefore) roles.append(PreferredDisplayName);
  if (item.usesDefaultName() != defaultBefore) roles.append(UsesDefaultName);
  if (item.trustStatus != trustBefore) roles << IsUntrustworthy << IsVerified;
  // In Qt an empty role list means that all roles may have changed, so an update without changes
  // must send nothing.
  if (!roles.isEmpty()) notifyDataChanged(row, row, roles);
}

// Does not carry over isEnsVerified, colorId, compressedPubKey, emojiHash, isCurrentUser or
// contactRequestText. Passing the very item the row holds finds no difference, so edits made
// directly on a shared item are not reported this way.
void UserModel::updateItem(const UserItem& item) {
  updateItem(item.pubKey, item.displayName(), item.ensName(), item.localNickname(), item.alias(), item.icon,
             item.trustStatus, item.onlineStatus, item.isContact, item.isBlocked, item.contactRequest, item.lastUpdated,
             item.lastUpdatedLocally, item.bio, item.thumbnailImage, item.largeImage, item.isContactRequestReceived,
             item.isContactRequestSent, item.isRemoved);
}

namespace {

// A names change reports at most the three names and the two derived roles, in that
// order. Each of the 32 sets has its list made once, so that a change makes no list,
// and a receiver holding one keeps it as it was whatever later changes report.
constexpr unsigned kPreferredDisplayNameBit = 8;
// Continues after the name bits 1, 2 and 4, so a set of all five is 31, the last index of the
// table below. Another bit would need a table twice as long.
constexpr unsigned kUsesDefaultNameBit = 16;

const QList<int>& namesRoles(unsigned bits) {
  static const std::array<QList<int>, 32> lists = [] {
    std::array<QList<int>, 32> made;
    const std::pair<unsigned, int> roles[] = {{kDisplayNameBit, UserModel::DisplayName},
                                              {kEnsNameBit, UserModel::EnsName},
                                              {kLocalNicknameBit, UserModel::LocalNickname},
                                              {kPreferredDisplayNameBit, UserModel::PreferredDisplayName},
                                              {kUsesDefaultNameBit, UserModel::UsesDefaultName}};
    // The index is the set itself: 9 is 1 + 8 and holds DisplayName, then PreferredDisplayName.
    for (unsigned set = 0; set < made.size(); ++set)
      for (const auto& [bit, role] : roles)
        if (set & bit) made[set].append(role);
    return made;
  }();
  return lists[bits];
}

}  // namespace

// Collects changes as bits rather than in a list. If a row has only an alias and receives its
// first display name, the name gives 1, the shown name adds 8 and the lost default adds 16, so
// list 25 is sent.
void UserModel::setNames(const HashedKey& pubKey, std::string_view displayName, std::string_view ensName,
                         std::string_view localNickname) {
  const int row = rowOf(pubKey);
  if (row < 0) return;
  UserItem& item = *m_items[std::size_t(row)];
  const QString shownBefore = item.preferredDisplayName();
  const bool defaultBefore = item.usesDefaultName();
  unsigned changed = updateUserNameBits(item, displayName, ensName, localNickname);
  // The derived roles follow from the names alone.
  if (changed == 0) return;
  if (valuesDiffer(item.preferredDisplayName(), shownBefore)) changed |= kPreferredDisplayNameBit;
  if (item.usesDefaultName() != defaultBefore) changed |= kUsesDefaultNameBit;
  notifyDataChanged(row, row, namesRoles(changed));
}

void UserModel::setTrustStatus(const QString& pubKey, TrustStatus trustStatus) {
  const int row = rowOf(pubKey);
  // The row test must come first, since -1 cast to an unsigned index would point far outside the
  // vector.
  if (row < 0 || m_items[std::size_t(row)]->trustStatus == trustStatus) return;
  m_items[std::size_t(row)]->trustStatus = trustStatus;
  notifyDataChanged(row, row, {TrustStatusRole, IsUntrustworthy, IsVerified});
}

// The row keeps its place when someone comes online; the ordering in UserItem::compare is not
// applied here.
void UserModel::setOnlineStatus(const QString& pubKey, OnlineStatus onlineStatus) {
  const int row = rowOf(pubKey);
  if (row < 0 || m_items[std::size_t(row)]->onlineStatus == onlineStatus) return;
  m_items[std::size_t(row)]->onlineStatus = onlineStatus;
  notifyDataChanged(row, row, {OnlineStatusRole});
}

}  // namespace bridge
