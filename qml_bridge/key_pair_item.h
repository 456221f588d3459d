// A keypair as the interface shows it when its accounts must do something (sign the
// addresses shared with a community): its key UID, name and kind, its accounts as a
// model, the account the view observes and whether the user proved owning it.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

#include "qml_bridge/bridge_object.h"
#include "qml_bridge/rows_model.h"

namespace bridge {

struct KeyPairAccountItem {
  QString name;
  QString address;
  QString path;
  QString colorId;
  QString emoji;
};

class KeyPairAccountModel : public RowsModel<KeyPairAccountItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
 public:
  enum Role { Name = kFirstRole, Address, Path, ColorId, Emoji };
  explicit KeyPairAccountModel(QObject* parent = nullptr);
  void setItems(const std::vector<KeyPairAccountItem>& items);
  // Removes every row whose address equals `address`, ASCII letters compared without case.
  void removeItemsByAddress(const QString& address);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

class KeyPairItem : public BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString keyUid READ getKeyUid CONSTANT FINAL)
  Q_PROPERTY(QString name READ getName CONSTANT FINAL)
  Q_PROPERTY(QString pairType READ getPairType CONSTANT FINAL)
  Q_PROPERTY(QVariant accounts READ getAccounts CONSTANT FINAL)
  Q_PROPERTY(QString observedAccountAddress READ getObservedAccountAddress NOTIFY observedAccountChanged FINAL)
  Q_PROPERTY(bool ownershipVerified READ getOwnershipVerified NOTIFY ownershipVerifiedChanged FINAL)
  Q_PROPERTY(qlonglong accountsCount READ getAccountsCount NOTIFY operabilityChanged FINAL)
 public:
  KeyPairItem(QString keyUid, QString name, QString pairType, std::vector<KeyPairAccountItem> accounts);
  ~KeyPairItem() override;

  // The item's accounts model (shared with whoever else holds it).
  std::shared_ptr<KeyPairAccountModel> getAccountsModel() const { return m_accounts; }
  // Takes out every account of that address (ASCII case ignored); the last account left
  // becomes the observed one.
  void removeAccountByAddress(const QString& address);
  void setOwnershipVerified(bool verified);

 signals:
  void observedAccountChanged();
  void ownershipVerifiedChanged();
  void operabilityChanged();

 public slots:
  QString getKeyUid() const;
  QString getName() const;
  QString getPairType() const;
  QVariant getAccounts() const;
  QString getObservedAccountAddress() const;
  bool getOwnershipVerified() const;
  qlonglong getAccountsCount() const;

 private:
  QString m_keyUid;
  QString m_name;
  QString m_pairType;
  std::shared_ptr<KeyPairAccountModel> m_accounts;
  KeyPairAccountItem m_observed;
  bool m_ownershipVerified = false;
};

// Whether two addresses are equal with the ASCII letters A-Z compared without case.
bool sameAddress(const QString& a, const QString& b);

}  // namespace bridge
