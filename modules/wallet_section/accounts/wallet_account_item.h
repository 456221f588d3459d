// One wallet account as QML sees it: the fields of the wallet account record that
// the account lists show (the wallet section's accounts, the profile section's
// account lists). Its program-side setters store the value and announce the field
// every time, also when it did not change; callers that want fewer signals compare
// first.
#pragma once

#include <QString>

#include <memory>

#include "qml_bridge/bridge_object.h"
#include "records/accounts/wallet_account_dto.h"

namespace wallet_section::accounts {

class WalletAccountItem : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString name READ name NOTIFY nameChanged FINAL)
  Q_PROPERTY(QString address READ address NOTIFY addressChanged FINAL)
  Q_PROPERTY(QString mixedcaseAddress READ mixedcaseAddress NOTIFY mixedcaseAddressChanged FINAL)
  Q_PROPERTY(QString colorId READ colorId NOTIFY colorIdChanged FINAL)
  Q_PROPERTY(QString emoji READ emoji NOTIFY emojiChanged FINAL)
  Q_PROPERTY(QString walletType READ walletType NOTIFY walletTypeChanged FINAL)
  Q_PROPERTY(QString path READ path NOTIFY pathChanged FINAL)
  Q_PROPERTY(QString keyUid READ keyUid NOTIFY keyUidChanged FINAL)
  Q_PROPERTY(bool migratedToColdWallet READ migratedToColdWallet NOTIFY migratedToColdWalletChanged FINAL)
  Q_PROPERTY(qlonglong position READ getPosition WRITE setPosition NOTIFY positionChanged FINAL)
  Q_PROPERTY(QString operability READ getOperability WRITE setOperability NOTIFY operabilityChanged FINAL)
  Q_PROPERTY(bool hideFromTotalBalance READ hideFromTotalBalance NOTIFY hideFromTotalBalanceChanged FINAL)

 public:
  struct Fields {
    QString name;
    QString address;
    QString mixedcaseAddress;
    QString colorId;
    QString emoji;
    QString walletType;
    QString path;
    QString keyUid;
    bool migratedToColdWallet = false;
    qlonglong position = 0;
    QString operability;
    bool areTestNetworksEnabled = false;
    bool hideFromTotalBalance = false;
  };

  explicit WalletAccountItem(Fields fields, QObject* parent = nullptr);
  ~WalletAccountItem() override;

  // What the program reads without going through the slots.
  const Fields& fields() const { return m_fields; }
  bool areTestNetworksEnabled() const { return m_fields.areTestNetworksEnabled; }

  void setName(const QString& value);
  void setAddress(const QString& value);
  void setMixedcaseAddress(const QString& value);
  void setPath(const QString& value);
  void setColorId(const QString& value);
  void setWalletType(const QString& value);
  void setEmoji(const QString& value);
  void setKeyUid(const QString& value);
  void setMigratedToColdWallet(bool value);
  void setHideFromTotalBalance(bool value);

 signals:
  void nameChanged();
  void addressChanged();
  void mixedcaseAddressChanged();
  void colorIdChanged();
  void emojiChanged();
  void walletTypeChanged();
  void pathChanged();
  void keyUidChanged();
  void migratedToColdWalletChanged();
  void positionChanged();
  void operabilityChanged();
  void hideFromTotalBalanceChanged();

 public slots:
  QString name() const;
  QString address() const;
  QString mixedcaseAddress() const;
  QString colorId() const;
  QString emoji() const;
  QString walletType() const;
  QString path() const;
  QString keyUid() const;
  bool migratedToColdWallet() const;
  qlonglong position() const;
  qlonglong getPosition() const;
  void setPosition(qlonglong value);
  QString getOperability() const;
  void setOperability(const QString& value);
  bool hideFromTotalBalance() const;

 protected:
  Fields m_fields;
};

// The item of those values; its mixedcaseAddress stays empty.
std::shared_ptr<WalletAccountItem> newWalletAccountItem(const QString& name, const QString& address,
                                                        const QString& colorId, const QString& emoji,
                                                        const QString& walletType, const QString& path,
                                                        const QString& keyUid, bool migratedToColdWallet,
                                                        qlonglong position, const QString& operability,
                                                        bool areTestNetworksEnabled, bool hideFromTotalBalance);

// The item of a stored account, its operability the record's own text. Without a
// record: empty texts, position 0, operability "fully", hidden from the total, and
// neither flag passed in.
std::shared_ptr<WalletAccountItem> walletAccountToItem(const records::accounts::WalletAccountDto* account,
                                                       bool migratedToColdWallet, bool areTestNetworksEnabled);

}  // namespace wallet_section::accounts
