/*
 * Builds the rows of the accounts list from stored account records. newWalletAccountsItem copies
 * the record's texts into the shared fields, works out the flags and wraps the balance in an
 * amount object that QML can read. The row shares ownership of that amount, and setCurrencyBalance
 * replaces the whole object rather than editing it.
 */
#include "modules/wallet_section/accounts/item.h"

#include <utility>

#include "services/wallet_common/currency_amount.h"

namespace wallet_section::accounts {

Item::Item(Fields fields, std::int64_t createdAt, bool assetsLoading, CurrencyAmountRef currencyBalance,
           bool isWallet, bool canSend, QObject* parent)
    : WalletAccountItem(std::move(fields), parent),
      createdAt(createdAt),
      assetsLoading(assetsLoading),
      isWallet(isWallet),
      canSend(canSend),
      m_currencyBalance(std::move(currencyBalance)) {}
Item::~Item() = default;

// The new amount is in place before the signal, so a binding that reads again at once gets it. The
// signal goes out even if the value is equal.
void Item::setCurrencyBalance(CurrencyAmountRef amount) {
  m_currencyBalance = std::move(amount);
  emit currencyBalanceChanged();
}

// A row without an amount gives QML an empty QVariant instead of a null object pointer.
QVariant Item::getCurrencyBalanceAsQVariant() const {
  BRIDGE_SLOT -> QVariant {
    if (!m_currencyBalance) return QVariant();
    return QVariant::fromValue(static_cast<QObject*>(m_currencyBalance.get()));
  };
}

// The number itself is passed on unrounded; the format only adds how it is to be shown.
CurrencyAmountRef toCurrencyAmount(double amount, const records::wallet::CurrencyFormatDto& format) {
  return wallet_common::newCurrencyAmount(amount, format.key, format.symbol, format.displayDecimals,
                                          format.stripTrailingZeroes);
}

ItemRef newWalletAccountsItem(const records::accounts::WalletAccountDto& account, bool migratedToColdWallet,
                              double currencyBalance, const records::wallet::CurrencyFormatDto& currencyFormat,
                              bool areTestNetworksEnabled, bool tokensLoading) {
  const auto text = [](const std::string& value) { return QString::fromStdString(value); };
  WalletAccountItem::Fields fields;
  fields.name = text(account.name);
  fields.address = text(account.address);
  fields.mixedcaseAddress = text(account.mixedcaseAddress);
  fields.colorId = text(account.colorId);
  fields.emoji = text(account.emoji);
  fields.walletType = text(account.walletType);
  fields.path = text(account.path);
  fields.keyUid = text(account.keyUid);
  fields.migratedToColdWallet = migratedToColdWallet;
  fields.position = account.position;
  // The row always reads "fully"; whether the account can sign shows in canSend.
  fields.operability = QStringLiteral("fully");
  fields.areTestNetworksEnabled = areTestNetworksEnabled;
  fields.hideFromTotalBalance = account.hideFromTotalBalance;
  // Both conditions must hold: a "watch" account cannot send even if its record says "fully", and
  // another account can with "partially" but not with any text besides these two.
  const bool canSend =
      account.walletType != "watch" && (account.operable == "fully" || account.operable == "partially");
  // Either source keeps the row loading: with tokensLoading false and the account's own
  // assetsLoading true, the row still shows as loading.
  return std::make_shared<Item>(std::move(fields), account.createdAt, tokensLoading || account.assetsLoading,
                                toCurrencyAmount(currencyBalance, currencyFormat), account.isWallet, canSend);
}

}  // namespace wallet_section::accounts
