/*
 * Holds the source collectibles, the networks and the filter, and recomputes both views of them
 * whenever one of these changes. The setters skip a value equal to the current one; otherwise they
 * store it and call rebuildSelector, which updates the flat model first and then the group rows.
 * Each group's subitems live in a nested model found by the group's key. Those nested models are
 * refreshed before the group rows are synchronised, so a row announced to a view already has its
 * model.
 */
#include "qml_bridge/collectibles_selector_model.h"

#include <QJSEngine>

#include <nlohmann/json.hpp>

#include <utility>

#include "qml_bridge/collectibles_selector_build.h"
#include "qml_bridge/collectibles_selector_flat_model.h"

namespace bridge {

namespace {

using Group = CollectiblesSelectorItem;

// A getter in the table sees only the row, not the model that owns the nested models, so it cannot
// find them; dataImpl answers this role before the table is asked.
QVariant nestedRole(const Group&) { return QVariant(); }  // answered from the table

const RoleTable<Group>& groupRoles() {
  using M = CollectiblesSelectorModel;
  static const RoleTable<Group> table{
      role<M::Key, &Group::key>("key"),
      role<M::GroupName, &Group::groupName>("groupName"),
      role<M::Icon, &Group::icon>("icon"),
      role<M::IconUrl, &Group::iconUrl>("iconUrl"),
      role<M::ThumbnailUrl, &Group::thumbnailUrl>("thumbnailUrl"),
      role<M::ImageUrl, &Group::imageUrl>("imageUrl"),
      role<M::MediaUrl, &Group::mediaUrl>("mediaUrl"),
      role<M::Type, &Group::type>("type"),
      role<M::Subitems>("subitems", &nestedRole),
  };
  return table;
}

// Returns a reference into the group, valid only as long as that group is neither moved nor
// destroyed.
const QString& keyOf(const Group& group) { return group.key; }

}  // namespace

// The key is left out because it identifies the row. Subitems is left out because a kept group
// keeps its nested model, which announces changes to its own rows.
QList<int> collectiblesSelectorChangedRoles(const Group& before, const Group& after) {
  using M = CollectiblesSelectorModel;
  QList<int> roles;
  if (valuesDiffer(before.groupName, after.groupName)) roles.append(M::GroupName);
  if (valuesDiffer(before.icon, after.icon)) roles.append(M::Icon);
  if (valuesDiffer(before.iconUrl, after.iconUrl)) roles.append(M::IconUrl);
  if (valuesDiffer(before.thumbnailUrl, after.thumbnailUrl)) roles.append(M::ThumbnailUrl);
  if (valuesDiffer(before.imageUrl, after.imageUrl)) roles.append(M::ImageUrl);
  if (valuesDiffer(before.mediaUrl, after.mediaUrl)) roles.append(M::MediaUrl);
  if (valuesDiffer(before.type, after.type)) roles.append(M::Type);
  return roles;
}

void syncCollectiblesSelectorItems(CollectiblesSelectorModel& model, RowVector<Group>& items,
                                   std::vector<Group> newItems) {
  syncListModel(model, items, newItems, keyOf, collectiblesSelectorChangedRoles, [&model] { emit model.countChanged(); });
}

// The flat model has no QObject parent, and a QML engine may take ownership of such an object when
// a method call returns it. The unique_ptr would then delete it a second time, hence the explicit
// C++ ownership.
CollectiblesSelectorModel::CollectiblesSelectorModel(QObject* parent)
    : RowsModel(groupRoles(), parent), m_flatModel(std::make_unique<CollectiblesSelectorFlatModel>()) {
  // QML reaches the flat model through a variant; it stays this selector's.
  QJSEngine::setObjectOwnership(m_flatModel.get(), QJSEngine::CppOwnership);
}

// Defined here because unique_ptr needs the complete type of the flat model to delete it.
CollectiblesSelectorModel::~CollectiblesSelectorModel() = default;

// Items and networks are replaced together before a single rebuild, so no view sees new items with
// old networks. There is no test for equal data: each call rebuilds.
void CollectiblesSelectorModel::setSourceData(std::vector<CollectiblesSelectorSourceItem> sourceItems,
                                              std::vector<CollectiblesSelectorNetwork> networks) {
  m_sourceItems = std::move(sourceItems);
  m_networks = std::move(networks);
  rebuildSelector();
}

void CollectiblesSelectorModel::rebuildSelector() {
  CollectiblesSelectorItems built = buildSelectorItems(m_sourceItems, m_networks, m_filter);
  // The flat model sends its signals at this point, while the group rows are still the old ones; a
  // handler must not expect the two to agree yet.
  m_flatModel->syncRows(built.flat);
  rebuild(std::move(built.groups));
}

void CollectiblesSelectorModel::rebuild(std::vector<Group> groups) {
  const auto previous = m_subitemsModels;  // keeps vanished groups' models until the removals
  // Takes one function to update the nested model of a known group in place and one to make a
  // model for a new group. It reads the groups, so it has to run before they are moved away below.
  refreshNestedModels(
      m_subitemsModels, groups, keyOf,
      [](CollectiblesSelectorSubitemsModel& nested, const Group& group) { nested.syncRows(group.subitems); },
      [](const Group& group) { return makeNestedModel<CollectiblesSelectorSubitemsModel>(group.subitems); });
  syncCollectiblesSelectorItems(*this, m_items, std::move(groups));
}

QVariant CollectiblesSelectorModel::dataImpl(int row, int role) const {
  // The row needs no check here, as the base class passes on only rows in range.
  if (role == Subitems) return nestedModelValue(m_subitemsModels, m_items[row].key);
  return RowsModel::dataImpl(row, role);
}

qlonglong CollectiblesSelectorModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

QVariant CollectiblesSelectorModel::getFilteredFlatModel() const {
  // Stored as a plain QObject pointer, a type that QML can read from a variant without knowing the
  // model's class.
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_flatModel.get())); };
}

