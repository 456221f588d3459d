// The operations of the Tokens page, each a card: deploy the owner and token master
// tokens, then new collectibles and assets; airdrop them, burn them, destroy them remotely
// at a holder and hand the control node over. Each card asks its page for the fee and
// shows where its operation stands.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

ColumnLayout {
    id: cards

    // The page (CommunityTokensPage) that reviews and signs the operations.
    required property var page
    // The token chosen for a remote destruct, as a row of the page's usable tokens.
    readonly property int destructIndex: destructToken.currentIndex

    spacing: Theme.spacing

    OperationCard {
        page: cards.page
        op: "ownerTokens"
        title: qsTr("Owner and token master tokens")
        ready: cards.page.fromAddress !== "" && cards.page.chainId > 0 && !cards.page.ownerTokensListed
        Layout.fillWidth: true
        onReviewRequested: cards.page.review(op, uuid => cards.page.tokensModule.computeDeployTokenOwnerFee(
            uuid, cards.page.communityId, cards.page.fromAddress, "", "", ownerDescription.text, "", "",
            masterDescription.text, cards.page.chainId, ""))
        VLabel {
            Layout.fillWidth: true
            color: Theme.mutedText
            text: cards.page.ownerTokensListed ? qsTr("The community has its owner and token master tokens.")
                                               : qsTr("Deploy these first: they let you mint and manage the community's tokens.")
        }
        VTextField { id: ownerDescription; objectName: "ownerTokenDescriptionField"; label: qsTr("Owner token description"); placeholderText: label }
        VTextField { id: masterDescription; objectName: "masterTokenDescriptionField"; label: qsTr("Token master token description"); placeholderText: label }
    }

    OperationCard {
        page: cards.page
        op: "deploy"
        title: qsTr("New token")
        ready: cards.page.fromAddress !== "" && cards.page.chainId > 0 && tokenName.text !== "" && tokenSymbol.text !== ""
               && (infiniteSupply.checked || /^[0-9]+$/.test(tokenSupply.text))
        Layout.fillWidth: true
        onReviewRequested: cards.page.review(op, uuid => assetKind.checked
            ? cards.page.tokensModule.computeDeployAssetsFee(uuid, cards.page.communityId, cards.page.fromAddress,
                  tokenName.text, tokenSymbol.text, tokenDescription.text, tokenSupply.text, infiniteSupply.checked, cards.page.chainId, "")
            : cards.page.tokensModule.computeDeployCollectiblesFee(uuid, cards.page.communityId, cards.page.fromAddress,
                  tokenName.text, tokenSymbol.text, tokenDescription.text, tokenSupply.text, infiniteSupply.checked,
                  transferable.checked, selfDestruct.checked, cards.page.chainId, ""))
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
        page: cards.page
        op: "airdrop"
        title: qsTr("Airdrop")
        ready: cards.page.fromAddress !== "" && airdropToken.currentIndex >= 0 && /^[0-9]+$/.test(airdropAmount.text)
               && airdropWallets.text.trim() !== ""
        Layout.fillWidth: true
        onReviewRequested: cards.page.review(op, uuid => cards.page.tokensModule.computeAirdropFee(uuid,
            cards.page.communityId,
            JSON.stringify([{ contractUniqueKey: cards.page.contractKeyOf(airdropChoices.rows[airdropToken.currentIndex].key),
                              amount: airdropAmount.text }]),
            JSON.stringify(airdropWallets.text.split(/[\s,]+/).filter(w => w !== "")), cards.page.fromAddress))
        // What the community offers to airdrop: its own tokens of the portal's
        // token lists, as a permission would name them.
        TokenListChoices {
            id: airdropChoices
            assets: cards.page.portal ? cards.page.portal.tokenList : null
            collectibles: cards.page.portal ? cards.page.portal.collectiblesModel : null
            communityId: cards.page.communityId
            onlyCommunity: true
            privilegesLevel: PrivilegesLevel.Community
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
                enabled: cards.page.fromAddress !== ""
                Accessible.name: qsTr("Airdrop to the chosen account")
                onClicked: airdropWallets.text = cards.page.fromAddress
            }
        }
    }

    OperationCard {
        page: cards.page
        op: "burn"
        title: qsTr("Burn")
        ready: cards.page.fromAddress !== "" && burnToken.currentIndex >= 0 && /^[0-9]*[1-9][0-9]*$/.test(burnAmount.text)
        Layout.fillWidth: true
        onReviewRequested: cards.page.review(op, uuid => cards.page.tokensModule.computeBurnFee(uuid,
            cards.page.usableTokens[burnToken.currentIndex].key, burnAmount.text, cards.page.fromAddress))
        ComboBox {
            id: burnToken
            objectName: "burnTokenBox"
            model: cards.page.usableTokens.map(t => t.label)
            Accessible.name: qsTr("Token to burn")
            Layout.fillWidth: true; Layout.minimumWidth: 100; Layout.maximumWidth: 280
        }
        VTextField { id: burnAmount; objectName: "burnAmountField"; label: qsTr("Amount to burn"); placeholderText: label; inputMethodHints: Qt.ImhDigitsOnly }
    }

    OperationCard {
        page: cards.page
        op: "destruct"
        title: qsTr("Remote destruct")
        ready: cards.page.fromAddress !== "" && destructToken.currentIndex >= 0 && destructHolder.text !== ""
               && /^[0-9]*[1-9][0-9]*$/.test(destructAmount.text)
        Layout.fillWidth: true
        onReviewRequested: cards.page.review(op, uuid => cards.page.tokensModule.computeSelfDestructFee(uuid,
            JSON.stringify([{ walletAddress: destructHolder.text, amount: Number(destructAmount.text) }]),
            cards.page.usableTokens[destructToken.currentIndex].key, cards.page.fromAddress))
        ComboBox {
            id: destructToken
            objectName: "destructTokenBox"
            model: cards.page.usableTokens.map(t => t.label)
            Accessible.name: qsTr("Collectible to destroy")
            Layout.fillWidth: true; Layout.minimumWidth: 100; Layout.maximumWidth: 280
        }
        VTextField { id: destructHolder; objectName: "destructHolderField"; label: qsTr("Holder's address"); placeholderText: label; Layout.fillWidth: true; Layout.maximumWidth: 420 }
        VTextField { id: destructAmount; objectName: "destructAmountField"; label: qsTr("How many"); placeholderText: label; inputMethodHints: Qt.ImhDigitsOnly }
    }

    OperationCard {
        page: cards.page
        op: "signer"
        title: qsTr("Hand the control node over")
        ready: cards.page.fromAddress !== "" && signerContract.text !== "" && cards.page.chainId > 0
        Layout.fillWidth: true
        onReviewRequested: cards.page.review(op, uuid => cards.page.tokensModule.computeSetSignerFee(uuid,
            cards.page.communityId, cards.page.chainId, signerContract.text, cards.page.fromAddress))
        VTextField { id: signerContract; objectName: "signerContractField"; label: qsTr("Owner token contract address"); placeholderText: label; Layout.fillWidth: true; Layout.maximumWidth: 420 }
    }
}
