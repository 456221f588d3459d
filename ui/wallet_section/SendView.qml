// Send: the sender account, the asset (picked in the token selector, held assets only), the
// recipient with its chain prefixes shown in their chains' colours, the amount; the
// routes the router suggests, one per chain with its fee and estimated time, the fee
// mode, custom gas and the total; then confirm with the password. The result reads
// "Sending", then "Confirmed"; a cancel, a wrong password and a refused route each say
// what happened, and nothing is sent; an answer that cannot be read says so. The chains
// the route may arrive on are listed, the unpreferred ones shown on by a switch. With
// "Every path" on, the same send runs through the second send form: its route result
// is the router's paths, one row each.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"
import Veltrix.Chat
import "addresses.js" as Addresses

FocusScope {
    id: root
    objectName: "sendView"

    NetworkNames { id: networkNames }

    // The send form's view (QML: walletSectionSend), the second form's
    // (walletSectionSendNew), the accounts', the networks' and the token selector's.
    required property WalletSendView sendView
    required property WalletSendNewView sendNew
    required property WalletAccountsView accountsView
    required property WalletNetworksView networks
    required property WalletTokenSelectorView tokenSelector
    // The main module's view, for signing with the password.
    required property MainModuleView mainModuleView

    property string assetKey: ""
    property string assetSymbol: ""
    property int assetDecimals: 18
    property string recipientHtml: ""
    property string recipientAddress: ""
    property string uuid: ""
    property int requests: 0
    property var routes: null
    property string routeError: ""
    property string status: ""
    property string statusKind: ""  // "", "sending", "done", "failed"
    // The hashes this form's own send went out with: only their status is this form's.
    property var sentHashes: []
    // The second form's route result: its one path model and how many rows it had.
    property bool throughPaths: false
    property var pathModel: null
    property int pathCount: 0
    // The chain of the first suggested route, where fee changes apply.
    property int routeChain: 0

    readonly property string sender: sendView ? sendView.selectedSenderAccountAddress : ""
    // Only a whole address is sent to: the router would route to anything typed.
    readonly property bool recipientValid: Addresses.isAddress(recipientAddress)
    readonly property string amountInBase: WalletText.baseUnits(amountField.text, assetDecimals)
    readonly property var routeModel: routes ? routes.suggestedRoutes : null
    readonly property var estimate: routes ? routes.gasTimeEstimate : null
    readonly property bool canConfirm: (throughPaths ? pathCount > 0 : !!routeModel && routeModel.count > 0)
                                      && routeError === "" && statusKind !== "sending" && statusKind !== "done"

    // The first enabled network, the one chain the second form's request names.
    function firstChain() {
        const ids = networks ? String(networks.enabledChainIds).split(":").filter(s => s !== "") : []
        return ids.length > 0 ? parseInt(ids[0]) : 0
    }
    function requestRoutes() {
        // A request now stands for any edit still waiting on the timer: that one firing
        // later would ask again and drop the routes the user is already signing.
        routeTimer.stop()
        routes = null
        pathModel = null
        pathCount = 0
        routeError = ""
        status = ""
        statusKind = ""
        sentHashes = []
        if (!sendView || sender === "" || assetKey === "" || !recipientValid || amountInBase === "") return
        requests += 1
        uuid = "send-" + Date.now() + "-" + requests
        if (throughPaths) {
            if (!sendNew) return
            sendNew.fetchSuggestedRoutes(uuid, 0, firstChain(), sender, recipientAddress, amountInBase, assetKey, "",
                                         assetKey, "", "")
            return
        }
        sendView.setSelectedAssetKey(assetKey)
        sendView.setSelectedRecipient(recipientAddress)
        sendView.suggestedRoutes(uuid, amountInBase, "", "", "")
    }
    function recipientEdited(text) {
        if (!sendView) return
        // The chains the recipient names are the preferred ones; a plain address prefers
        // the first layer-1 chain, so that the others are there to be shown on.
        const formatted = sendView.splitAndFormatAddressPrefix(text, true)
        recipientHtml = text.indexOf(":") >= 0 ? formatted : ""
        recipientAddress = text.indexOf(":") >= 0 ? sendView.getAddressFromFormattedString(text) : text.trim()
        routeTimer.restart()
    }
    function prefillRecipient(address) {
        recipientField.text = address
        recipientEdited(address)
    }
    function estimatedSeconds(route) {
        if (!sendNew || !route || !route.gasFees) return 0
        const maxFee = Math.round(route.gasFees.maxFeePerGasM * 1e9).toString()
        return sendNew.getEstimatedTime(route.fromNetwork, "0", maxFee, "0")
    }
    function confirm() {
        if (!canConfirm) return
        status = qsTr("Preparing the transaction…")
        statusKind = "sending"
        sentHashes = []
        if (throughPaths) sendNew.authenticateAndTransfer(uuid, sender)
        else sendView.authenticateAndTransfer(uuid)
    }
    // A keypair on the card signs through the card's PIN, any other with the password.
    function askForSignature(keyUid, txHash, path, address) {
        signer.sign(keyUid, txHash, path, address)
    }
    function signingResult(signature) {
        if (throughPaths) sendNew.onSigningResult(signature)
        else sendView.onSigningResult(signature)
    }
    // Both modules report every send they hear of; the form takes only the results of
    // the send it started, by its uuid, and then the status of the hashes it went out with.
    function showSent(sentUuid, txHash, error) {
        if (sentUuid === "" || sentUuid !== uuid) return
        if (txHash !== "") {
            sentHashes = sentHashes.concat([txHash])
            status = qsTr("Sending")
            statusKind = "sending"
        } else if (WalletText.sendFailure(error) === SendFailure.Cancelled) {
            status = qsTr("Cancelled: nothing was sent.")
            statusKind = "failed"
        } else {
            status = qsTr("Not sent: %1").arg(error)
            statusKind = "failed"
        }
    }
    function showComplete(txHash, txStatus) {
        if (txHash === "" || sentHashes.indexOf(txHash) < 0) return
        if (txStatus === "Success") {
            status = qsTr("Confirmed")
            statusKind = "done"
        } else {
            status = qsTr("Failed on the chain: %1").arg(txStatus)
            statusKind = "failed"
        }
    }

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Send")


    Timer {
        id: routeTimer
        objectName: "sendRouteTimer"
        interval: 300
        onTriggered: root.requestRoutes()
    }

    Connections {
        target: root.sendView
        ignoreUnknownSignals: true
        function onSuggestedRoutesReady(suggestedRoutes, errCode, errDescription) {
            if (!suggestedRoutes || suggestedRoutes.uuid !== root.uuid) return
            root.routes = suggestedRoutes
            root.routeError = errCode === "" ? "" : WalletText.routeErrorText(errCode, errDescription)
        }
        function onSigningRequested(keyUid, txHash, path, address) {
            if (root.throughPaths) return
            root.askForSignature(keyUid, txHash, path, address)
        }
        function onTransactionSent(uuid, chainId, approvalTx, txHash, error) {
            if (!root.throughPaths) root.showSent(uuid, txHash, error)
        }
        function onTransactionSendingComplete(txHash, status) {
            if (!root.throughPaths) root.showComplete(txHash, status)
        }
    }
    // The second form: the same road, its answers only while "Every path" is on.
    Connections {
        target: root.sendNew
        ignoreUnknownSignals: true
        function onSuggestedRoutesReady(uuid, pathModel, errCode, errDescription) {
            if (!root.throughPaths || uuid !== root.uuid) return
            root.pathModel = pathModel
            root.pathCount = pathModel ? pathModel.rowCount() : 0
            root.routeError = errCode === "" ? "" : WalletText.routeErrorText(errCode, errDescription)
        }
        function onSigningRequested(keyUid, txHash, path, address) {
            if (!root.throughPaths) return
            root.askForSignature(keyUid, txHash, path, address)
        }
        function onTransactionSent(uuid, chainId, approvalTx, txHash, error) {
            if (root.throughPaths) root.showSent(uuid, txHash, error)
        }
        function onTransactionSendingComplete(txHash, status) {
            if (root.throughPaths) root.showComplete(txHash, status)
        }
    }

    Flickable {
        id: flick
        objectName: "sendFormFlick"
        anchors.fill: parent
        contentHeight: form.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: form
            width: flick.width
            spacing: Theme.spacing / 2

            VLabel { text: qsTr("From"); font.bold: true }
            Flow {
                objectName: "sendFromAccounts"
                Layout.fillWidth: true
                spacing: Theme.spacing / 2
                Repeater {
                    model: root.accountsView ? root.accountsView.accounts : null
                    delegate: VButton {
                        required property string name
                        required property string address
                        required property string walletType
                        objectName: "sendFromAccount_" + address
                        visible: walletType !== "watch"
                        text: name
                        compact: true
                        primary: root.sender === address
                        Accessible.name: qsTr("Send from %1").arg(name)
                        onClicked: {
                            if (root.sendView) root.sendView.setSenderAccount(address)
                            routeTimer.restart()
                        }
                    }
                }
            }

            VLabel { text: qsTr("Asset"); font.bold: true }
            Loader {
                objectName: "sendAssetSelector"
                Layout.fillWidth: true
                Layout.preferredHeight: 200
                active: !!root.tokenSelector
                sourceComponent: TokenSelector {
                    id: assetPicker
                    kind: 0
                    accountAddress: root.sender
                    onTokenPicked: function(key, symbol, chainId) {
                        root.assetKey = key
                        root.assetSymbol = symbol
                        root.assetDecimals = assetPicker.selectedDecimals
                        routeTimer.restart()
                    }
                }
            }

            VLabel { text: qsTr("To"); font.bold: true }
            VTextField {
                id: recipientField
                objectName: "sendRecipientField"
                Layout.fillWidth: true
                label: qsTr("Recipient address")
                placeholderText: qsTr("0x… or eth:oeth:0x…")
                onTextEdited: root.recipientEdited(text)
            }
            ErrorText {
                objectName: "sendRecipientError"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: recipientField.text.trim() !== "" && !root.recipientValid
                      ? qsTr("Not an address: \"0x\" and 40 hexadecimal digits") : ""
            }
            VLabel {
                objectName: "sendRecipientSavedName"
                readonly property string savedName: savedNames.nameOf(root.recipientAddress)
                visible: savedName !== ""
                Layout.fillWidth: true
                text: qsTr("Saved as %1").arg(ShownText.line(savedName))
                color: Theme.mutedText
                SavedNames { id: savedNames }
            }
            // Built from escaped pieces and "#" hex colours only.
            Text {
                objectName: "sendRecipientPrefixes"
                visible: root.recipientHtml !== ""
                Layout.fillWidth: true
                text: root.recipientHtml
                textFormat: Text.RichText
                color: Theme.text
                font.pixelSize: Theme.bodySize
                Accessible.role: Accessible.StaticText
                Accessible.name: root.recipientAddress
            }

            VLabel { text: qsTr("Amount"); font.bold: true }
            VTextField {
                id: amountField
                objectName: "sendAmountField"
                label: qsTr("Amount")
                placeholderText: root.assetSymbol !== "" ? qsTr("Amount in %1").arg(root.assetSymbol) : qsTr("Amount")
                onTextEdited: routeTimer.restart()
            }

            VLabel { text: qsTr("Routes"); font.bold: true }
            SettingSwitch {
                objectName: "sendThroughPathsSwitch"
                Layout.fillWidth: true
                text: qsTr("Every path")
                value: root.throughPaths
                enabled: !!root.sendNew && root.statusKind !== "sending"
                onChangeRequested: function(value) {
                    root.throughPaths = value
                    root.requestRoutes()
                }
            }
            // The chains the route may arrive on: the preferred ones, and the others when
            // they are shown on.
            SettingSwitch {
                objectName: "sendShowUnpreferredSwitch"
                Layout.fillWidth: true
                text: qsTr("Show unpreferred chains")
                value: root.sendView ? root.sendView.showUnPreferredChains : false
                enabled: !!root.sendView && !root.throughPaths && root.statusKind !== "sending"
                onChangeRequested: function(value) {
                    if (!root.sendView || value === root.sendView.showUnPreferredChains) return
                    root.sendView.toggleShowUnPreferredChains()
                    routeTimer.restart()
                }
            }
            Flow {
                objectName: "sendToChains"
                Layout.fillWidth: true
                spacing: Theme.spacing
                Repeater {
                    model: root.sendView ? root.sendView.toNetworksRouteModel : null
                    delegate: VLabel {
                        required property int chainId
                        required property bool isRouteEnabled
                        required property bool isRoutePreferred
                        objectName: "sendToChain_" + chainId
                        text: (isRouteEnabled ? qsTr("%1: on") : qsTr("%1: off")).arg(networkNames.name(chainId))
                              + (isRoutePreferred ? qsTr(" (preferred)") : "")
                        color: isRouteEnabled ? Theme.text : Theme.mutedText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
            ErrorText {
                objectName: "sendRouteError"
                Layout.fillWidth: true
                text: root.routeError !== "" ? qsTr("No route: %1").arg(root.routeError) : ""
                wrapMode: Text.Wrap
            }
            Repeater {
                model: root.routeModel
                delegate: Rectangle {
                    id: routeRow
                    required property int index
                    required property var route
                    readonly property int seconds: root.estimatedSeconds(route)
                    objectName: "sendRoute_" + (route ? route.fromNetwork : 0)
                    Component.onCompleted: if (index === 0 && route) root.routeChain = route.fromNetwork
                    Layout.fillWidth: true
                    implicitHeight: routeText.implicitHeight + Theme.spacing
                    radius: Theme.radius
                    color: Theme.surface
                    border.color: Theme.border
                    Accessible.role: Accessible.ListItem
                    Accessible.name: routeText.text
                    VLabel {
                        id: routeText
                        objectName: "sendRouteText"
                        anchors.fill: parent
                        anchors.margins: Theme.spacing / 2
                        text: routeRow.route
                              ? qsTr("%1: fee %2, about %3 s").arg(networkNames.name(routeRow.route.fromNetwork))
                                    .arg(WalletText.fee(routeRow.route.txFeeInWei, networkNames.nativeSymbol(routeRow.route.fromNetwork)))
                                    .arg(routeRow.seconds)
                              : ""
                    }
                }
            }

            Repeater {
                model: root.throughPaths ? root.pathModel : null
                delegate: Rectangle {
                    id: pathRow
                    required property int index
                    required property int fromChain
                    required property string txFee
                    required property int estimatedTime
                    objectName: "sendPath_" + fromChain
                    Component.onCompleted: if (index === 0) root.routeChain = fromChain
                    Layout.fillWidth: true
                    implicitHeight: pathText.implicitHeight + Theme.spacing
                    radius: Theme.radius
                    color: Theme.surface
                    border.color: Theme.border
                    Accessible.role: Accessible.ListItem
                    Accessible.name: pathText.text
                    VLabel {
                        id: pathText
                        objectName: "sendPathText"
                        anchors.fill: parent
                        anchors.margins: Theme.spacing / 2
                        text: qsTr("%1: fee %2, about %3 s").arg(networkNames.name(pathRow.fromChain))
                              .arg(WalletText.fee(pathRow.txFee, networkNames.nativeSymbol(pathRow.fromChain)))
                              .arg(pathRow.estimatedTime)
                    }
                }
            }

            VLabel { text: qsTr("Fee"); font.bold: true }
            Row {
                spacing: Theme.spacing / 2
                Repeater {
                    model: [{ mode: 0, label: qsTr("Low") }, { mode: 1, label: qsTr("Medium") }, { mode: 2, label: qsTr("High") }]
                    delegate: VButton {
                        required property var modelData
                        objectName: "sendFeeMode_" + modelData.mode
                        text: modelData.label
                        compact: true
                        enabled: root.canConfirm && !!root.sendNew
                        Accessible.name: qsTr("Fee mode %1").arg(modelData.label)
                        onClicked: root.sendNew.setFeeMode(modelData.mode, root.uuid, "Transfer", root.routeChain, false, "")
                    }
                }
            }
            Row {
                spacing: Theme.spacing / 2
                VTextField {
                    id: customGasField
                    objectName: "sendCustomGasField"
                    label: qsTr("Custom gas price in wei")
                    placeholderText: qsTr("Gas price (wei)")
                    onAccepted: customGasButton.clicked()
                }
                VButton {
                    id: customGasButton
                    objectName: "sendCustomGasButton"
                    text: qsTr("Set gas")
                    compact: true
                    enabled: root.canConfirm && !!root.sendNew && customGasField.text !== ""
                    onClicked: root.sendNew.setCustomTxDetails(0, 21000, customGasField.text, customGasField.text, "0",
                                                               root.uuid, "Transfer", root.routeChain, false, "")
                }
            }

            VLabel {
                objectName: "sendTotal"
                visible: !!root.estimate && root.amountInBase !== ""
                text: root.estimate
                      ? qsTr("Total: %1 %2 + %3 in fees").arg(amountField.text).arg(root.assetSymbol)
                            .arg(WalletText.moneyOf(root.estimate.totalFeesInNativeCrypto,
                                                    networkNames.nativeSymbol(root.routeChain), 6, true))
                      : ""
            }

            VButton {
                objectName: "sendConfirmButton"
                primary: true
                text: qsTr("Send")
                enabled: root.canConfirm
                Accessible.name: qsTr("Confirm and send")
                onClicked: root.confirm()
            }
            VLabel {
                objectName: "sendStatus"
                visible: root.status !== ""
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: root.status
                color: root.statusKind === "failed" ? Theme.danger : Theme.text
                Accessible.role: Accessible.StatusBar
            }
        }
    }

    FocusInView { flickable: flick }

    TransactionSigner {
        id: signer
        mainModule: root.mainModuleView
        onSigned: function(signature) { root.signingResult(signature) }
        onCancelled: root.signingResult("")
    }
}
