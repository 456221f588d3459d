#include "qml_bridge/curated_community_model.h"

#include <QJSEngine>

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

template <class T>
void take(T& stored, const T& given, int role, QList<int>& changed) {
  if (!valuesDiffer(stored, given)) return;
  stored = given;
  changed.push_back(role);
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
  take(stored.id, item.id, Id, changed);
  take(stored.available, item.available, Available, changed);
  take(stored.name, item.name, Name, changed);
  take(stored.description, item.description, Description, changed);
  take(stored.icon, item.icon, Icon, changed);
  take(stored.banner, item.banner, Banner, changed);
  take(stored.featured, item.featured, Featured, changed);
  take(stored.members, item.members, Members, changed);
  take(stored.activeMembers, item.activeMembers, ActiveMembers, changed);
  take(stored.color, item.color, Color, changed);
  take(stored.tags, item.tags, Tags, changed);
  take(stored.amIBanned, item.amIBanned, AmIBanned, changed);
  take(stored.joined, item.joined, Joined, changed);
  take(stored.encrypted, item.encrypted, Encrypted, changed);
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
