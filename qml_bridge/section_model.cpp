/*
 * Keeps the section rows in one vector and answers QML's reads from it through a static role
 * table. An update finds its row by a scan, changes it in place and then announces the roles that
 * changed, while insertions and removals happen between a begin and an end notice. Members live in
 * a model of their own behind a shared pointer, so changes among them are not announced as changes
 * of the section row. Lookups hand out copies of rows that still share those inner models.
 */
#include "qml_bridge/section_model.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "qml_bridge/member_model.h"
#include "qml_bridge/role_table.h"
#include "qml_bridge/set_if_changed.h"
#include "qml_bridge/token_model.h"

namespace bridge {
namespace {

// These numbers must keep the order of the entries in sectionRoles(): reads go by the table's
// positions, change notices by these constants. For example, kName and the table's "name" are both
// third, so both are 259. An entry added in just one of the two places would make later notices
// name the wrong role.
enum Role : int {
  kId = kFirstRole,
  kSectionType,
  kName,
  kMemberRole,
  kIsControlNode,
  kDescription,
  kIntroMessage,
  kOutroMessage,
  kImage,
  kBannerImageData,
  kIcon,
  kColor,
  kTags,
  kHasNotification,
  kNotificationsCount,
  kActive,
  kEnabled,
  kJoined,
  kSpectated,
  kIsMember,
  kCanJoin,
  kCanManageUsers,
  kCanRequestAccess,
  kAccess,
  kEnsOnly,
  kMuted,
  kAllMembers,
  kJoinedMembersCount,
  kHistoryArchiveSupportEnabled,
  kPinMessageAllMembersEnabled,
  kEncrypted,
  kCommunityTokens,
  kAmIBanned,
  kIsPendingOwnershipRequest,
  kActiveMembersCount,
  kMembersLoaded,
  kTokensLoading,  // 293
};

const RoleTable<SectionItem>& sectionRoles() {
  static const RoleTable<SectionItem> table{
      role<&SectionItem::id>("id"),
      role<&SectionItem::sectionType>("sectionType"),
      role<&SectionItem::name>("name"),
      role<&SectionItem::memberRole>("memberRole"),
      role<&SectionItem::isControlNode>("isControlNode"),
      role<&SectionItem::description>("description"),
      role<&SectionItem::introMessage>("introMessage"),
      role<&SectionItem::outroMessage>("outroMessage"),
      role<&SectionItem::image>("image"),
      role<&SectionItem::bannerImageData>("bannerImageData"),
      role<&SectionItem::icon>("icon"),
      role<&SectionItem::color>("color"),
      role<&SectionItem::tags>("tags"),
      role<&SectionItem::hasNotification>("hasNotification"),
      role<&SectionItem::notificationsCount>("notificationsCount"),
      role<&SectionItem::active>("active"),
      role<&SectionItem::enabled>("enabled"),
      role<&SectionItem::joined>("joined"),
      role<&SectionItem::spectated>("spectated"),
      role<&SectionItem::isMember>("isMember"),
      role<&SectionItem::canJoin>("canJoin"),
      role<&SectionItem::canManageUsers>("canManageUsers"),
      role<&SectionItem::canRequestAccess>("canRequestAccess"),
      role<&SectionItem::access>("access"),
      role<&SectionItem::ensOnly>("ensOnly"),
      role<&SectionItem::muted>("muted"),
      role<&SectionItem::allMembers>("allMembers"),
      role<&SectionItem::joinedMembersCount>("joinedMembersCount"),
      role<&SectionItem::historyArchiveSupportEnabled>("historyArchiveSupportEnabled"),
      role<&SectionItem::pinMessageAllMembersEnabled>("pinMessageAllMembersEnabled"),
      role<&SectionItem::encrypted>("encrypted"),
      role<&SectionItem::communityTokens>("communityTokens"),
      role<&SectionItem::amIBanned>("amIBanned"),
      role<&SectionItem::isPendingOwnershipRequest>("isPendingOwnershipRequest"),
      role<&SectionItem::activeMembersCount>("activeMembersCount"),
      role<&SectionItem::membersLoaded>("membersLoaded"),
      role<&SectionItem::tokensLoading>("tokensLoading"),
  };
  return table;
}

// The JSON library expects UTF-8 in its strings, which is what toStdString gives.
std::string utf8(const QString& text) { return text.toStdString(); }

}  // namespace

SectionModel::SectionModel(QObject* parent) : BridgeListModel(parent) {}

SectionModel::~SectionModel() = default;

int SectionModel::rowCountImpl() const { return int(m_items.size()); }

// The row must lie in 0..count-1, since the index is not checked here.
QVariant SectionModel::dataImpl(int row, int role) const { return sectionRoles().value(m_items[std::size_t(row)], role); }

QHash<int, QByteArray> SectionModel::roleNamesImpl() const { return sectionRoles().roleNames(); }

int SectionModel::getItemIndex(const QString& id) const {
  for (std::size_t row = 0; row < m_items.size(); ++row)
    if (m_items[row].id == id) return int(row);
  return -1;
}

// The copy shares its member and token models with the stored row. The empty item given for an
// unknown id has null pointers for both.
SectionItem SectionModel::getSectionItemById(const QString& id) const {
  const int row = getItemIndex(id);
  return row < 0 ? SectionItem{} : m_items[std::size_t(row)];
}

SectionItem SectionModel::getItemBySectionType(SectionType sectionType) const {
  for (const SectionItem& item : m_items)
    if (item.sectionType == sectionType) return item;
  // The empty item's type is HomePage, the field's default, so a caller tells a miss by the empty
  // id and not by the type.
  return SectionItem{};
}

// Going through insertItem is what applies the check for an id that is already there.
void SectionModel::addItem(const SectionItem& item) { insertItem(item, int(m_items.size())); }

void SectionModel::addItems(const std::vector<SectionItem>& items) {
  // An empty list has no valid row range: with 3 rows stored, first would be 3 and last 2. Two new
  // rows give 3 and 4.
  if (items.empty()) return;
  const int first = int(m_items.size());
  notifyBeginInsert(first, first + int(items.size()) - 1);
  m_items.insert(m_items.end(), items.begin(), items.end());
  notifyEndInsert();
  emit countChanged();
}

void SectionModel::insertItem(const SectionItem& item, int row) {
  if (hasItem(item.id)) return;
  // With 3 rows, 9 becomes 3, which appends, and -1 becomes 0. Without the clamp, the iterator
  // below could point outside the vector.
  row = std::clamp(row, 0, int(m_items.size()));
  // The vector may change only between the begin and end notices, so that views can keep their row
  // positions in step.
  notifyBeginInsert(row, row);
  m_items.insert(m_items.begin() + row, item);
  notifyEndInsert();
  emit countChanged();
}

void SectionModel::removeItem(const QString& id) {
  // Takes out only the first row of the id; a second one, possible through addItems, stays.
  const int row = getItemIndex(id);
  if (row < 0) return;
  notifyBeginRemove(row, row);
  m_items.erase(m_items.begin() + row);
  notifyEndRemove();
  emit countChanged();
}

void SectionModel::editItem(const SectionItem& item) {
  const int row = getItemIndex(item.id);
  if (row < 0) return;
  SectionItem& stored = m_items[std::size_t(row)];
  QList<int> roles;
  // Takes a pointer to a member of any type, compares that field in both items, and copies and
  // notes its role only on a difference. A new name and color thus end in one notice with kName
  // and kColor. A field added to SectionItem needs its own call below, or edits to it are dropped.
  auto update = [&](auto SectionItem::*field, int role) {
    if (stored.*field != item.*field) {
      stored.*field = item.*field;
      roles.append(role);
    }
  };
  update(&SectionItem::name, kName);
  update(&SectionItem::memberRole, kMemberRole);
  update(&SectionItem::isControlNode, kIsControlNode);
  update(&SectionItem::description, kDescription);
  update(&SectionItem::introMessage, kIntroMessage);
  update(&SectionItem::outroMessage, kOutroMessage);
  update(&SectionItem::image, kImage);
  update(&SectionItem::bannerImageData, kBannerImageData);
  update(&SectionItem::icon, kIcon);
  update(&SectionItem::color, kColor);
  update(&SectionItem::tags, kTags);
  update(&SectionItem::hasNotification, kHasNotification);
  update(&SectionItem::notificationsCount, kNotificationsCount);
  update(&SectionItem::active, kActive);
  update(&SectionItem::enabled, kEnabled);
  update(&SectionItem::joined, kJoined);
  update(&SectionItem::spectated, kSpectated);
  update(&SectionItem::isMember, kIsMember);
  update(&SectionItem::canJoin, kCanJoin);
  update(&SectionItem::canManageUsers, kCanManageUsers);
  update(&SectionItem::canRequestAccess, kCanRequestAccess);
  update(&SectionItem::access, kAccess);
  update(&SectionItem::ensOnly, kEnsOnly);
  update(&SectionItem::muted, kMuted);
  update(&SectionItem::historyArchiveSupportEnabled, kHistoryArchiveSupportEnabled);
  update(&SectionItem::pinMessageAllMembersEnabled, kPinMessageAllMembersEnabled);
  update(&SectionItem::encrypted, kEncrypted);
  update(&SectionItem::isPendingOwnershipRequest, kIsPendingOwnershipRequest);
  update(&SectionItem::activeMembersCount, kActiveMembersCount);
  update(&SectionItem::joinedMembersCount, kJoinedMembersCount);
  // The members always follow the item's, also to an empty list; the member model
  // reports its own changes.
  if (stored.allMembers)
    stored.allMembers->updateToItems(item.allMembers ? item.allMembers->items() : MemberModel::Items{});
  // Sent last, so a handler finds both the fields and the members in their new state. When only
  // members changed, the list is empty and the section row announces nothing.
  if (!roles.isEmpty()) notifyDataChanged(row, row, roles);
}

// Works in one pass with a notice at each step, so handlers can see states in between. Going from
// row 0 to row 2, no row is active for a moment; going from row 2 to row 0, both are. A row that
// was already active is switched off and on again, with two notices.
void SectionModel::setActiveSection(const QString& id) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    SectionItem& item = m_items[row];
    if (item.active) {
      item.active = false;
      notifyDataChanged(int(row), int(row), {kActive});
    }
    // Not an else branch: the row just switched off may be the wanted one and must come back on.
    if (item.id == id) {
      item.active = true;
      notifyDataChanged(int(row), int(row), {kActive});
    }
  }
}

