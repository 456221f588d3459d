// A dapp asks to connect: the user picks the account it may see and the chain, then
// approves, or rejects (Escape rejects too). The dapp's name and address are its own
// texts, shown as plain text with their control and formatting characters as visible
// marks (ShownText); its icon only from https or image data.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../../controls"
import "dapp_texts.js" as DappTexts

VDialog {
    id: dialog
    objectName: "dappConnectRequestDialog"

    // walletSection.dappsConnectorController
    property var controller: null
    // The wallet's accounts model (walletSectionAccounts.accounts).
    property var accounts: null
    property string requestId: ""
    property var request: ({})
    property string account: ""
    property int chainId: 1
    property bool answered: false
    property string failure: ""
    // The chains a dapp may be given.
    readonly property var chains: [{ id: 1, name: qsTr("Ethereum") }, { id: 11155111, name: qsTr("Sepolia") }]

    function show(id, payload) {
        requestId = id
        request = DappTexts.parsed(payload)
        account = ""
        chainId = 1
        failure = ""
        answered = false
        open()
    }
    function approveRequest() {
        if (!controller || account === "") return
        if (controller.approveConnection(requestId, account, JSON.stringify([chainId]))) {
            answered = true
            close()
        } else {
            failure = qsTr("The connection could not be approved.")
        }
    }
    function rejectRequest() {
        if (answered) return
        answered = true
        if (controller) controller.rejectConnection(requestId)
        close()
    }

    title: qsTr("Connect to %1").arg(ShownText.line(request.name || request.url || qsTr("a dapp")))
    // A field's width, or what a narrow window leaves: the content (its buttons too) never
    // reaches past the dialog's edge.
    contentWidth: Math.min(Theme.fieldWidth, parent ? parent.width - 2 * Theme.padding - leftPadding - rightPadding : Theme.fieldWidth)
    initialFocus: rejectButton
    onClosed: if (!answered) rejectRequest()

    ColumnLayout {
        objectName: "dappConnectContent"
        // The request this dialog answers, for tests that find the dialog by its content.
        readonly property string requestId: dialog.requestId
        spacing: Theme.spacing
        width: dialog.availableWidth

        RowLayout {
            spacing: Theme.spacing
            Image {
                objectName: "dappConnectIcon"
                source: DappTexts.safeImage(dialog.request.icon)
                visible: source != ""
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                fillMode: Image.PreserveAspectFit
                Accessible.ignored: true
            }
            ColumnLayout {
                VLabel {
                    objectName: "dappConnectName"
                    text: ShownText.line(dialog.request.name || "")
                    font.bold: true
                    wrapMode: Text.WrapAnywhere
                    Layout.fillWidth: true
                }
                VLabel {
                    objectName: "dappConnectUrl"
                    text: ShownText.line(dialog.request.url || "")
                    color: Theme.mutedText
                    wrapMode: Text.WrapAnywhere
                    Layout.fillWidth: true
                }
            }
        }
        VLabel { text: qsTr("Account the dapp may see"); font.bold: true }
        Flow {
            id: accountChoices
            objectName: "dappConnectAccounts"
            Layout.fillWidth: true
            spacing: Theme.spacing / 2
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Accounts")
            Repeater {
                model: dialog.accounts
                delegate: VButton {
                    required property string name
                    required property string address
                    required property string walletType
                    objectName: "dappConnectAccount_" + address
                    visible: walletType !== "watch"
                    compact: true
                    text: name
                    primary: dialog.account === address
                    Accessible.name: qsTr("Share %1").arg(name)
                    onClicked: dialog.account = address
                }
            }
        }
        VLabel { text: qsTr("Chain"); font.bold: true }
        Flow {
            objectName: "dappConnectChains"
            Layout.fillWidth: true
            spacing: Theme.spacing / 2
            Repeater {
                model: dialog.chains
                delegate: VButton {
                    required property var modelData
                    objectName: "dappConnectChain_" + modelData.id
                    compact: true
                    text: modelData.name
                    primary: dialog.chainId === modelData.id
                    onClicked: dialog.chainId = modelData.id
                }
            }
        }
        ErrorText {
            objectName: "dappConnectError"
            text: dialog.failure
            visible: text !== ""
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: Theme.spacing
            Layout.alignment: Qt.AlignRight
            VButton {
                id: rejectButton
                objectName: "dappConnectReject"
                text: qsTr("Reject")
                onClicked: dialog.rejectRequest()
            }
            VButton {
                objectName: "dappConnectApprove"
                text: qsTr("Connect")
                primary: true
                enabled: dialog.account !== ""
                onClicked: dialog.approveRequest()
            }
        }
    }
}
