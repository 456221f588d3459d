// The summary every send shows before it is signed, for a transaction a dapp sends:
// from (the account's name and address), to (the name of an own account or a saved
// address, and the address), the value in ether and in the chosen currency, the network,
// the most it may pay in fees (its gas limit by its highest price per gas, in the
// currency too) and the total with the fee. Where the dapp leaves the gas or the fees to
// the wallet, the figures are the wallet's: the gas estimate and the suggested fees it
// sets, asked of the wallet-connect controller when one is given (else the fee reads
// "Set by the wallet"). Quantities are read and written in C++ (SendForm, WalletText); a
// field that does not read gives no sum.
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
    // walletSection.walletConnectController, which estimates what the dapp leaves to the
    // wallet, and the topic its estimates for this summary come under; null: no estimates.
    property var walletConnect: null
    property string estimateTopic: ""

    // The wallet's figures, "0x" quantities once they came: the gas and the highest fee per gas.
    property string estimatedGas: ""
    property string suggestedMaxFee: ""
    readonly property var gasGiven: tx.gas !== undefined ? tx.gas : tx.gasLimit
    // The highest fee per gas the dapp set: an EIP-1559 one, else its gas price.
    readonly property var feeGiven: tx.maxFeePerGas !== undefined ? tx.maxFeePerGas
                                    : tx.maxPriorityFeePerGas === undefined ? tx.gasPrice : undefined
    readonly property string valueWei: DappTexts.isQuantity(String(tx.value || "0x0")) ? String(tx.value || "0x0") : ""
    readonly property string maxFeeWei: {
        const gas = gasGiven !== undefined ? gasGiven : estimatedGas
        const perGas = feeGiven !== undefined ? feeGiven : suggestedMaxFee
        return DappTexts.isQuantity(gas) && DappTexts.isQuantity(perGas) ? SendForm.productOf(gas, perGas) : ""
    }

    // Asks for what the dapp left out, once per transaction shown.
    function estimate() {
        estimatedGas = ""
        suggestedMaxFee = ""
        if (!walletConnect || !visible || estimateTopic === "" || chainId <= 0) return
        if (gasGiven === undefined) walletConnect.requestGasEstimate(estimateTopic, chainId, JSON.stringify(tx))
        if (feeGiven === undefined) walletConnect.requestSuggestedFeesJson(estimateTopic, chainId)
    }
    onTxChanged: estimate()
    onEstimateTopicChanged: estimate()
    onVisibleChanged: if (visible) estimate()
    Connections {
        target: summary.walletConnect
        ignoreUnknownSignals: true
        function onEstimatedGasResponse(topic, gasEstimate) {
            if (topic === summary.estimateTopic && DappTexts.isQuantity(gasEstimate)) summary.estimatedGas = gasEstimate
        }
        function onSuggestedFeesResponse(topic, suggestedFeesJson) {
            if (topic !== summary.estimateTopic) return
            // The fee the wallet sets: the medium level of an EIP-1559 chain, else the gas price.
            const fees = DappTexts.parsed(suggestedFeesJson)
            const gwei = fees.eip1559Enabled === false ? fees.gasPrice : fees.maxFeePerGasMedium
            if (gwei === undefined || gwei === null) return
            const converted = DappTexts.parsed(summary.walletConnect.convertFeesInfoToHex(JSON.stringify({ maxFeePerGas: gwei })))
            if (DappTexts.isQuantity(converted.maxFeePerGas)) summary.suggestedMaxFee = converted.maxFeePerGas
        }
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