// Field and Value are deduced separately, so the value may have another type than the field;
// setIfChanged converts it before comparing.
template <class Field, class Value>
void SectionModel::setField(const QString& id, Field SectionItem::*field, const Value& value, int role) {
  const int row = getItemIndex(id);
  if (row < 0) return;
  Field& stored = m_items[std::size_t(row)].*field;
  if (setIfChanged(stored, value)) notifyDataChanged(row, row, {role});
}

void SectionModel::setMuted(const QString& id, bool muted) { setField(id, &SectionItem::muted, muted, kMuted); }

void SectionModel::setAmIBanned(const QString& id, bool banned) {
  setField(id, &SectionItem::amIBanned, banned, kAmIBanned);
}

void SectionModel::setIsPendingOwnershipRequest(const QString& id, bool value) {
  setField(id, &SectionItem::isPendingOwnershipRequest, value, kIsPendingOwnershipRequest);
}

void SectionModel::setTokensLoading(const QString& id, bool loading) {
  setField(id, &SectionItem::tokensLoading, loading, kTokensLoading);
}

// Both fields are stored before the single notice, so a view never pairs a new count with an old
// flag. If the flag stays true and the count goes from 3 to 5, only kNotificationsCount is
// announced.
void SectionModel::updateNotifications(const QString& id, bool hasNotification, std::int64_t notificationsCount) {
  const int row = getItemIndex(id);
  if (row < 0) return;
  SectionItem& item = m_items[std::size_t(row)];
  QList<int> roles;
  if (item.hasNotification != hasNotification) {
    item.hasNotification = hasNotification;
    roles.append(kHasNotification);
  }
  if (item.notificationsCount != notificationsCount) {
    item.notificationsCount = notificationsCount;
    roles.append(kNotificationsCount);
  }
  if (!roles.isEmpty()) notifyDataChanged(row, row, roles);
}

