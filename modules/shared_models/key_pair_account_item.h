// One wallet account of a keypair as QML shows it: names, path, addresses, key,
// operability, look, balance and two display flags. Every setter announces its value,
// also an unchanged one; the balance object is shared, not copied.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "qml_bridge/bridge_object.h"

namespace wallet_common { class CurrencyAmount; }

namespace shared_models {

class KeyPairAccountItem : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString name READ getName WRITE setName NOTIFY nameChanged FINAL)
  Q_PROPERTY(QString path READ getPath WRITE setPath NOTIFY pathChanged FINAL)
  Q_PROPERTY(QString address READ getAddress WRITE setAddress NOTIFY addressChanged FINAL)
  Q_PROPERTY(QString mixedcaseAddress READ getMixedcaseAddress WRITE setMixedcaseAddress NOTIFY mixedcaseAddressChanged FINAL)
  Q_PROPERTY(QString pubKey READ getPubKey WRITE setPubKey NOTIFY pubKeyChanged FINAL)
  Q_PROPERTY(QString operability READ getOperability WRITE setOperability NOTIFY operabilityChanged FINAL)
  Q_PROPERTY(QString emoji READ getEmoji WRITE setEmoji NOTIFY emojiChanged FINAL)
  Q_PROPERTY(QString colorId READ getColorId WRITE setColorId NOTIFY colorIdChanged FINAL)
  Q_PROPERTY(QString icon READ getIcon WRITE setIcon NOTIFY iconChanged FINAL)
  Q_PROPERTY(QVariant balance READ getBalance NOTIFY balanceChanged FINAL)
  Q_PROPERTY(bool balanceFetched READ getBalanceFetched NOTIFY balanceChanged FINAL)
  Q_PROPERTY(bool isDefaultAccount READ getIsDefaultAccount NOTIFY isDefaultAccountChanged FINAL)
  Q_PROPERTY(bool hideFromTotalBalance READ hideFromTotalBalance NOTIFY hideFromTotalBalanceChanged FINAL)

 public:
  // Every field set without a signal; the parameter order is the one callers use.
  KeyPairAccountItem(QString name, QString path, QString address, QString pubKey, QString emoji, QString colorId,
                     QString icon, std::shared_ptr<wallet_common::CurrencyAmount> balance, bool balanceFetched,
                     QString operability, bool isDefaultAccount, bool hideFromTotalBalance,
                     QString mixedcaseAddress);
  ~KeyPairAccountItem() override;

  const std::shared_ptr<wallet_common::CurrencyAmount>& balance() const { return m_balance; }
  // Takes the shared amount, marks the balance as delivered and says so once.
  void setBalance(std::shared_ptr<wallet_common::CurrencyAmount> balance);
  void setHideFromTotalBalance(bool value);

 signals:
  void nameChanged();
  void pathChanged();
  void addressChanged();
  void mixedcaseAddressChanged();
  void pubKeyChanged();
  void operabilityChanged();
  void emojiChanged();
  void colorIdChanged();
  void iconChanged();
  void balanceChanged();
  // The flag is fixed at construction, so nothing emits this.
  void isDefaultAccountChanged();
  void hideFromTotalBalanceChanged();

 public slots:
  QString getName() const;
  void setName(const QString& value);
  QString getPath() const;
  void setPath(const QString& value);
  QString getAddress() const;
  void setAddress(const QString& value);
  QString getMixedcaseAddress() const;
  void setMixedcaseAddress(const QString& value);
  QString getPubKey() const;
  void setPubKey(const QString& value);
  QString getOperability() const;
  void setOperability(const QString& value);
  QString getEmoji() const;
  void setEmoji(const QString& value);
  QString getColorId() const;
  void setColorId(const QString& value);
  QString getIcon() const;
  void setIcon(const QString& value);
  QVariant getBalance() const;
  bool getBalanceFetched() const;
  bool getIsDefaultAccount() const;
  bool hideFromTotalBalance() const;

 private:
  QString m_name;
  QString m_path;
  QString m_address;
  QString m_mixedcaseAddress;
  QString m_pubKey;
  QString m_operability;
  QString m_emoji;
  QString m_colorId;
  QString m_icon;
  std::shared_ptr<wallet_common::CurrencyAmount> m_balance;
  bool m_balanceFetched = false;
  const bool m_isDefaultAccount = false;
  bool m_hideFromTotalBalance = false;
};

using KeyPairAccountItemPtr = std::shared_ptr<KeyPairAccountItem>;

KeyPairAccountItemPtr newKeyPairAccountItem(const QString& name, const QString& path, const QString& address,
                                            const QString& pubKey, const QString& emoji, const QString& colorId,
                                            const QString& icon,
                                            std::shared_ptr<wallet_common::CurrencyAmount> balance,
                                            bool balanceFetched, const QString& operability,
                                            bool isDefaultAccount, bool hideFromTotalBalance,
                                            const QString& mixedcaseAddress);
// Empty texts, a zero balance that counts as delivered, operability "fully", both flags false.
KeyPairAccountItemPtr newEmptyKeyPairAccountItem();

}  // namespace shared_models
