// One address derived along a path, as the add-account and keypair import popups show it:
// its position, address, key and path, and what is known of it (already an account,
// activity on chain, whether those checks are done). Every setter announces its value,
// also an unchanged one; a popup's selected address is one object changed with setItem.
#pragma once

#include <QString>

#include <memory>

#include "qml_bridge/bridge_object.h"

namespace shared_models {

class DerivedAddressItem : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(qlonglong order READ getOrder WRITE setOrder NOTIFY orderChanged FINAL)
  Q_PROPERTY(QString address READ getAddress WRITE setAddress NOTIFY addressChanged FINAL)
  Q_PROPERTY(QString publicKey READ getPublicKey WRITE setPublicKey NOTIFY publicKeyChanged FINAL)
  Q_PROPERTY(QString path READ getPath WRITE setPath NOTIFY pathChanged FINAL)
  Q_PROPERTY(bool alreadyCreated READ getAlreadyCreated WRITE setAlreadyCreated NOTIFY alreadyCreatedChanged FINAL)
  Q_PROPERTY(bool hasActivity READ getHasActivity WRITE setHasActivity NOTIFY hasActivityChanged FINAL)
  Q_PROPERTY(bool alreadyCreatedChecked READ getAlreadyCreatedChecked WRITE setAlreadyCreatedChecked
                 NOTIFY alreadyCreatedCheckedChanged FINAL)
  Q_PROPERTY(bool detailsLoaded READ getDetailsLoaded WRITE setDetailsLoaded NOTIFY detailsLoadedChanged FINAL)
  Q_PROPERTY(bool errorInScanningActivity READ getErrorInScanningActivity WRITE setErrorInScanningActivity
                 NOTIFY errorInScanningActivityChanged FINAL)

 public:
  // The fields set without a signal (alreadyCreated comes before hasActivity here).
  DerivedAddressItem(qlonglong order, QString address, QString publicKey, QString path, bool alreadyCreated,
                     bool hasActivity, bool alreadyCreatedChecked, bool detailsLoaded, bool errorInScanningActivity);
  ~DerivedAddressItem() override;

  // Copies the other item's nine values through the setters, in property order.
  void setItem(const DerivedAddressItem& other);

 signals:
  void orderChanged();
  void addressChanged();
  void publicKeyChanged();
  void pathChanged();
  void alreadyCreatedChanged();
  void hasActivityChanged();
  void alreadyCreatedCheckedChanged();
  void detailsLoadedChanged();
  void errorInScanningActivityChanged();

 public slots:
  qlonglong getOrder() const;
  void setOrder(qlonglong value);
  QString getAddress() const;
  void setAddress(const QString& value);
  QString getPublicKey() const;
  void setPublicKey(const QString& value);
  QString getPath() const;
  void setPath(const QString& value);
  bool getAlreadyCreated() const;
  void setAlreadyCreated(bool value);
  bool getHasActivity() const;
  void setHasActivity(bool value);
  bool getAlreadyCreatedChecked() const;
  void setAlreadyCreatedChecked(bool value);
  bool getDetailsLoaded() const;
  void setDetailsLoaded(bool value);
  bool getErrorInScanningActivity() const;
  void setErrorInScanningActivity(bool value);

 private:
  qlonglong m_order = 0;
  QString m_address;
  QString m_publicKey;
  QString m_path;
  bool m_hasActivity = false;
  bool m_alreadyCreated = false;
  bool m_alreadyCreatedChecked = false;
  bool m_detailsLoaded = false;
  bool m_errorInScanningActivity = false;
};

using DerivedAddressItemPtr = std::shared_ptr<DerivedAddressItem>;

DerivedAddressItemPtr newDerivedAddressItem(qlonglong order = 0, const QString& address = {},
                                            const QString& publicKey = {}, const QString& path = {},
                                            bool alreadyCreated = false, bool hasActivity = false,
                                            bool alreadyCreatedChecked = false, bool detailsLoaded = false,
                                            bool errorInScanningActivity = false);

}  // namespace shared_models