// The function is called three times for each row, also for empty texts, so it has to accept
// those.
void SectionModel::rewriteImages(const std::function<QString(const QString&)>& rewrite) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    SectionItem& item = m_items[row];
    bool changed = false;
    // Pointers let the loop write back into the row; a list of plain values would change copies.
    for (QString* text : {&item.image, &item.bannerImageData, &item.icon}) {
      const QString rewritten = rewrite(*text);
      if (rewritten == *text) continue;
      *text = rewritten;
      changed = true;
    }
    if (changed) notifyDataChanged(int(row), int(row), {kImage, kBannerImageData, kIcon});
  }
}

// Covers every row of the Browser type and leaves the others alone.
void SectionModel::setBrowserSectionEnabled(bool enabled) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    SectionItem& item = m_items[row];
    if (item.sectionType != SectionType::Browser || item.enabled == enabled) continue;
    item.enabled = enabled;
    notifyDataChanged(int(row), int(row), {kEnabled});
  }
  // Emitted on each call, even when no row changed or there is no browser row.
  emit sectionVisibilityUpdated();
}

void SectionModel::setMembers(const QString& id, const std::vector<std::shared_ptr<MemberItem>>& memberItems) {
  const int row = getItemIndex(id);
  if (row < 0) return;
  SectionItem& item = m_items[std::size_t(row)];
  // A row added from a plain SectionItem may have no member model yet, so one is made on first
  // use.
  if (!item.allMembers) item.allMembers = std::make_shared<MemberModel>();
  item.allMembers->setItems(memberItems);
  // The flag is announced only on the first load; later calls replace the members without a notice
  // from this row.
  if (item.membersLoaded) return;
  item.membersLoaded = true;
  notifyDataChanged(row, row, {kMembersLoaded});
}

