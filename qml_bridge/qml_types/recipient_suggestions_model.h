// The recipients a send form offers as the person types (QML: import Veltrix.Chat, then
// RecipientSuggestionsModel { accounts: ...; savedAddresses: ...; contacts: ...; text: field.text }):
// the rows of the own accounts, then of the saved addresses, then of the contacts, each
// read through the roles named for its list (a contact's address is its ENS name, its
// name the user's name for it or its own), as
// rows of the roles name, address and kind. A row stays while its address is set and is
// not excludedAddress (the sender), while its name or address holds the typed text
// (letter case aside, surrounding spaces dropped) and while no row before it that stays
// has that address. The lists underneath are neither changed nor copied: a keystroke only
// filters the rows again.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QConcatenateTablesProxyModel;

namespace qml_types {

class SuggestionSource;

class RecipientSuggestionsModel : public QSortFilterProxyModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QAbstractItemModel* accounts READ accounts WRITE setAccounts NOTIFY accountsChanged FINAL)
  Q_PROPERTY(QAbstractItemModel* savedAddresses READ savedAddresses WRITE setSavedAddresses NOTIFY
                 savedAddressesChanged FINAL)
  Q_PROPERTY(QAbstractItemModel* contacts READ contacts WRITE setContacts NOTIFY contactsChanged FINAL)
  // The roles a contact's name is read from (the first that is set) and its address's,
  // in the contacts' list: by default the name the user gave, else the contact's own,
  // not the ENS name a contact is shown by, which is its address here.
  Q_PROPERTY(QStringList contactNameRoles READ contactNameRoles WRITE setContactNameRoles NOTIFY
                 contactRolesChanged FINAL)
  Q_PROPERTY(QString contactAddressRole READ contactAddressRole WRITE setContactAddressRole NOTIFY
                 contactRolesChanged FINAL)
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
  Q_PROPERTY(QString excludedAddress READ excludedAddress WRITE setExcludedAddress NOTIFY excludedAddressChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

 public:
  // Which list a row comes from.
  enum Kind { Account, SavedAddress, Contact };
  Q_ENUM(Kind)
  enum Role { NameRole = Qt::UserRole + 1, AddressRole, KindRole };

  explicit RecipientSuggestionsModel(QObject* parent = nullptr);
  ~RecipientSuggestionsModel() override;

  QAbstractItemModel* accounts() const;
  void setAccounts(QAbstractItemModel* model);
  QAbstractItemModel* savedAddresses() const;
  void setSavedAddresses(QAbstractItemModel* model);
  QAbstractItemModel* contacts() const;
  void setContacts(QAbstractItemModel* model);
  QStringList contactNameRoles() const;
  void setContactNameRoles(const QStringList& roles);
  QString contactAddressRole() const;
  void setContactAddressRole(const QString& role);
  QString text() const;
  void setText(const QString& text);
  QString excludedAddress() const;
  void setExcludedAddress(const QString& address);
  int count() const;

  QHash<int, QByteArray> roleNames() const override;

 signals:
  void accountsChanged();
  void savedAddressesChanged();
  void contactsChanged();
  void contactRolesChanged();
  void textChanged();
  void excludedAddressChanged();
  void countChanged();

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  // A list is shown through its own source, swapped in the concatenation when it changes.
  void setList(int kind, QAbstractItemModel* model);
  // The same for a new list, announced by its signal.
  void replaceList(int kind, QAbstractItemModel* model, void (RecipientSuggestionsModel::*changed)());
  // Whether the row of the concatenation stays, rows before it aside.
  bool offers(int row) const;
  void refilter();

  QString m_text;
  QString m_excluded;
  QStringList m_contactNameRoles = {QStringLiteral("localNickname"), QStringLiteral("displayName"),
                                    QStringLiteral("preferredDisplayName")};
  QString m_contactAddressRole = QStringLiteral("ensName");
  QPointer<QAbstractItemModel> m_lists[3];
  std::unique_ptr<SuggestionSource> m_sources[3];
  std::unique_ptr<QConcatenateTablesProxyModel> m_all;
};

}  // namespace qml_types
