/*
 * Joins three lists into one filtered list of suggestions. A SuggestionSource wraps each list and
 * maps its own roles to the common name, address and kind, the concatenation m_all puts the three
 * sources end to end, and RecipientSuggestionsModel filters the result. A change in a list travels
 * the same way: the source repeats it, the concatenation shifts the row numbers and the filter
 * tests rows again. Whether a row stays can depend on the rows before it, so refilter runs over
 * everything after a change and not just over the rows that changed.
 */
#include "qml_bridge/qml_types/recipient_suggestions_model.h"

#include <QAbstractListModel>
#include <QConcatenateTablesProxyModel>

#include <algorithm>

#include "qml_bridge/boundary_guard.h"
#include "qml_bridge/qml_types/count_changes.h"

namespace qml_types {

// One list as rows of the roles name, address and kind, read through the roles named for
// it; its rows and their changes pass through one to one.
class SuggestionSource : public QAbstractListModel {
 public:
  explicit SuggestionSource(RecipientSuggestionsModel::Kind kind) : m_kind(kind) {}

  // The swap sits inside one model reset, because the old and new lists share no rows. The old
  // connections are cut first, so that a late signal from the old list cannot be repeated as a
  // change of the new one. A null list is allowed and gives no rows.
  void setList(QAbstractItemModel* list, const QList<QByteArray>& nameRoles, const QByteArray& addressRole) {
    beginResetModel();
    for (const auto& connection : m_connections) disconnect(connection);
    m_connections.clear();
    m_list = list;
    m_nameRoleNames = nameRoles;
    m_addressRoleName = addressRole;
    resolveRoles();
    if (list) follow(list);
    endResetModel();
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    // The rows form a flat list, so a valid parent has no children.
    return bridge::guarded("rowCount", [&] { return parent.isValid() || !m_list ? 0 : m_list->rowCount(); });
  }
  QVariant data(const QModelIndex& index, int role) const override {
    return bridge::guarded("data", [&] { return dataOf(index, role); });
  }
  QHash<int, QByteArray> roleNames() const override {
    return {{RecipientSuggestionsModel::NameRole, "name"},
            {RecipientSuggestionsModel::AddressRole, "address"},
            {RecipientSuggestionsModel::KindRole, "kind"}};
  }

