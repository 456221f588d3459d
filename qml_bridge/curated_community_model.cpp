/*
 * Keeps the directory rows and tells views about each change. addOrUpdateItem looks the id up,
 * then either appends a row or writes the fields that differ and reports them in one signal. Most
 * roles read a struct field through the role table; popularity comes from the row number, and the
 * permissions model is handed out as an object pointer.
 */
#include "qml_bridge/curated_community_model.h"

#include <QJSEngine>

#include "qml_bridge/set_if_changed.h"

namespace bridge {

namespace {

// The upcast makes the variant hold a QObject*, a type QML can use; an item without a permissions
// model yields a null pointer.
QVariant permissionsOf(const CuratedCommunityItem& item) {
  return QVariant::fromValue(static_cast<QObject*>(item.permissionsModel.get()));
}

// "popularity" is the row itself (dataImpl answers it); the table gives its name.
const RoleTable<CuratedCommunityItem>& curatedRoles() {
  using M = CuratedCommunityModel;
  static const RoleTable<CuratedCommunityItem> table{
      role<M::Id, &CuratedCommunityItem::id>("id"),
      role<M::Available, &CuratedCommunityItem::available>("available"),
      role<M::Name, &CuratedCommunityItem::name>("name"),
      role<M::Description, &CuratedCommunityItem::description>("description"),
      role<M::Icon, &CuratedCommunityItem::icon>("icon"),
      role<M::Banner, &CuratedCommunityItem::banner>("banner"),
      role<M::Featured, &CuratedCommunityItem::featured>("featured"),
      role<M::Members, &CuratedCommunityItem::members>("members"),
      role<M::ActiveMembers, &CuratedCommunityItem::activeMembers>("activeMembers"),
      role<M::Popularity>("popularity", +[](const CuratedCommunityItem&) { return QVariant(); }),
      role<M::Color, &CuratedCommunityItem::color>("color"),
      role<M::Tags, &CuratedCommunityItem::tags>("tags"),
      role<M::PermissionsModel>(
          "permissionsModel", +[](const CuratedCommunityItem& item) { return permissionsOf(item); }),
      role<M::AmIBanned, &CuratedCommunityItem::amIBanned>("amIBanned"),
      role<M::Joined, &CuratedCommunityItem::joined>("joined"),
      role<M::Encrypted, &CuratedCommunityItem::encrypted>("encrypted"),
  };
  return table;
}

}  // namespace

std::shared_ptr<TokenPermissionsModel> makeCuratedPermissionsModel() {
  auto model = std::shared_ptr<TokenPermissionsModel>(new TokenPermissionsModel(),
                                                      [](TokenPermissionsModel* m) { m->deleteLater(); });
  // A QObject without a parent may otherwise be claimed by the JavaScript garbage collector once
  // QML receives it, and be destroyed while shared pointers still refer to it.
  QJSEngine::setObjectOwnership(model.get(), QJSEngine::CppOwnership);
  return model;
}

CuratedCommunityModel::CuratedCommunityModel(QObject* parent) : RowsModel(curatedRoles(), parent) {}

qlonglong CuratedCommunityModel::findIndexById(const QString& id) const {
  for (qsizetype row = 0; row < m_items.size(); ++row)
    if (m_items[row].id == id) return row;
  return -1;
}

void CuratedCommunityModel::addOrUpdateItem(const CuratedCommunityItem& item) {
  const qlonglong row = findIndexById(item.id);
  if (row < 0) {
    // The new row's index is the size before the push, and the begin call has to precede the
    // change, as Qt's model protocol requires.
    const int at = int(m_items.size());
    notifyBeginInsert(at, at);
    m_items.push_back(item);
    notifyEndInsert();
    emit countChanged();
    return;
  }
  CuratedCommunityItem& stored = m_items[row];
  QList<int> changed;
  // An update that only moves members from 10 to 12 leaves {Members} in `changed`. Popularity has
  // no line here, as it depends on the row number alone and an update does not move the row.
  setIfChanged(stored.id, item.id, Id, changed);
  setIfChanged(stored.available, item.available, Available, changed);
  setIfChanged(stored.name, item.name, Name, changed);
  setIfChanged(stored.description, item.description, Description, changed);
  setIfChanged(stored.icon, item.icon, Icon, changed);
  setIfChanged(stored.banner, item.banner, Banner, changed);
  setIfChanged(stored.featured, item.featured, Featured, changed);
  setIfChanged(stored.members, item.members, Members, changed);
  setIfChanged(stored.activeMembers, item.activeMembers, ActiveMembers, changed);
  setIfChanged(stored.color, item.color, Color, changed);
  setIfChanged(stored.tags, item.tags, Tags, changed);
  setIfChanged(stored.amIBanned, item.amIBanned, AmIBanned, changed);
  setIfChanged(stored.joined, item.joined, Joined, changed);
  setIfChanged(stored.encrypted, item.encrypted, Encrypted, changed);
  // Pointers are compared, not contents: a different model with equal permissions still counts as
  // changed, while edits inside the same model do not show up here.
  if (stored.permissionsModel != item.permissionsModel) {
    stored.permissionsModel = item.permissionsModel;
    changed.push_back(PermissionsModel);
  }
  // An identical item emits nothing, so views do not refresh in vain.
  if (!changed.isEmpty()) notifyDataChanged(int(row), int(row), changed);
}

qlonglong CuratedCommunityModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

QVariant CuratedCommunityModel::dataImpl(int row, int role) const {
  // Answered before the table, whose popularity entry returns an empty variant. The first row
  // gives 0, the third 2.
  if (role == Popularity) return QVariant(qlonglong(row));
  return RowsModel::dataImpl(row, role);
}

}  // namespace bridge
