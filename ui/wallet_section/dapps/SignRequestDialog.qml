// A dapp asks for a signature: the dapp, the account and what it wants signed, read by
// its method as the WalletConnect screens read a request. A message (personal_sign,
// eth_sign) shows its text, or its bytes in hex with their size when they are not text
// (then it is not signed: it would be signed as other bytes); typed data (version 3 or 4)
// shows its primary type, its domain with the domain's chain (and a warning when that is
// another chain than the dapp's) and its message's fields. The box says how long its
// text is and scrolls, by mouse and by the keyboard. Only the account the dapp was given
// signs. Every text of the dapp's shows its control and formatting characters as marks
// (ShownText). Sign runs through the main window's signing dialog; Reject (or Escape)
// refuses the request.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veltrix.Chat
import "../../controls"
import ".."
import "dapp_texts.js" as DappTexts
import "wallet_connect.js" as WalletConnect

VDialog {
    id: dialog
    objectName: "dappSignRequestDialog"

    // The networks' view, for the chains' names; null where there is none.
    required property WalletNetworksView networks
    property var controller: null
    property alias walletConnect: signing.walletConnect
    property alias mainModule: signing.mainModule
    property string requestId: ""
    property var request: ({})
    // What is asked, by the request's method.
    readonly property var asked: WalletConnect.signingOf(request.method, request.address, request.challenge)
    readonly property bool accountGiven: String(request.address || "") !== ""
                                         && String(request.address || "").toLowerCase() === String(request.sharedAccount || "").toLowerCase()
    readonly property string refusal: asked.kind === "" ? qsTr("The wallet does not answer %1.").arg(ShownText.line(String(request.method || "")))
        : !accountGiven ? qsTr("The dapp was not given this account.")
        : asked.kind === "message" && asked.text === null ? qsTr("The message is not text and is not signed here.")
        : ""
    readonly property bool typedData: asked.kind === "typedData"
    // The dapp's chain, and the typed data's domain's when it names one.
    readonly property int dappChain: Number(request.chainId || 0)
    readonly property var domainChain: typedData ? asked.domain.chainId : null
    readonly property bool otherChain: domainChain !== null && dappChain > 0 && domainChain !== dappChain
    // What the box shows: the message's text, its bytes in hex when they are no text, or
    // the typed data's message.
    readonly property bool bytesOnly: asked.kind === "message" && asked.text === null && /^0x([0-9a-fA-F]{2})*$/.test(asked.full)
    readonly property string boxText: typedData ? asked.message : asked.text !== null ? asked.text : asked.full
    readonly property var boxSize: DappTexts.textSize(boxText)
    property bool answered: false
    property string failure: ""

    function show(id, payload) {
        requestId = id
        request = DappTexts.parsed(payload)
        failure = ""
        answered = false
        open()
    }
    function signRequest() {
        if (signing.busy || refusal !== "") return
        failure = ""
        if (typedData) signing.signTypedData(String(request.address), asked.payload, dappChain, asked.legacy)
        else signing.signMessage(String(request.address), asked.text)
    }
    function rejectRequest() {
        if (answered) return
        answered = true
        if (controller) controller.rejectSigning(signing.topic, requestId)
        close()
    }
    function count(n, one, many) { return (n === 1 ? one : many).arg(WalletText.number(n, 0, true)) }

    title: qsTr("Signature requested by %1").arg(ShownText.line(request.name || request.url || qsTr("a dapp")))
    // A field's width, or what a narrow window leaves: the content (its buttons too) never
    // reaches past the dialog's edge.
    contentWidth: Math.min(Theme.fieldWidth, parent ? parent.width - 2 * Theme.padding - leftPadding - rightPadding : Theme.fieldWidth)
    initialFocus: refusal === "" ? signButton : rejectButton
    closePolicy: signing.busy ? Popup.NoAutoClose : Popup.CloseOnEscape
    onClosed: if (!answered) rejectRequest()

    NetworkNames { id: networkNames; networks: dialog.networks }

    ColumnLayout {
        objectName: "dappSignContent"
        // The request this dialog answers, for tests that find the dialog by its content.
        readonly property string requestId: dialog.requestId
        spacing: Theme.spacing
        width: dialog.availableWidth

        DappSigning {
            id: signing
            visible: false
            requestId: dialog.requestId
            onDone: function(data) {
                if (data === "") {
                    dialog.failure = signing.refusal !== ""
                                     ? qsTr("Nothing was signed: %1").arg(ShownText.line(signing.refusal))
                                     : qsTr("Nothing was signed.")
                    return
                }
                dialog.answered = true
                if (dialog.controller && dialog.controller.approveSigning(signing.topic, dialog.requestId, data))
                    dialog.close()
                else
                    dialog.failure = qsTr("The signature could not be sent to the dapp.")
            }
        }
        VLabel {
            objectName: "dappSignUrl"
            text: ShownText.line(dialog.request.url || "")
            wrapMode: Text.WrapAnywhere
            color: Theme.mutedText
            Layout.fillWidth: true
        }
        VLabel {
            objectName: "dappSignAccount"
            text: qsTr("Account: %1").arg(ShownText.line(String(dialog.request.address || "")))
            wrapMode: Text.WrapAnywhere
            Layout.fillWidth: true
        }
        VLabel {
            objectName: "dappSignKind"
            text: dialog.typedData ? qsTr("Typed data") : qsTr("Message")
            font.bold: true
        }
        GridLayout {
            visible: dialog.typedData
            columns: 2
            columnSpacing: Theme.spacing
            Layout.fillWidth: true
            VLabel { text: qsTr("Type"); color: Theme.mutedText }
            VLabel {
                objectName: "dappSignPrimaryType"
                text: ShownText.line(dialog.asked.primaryType)
                wrapMode: Text.WrapAnywhere
                Layout.fillWidth: true
            }
            VLabel { text: qsTr("Domain"); color: Theme.mutedText }
            VLabel {
                objectName: "dappSignDomain"
                text: dialog.asked.domain.version !== ""
                      ? qsTr("%1, version %2").arg(ShownText.line(dialog.asked.domain.name)).arg(ShownText.line(dialog.asked.domain.version))
                      : ShownText.line(dialog.asked.domain.name)
                wrapMode: Text.WrapAnywhere
                Layout.fillWidth: true
            }
            VLabel { text: qsTr("Chain"); color: Theme.mutedText }
            VLabel {
                objectName: "dappSignDomainChain"
                text: dialog.domainChain !== null ? networkNames.name(dialog.domainChain) : qsTr("None named")
                wrapMode: Text.WrapAnywhere
                Layout.fillWidth: true
            }
            VLabel { text: qsTr("Contract"); color: Theme.mutedText; visible: dialog.asked.domain.contract !== "" }
            VLabel {
                objectName: "dappSignDomainContract"
                visible: dialog.asked.domain.contract !== ""
                text: ShownText.line(dialog.asked.domain.contract)
                wrapMode: Text.WrapAnywhere
                Layout.fillWidth: true
            }
        }
        ErrorText {
            objectName: "dappSignChainWarning"
            text: dialog.otherChain
                  ? qsTr("This typed data is for %1, not for %2, the chain the dapp is connected on.")
                        .arg(networkNames.name(dialog.domainChain)).arg(networkNames.name(dialog.dappChain))
                  : ""
            Layout.fillWidth: true
        }
        VLabel {
            id: sizeLabel
            objectName: "dappSignSize"
            text: dialog.bytesOnly
                  ? dialog.count((dialog.asked.full.length - 2) / 2, qsTr("%1 byte, not text"), qsTr("%1 bytes, not text"))
                  : qsTr("%1, %2").arg(dialog.count(dialog.boxSize.characters, qsTr("%1 character"), qsTr("%1 characters")))
                                  .arg(dialog.count(dialog.boxSize.lines, qsTr("%1 line"), qsTr("%1 lines")))
            color: Theme.mutedText
            Layout.fillWidth: true
        }
        ScrollView {
            id: challengeView
            objectName: "dappSignChallengeView"
            // Moves what the box shows by that many pixels, within its text.
            function scrollBy(pixels) {
                const bar = ScrollBar.vertical
                const height = Math.max(1, challengeText.height)
                bar.position = Math.max(0, Math.min(1 - bar.size, bar.position + pixels / height))
            }
            // The box's scroll bar, for tests that read where it stands.
            readonly property Item bar: ScrollBar.vertical
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(Theme.fieldWidth / 2, challengeText.implicitHeight + Theme.spacing)
            clip: true
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            // Shown as long as there is more than the box holds, not only while it moves.
            ScrollBar.vertical.policy: challengeText.implicitHeight > challengeView.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            // A thumb that can be seen and taken, however long the text.
            ScrollBar.vertical.minimumSize: 0.1
            TextArea {
                id: challengeText
                objectName: "dappSignChallenge"
                readOnly: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.WrapAnywhere
                text: ShownText.lines(dialog.boxText)
                color: Theme.text
                selectByMouse: true
                activeFocusOnTab: true
                Accessible.name: dialog.typedData ? qsTr("Typed data to sign") : qsTr("Message to sign")
                Accessible.description: sizeLabel.text
                background: Rectangle {
                    color: Theme.background
                    radius: Theme.radius / 2
                    border.width: challengeText.activeFocus ? 1 : 0
                    border.color: Theme.focus
                }
                // The text is read, not edited: the arrows, the page keys, Home and End scroll it.
                Keys.onPressed: function(event) {
                    const line = challengeText.font.pixelSize > 0 ? challengeText.font.pixelSize * 1.5 : 18
                    const page = challengeView.height - line
                    const steps = {}
                    steps[Qt.Key_Down] = line
                    steps[Qt.Key_Up] = -line
                    steps[Qt.Key_PageDown] = page
                    steps[Qt.Key_PageUp] = -page
                    steps[Qt.Key_End] = challengeText.height
                    steps[Qt.Key_Home] = -challengeText.height
                    if (steps[event.key] === undefined) return
                    challengeView.scrollBy(steps[event.key])
                    event.accepted = true
                }
            }
        }
        ErrorText {
            objectName: "dappSignRefusal"
            text: dialog.refusal
            Layout.fillWidth: true
        }
        ErrorText {
            objectName: "dappSignError"
            text: dialog.failure
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: Theme.spacing
            Layout.alignment: Qt.AlignRight
            VButton {
                id: rejectButton
                objectName: "dappSignReject"
                text: qsTr("Reject")
                enabled: !signing.busy
                onClicked: dialog.rejectRequest()
            }
            VButton {
                id: signButton
                objectName: "dappSignApprove"
                text: signing.busy ? qsTr("Signing…") : qsTr("Sign")
                primary: true
                enabled: !signing.busy && dialog.refusal === ""
                onClicked: dialog.signRequest()
            }
        }
    }
}
