#include "qml_bridge/curated_community_model.h"

#include <QJSEngine>

#include "qml_bridge/set_if_changed.h"

namespace bridge {

namespace {

QVariant permissionsOf(const CuratedCommunityItem& item) {
  return QVariant::fromValue(static_cast<QObject*>(item.permissionsModel.get()));
}

// "popularity" is the row itself (dataImpl answers it); the table gives its name.
const RoleTable<CuratedCommunityItem>& curatedRoles() {
  static const RoleTable<CuratedCommunityItem> table{
      role<&CuratedCommunityItem::id>("id"),
      role<&CuratedCommunityItem::available>("available"),
      role<&CuratedCommunityItem::name>("name"),
      role<&CuratedCommunityItem::description>("description"),
      role<&CuratedCommunityItem::icon>("icon"),
      role<&CuratedCommunityItem::banner>("banner"),
      role<&CuratedCommunityItem::featured>("featured"),
      role<&CuratedCommunityItem::members>("members"),
      role<&CuratedCommunityItem::activeMembers>("activeMembers"),
      role("popularity", +[](const CuratedCommunityItem&) { return QVariant(); }),
      role<&CuratedCommunityItem::color>("color"),
      role<&CuratedCommunityItem::tags>("tags"),
      role("permissionsModel", +[](const CuratedCommunityItem& item) { return permissionsOf(item); }),
      role<&CuratedCommunityItem::amIBanned>("amIBanned"),
      role<&CuratedCommunityItem::joined>("joined"),
      role<&CuratedCommunityItem::encrypted>("encrypted"),
  };
  return table;
}

}  // namespace

std::shared_ptr<TokenPermissionsModel> makeCuratedPermissionsModel() {
  auto model = std::shared_ptr<TokenPermissionsModel>(new TokenPermissionsModel(),
                                                      [](TokenPermissionsModel* m) { m->deleteLater(); });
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
    const int at = int(m_items.size());
    notifyBeginInsert(at, at);
    m_items.push_back(item);
    notifyEndInsert();
    emit countChanged();
    return;
  }
  CuratedCommunityItem& stored = m_items[row];
  QList<int> changed;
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
  if (stored.permissionsModel != item.permissionsModel) {
    stored.permissionsModel = item.permissionsModel;
    changed.push_back(PermissionsModel);
  }
  if (!changed.isEmpty()) notifyDataChanged(int(row), int(row), changed);
}

qlonglong CuratedCommunityModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

QVariant CuratedCommunityModel::dataImpl(int row, int role) const {
  if (role == Popularity) return QVariant(qlonglong(row));
  return RowsModel::dataImpl(row, role);
}

}  // namespace bridge