// Leaves membersLoaded as it was, because one added member does not mean that the whole list has
// arrived.
void SectionModel::addMemberItem(const QString& id, const std::shared_ptr<MemberItem>& memberItem) {
  const int row = getItemIndex(id);
  if (row < 0) return;
  SectionItem& item = m_items[std::size_t(row)];
  if (!item.allMembers) item.allMembers = std::make_shared<MemberModel>();
  item.allMembers->addItems({memberItem});
}

void SectionModel::setMembersAirdropAddress(const QString& id, const QHash<QString, QString>& addresses) {
  const int row = getItemIndex(id);
  if (row < 0) return;
  SectionItem& item = m_items[std::size_t(row)];
  if (!item.allMembers) item.allMembers = std::make_shared<MemberModel>();
  // QHash has no fixed order, so nothing may depend on which address is set first.
  for (auto it = addresses.cbegin(); it != addresses.cend(); ++it) item.allMembers->setAirdropAddress(it.key(), it.value());
}

qlonglong SectionModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

// Looks at the first row of the type only. The id test keeps a missing row, which comes back as
// the empty item, from counting as a section.
bool SectionModel::getItemEnabledBySectionType(qlonglong sectionType) const {
  // The range test must precede the cast, because the enum is one byte wide: 259 would be cut to 3
  // and read as Community. A type added after Browser needs the upper bound moved.
  BRIDGE_SLOT {
    // Values outside the section types name no row.
    if (sectionType < 0 || sectionType > qlonglong(SectionType::Browser)) return false;
    const SectionItem item = getItemBySectionType(SectionType(sectionType));
    return !item.id.isEmpty() && item.enabled;
  };
}

// An unknown id and a section without a name both give the empty text.
QString SectionModel::getSectionNameById(const QString& sectionId) const {
  BRIDGE_SLOT { return getSectionItemById(sectionId).name; };
}

// Writes a chosen part of the row: the section type, muted, the loading flags and both inner
// models are left out, the role goes out as its number, and joinedMembersCount is called
// nbMembers.
QString SectionModel::getSectionByIdJson(const QString& sectionId) const {
  // Each entry is a pair that starts with a text, which makes the library build an object and not
  // an array; the ordered type keeps the keys as listed. The dump is compact, leaves non-ASCII
  // letters unescaped, and replaces invalid UTF-8 where the default handler would throw.
  BRIDGE_SLOT {
    const int row = getItemIndex(sectionId);
    if (row < 0) return QString();
    const SectionItem& s = m_items[std::size_t(row)];
    nlohmann::ordered_json json{
        {"id", utf8(s.id)},
        {"name", utf8(s.name)},
        {"memberRole", int(s.memberRole)},
        {"isControlNode", s.isControlNode},
        {"description", utf8(s.description)},
        {"introMessage", utf8(s.introMessage)},
        {"outroMessage", utf8(s.outroMessage)},
        {"image", utf8(s.image)},
        {"bannerImageData", utf8(s.bannerImageData)},
        {"icon", utf8(s.icon)},
        {"color", utf8(s.color)},
        {"tags", utf8(s.tags)},
        {"hasNotification", s.hasNotification},
        {"notificationsCount", s.notificationsCount},
        {"active", s.active},
        {"enabled", s.enabled},
        {"joined", s.joined},
        {"spectated", s.spectated},
        {"canJoin", s.canJoin},
        {"canManageUsers", s.canManageUsers},
        {"canRequestAccess", s.canRequestAccess},
        {"isMember", s.isMember},
        {"amIBanned", s.amIBanned},
        {"access", s.access},
        {"ensOnly", s.ensOnly},
        {"nbMembers", s.joinedMembersCount},
        {"encrypted", s.encrypted},
    };
    return QString::fromStdString(json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  };
}

}  // namespace bridge
