// The wallet account the browser offers to dapps (QML: browserSectionCurrentAccount): its
// name, address, path, colour, wallet type, emoji and total balance in the user's
// currency, and the switch to another account by address. Before an account is shown
// the texts are empty and the balance is an empty amount.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "qml_bridge/bridge_object.h"

namespace records::accounts { struct WalletAccountDto; }
namespace wallet_common { class CurrencyAmount; }

namespace browser_section::current_account {

class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant name READ getName NOTIFY nameChanged FINAL)
  Q_PROPERTY(QVariant address READ getAddress NOTIFY addressChanged FINAL)
  Q_PROPERTY(QVariant path READ getPath NOTIFY pathChanged FINAL)
  Q_PROPERTY(QVariant colorId READ getColorId NOTIFY colorIdChanged FINAL)
  Q_PROPERTY(QVariant walletType READ getWalletType NOTIFY walletTypeChanged FINAL)
  Q_PROPERTY(QVariant currencyBalance READ getCurrencyBalance NOTIFY currencyBalanceChanged FINAL)
  Q_PROPERTY(QVariant emoji READ getEmoji NOTIFY emojiChanged FINAL)

 public:
  using CurrencyAmountRef = std::shared_ptr<wallet_common::CurrencyAmount>;

  explicit View(Module& delegate, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that its view is there.
  void load();
  // Shows the account with that balance: every field's signal fires, changed or not.
  void setData(const records::accounts::WalletAccountDto& account, CurrencyAmountRef balance);
  const QString& address() const { return m_address; }

 signals:
  void nameChanged();
  void addressChanged();
  void pathChanged();
  void colorIdChanged();
  void walletTypeChanged();
  void currencyBalanceChanged();
  void emojiChanged();
  void connectedAccountDeleted();

 public slots:
  QVariant getName() const;
  QVariant getAddress() const;
  QVariant getPath() const;
  QVariant getColorId() const;
  QVariant getWalletType() const;
  QVariant getCurrencyBalance() const;
  QVariant getEmoji() const;
  void switchAccountByAddress(const QString& address);

 private:
  Module& m_delegate;
  QString m_name;
  QString m_address;
  QString m_path;
  QString m_colorId;
  QString m_walletType;
  CurrencyAmountRef m_currencyBalance;
  QString m_emoji;
};

}  // namespace browser_section::current_account
