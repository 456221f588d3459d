// Send, as one flow: from (the paying account), asset (picked among its holdings), to
// (an own account, a saved address, a pasted address checked in C++, an ENS name), the
// amount (its value in the chosen currency as it is typed, and Max), the route and fee
// (the routes the router suggests, one per chain with its fee and time, the fee mode and
// a custom gas price in gwei), then the review: from, to, amount, network, fee and total,
// shown again over the password. The result reads "Sending", then "Confirmed"; a cancel,
// a wrong password and a refused route each say what happened, and nothing is sent; an
// answer that cannot be read says so. With "Every path" on, the same send runs through
// the second send form: its route result is the router's paths, one row each. The steps
// are the files of send/.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"
import "send"

FocusScope {
    id: root
    objectName: "sendView"

    NetworkNames { id: networkNames; networks: root.networks }
    CurrencyValues { id: currency; walletView: root.walletView }

    // The send form's view (QML: walletSectionSend), the second form's
    // (walletSectionSendNew), the accounts', the networks' and the token selector's.
    required property WalletSendView sendView
    required property WalletSendNewView sendNew
    required property WalletAccountsView accountsView
    required property WalletNetworksView networks
    required property WalletTokenSelectorView tokenSelector
    // The saved addresses' view, whose names the recipient list shows.
    required property WalletSavedAddressesView savedAddresses
    // The main module's view, for signing with the password.
    required property MainModuleView mainModuleView
    // The wallet section's view, which writes amounts in the chosen currency; without it
    // the form shows amounts in their tokens only.
    property WalletSectionView walletView: null
    // The profile section's view, whose contacts are offered as recipients.
    property var profileSection: null

    property string assetKey: ""
    property string assetSymbol: ""
    property int assetDecimals: 18
    // The chain the picker chose the asset on, until a route names one.
    property int assetChain: -1
    property string recipientHtml: ""
    // The recipient as read (SendForm.readRecipient) and the address it leads to, an ENS
    // name's once resolved.
    property var recipient: SendForm.readRecipient("", [])
    property string ensAddress: ""
    property bool ensResolving: false
    // The name last asked for and the request's id, whose answer alone counts.
    property string ensAskedFor: ""
    property string ensUuid: ""
    property int ensRequests: 0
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
    // Max was pressed before a route told the fee: the next route result sets it.
    property bool maxPending: false

    readonly property string sender: sendView ? sendView.selectedSenderAccountAddress : ""
    readonly property string recipientAddress: recipient.isEnsName ? ensAddress : recipient.address
    readonly property string recipientShown: recipientAddress !== "" ? SendForm.shownAddress(recipientAddress) : ""
    readonly property bool recipientValid: recipient.ok === true && recipientAddress !== ""
    readonly property string recipientProblem: recipient.isEnsName && !ensResolving && ensAddress === ""
                                               && ensAskedFor === recipient.ensName
                                               ? qsTr("No address is set for this name") : recipient.problem
    readonly property string amountInBase: WalletText.baseUnits(amountStep.field.text.trim(), assetDecimals)
    readonly property var routeModel: routes ? routes.suggestedRoutes : null
    readonly property var estimate: routes ? routes.gasTimeEstimate : null
    // Only the route of what the form shows is sent: while an edit waits on the timer, the
    // route on screen is the one of the text before it.
    readonly property bool canConfirm: (throughPaths ? pathCount > 0 : !!routeModel && routeModel.count > 0)
                                      && routeError === "" && statusKind !== "sending" && statusKind !== "done"
                                      && !routeTimer.running && !maxPending
    // Prices in the chosen currency, from the picker's list.
    readonly property string nativeSymbol: networkNames.nativeSymbol(routeChain > 0 ? routeChain : assetChain)
    readonly property bool assetPaysFee: assetSymbol !== "" && assetSymbol === nativeSymbol
    // Read again at each edit and route result (refreshPrices): the list's prices come
    // with the market's data, after the list itself.
    property real assetPrice: 0
    property real nativePrice: 0
    readonly property string feeWei: routeStep.feeWei
    readonly property string amountValueText: amountInBase !== "" ? money(SendForm.valueOf(amountInBase, assetDecimals, assetPrice), assetPrice) : ""
    readonly property var summary: ({
        fromName: fromStep.nameOf(sender),
        fromAddress: SendForm.shownAddress(sender),
        toName: recipientStep.savedNameOf(recipientAddress) || fromStep.nameOf(recipientAddress) || recipient.ensName,
        toAddress: recipientShown,
        amountText: amountInBase !== "" ? WalletText.tokens(amountInBase, assetDecimals, assetSymbol) : "",
        amountValueText: amountValueText,
        networkText: routeChain > 0 ? networkNames.name(routeChain) : "",
        feeText: feeWei !== "" ? WalletText.fee(feeWei, nativeSymbol) : "",
        feeValueText: feeWei !== "" ? money(SendForm.valueOf(feeWei, 18, nativePrice), nativePrice) : "",
        totalText: totalText()
    })

    function refreshPrices() {
        const picker = assetStep.picker
        assetPrice = picker && assetKey !== "" ? picker.priceOf(assetKey) : 0
        nativePrice = assetPaysFee ? assetPrice : picker ? picker.priceOfSymbol(nativeSymbol) : 0
    }
    // An amount in the chosen currency; "" without a price or a way to write it.
    function money(value, price) { return currency.of(value, price) }
    function feeWithValue(wei, chainId) {
        const fee = WalletText.fee(wei, networkNames.nativeSymbol(chainId))
        const value = money(SendForm.valueOf(wei, 18, nativePrice), nativePrice)
        return value !== "" ? qsTr("%1 (%2)").arg(fee).arg(value) : fee
    }
    // What a route costs in wei: its transaction and approval, each with its layer-1 part.
    function routeFeeWei(route) {
        return route ? SendForm.sumWei([route.txFeeInWei, route.txL1FeeInWei, route.approvalFeeInWei,
                                        route.approvalL1FeeInWei]) : ""
    }
    function totalText() {
        if (amountInBase === "" || feeWei === "") return ""
        if (assetPaysFee) {
            const total = SendForm.addBaseUnits(amountInBase, feeWei)
            const value = money(SendForm.valueOf(total, assetDecimals, assetPrice), assetPrice)
            const text = WalletText.tokens(total, assetDecimals, assetSymbol)
            return value !== "" ? qsTr("%1 (%2)").arg(text).arg(value) : text
        }
        return qsTr("%1 + %2").arg(WalletText.tokens(amountInBase, assetDecimals, assetSymbol))
               .arg(WalletText.fee(feeWei, nativeSymbol))
    }

    // The first enabled network, the one chain the second form's request names.
    function firstChain() {
        const ids = networks ? String(networks.enabledChainIds).split(":").filter(s => s !== "") : []
        return ids.length > 0 ? parseInt(ids[0]) : 0
    }
    function requestRoutes() {
        // A request now stands for any edit still waiting on the timer: that one firing
        // later would ask again and drop the routes the user is already signing.
        routeTimer.stop()
        refreshPrices()
        routes = null
        pathModel = null
        pathCount = 0
        routeError = ""
        status = ""
        statusKind = ""
        sentHashes = []
        if (recipient.isEnsName && ensAddress === "") resolveEns()
        // Max before any route: a route for the smallest amount tells the fee first.
        const amount = maxPending ? "1" : amountInBase
        if (!sendView || sender === "" || assetKey === "" || !recipientValid || amount === "") return
        requests += 1
        uuid = "send-" + Date.now() + "-" + requests
        if (throughPaths) {
            if (!sendNew) return
            sendNew.fetchSuggestedRoutes(uuid, 0, firstChain(), sender, recipientAddress, amount, assetKey, "",
                                         assetKey, "", "")
            return
        }
        sendView.setSelectedAssetKey(assetKey)
        sendView.setSelectedRecipient(recipientAddress)
        sendView.suggestedRoutes(uuid, amount, "", "", "")
    }
    // Asks the main module once for the name's address; its answer (SendAnswers) asks
    // for the route.
    function resolveEns() {
        if (!mainModuleView || ensAskedFor === recipient.ensName) return
        ensAskedFor = recipient.ensName
        ensResolving = true
        ensUuid = "send-ens-" + Date.now() + "-" + (++ensRequests)
        mainModuleView.resolveENS(recipient.ensName, ensUuid)
    }
    function ensResolved(address, answerUuid) {
        if (answerUuid !== ensUuid || !ensResolving) return
        ensAddress = SendForm.plainAddress(address)
        ensResolving = false
        routeTimer.restart()
    }
    function recipientEdited(text) {
        if (!sendView) return
        recipient = SendForm.readRecipient(text, recipientStep.shortNames)
        ensAddress = ""
        ensAskedFor = ""
        ensResolving = false
        // The chains the recipient names are the preferred ones; a plain address prefers
        // the first layer-1 chain, so that the others are there to be shown on.
        const formatted = sendView.splitAndFormatAddressPrefix(recipient.ok ? text : "", true)
        recipientHtml = recipient.ok && recipient.prefixes.length > 0 ? formatted : ""
        routeTimer.restart()
    }
    function prefillRecipient(address) {
        recipientStep.field.text = address
        recipientEdited(address)
    }
    function chooseSender(address) {
        if (sendView) sendView.setSenderAccount(address)
        routeTimer.restart()
    }
    function chooseAsset(key, symbol, decimals, chainId) {
        assetKey = key
        assetSymbol = symbol
        assetDecimals = decimals
        assetChain = chainId
        refreshPrices()
        routeTimer.restart()
    }
    function amountEdited() {
        maxPending = false
        refreshPrices()
        routeTimer.restart()
    }
    function setThroughPaths(value) {
        throughPaths = value
        requestRoutes()
    }
    function showUnpreferred(value) {
        if (!sendView || value === sendView.showUnPreferredChains) return
        sendView.toggleShowUnPreferredChains()
        routeTimer.restart()
    }
    // Max: the balance on the route's chain (the picker's until there is a route), less
    // the fee when the asset pays it. Without a route yet, a route is asked first.
    function useMax() {
        if (!assetStep.picker || assetKey === "") return
        const chain = routeChain > 0 && canConfirm ? routeChain : assetChain
        if (assetPaysFee && !canConfirm) {
            maxPending = true
            requestRoutes()
            return
        }
        maxPending = false
        const balance = assetStep.picker.rawBalanceOf(assetKey, chain)
        amountStep.field.text = WalletText.plainUnits(SendForm.maxAmount(balance, feeWei, assetPaysFee), assetDecimals)
        routeTimer.restart()
    }
    function routesArrived() {
        refreshPrices()
        if (!maxPending) return
        maxPending = false
        if (canConfirm) useMax()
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
        signer.summary = summary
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
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Send")

    Timer {
        id: routeTimer
        objectName: "sendRouteTimer"
        interval: 300
        onTriggered: root.requestRoutes()
    }

    SendAnswers { form: root }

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
            spacing: Theme.spacing

            SendFromStep { id: fromStep; form: root; Layout.fillWidth: true }
            SendAssetStep { id: assetStep; form: root; Layout.fillWidth: true }
            SendRecipientStep { id: recipientStep; form: root; accountNames: fromStep; Layout.fillWidth: true }
            SendAmountStep { id: amountStep; form: root; Layout.fillWidth: true }
            SendRouteStep { id: routeStep; form: root; networkNames: networkNames; Layout.fillWidth: true }
            SendReviewStep { form: root; Layout.fillWidth: true }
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
