// The summary every send shows before it is signed, for a transaction a dapp sends:
// from (the account's name and address), to (the name of an own account or a saved
// address, and the address), the value in ether and in the chosen currency, the network,
// the most it may pay in fees (its gas limit by its highest price per gas, in the
// currency too) and the total. Quantities are read and written in C++ (SendForm,
// WalletText); a field the dapp left out is set by the wallet, and a field that does not
// read gives no sum.
import QtQuick
import Veltrix.Chat
import "../send"
import ".." as Wallet
import "dapp_texts.js" as DappTexts

TransactionSummary {
    id: summary
    // The networks' view, for the chains' names and currencies; null where there is none.
    required property WalletNetworksView networks
    // The accounts' and the saved addresses' views, for the names of from and to.
    required property WalletAccountsView accountsView
    required property WalletSavedAddressesView savedAddresses
    // The wallet section's view, which writes values in the chosen currency, and the
    // token selector's, whose list lends the price of the chain's currency.
    required property WalletSectionView walletView
    required property WalletTokenSelectorView tokenSelector

    // The transaction's fields as the dapp sent them, and its chain.
    property var tx: ({})
    property int chainId: 0

    readonly property string valueWei: DappTexts.isQuantity(String(tx.value || "0x0")) ? String(tx.value || "0x0") : ""
    readonly property string maxFeeWei: {
        const gas = tx.gas !== undefined ? tx.gas : tx.gasLimit
        const perGas = tx.maxFeePerGas !== undefined ? tx.maxFeePerGas : tx.gasPrice
        return DappTexts.isQuantity(gas) && DappTexts.isQuantity(perGas) ? SendForm.productOf(gas, perGas) : ""
    }
    readonly property string nativeSymbol: networkNames.nativeSymbol(chainId)
    readonly property bool createsContract: String(tx.to || "") === ""

    readonly property real nativePrice: prices.price
    // A value in wei in the chosen currency; "" without a price.
    function valueOfWei(wei) {
        return wei !== "" ? currency.of(SendForm.valueOf(wei, 18, nativePrice), nativePrice) : ""
    }

    Wallet.NetworkNames { id: networkNames; networks: summary.networks }
    Wallet.SavedNames { id: savedNames; savedView: summary.savedAddresses }
    AccountNames { id: accountNames; accountsView: summary.accountsView }
    CurrencyValues { id: currency; walletView: summary.walletView }
    TokenPrices { id: prices; selectorView: summary.tokenSelector; symbol: summary.nativeSymbol }

    fromName: accountNames.nameOf(tx.from)
    fromAddress: SendForm.shownAddress(ShownText.line(String(tx.from || "")))
    toName: createsContract ? "" : savedNames.nameOf(tx.to) || accountNames.nameOf(tx.to)
    toAddress: createsContract ? qsTr("A new contract") : SendForm.shownAddress(ShownText.line(String(tx.to)))
    amountText: valueWei === "" ? ShownText.line(String(tx.value))
                : nativeSymbol !== "" ? qsTr("%1 %2").arg(WalletText.units(valueWei, 18, -1)).arg(nativeSymbol)
                : WalletText.units(valueWei, 18, -1)
    amountValueText: valueOfWei(valueWei)
    networkText: chainId > 0 ? networkNames.name(chainId) : ""
    feeText: maxFeeWei !== "" ? qsTr("at most %1").arg(WalletText.fee(maxFeeWei, nativeSymbol)) : qsTr("Set by the wallet")
    feeValueText: valueOfWei(maxFeeWei)
    totalText: maxFeeWei !== "" && valueWei !== ""
               ? qsTr("at most %1").arg(withValue(WalletText.fee(SendForm.addBaseUnits(valueWei, maxFeeWei), nativeSymbol),
                                                 valueOfWei(SendForm.addBaseUnits(valueWei, maxFeeWei))))
               : withValue(amountText, amountValueText)
}
