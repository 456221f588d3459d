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
    property var mainModuleView: null
    property var tokensModule: null
    // The communities portal's view, whose token lists name what can be airdropped.
    property var portal: null
    // The wallet accounts a token is deployed from, and the networks it is deployed on.
    property var walletAccounts: null
    property var networks: null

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
    readonly property bool ownerTokensListed: tokenChoices.some(t => t.privilegesLevel === 0 && t.deployState !== 0)
    readonly property var usableTokens: tokenChoices.filter(t => t.privilegesLevel === 2 && t.deployState === 2)

    // The token chosen for a remote destruct: its holders are followed (fetched now and
    // again after each change) while the page shows, one token at a time.
    readonly property var holdersToken: destructToken.currentIndex >= 0 && destructToken.currentIndex < usableTokens.length
                                        ? usableTokens[destructToken.currentIndex] : null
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
    Accessible.name: qsTr("Tokens of %1").arg(communityName)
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
                text: qsTr("Tokens of %1").arg(page.communityName)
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

                OperationCard {
                    page: page
                    op: "ownerTokens"
                    title: qsTr("Owner and token master tokens")
                    ready: page.fromAddress !== "" && page.chainId > 0 && !page.ownerTokensListed
                    Layout.fillWidth: true
                    onReviewRequested: page.review(op, uuid => page.tokensModule.computeDeployTokenOwnerFee(
                        uuid, page.communityId, page.fromAddress, "", "", ownerDescription.text, "", "",
                        masterDescription.text, page.chainId, ""))
                    VLabel {
                        Layout.fillWidth: true
                        color: Theme.mutedText
                        text: page.ownerTokensListed ? qsTr("The community has its owner and token master tokens.")
                                                     : qsTr("Deploy these first: they let you mint and manage the community's tokens.")
                    }
                    VTextField { id: ownerDescription; objectName: "ownerTokenDescriptionField"; label: qsTr("Owner token description"); placeholderText: label }
                    VTextField { id: masterDescription; objectName: "masterTokenDescriptionField"; label: qsTr("Token master token description"); placeholderText: label }
                }

                OperationCard {
                    page: page
                    op: "deploy"
                    title: qsTr("New token")
                    ready: page.fromAddress !== "" && page.chainId > 0 && tokenName.text !== "" && tokenSymbol.text !== ""
                           && (infiniteSupply.checked || /^[0-9]+$/.test(tokenSupply.text))
                    Layout.fillWidth: true
                    onReviewRequested: page.review(op, uuid => assetKind.checked
                        ? page.tokensModule.computeDeployAssetsFee(uuid, page.communityId, page.fromAddress, tokenName.text,
                              tokenSymbol.text, tokenDescription.text, tokenSupply.text, infiniteSupply.checked, page.chainId, "")
                        : page.tokensModule.computeDeployCollectiblesFee(uuid, page.communityId, page.fromAddress, tokenName.text,
                              tokenSymbol.text, tokenDescription.text, tokenSupply.text, infiniteSupply.checked,
                              transferable.checked, selfDestruct.checked, page.chainId, ""))
                    RowLayout {
                        RadioButton { id: collectibleKind; objectName: "collectibleKindButton"; text: qsTr("Collectible"); checked: true; Accessible.name: text }
                        RadioButton { id: assetKind; objectName: "assetKindButton"; text: qsTr("Asset"); Accessible.name: text }
                    }
                    VTextField { id: tokenName; objectName: "tokenNameField"; label: qsTr("Name"); placeholderText: label }
                    VTextField { id: tokenSymbol; objectName: "tokenSymbolField"; label: qsTr("Symbol"); placeholderText: label }
                    VTextField { id: tokenDescription; objectName: "tokenDescriptionField"; label: qsTr("Description"); placeholderText: label }
                    VTextField { id: tokenSupply; objectName: "tokenSupplyField"; label: qsTr("Supply"); placeholderText: label; enabled: !infiniteSupply.checked; inputMethodHints: Qt.ImhDigitsOnly }
                    RowLayout {
                        CheckBox { id: infiniteSupply; objectName: "infiniteSupplyBox"; text: qsTr("Unlimited supply"); Accessible.name: text }
                        CheckBox { id: transferable; objectName: "transferableBox"; text: qsTr("Transferable"); checked: true; visible: collectibleKind.checked; Accessible.name: text }
                        CheckBox { id: selfDestruct; objectName: "selfDestructBox"; text: qsTr("Remotely destructible"); checked: true; visible: collectibleKind.checked; Accessible.name: text }
                    }
                }

                OperationCard {
                    page: page
                    op: "airdrop"
                    title: qsTr("Airdrop")
                    ready: page.fromAddress !== "" && airdropToken.currentIndex >= 0 && /^[0-9]+$/.test(airdropAmount.text)
                           && airdropWallets.text.trim() !== ""
                    Layout.fillWidth: true
                    onReviewRequested: page.review(op, uuid => page.tokensModule.computeAirdropFee(uuid, page.communityId,
                        JSON.stringify([{ contractUniqueKey: page.contractKeyOf(airdropChoices.rows[airdropToken.currentIndex].key),
                                          amount: airdropAmount.text }]),
                        JSON.stringify(airdropWallets.text.split(/[\s,]+/).filter(w => w !== "")), page.fromAddress))
                    // What the community offers to airdrop: its own tokens of the portal's
                    // token lists, as a permission would name them.
                    TokenListChoices {
                        id: airdropChoices
                        assets: page.portal ? page.portal.tokenList : null
                        collectibles: page.portal ? page.portal.collectiblesModel : null
                        communityId: page.communityId
                        onlyCommunity: true
                        privilegesLevel: 2
                        chooser: airdropToken
                    }
                    ComboBox {
                        id: airdropToken
                        objectName: "airdropTokenBox"
                        model: airdropChoices.rows.map(t => t.label)
                        Accessible.name: qsTr("Token to airdrop")
                        Layout.fillWidth: true; Layout.minimumWidth: 100; Layout.maximumWidth: 280
                    }
                    VTextField { id: airdropAmount; objectName: "airdropAmountField"; label: qsTr("Amount per wallet"); placeholderText: label; inputMethodHints: Qt.ImhDigitsOnly }
                    RowLayout {
                        VTextField { id: airdropWallets; objectName: "airdropWalletsField"; label: qsTr("Wallet addresses, separated by spaces"); placeholderText: label; Layout.fillWidth: true; Layout.maximumWidth: 420 }
                        VButton {
                            objectName: "airdropToMeButton"
                            compact: true
                            text: qsTr("My account")
                            enabled: page.fromAddress !== ""
                            Accessible.name: qsTr("Airdrop to the chosen account")
                            onClicked: airdropWallets.text = page.fromAddress
                        }
                    }
                }

                OperationCard {
                    page: page
                    op: "burn"
                    title: qsTr("Burn")
                    ready: page.fromAddress !== "" && burnToken.currentIndex >= 0 && /^[0-9]*[1-9][0-9]*$/.test(burnAmount.text)
                    Layout.fillWidth: true
                    onReviewRequested: page.review(op, uuid => page.tokensModule.computeBurnFee(uuid,
                        page.usableTokens[burnToken.currentIndex].key, burnAmount.text, page.fromAddress))
                    ComboBox {
                        id: burnToken
                        objectName: "burnTokenBox"
                        model: page.usableTokens.map(t => t.label)
                        Accessible.name: qsTr("Token to burn")
                        Layout.fillWidth: true; Layout.minimumWidth: 100; Layout.maximumWidth: 280
                    }
                    VTextField { id: burnAmount; objectName: "burnAmountField"; label: qsTr("Amount to burn"); placeholderText: label; inputMethodHints: Qt.ImhDigitsOnly }
                }

                OperationCard {
                    page: page
                    op: "destruct"
                    title: qsTr("Remote destruct")
                    ready: page.fromAddress !== "" && destructToken.currentIndex >= 0 && destructHolder.text !== ""
                           && /^[0-9]*[1-9][0-9]*$/.test(destructAmount.text)
                    Layout.fillWidth: true
                    onReviewRequested: page.review(op, uuid => page.tokensModule.computeSelfDestructFee(uuid,
                        JSON.stringify([{ walletAddress: destructHolder.text, amount: Number(destructAmount.text) }]),
                        page.usableTokens[destructToken.currentIndex].key, page.fromAddress))
                    ComboBox {
                        id: destructToken
                        objectName: "destructTokenBox"
                        model: page.usableTokens.map(t => t.label)
                        Accessible.name: qsTr("Collectible to destroy")
                        Layout.fillWidth: true; Layout.minimumWidth: 100; Layout.maximumWidth: 280
                    }
                    VTextField { id: destructHolder; objectName: "destructHolderField"; label: qsTr("Holder's address"); placeholderText: label; Layout.fillWidth: true; Layout.maximumWidth: 420 }
                    VTextField { id: destructAmount; objectName: "destructAmountField"; label: qsTr("How many"); placeholderText: label; inputMethodHints: Qt.ImhDigitsOnly }
                }

                OperationCard {
                    page: page
                    op: "signer"
                    title: qsTr("Hand the control node over")
                    ready: page.fromAddress !== "" && signerContract.text !== "" && page.chainId > 0
                    Layout.fillWidth: true
                    onReviewRequested: page.review(op, uuid => page.tokensModule.computeSetSignerFee(uuid, page.communityId,
                        page.chainId, signerContract.text, page.fromAddress))
                    VTextField { id: signerContract; objectName: "signerContractField"; label: qsTr("Owner token contract address"); placeholderText: label; Layout.fillWidth: true; Layout.maximumWidth: 420 }
                }

                Text {
                    text: qsTr("Tokens of the community")
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.bodySize
                    font.bold: true
                    color: Theme.text
                }
                // Each token with what is left to mint, and below it who holds it.
                Repeater {
                    model: page.tokensModel
                    delegate: ColumnLayout {
                        id: tokenRow
                        required property string name
                        required property string symbol
                        required property string supply
                        required property string remainingSupply
                        required property bool infiniteSupply
                        required property int deployState
                        required property int privilegesLevel
                        required property string chainName
                        required property var tokenOwnersModel
                        Layout.fillWidth: true
                        spacing: 2
                        VLabel {
                            objectName: "communityTokenRow_" + tokenRow.symbol
                            Layout.fillWidth: true
                            text: qsTr("%1 (%2)%3, supply %4%5, %6").arg(tokenRow.name).arg(tokenRow.symbol)
                                  .arg(tokenRow.chainName !== "" ? ", " + tokenRow.chainName : "")
                                  .arg(tokenRow.infiniteSupply ? qsTr("unlimited") : tokenRow.supply)
                                  .arg(tokenRow.infiniteSupply || tokenRow.deployState !== 2 || tokenRow.privilegesLevel !== 2
                                       ? "" : qsTr(", %1 left to mint").arg(tokenRow.remainingSupply))
                                  .arg(tokenRow.deployState === 2 ? qsTr("deployed") : tokenRow.deployState === 0 ? qsTr("failed") : qsTr("deploying"))
                        }
                        Repeater {
                            model: tokenRow.privilegesLevel === 2 ? tokenRow.tokenOwnersModel : null
                            delegate: VLabel {
                                required property string name
                                required property string walletAddress
                                required property string amount
                                objectName: "communityTokenHolder_" + tokenRow.symbol + "_" + walletAddress.toLowerCase()
                                Layout.fillWidth: true
                                leftPadding: Theme.padding
                                color: Theme.mutedText
                                text: qsTr("Held by %1: %2").arg(name !== "" ? name + " (" + walletAddress + ")" : walletAddress)
                                      .arg(amount)
                            }
                        }
                    }
                }
            }
        }
    }
}
