// Buying a priced sticker pack through the wallet's send form: the pack's price in the
// Veltrix token goes from the wallet's default account to the sticker market; the
// router's route shows its fee, the paying account's keypair signs (the password, or
// the card's PIN for a keypair on the card), and once the transaction is out the
// market lists the pack as pending until it is confirmed. A refused route, a cancel or
// a failed send say so here and leave the pack offered for buying.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import "../controls"
import "../wallet_section" as Wallet
import Veltrix.Chat

VDialog {
    id: dialog
    objectName: "stickerBuyDialog"

    // The stickers view (QML: stickersModule).
    property var stickers: null
    // The send form, the main module's view and the networks, which buy a pack.
    property var sendForm: null
    property MainModuleView mainModuleView: null
    property WalletNetworksView networks: null
    readonly property bool testChains: !!networks && !!networks.areTestNetworksEnabled

    property string packId: ""
    property string packName: ""
    // The price in whole tokens, as the market lists it.
    property string price: ""
    property string payer: ""
    property string uuid: ""
    property int attempts: 0
    property var paths: null
    // "", "routing", "ready", "sending", "failed".
    property string buyState: ""
    property string failure: ""

    readonly property string symbol: testChains ? "VLY" : "VLX"

    // The chain stickers are bought on: the main chain, or its test chain in test mode.
    function appChainId() { return testChains ? 11155111 : 1 }
    function tokenGroupKey() { return testChains ? "veltrix-test-token" : "veltrix" }

    function openFor(id, name, wholePrice) {
        packId = id
        packName = name
        price = wholePrice
        paths = null
        failure = ""
        open()
        const amount = WalletText.baseUnits(wholePrice, 18)
        payer = stickers ? stickers.getWalletDefaultAddress() : ""
        const market = stickers ? stickers.getStickersMarketAddress() : ""
        if (!sendForm || amount === "" || payer === "" || market === "") {
            failure = qsTr("The wallet cannot buy this pack now.")
            buyState = "failed"
            return
        }
        attempts += 1
        uuid = "sticker-buy-" + id + "-" + Date.now() + "-" + attempts
        buyState = "routing"
        sendForm.fetchSuggestedRoutes(uuid, 4, appChainId(), payer, market, amount, tokenGroupKey(), "",
                                      tokenGroupKey(), "", JSON.stringify({ packID: id }))
    }
    function confirm() {
        if (buyState !== "ready") return
        buyState = "sending"
        sendForm.authenticateAndTransfer(uuid, payer)
    }
    function statusText() {
        // The pack's name is its publisher's text.
        const packName = ShownText.line(dialog.packName)
        switch (buyState) {
        case "routing": return qsTr("Pricing the purchase of %1…").arg(packName)
        case "ready": return qsTr("Buy %1 for %2 and the fee below:").arg(packName)
                                 .arg(WalletText.tokens(WalletText.baseUnits(price, 18), 18, symbol))
        case "sending": return qsTr("Sending the purchase of %1…").arg(packName)
        case "failed": return qsTr("%1 was not bought: %2").arg(packName).arg(failure)
        default: return ""
        }
    }

    title: qsTr("Buy a sticker pack")
    parent: T.Overlay.overlay
    initialFocus: cancelButton
    // Closing gives the purchase up unless its transaction is out.
    onClosed: if (buyState === "routing" || buyState === "ready") buyState = ""

    // Only the answers of this dialog's own purchase count: the form reports every send.
    Connections {
        target: dialog.sendForm
        ignoreUnknownSignals: true
        function onSuggestedRoutesReady(uuid, pathModel, errCode, errDescription) {
            if (uuid !== dialog.uuid || dialog.buyState !== "routing") return
            const rows = pathModel ? pathModel.rowCount() : 0
            if (errCode !== "" || rows === 0) {
                dialog.failure = WalletText.routeErrorText(errCode, errDescription, qsTr("no route"))
                dialog.buyState = "failed"
                return
            }
            dialog.paths = pathModel
            dialog.buyState = "ready"
            confirmButton.forceActiveFocus()
        }
        function onSigningRequested(keyUid, txHash, path, address) {
            if (dialog.buyState !== "sending") return
            signer.sign(keyUid, txHash, path, address)
        }
        function onTransactionSent(uuid, chainId, approvalTx, txHash, error) {
            if (uuid === "" || uuid !== dialog.uuid || dialog.buyState !== "sending") return
            if (txHash !== "") {
                // Out: the market shows the pack as pending from here.
                dialog.buyState = ""
                dialog.close()
            } else {
                dialog.failure = WalletText.sendFailure(error) === SendFailure.Cancelled ? qsTr("cancelled") : error
                dialog.buyState = "failed"
            }
        }
    }

    Column {
        spacing: Theme.spacing
        width: 340

        Wallet.TransactionSigner {
            id: signer
            mainModule: dialog.mainModuleView
            onSigned: function(signature) { dialog.sendForm.onSigningResult(signature) }
            onCancelled: dialog.sendForm.onSigningResult("")
        }
        // The fee lines name each route's network.
        Wallet.NetworkNames { id: networkNames; networks: dialog.networks }

        VLabel {
            objectName: "stickerBuyStatus"
            width: parent.width
            wrapMode: Text.Wrap
            color: dialog.buyState === "failed" ? Theme.danger : Theme.text
            text: dialog.statusText()
            Accessible.role: Accessible.StatusBar
        }
        Repeater {
            model: dialog.buyState === "ready" ? dialog.paths : null
            delegate: VLabel {
                required property int index
                required property int fromChain
                required property string txFee
                required property int estimatedTime
                objectName: "stickerBuyFee_" + index
                width: parent ? parent.width : 0
                text: qsTr("Fee on %1: %2, about %3 s").arg(networkNames.name(fromChain))
                              .arg(WalletText.fee(txFee, networkNames.nativeSymbol(fromChain))).arg(estimatedTime)
            }
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: confirmButton
                objectName: "stickerBuyConfirmButton"
                primary: true
                enabled: dialog.buyState === "ready"
                text: qsTr("Buy and pay")
                onClicked: dialog.confirm()
            }
            VButton {
                id: cancelButton
                objectName: "stickerBuyCancelButton"
                text: qsTr("Close")
                onClicked: dialog.close()
            }
        }
    }
}
