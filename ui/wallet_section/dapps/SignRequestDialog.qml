// A dapp asks for a signature: the dapp, the account and the challenge it wants signed,
// shown as plain text (a hex challenge that holds text shows that text), the dapp's texts
// with their control and formatting characters as visible marks (ShownText): what is
// signed is the challenge as it came. Sign runs through the main window's signing
// dialog; Reject (or Escape) refuses the request.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veltrix.Chat
import "../../controls"
import "dapp_texts.js" as DappTexts

VDialog {
    id: dialog
    objectName: "dappSignRequestDialog"

    property var controller: null
    property alias walletConnect: signing.walletConnect
    property alias mainModule: signing.mainModule
    property string requestId: ""
    property var request: ({})
    readonly property string challenge: DappTexts.challengeText(request.challenge)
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
        if (signing.busy) return
        failure = ""
        signing.signMessage(request.address || "", challenge)
    }
    function rejectRequest() {
        if (answered) return
        answered = true
        if (controller) controller.rejectSigning(signing.topic, requestId)
        close()
    }

    title: qsTr("Signature requested by %1").arg(ShownText.line(request.name || request.url || qsTr("a dapp")))
    // A field's width, or what a narrow window leaves: the content (its buttons too) never
    // reaches past the dialog's edge.
    contentWidth: Math.min(Theme.fieldWidth, parent ? parent.width - 2 * Theme.padding - leftPadding - rightPadding : Theme.fieldWidth)
    initialFocus: signButton
    closePolicy: signing.busy ? Popup.NoAutoClose : Popup.CloseOnEscape
    onClosed: if (!answered) rejectRequest()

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
                    dialog.failure = qsTr("Nothing was signed.")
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
            text: qsTr("Account: %1").arg(dialog.request.address || "")
            wrapMode: Text.WrapAnywhere
            Layout.fillWidth: true
        }
        VLabel { text: qsTr("Message"); font.bold: true }
        ScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(160, challengeText.implicitHeight + Theme.spacing)
            clip: true
            TextArea {
                id: challengeText
                objectName: "dappSignChallenge"
                readOnly: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.WrapAnywhere
                text: ShownText.lines(dialog.challenge)
                color: Theme.text
                selectByMouse: true
                activeFocusOnTab: true
                Accessible.name: qsTr("Message to sign")
                background: Rectangle { color: Theme.background; radius: Theme.radius / 2 }
            }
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
                enabled: !signing.busy && (dialog.request.address || "") !== ""
                onClicked: dialog.signRequest()
            }
        }
    }
}
