// The summary every send shows before it is signed, for a transaction a dapp sends:
// from, to, the value in ether, the network, the most it may pay in fees (its gas limit
// by its highest price per gas) and the total. Quantities are read in C++ (SendForm,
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
    property WalletNetworksView networks: null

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

    Wallet.NetworkNames { id: networkNames; networks: summary.networks }

    fromAddress: SendForm.shownAddress(ShownText.line(String(tx.from || "")))
    toAddress: createsContract ? qsTr("A new contract") : SendForm.shownAddress(ShownText.line(String(tx.to)))
    amountText: valueWei === "" ? ShownText.line(String(tx.value))
                : nativeSymbol !== "" ? qsTr("%1 %2").arg(WalletText.units(valueWei, 18, -1)).arg(nativeSymbol)
                : WalletText.units(valueWei, 18, -1)
    networkText: chainId > 0 ? networkNames.name(chainId) : ""
    feeText: maxFeeWei !== "" ? qsTr("at most %1").arg(WalletText.fee(maxFeeWei, nativeSymbol)) : qsTr("Set by the wallet")
    totalText: maxFeeWei !== "" && valueWei !== ""
               ? qsTr("at most %1").arg(WalletText.fee(SendForm.addBaseUnits(valueWei, maxFeeWei), nativeSymbol))
               : amountText
}
