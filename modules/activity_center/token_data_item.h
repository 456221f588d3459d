// A notification's token data as QML reads it: a copy of the chain, transaction,
// wallet, community and token fields taken when the item is built (the collectible id
// is not carried). Every property is constant and read through a slot of its own name.
#pragma once

#include <QObject>
#include <QString>

namespace activity_center {

struct TokenDataValues {
  qint64 chainId = 0;
  QString txHash;
  QString walletAddress;
  bool isFirst = false;
  QString communiyId;
  QString amount;
  QString name;
  QString symbol;
  QString imageUrl;
  qint64 tokenType = 0;
};

class TokenDataItem : public QObject {
  Q_OBJECT
  Q_PROPERTY(qint64 chainId READ chainId CONSTANT FINAL)
  Q_PROPERTY(QString txHash READ txHash CONSTANT FINAL)
  Q_PROPERTY(QString walletAddress READ walletAddress CONSTANT FINAL)
  Q_PROPERTY(bool isFirst READ isFirst CONSTANT FINAL)
  Q_PROPERTY(QString communiyId READ communiyId CONSTANT FINAL)
  Q_PROPERTY(QString amount READ amount CONSTANT FINAL)
  Q_PROPERTY(QString name READ name CONSTANT FINAL)
  Q_PROPERTY(QString symbol READ symbol CONSTANT FINAL)
  Q_PROPERTY(QString imageUrl READ imageUrl CONSTANT FINAL)
  Q_PROPERTY(qint64 tokenType READ tokenType CONSTANT FINAL)

 public:
  explicit TokenDataItem(TokenDataValues values, QObject* parent = nullptr);

  const TokenDataValues& values() const { return m_values; }

 public slots:
  qint64 chainId() const;
  QString txHash() const;
  QString walletAddress() const;
  bool isFirst() const;
  QString communiyId() const;
  QString amount() const;
  QString name() const;
  QString symbol() const;
  QString imageUrl() const;
  qint64 tokenType() const;

 private:
  TokenDataValues m_values;
};

}  // namespace activity_center
