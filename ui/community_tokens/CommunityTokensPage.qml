// The Tokens page of a community the user controls: deploy its owner and master tokens,
// then collectibles and assets; airdrop them to wallets, burn them, destroy them
// remotely at their holders and hand the control node over. Each operation first shows
// its fee; Sign then has the transaction built and asks for the password once per hash
// to sign. A failure shows under the operation, as plain text. The community's tokens
// are listed with their state. Escape or Close goes back to the open channel.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQml.Models
import Veltrix.Chat
import "../controls"
import "../main_module"

FocusScope {
    id: page
    objectName: "communityTokensPage"

    property string communityId: ""
    property string communityName: ""
    // The window's sections model; the community's row holds its tokens (a TokenModel).
    property var sectionsModel: null
    property var tokensModel: null
    // The main module's view, for the signing module, and the community tokens' view.
    property MainModuleView mainModuleView: null
    property CommunityTokensView tokensModule: null
    // The communities portal's view, whose token lists name what can be airdropped.
    property CommunitiesView portal: null
    // The wallet accounts a token is deployed from, and the networks it is deployed on.
    property var walletAccounts: null
    property WalletNetworksView networks: null
    // The operation whose fee was asked for last, and where it stands.
    property string activeOp: ""
    property string activeUuid: ""
    property bool feeReady: false
    property bool busy: false
    property string feeText: ""
    property string errorText: ""
    property string statusText: ""

    // The wallet accounts that can send, [{address, name, keyUid}].
    property var accounts: []
    readonly property string fromAddress: accountBox.currentIndex >= 0 && accountBox.currentIndex < accounts.length
                                          ? accounts[accountBox.currentIndex].address : ""
    readonly property int chainId: chainBox.currentIndex >= 0 ? Number(chainBox.currentValue) : 0
    // The community's tokens as the choosers list them: [{key, label, privilegesLevel, deployState}].
    property var tokenChoices: []
    readonly property bool ownerTokensListed: tokenChoices.some(t => t.privilegesLevel === PrivilegesLevel.Owner
                                                                         && t.deployState !== DeployState.Failed)
    readonly property var usableTokens: tokenChoices.filter(t => t.privilegesLevel === PrivilegesLevel.Community
                                                                     && t.deployState === DeployState.Deployed)

    // The token chosen for a remote destruct: its holders are followed (fetched now and
    // again after each change) while the page shows, one token at a time.
    readonly property var holdersToken: operations.destructIndex >= 0 && operations.destructIndex < usableTokens.length
                                        ? usableTokens[operations.destructIndex] : null
    readonly property string holdersKey: holdersToken ? holdersToken.key : ""
    onHoldersKeyChanged: {
        if (!mainModuleView) return
        if (holdersToken)
            mainModuleView.startTokenHoldersManagement(communityId, holdersToken.chainId, holdersToken.address)
        else
            mainModuleView.stopTokenHoldersManagement()
    }
    Component.onDestruction: if (mainModuleView && holdersKey !== "") mainModuleView.stopTokenHoldersManagement()

    signal closeRequested()

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Tokens of %1").arg(ShownText.line(communityName))
    Keys.onEscapePressed: closeRequested()

    Component.onCompleted: readAccounts()

    function readAccounts() {
        const json = walletAccounts ? walletAccounts.getWalletAccounts() : "[]"
        try {
            accounts = JSON.parse(json)
        } catch (e) {
            accounts = []
        }
    }
    function newUuid() {
        return "tokens-" + Date.now().toString(16) + "-" + Math.floor(Math.random() * 0x7fffffff).toString(16)
    }
    // Starts a fee computation: `call` gets the uuid that names it.
    function review(op, call) {
        if (!tokensModule) return
        activeOp = op
        activeUuid = newUuid()
        feeReady = false
        errorText = ""
        statusText = ""
        feeText = qsTr("Computing the fee…")
        call(activeUuid)
    }
    function sign() {
        if (!tokensModule || !feeReady || busy) return
        busy = true
        errorText = ""
        statusText = qsTr("Preparing the transaction…")
        tokensModule.authenticateAndTransfer()
    }
    function errorMessage(code) {
        switch (code) {
        case "COMMUNITY-TOKEN-TX-ERROR-SIGNING-INCOMPLETE": return qsTr("Nothing was signed: the transaction was not sent.")
        case "COMMUNITY-TOKEN-TX-ERROR-NO-ACCOUNT": return qsTr("No account to send from.")
        case "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-START": return qsTr("Review the fee again before signing.")
        default: return qsTr("The transaction failed (%1).").arg(code)
        }
    }
    // A token list's key ("<chainId>-<address>") as the contract's unique key
    // ("<chainId>_<address lower-cased>").
    function contractKeyOf(key) {
        const dash = key.indexOf("-")
        return dash < 0 ? key : key.slice(0, dash) + "_" + key.slice(dash + 1).toLowerCase()
    }
    function rebuildTokenChoices() {
        const out = []
        for (let i = 0; i < tokenRows.count; ++i) {
            const row = tokenRows.objectAt(i)
            if (!row) continue
            out.push({ key: row.contractUniqueKey, label: row.name + " (" + row.symbol + ")",
                       privilegesLevel: row.privilegesLevel, deployState: row.deployState,
                       chainId: row.chainId, address: row.tokenAddress })
        }
        tokenChoices = out
    }

    Instantiator {
        model: page.sectionsModel
        delegate: QtObject {
            required property string id
            required property var communityTokens
            readonly property bool mine: id === page.communityId
            onMineChanged: if (mine) page.tokensModel = communityTokens
            Component.onCompleted: if (mine) page.tokensModel = communityTokens
        }
    }

    // Once the rows' changes of one turn are in.
    Timer {
        id: rebuildLater
        interval: 0
        onTriggered: page.rebuildTokenChoices()
    }

    Instantiator {
        id: tokenRows
        model: page.tokensModel
        delegate: QtObject {
            required property string contractUniqueKey
            required property string name
            required property string symbol
            required property int privilegesLevel
            required property int deployState
            required property int chainId
            required property string tokenAddress
            onDeployStateChanged: rebuildLater.restart()
            onContractUniqueKeyChanged: rebuildLater.restart()
        }
        onObjectAdded: rebuildLater.restart()
        onObjectRemoved: rebuildLater.restart()
    }

    Connections {
        target: page.tokensModule
        ignoreUnknownSignals: true
        function onSuggestedRoutesReady(uuid, nativeCryptoCurrency, fiatCurrency, costPerPath, errCode, errDescription) {
            if (uuid !== page.activeUuid) return
            if (errCode !== "") {
                page.feeReady = false
                page.feeText = ""
                page.errorText = WalletText.routeErrorText(errCode, errDescription)
                return
            }
            const fiat = WalletText.money(fiatCurrency)
            page.feeText = qsTr("Fee: %1").arg(WalletText.money(nativeCryptoCurrency)) + (fiat !== "" ? " (" + fiat + ")" : "")
            page.feeReady = true
        }
        function onSigningRequested(keyUid, txHash, path, address) {
            signingDialog.keyUid = keyUid
            signingDialog.hash = txHash
            signingDialog.path = path
            signingDialog.address = address
            signingDialog.openForSigning()
        }
        function onTransactionError(error) {
            page.busy = false
            page.feeReady = false
            page.statusText = ""
            page.errorText = page.errorMessage(error)
        }
    }

    // A card reached by the keyboard below the fold scrolls into view.
    FocusInView { flickable: scroll.contentItem }

    SigningDialog {
        id: signingDialog
        objectName: "communityTokensSigningDialog"
        mainModule: page.mainModuleView
        onSigned: function(signature) {
            page.statusText = qsTr("Signed. The transaction goes out; the list below shows its outcome.")
            page.busy = false
            page.feeReady = false
            if (page.tokensModule) page.tokensModule.onSigningResult(signature)
        }
        onCancelled: if (page.tokensModule) page.tokensModule.onSigningResult("")
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.padding
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            Text {
                objectName: "communityTokensTitle"
                text: qsTr("Tokens of %1").arg(ShownText.line(page.communityName))
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.headingSize
                color: Theme.text
                Layout.fillWidth: true
            }
            VButton {
                objectName: "closeCommunityTokens"
                text: qsTr("Close")
                implicitWidth: 92
                onClicked: page.closeRequested()
            }
        }

        RowLayout {
            spacing: Theme.spacing
            Layout.fillWidth: true
            VLabel { text: qsTr("Account") }
            ComboBox {
                id: accountBox
                objectName: "communityTokensAccountBox"
                model: page.accounts.map(a => a.name !== "" ? a.name : a.address)
                Accessible.name: qsTr("Account that pays and signs")
                Layout.fillWidth: true; Layout.minimumWidth: 100; Layout.maximumWidth: 240
            }
            VLabel { text: qsTr("Network") }
            ComboBox {
                id: chainBox
                objectName: "communityTokensChainBox"
                model: page.networks ? page.networks.flatNetworks : null
                textRole: "chainName"
                valueRole: "chainId"
                Accessible.name: qsTr("Network of the tokens")
                Layout.fillWidth: true; Layout.minimumWidth: 100; Layout.maximumWidth: 240
            }
        }

        ScrollView {
            id: scroll
            objectName: "communityTokensScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: availableWidth

            ColumnLayout {
                width: scroll.availableWidth
                spacing: Theme.spacing

                TokenOperationCards {
                    id: operations
                    page: page
                    Layout.fillWidth: true
                }
                CommunityTokenList {
                    tokensModel: page.tokensModel
                    Layout.fillWidth: true
                }
            }
        }
    }
}
