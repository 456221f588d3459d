// One row of the wallet section's accounts: the shared wallet account item with the
// account's balance in the user's currency and the flags the accounts list shows
// (creation time, assets loading, wallet flag, whether it can send). Only the
// balance is a property; the flags reach QML as the accounts model's roles.
#pragma once

#include <QVariant>

#include <cstdint>
#include <memory>

#include "modules/wallet_section/accounts/wallet_account_item.h"
#include "records/wallet/currency_format_dto.h"

namespace wallet_common { class CurrencyAmount; }

namespace wallet_section::accounts {

using CurrencyAmountRef = std::shared_ptr<wallet_common::CurrencyAmount>;

class Item : public WalletAccountItem {
  Q_OBJECT
  Q_PROPERTY(QVariant currencyBalance READ getCurrencyBalanceAsQVariant NOTIFY currencyBalanceChanged FINAL)

 public:
  Item(Fields fields, std::int64_t createdAt, bool assetsLoading, CurrencyAmountRef currencyBalance, bool isWallet,
       bool canSend, QObject* parent = nullptr);
  ~Item() override;

  const CurrencyAmountRef& currencyBalance() const { return m_currencyBalance; }
  void setCurrencyBalance(CurrencyAmountRef amount);

  // Plain fields: the accounts model assigns them and announces the row itself.
  std::int64_t createdAt = 0;
  bool assetsLoading = false;
  bool isWallet = false;
  bool canSend = false;

 signals:
  void currencyBalanceChanged();

 public slots:
  QVariant getCurrencyBalanceAsQVariant() const;

 private:
  CurrencyAmountRef m_currencyBalance;
};

using ItemRef = std::shared_ptr<Item>;

// The amount in that currency's format; the format's key becomes the amount's token key.
CurrencyAmountRef toCurrencyAmount(double amount, const records::wallet::CurrencyFormatDto& format);

// The row of a stored account. Its operability reads "fully" whatever the record
// says; it can send when it is not watch-only and its keys are there, fully or
// partially.
ItemRef newWalletAccountsItem(const records::accounts::WalletAccountDto& account, bool migratedToColdWallet,
                              double currencyBalance, const records::wallet::CurrencyFormatDto& currencyFormat,
                              bool areTestNetworksEnabled, bool tokensLoading);

}  // namespace wallet_section::accounts
