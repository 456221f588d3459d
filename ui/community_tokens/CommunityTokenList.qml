// The tokens of a community on its Tokens page: each with its chain, supply, what is left
// to mint and its deploy state, and below an ordinary token who holds it. Names come
// from the community and the holders and are shown as plain text.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

ColumnLayout {
    id: tokenList

    // The community's tokens (a TokenModel).
    property var tokensModel: null

    spacing: Theme.spacing

    Text {
        text: qsTr("Tokens of the community")
        textFormat: Text.PlainText
        font.pixelSize: Theme.bodySize
        font.bold: true
        color: Theme.text
    }
    // Each token with what is left to mint, and below it who holds it.
    Repeater {
        model: tokenList.tokensModel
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
                text: qsTr("%1 (%2)%3, supply %4%5, %6").arg(ShownText.line(tokenRow.name)).arg(ShownText.line(tokenRow.symbol))
                      .arg(tokenRow.chainName !== "" ? ", " + tokenRow.chainName : "")
                      .arg(tokenRow.infiniteSupply ? qsTr("unlimited") : tokenRow.supply)
                      .arg(tokenRow.infiniteSupply || tokenRow.deployState !== DeployState.Deployed
                           || tokenRow.privilegesLevel !== PrivilegesLevel.Community
                           ? "" : qsTr(", %1 left to mint").arg(tokenRow.remainingSupply))
                      .arg(tokenRow.deployState === DeployState.Deployed ? qsTr("deployed")
                           : tokenRow.deployState === DeployState.Failed ? qsTr("failed") : qsTr("deploying"))
            }
            Repeater {
                model: tokenRow.privilegesLevel === PrivilegesLevel.Community ? tokenRow.tokenOwnersModel : null
                delegate: VLabel {
                    required property string name
                    required property string walletAddress
                    required property string amount
                    objectName: "communityTokenHolder_" + tokenRow.symbol + "_" + walletAddress.toLowerCase()
                    Layout.fillWidth: true
                    leftPadding: Theme.padding
                    color: Theme.mutedText
                    text: qsTr("Held by %1: %2").arg(name !== "" ? ShownText.line(name) + " (" + walletAddress + ")" : walletAddress)
                          .arg(amount)
                }
            }
        }
    }
}
