// The two items the keypair import popup binds to once and that only change content:
// the selected keypair, and the address of an entered private key with its details.
// Other items are copied in with setItem, so QML's bindings stay on the same object.
#pragma once

#include <QString>
#include <QVariant>

#include <string>

#include "modules/keypair_import/keypair_entry.h"
#include "qml_bridge/bridge_object.h"

namespace keypair_import {

class SelectedKeypair : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString keyUid READ getKeyUid NOTIFY keyUidChanged FINAL)
  Q_PROPERTY(QString name READ getName NOTIFY nameChanged FINAL)
  Q_PROPERTY(qlonglong pairType READ getPairType NOTIFY pairTypeChanged FINAL)
  Q_PROPERTY(QString operability READ getOperability NOTIFY operabilityChanged FINAL)
  // [{name, address, path, colorId, emoji}] of its accounts.
  Q_PROPERTY(QVariantList accounts READ getAccounts NOTIFY accountsChanged FINAL)

 public:
  explicit SelectedKeypair(QObject* parent = nullptr);
  ~SelectedKeypair() override;

  // Copies the entry in; each property that changed announces itself.
  void setItem(const KeypairEntry& entry);
  void setName(const QString& name);
  const KeypairEntry& entry() const { return m_entry; }

 signals:
  void keyUidChanged();
  void nameChanged();
  void pairTypeChanged();
  void operabilityChanged();
  void accountsChanged();

 public slots:
  QString getKeyUid() const;
  QString getName() const;
  qlonglong getPairType() const;
  QString getOperability() const;
  QVariantList getAccounts() const;

 private:
  KeypairEntry m_entry;
};

struct DerivedAddress {
  qlonglong order = 0;
  QString address;
  QString publicKey;
  QString path;
  bool alreadyCreated = false;
  bool hasActivity = false;
  bool alreadyCreatedChecked = false;
  bool detailsLoaded = false;
  bool errorInScanningActivity = false;
};

class DerivedAddressItem : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(qlonglong order READ getOrder NOTIFY itemChanged FINAL)
  Q_PROPERTY(QString address READ getAddress NOTIFY itemChanged FINAL)
  Q_PROPERTY(QString publicKey READ getPublicKey NOTIFY itemChanged FINAL)
  Q_PROPERTY(QString path READ getPath NOTIFY itemChanged FINAL)
  Q_PROPERTY(bool alreadyCreated READ getAlreadyCreated NOTIFY itemChanged FINAL)
  Q_PROPERTY(bool hasActivity READ getHasActivity NOTIFY itemChanged FINAL)
  Q_PROPERTY(bool detailsLoaded READ getDetailsLoaded NOTIFY itemChanged FINAL)

 public:
  explicit DerivedAddressItem(QObject* parent = nullptr);
  ~DerivedAddressItem() override;

  // Copies the values in and announces them.
  void setItem(const DerivedAddress& value);
  const DerivedAddress& value() const { return m_value; }

 signals:
  void itemChanged();

 public slots:
  qlonglong getOrder() const;
  QString getAddress() const;
  QString getPublicKey() const;
  QString getPath() const;
  bool getAlreadyCreated() const;
  bool getHasActivity() const;
  bool getDetailsLoaded() const;

 private:
  DerivedAddress m_value;
};

}  // namespace keypair_import