void CollectiblesSelectorModel::setAccountKey(const QString& accountKey) {
  BRIDGE_SLOT {
    // Byte for byte: another letter case is another key, though it shows the same.
    if (accountKey.toUtf8() == m_filter.accountKey.toUtf8()) return;
    m_filter.accountKey = accountKey;
    rebuildSelector();
  };
}

QString CollectiblesSelectorModel::getAccountKey() const {
  BRIDGE_SLOT { return m_filter.accountKey; };
}

// Replaces the whole list by this one id. Passing 0 does not lift the filter: the list {0} is not
// empty, so it lets through chain 0 only.
void CollectiblesSelectorModel::setEnabledChainId(qlonglong chainId) {
  BRIDGE_SLOT {
    if (m_filter.enabledChainIds.size() == 1 && m_filter.enabledChainIds.front() == chainId) return;
    m_filter.enabledChainIds = {chainId};
    rebuildSelector();
  };
}

// The answer is 0 when no chain is set, a state in which all chains pass.
qlonglong CollectiblesSelectorModel::getEnabledChainId() const {
  BRIDGE_SLOT { return m_filter.enabledChainIds.empty() ? qlonglong(0) : m_filter.enabledChainIds.front(); };
}

// The flag has no effect on the rows while a collectible is pinned, but it is stored and applies
// once the pin is gone.
void CollectiblesSelectorModel::setFilterCommunityOwnerAndMasterTokens(bool value) {
  BRIDGE_SLOT {
    if (value == m_filter.filterCommunityOwnerAndMasterTokens) return;
    m_filter.filterCommunityOwnerAndMasterTokens = value;
    rebuildSelector();
  };
}

bool CollectiblesSelectorModel::getFilterCommunityOwnerAndMasterTokens() const {
  BRIDGE_SLOT { return m_filter.filterCommunityOwnerAndMasterTokens; };
}

// The text is stored before it is parsed, and the old pin is cleared first, so nothing of it
// survives a text that lacks a member. An empty text, or one without a usable key, leaves the
// selector unpinned.
void CollectiblesSelectorModel::setPinnedTokenJson(const QString& value) {
  BRIDGE_SLOT {
    if (value.toUtf8() == m_pinnedTokenJson.toUtf8()) return;
    m_pinnedTokenJson = value;
    m_filter.pinnedKey.clear();
    m_filter.pinnedName.clear();
    m_filter.pinnedIcon.clear();
    if (!value.isEmpty()) {
      // With exceptions turned off, malformed text gives a discarded value, which is not an
      // object, so all three members come out empty.
      const auto pinned = nlohmann::ordered_json::parse(value.toStdString(), nullptr, false);
      const auto text = [&](const char* member) {
        if (!pinned.is_object()) return QString();
        // A missing member and one that is not a string both give an empty text:
        // {"key":"1-0xabc-7","name":5} pins the key with no name and no icon.
        const auto found = pinned.find(member);
        return found != pinned.end() && found->is_string() ? QString::fromStdString(found->get<std::string>())
                                                           : QString();
      };
      m_filter.pinnedKey = text("key");
      m_filter.pinnedName = text("name");
      m_filter.pinnedIcon = text("icon");
    }
    rebuildSelector();
  };
}

// Answers the text exactly as it was set, even if it could not be parsed.
QString CollectiblesSelectorModel::getPinnedTokenJson() const {
  BRIDGE_SLOT { return m_pinnedTokenJson; };
}

}  // namespace bridge