 private:
  QVariant dataOf(const QModelIndex& index, int role) const {
    if (!m_list || !index.isValid() || index.row() >= m_list->rowCount()) return {};
    switch (role) {
      case RecipientSuggestionsModel::NameRole:
        // The order of the roles is their priority: with an empty localNickname and a displayName
        // of Ann, the name is Ann. If all are empty the name is an empty string, and the row can
        // still be found by its address.
        for (const int name : m_nameRoles) {
          const QString text = m_list->index(index.row(), 0).data(name).toString();
          if (!text.isEmpty()) return text;
        }
        return QString();
      case RecipientSuggestionsModel::AddressRole:
        // A list without the address role gives empty addresses, which offers() turns away, so
        // none of its rows is suggested.
        return m_addressRole < 0 ? QString() : m_list->index(index.row(), 0).data(m_addressRole).toString();
      case RecipientSuggestionsModel::KindRole:
        return static_cast<int>(m_kind);
      default:
        return {};
    }
  }
  // A list's roles are known once it has its own source (a filter given its list later
  // reads as a reset): they are read again at each reset.
  void resolveRoles() {
    const QHash<int, QByteArray> roles = m_list ? m_list->roleNames() : QHash<int, QByteArray>();
    m_nameRoles.clear();
    // roleNames maps numbers to names, so key() looks it up backwards. Names the list lacks are
    // left out and the others keep their order, which dataOf relies on.
    for (const QByteArray& name : m_nameRoleNames)
      if (const int role = roles.key(name, -1); role >= 0) m_nameRoles << role;
    m_addressRole = roles.key(m_addressRoleName, -1);
  }
  // Each begin call must be matched by its end call, in step with the list's own signals. Both
  // halves therefore make the same test of the parent: changes below a row are ignored, since only
  // top-level rows are shown.
  void follow(QAbstractItemModel* list) {
    auto& c = m_connections;
    c << connect(list, &QAbstractItemModel::rowsAboutToBeInserted, this,
                 [this](const QModelIndex& parent, int first, int last) {
                   if (!parent.isValid()) beginInsertRows({}, first, last);
                 });
    c << connect(list, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
      if (!parent.isValid()) endInsertRows();
    });
    c << connect(list, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                 [this](const QModelIndex& parent, int first, int last) {
                   if (!parent.isValid()) beginRemoveRows({}, first, last);
                 });
    c << connect(list, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent) {
      if (!parent.isValid()) endRemoveRows();
    });
    // A move or a new order reads as a new list: the suggestions are few.
    const auto begin = [this] { beginResetModel(); };
    // The roles are read before the reset ends, because models above read the rows again as soon
    // as it does and would otherwise use stale role numbers.
    const auto end = [this] {
      resolveRoles();
      endResetModel();
    };
    c << connect(list, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    c << connect(list, &QAbstractItemModel::modelReset, this, end);
    c << connect(list, &QAbstractItemModel::rowsAboutToBeMoved, this, begin);
    c << connect(list, &QAbstractItemModel::rowsMoved, this, end);
    c << connect(list, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
    c << connect(list, &QAbstractItemModel::layoutChanged, this, end);
    // m_list is a plain pointer, so it is set to null here; rowCount and data then answer for an
    // empty list and do not touch the destroyed one.
    c << connect(list, &QAbstractItemModel::destroyed, this, [this] { setList(nullptr, {}, {}); });
    c << connect(list, &QAbstractItemModel::dataChanged, this,
                 [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                   if (topLeft.parent().isValid()) return;
                   // Translates the list's changed roles into the common ones. An empty list of
                   // roles means in Qt that anything may have changed, so it counts for both name
                   // and address. A change of a role that is not read here is not passed on, which
                   // spares a new filtering.
                   QList<int> shown;
                   if (roles.isEmpty() || std::any_of(m_nameRoles.cbegin(), m_nameRoles.cend(),
                                                      [&](int name) { return roles.contains(name); }))
                     shown << RecipientSuggestionsModel::NameRole;
                   if (roles.isEmpty() || roles.contains(m_addressRole)) shown << RecipientSuggestionsModel::AddressRole;
                   if (!shown.isEmpty()) emit dataChanged(index(topLeft.row()), index(bottomRight.row()), shown);
                 });
  }

  RecipientSuggestionsModel::Kind m_kind;
  // Not owned; null while no list is set.
  QAbstractItemModel* m_list = nullptr;
  QList<QByteArray> m_nameRoleNames;
  QByteArray m_addressRoleName;
  // The roles a name is read from, the first that is set.
  QList<int> m_nameRoles;
  // -1 while the list has no such role.
  int m_addressRole = -1;
  QList<QMetaObject::Connection> m_connections;
};

RecipientSuggestionsModel::RecipientSuggestionsModel(QObject* parent)
    : QSortFilterProxyModel(parent), m_all(std::make_unique<QConcatenateTablesProxyModel>()) {
  // The order in which the sources are added is the order of the rows, and so decides which of two
  // equal addresses stays: an own account wins over a saved address, and that over a contact. The
  // kinds also serve as indexes into m_sources and m_lists, so they must remain 0 to 2.
  for (const Kind kind : {Account, SavedAddress, Contact}) {
    m_sources[kind] = std::make_unique<SuggestionSource>(kind);
    m_all->addSourceModel(m_sources[kind].get());
  }
  setDynamicSortFilter(true);
  announceCountChanges(this);
  // This comes before the connections below because Qt calls slots in the order they were
  // connected: the proxy has then updated its own mapping when refilter runs. A reset needs no
  // connection of its own, as the proxy builds its mapping anew after it.
  setSourceModel(m_all.get());
  // After the proxy's own handling: a row in, out or changed can hide or show a later row
  // of the same address.
  for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(m_all.get(), signal, this, &RecipientSuggestionsModel::refilter);
  connect(m_all.get(), &QAbstractItemModel::dataChanged, this, &RecipientSuggestionsModel::refilter);
}

RecipientSuggestionsModel::~RecipientSuggestionsModel() {
  // The proxy lets go of the concatenation, and it of the lists, before they go.
  setSourceModel(nullptr);
  m_all.reset();
}

QAbstractItemModel* RecipientSuggestionsModel::accounts() const {
  BRIDGE_SLOT { return m_lists[Account].data(); };
}
void RecipientSuggestionsModel::setAccounts(QAbstractItemModel* model) {
  BRIDGE_SLOT { replaceList(Account, model, &RecipientSuggestionsModel::accountsChanged); };
}
QAbstractItemModel* RecipientSuggestionsModel::savedAddresses() const {
  BRIDGE_SLOT { return m_lists[SavedAddress].data(); };
}
void RecipientSuggestionsModel::setSavedAddresses(QAbstractItemModel* model) {
  BRIDGE_SLOT { replaceList(SavedAddress, model, &RecipientSuggestionsModel::savedAddressesChanged); };
}
QAbstractItemModel* RecipientSuggestionsModel::contacts() const {
  BRIDGE_SLOT { return m_lists[Contact].data(); };
}
void RecipientSuggestionsModel::setContacts(QAbstractItemModel* model) {
  BRIDGE_SLOT { replaceList(Contact, model, &RecipientSuggestionsModel::contactsChanged); };
}
QStringList RecipientSuggestionsModel::contactNameRoles() const {
  BRIDGE_SLOT { return m_contactNameRoles; };
}
// The new names are stored before setList, which reads them from the member. The list itself stays
// the same and is set again so that its source resolves the roles anew.
void RecipientSuggestionsModel::setContactNameRoles(const QStringList& roles) {
  BRIDGE_SLOT {
    if (roles == m_contactNameRoles) return;
    m_contactNameRoles = roles;
    setList(Contact, m_lists[Contact]);
    emit contactRolesChanged();
  };
}
QString RecipientSuggestionsModel::contactAddressRole() const {
  BRIDGE_SLOT { return m_contactAddressRole; };
}
void RecipientSuggestionsModel::setContactAddressRole(const QString& role) {
  BRIDGE_SLOT {
    if (role == m_contactAddressRole) return;
    m_contactAddressRole = role;
    setList(Contact, m_lists[Contact]);
    emit contactRolesChanged();
  };
}

// Setting the same list again, or null over null, does nothing and sends no signal. Otherwise the
// rows are already those of the new list when the signal goes out.
void RecipientSuggestionsModel::replaceList(int kind, QAbstractItemModel* model,
                                            void (RecipientSuggestionsModel::*changed)()) {
  if (model == m_lists[kind]) return;
  setList(kind, model);
  emit(this->*changed)();
}

// Accounts and saved addresses are read through the fixed roles name and address; the contacts'
// roles come from the two properties.
void RecipientSuggestionsModel::setList(int kind, QAbstractItemModel* model) {
  m_lists[kind] = model;
  const bool contact = kind == Contact;
  QList<QByteArray> names;
  if (contact)
    for (const QString& name : m_contactNameRoles) names << name.toUtf8();
  else
    names << QByteArrayLiteral("name");
  m_sources[kind]->setList(model, names, contact ? m_contactAddressRole.toUtf8() : QByteArrayLiteral("address"));
}

QString RecipientSuggestionsModel::text() const {
  BRIDGE_SLOT { return m_text; };
}
// The rows are filtered before textChanged is sent, so a handler that reads count gets the number
// for the new text.
void RecipientSuggestionsModel::setText(const QString& text) {
  BRIDGE_SLOT {
    if (text == m_text) return;
    m_text = text;
    refilter();
    emit textChanged();
  };
}
QString RecipientSuggestionsModel::excludedAddress() const {
  BRIDGE_SLOT { return m_excluded; };
}
void RecipientSuggestionsModel::setExcludedAddress(const QString& address) {
  BRIDGE_SLOT {
    if (address == m_excluded) return;
    m_excluded = address;
    refilter();
    emit excludedAddressChanged();
  };
}
int RecipientSuggestionsModel::count() const {
  BRIDGE_SLOT { return rowCount(); };
}

// The three sources declare the same names, so one answers for all, even while no list is set.
QHash<int, QByteArray> RecipientSuggestionsModel::roleNames() const {
  BRIDGE_SLOT { return m_sources[Account]->roleNames(); };
}

void RecipientSuggestionsModel::refilter() {
  BRIDGE_SLOT { invalidateFilter(); };
}

// Tests a row by itself. With 0xAB12 excluded, a row with 0xab12 goes too; an empty
// excludedAddress drops nothing, since empty addresses have already been refused. A typed text of
// spaces counts as no text and lets every other row through.
bool RecipientSuggestionsModel::offers(int row) const {
  const QModelIndex index = m_all->index(row, 0);
  const QString address = index.data(AddressRole).toString();
  if (address.isEmpty() || address.compare(m_excluded, Qt::CaseInsensitive) == 0) return false;
  const QString typed = m_text.trimmed();
  return typed.isEmpty() || address.contains(typed, Qt::CaseInsensitive) ||
         index.data(NameRole).toString().contains(typed, Qt::CaseInsensitive);
}

// Of equal addresses the first row that is offered stays. Say an account Main and a saved address
// Bob share 0xAB: without a text Main stays and Bob is dropped as a repeat, but typing bob rules
// Main out in offers(), so Bob stays. Looking at the address alone would hide both.
bool RecipientSuggestionsModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  return bridge::guarded("filterAcceptsRow", [&] {
    if (sourceParent.isValid() || !offers(sourceRow)) return false;
    const QString address = m_all->index(sourceRow, 0).data(AddressRole).toString();
    // This walks all earlier rows for each row, so the work grows with the square of the list. The
    // cheap address comparison comes first and offers() runs just for a match.
    for (int row = 0; row < sourceRow; ++row)
      if (m_all->index(row, 0).data(AddressRole).toString().compare(address, Qt::CaseInsensitive) == 0 && offers(row))
        return false;
    return true;
  });
}

}  // namespace qml_types
