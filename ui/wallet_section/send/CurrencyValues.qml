// Values in the chosen currency, as the wallet writes them: the wallet section's view
// turns a value into a currency amount and WalletText writes it. "" without the view or
// without a price.
import QtQml
import Veltrix.Chat

QtObject {
    required property WalletSectionView walletView

    function of(value, price) {
        if (!walletView || !(price > 0)) return ""
        return WalletText.money(JSON.parse(walletView.getCurrencyAmount(value, walletView.currentCurrency)))
    }
}
