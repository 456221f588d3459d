// The transaction command data of a message (a transaction request or a sent transaction
// in a chat), fixed when the message row is made. Shared between the row and whoever made
// it; the message list shows it as compact JSON text.
#pragma once

#include <QString>

#include <memory>

#include "qml_bridge/bridge_object.h"

namespace bridge {

class TransactionParametersItem : public BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString id READ id NOTIFY idChanged FINAL)
  Q_PROPERTY(QString fromAddress READ fromAddress NOTIFY fromAddressChanged FINAL)
  Q_PROPERTY(QString address READ address NOTIFY addressChanged FINAL)
  Q_PROPERTY(QString contract READ contract NOTIFY contractChanged FINAL)
  Q_PROPERTY(QString value READ value NOTIFY valueChanged FINAL)
  Q_PROPERTY(QString transactionHash READ transactionHash NOTIFY transactionHashChanged FINAL)
  Q_PROPERTY(qlonglong commandState READ commandState NOTIFY commandStateChanged FINAL)
  Q_PROPERTY(QString signature READ signature NOTIFY signatureChanged FINAL)
 public:
  TransactionParametersItem(QString id, QString fromAddress, QString address, QString contract, QString value,
                            QString transactionHash, qlonglong commandState, QString signature);
  ~TransactionParametersItem() override;

  // {"id","fromAddress","address","contract","value","transactionHash","commandState",
  //  "signature"} in that order, without white space.
  QString toJson() const;

 signals:
  void idChanged();
  void fromAddressChanged();
  void addressChanged();
  void contractChanged();
  void valueChanged();
  void transactionHashChanged();
  void commandStateChanged();
  void signatureChanged();

 public:
  // The property accessors; the item has no slots.
  QString id() const;
  QString fromAddress() const;
  QString address() const;
  QString contract() const;
  QString value() const;
  QString transactionHash() const;
  qlonglong commandState() const;
  QString signature() const;

 private:
  QString m_id;
  QString m_fromAddress;
  QString m_address;
  QString m_contract;
  QString m_value;
  QString m_transactionHash;
  qlonglong m_commandState = 0;
  QString m_signature;
};

std::shared_ptr<TransactionParametersItem> newTransactionParametersItem(
    const QString& id, const QString& fromAddress, const QString& address, const QString& contract,
    const QString& value, const QString& transactionHash, qlonglong commandState, const QString& signature);

}  // namespace bridge
