// Receiving to the selected account: its name, its whole address as text one can
// select, the address as a QR code, and "Copy address", which puts the address on
// the clipboard. Escape or Close closes it. The account's name comes from the user
// and shows as plain text.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "receiveDialog"

    // The wallet header's view (walletSectionOverview), which names the account.
    property WalletOverviewView overview: null
    readonly property string accountName: overview && overview.name ? String(overview.name) : ""
    readonly property string address: overview ? overview.mixedcaseAddress : ""

    function copyAddress() {
        if (address === "") return
        addressText.selectAll()
        addressText.copy()
        addressText.deselect()
        copied.visible = true
    }

    // Also the dialog's accessible name.
    title: qsTr("Receive")
    initialFocus: copyButton
    onOpened: copied.visible = false
    // Another account shown meanwhile (a paired device removes this one, say) has
    // another address: "Copied" no longer speaks of it. All accounts have none to show.
    onAddressChanged: {
        copied.visible = false
        if (address === "" && opened) close()
    }

    // The whole address on one line.
    TextMetrics {
        id: addressWidth
        font: addressText.font
        text: dialog.address
    }

    Column {
        spacing: Theme.spacing
        width: Math.max(Theme.fieldWidth, Math.ceil(addressWidth.advanceWidth) + Theme.spacing + 2)

        VLabel {
            objectName: "receiveAccountName"
            width: parent.width
            text: dialog.accountName
            font.bold: true
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            Accessible.name: qsTr("Account %1").arg(text)
        }
        Image {
            objectName: "receiveQrCode"
            anchors.horizontalCenter: parent.horizontalCenter
            // One pixel per module, drawn a whole number of times larger and unsmoothed,
            // so that each module stays a sharp square.
            readonly property int moduleSize: Math.max(1, Math.floor(200 / Math.max(1, implicitWidth)))
            width: implicitWidth * moduleSize
            height: implicitHeight * moduleSize
            smooth: false
            source: dialog.overview ? dialog.overview.addressQrCode : ""
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTr("QR code of the address")
        }
        // A frame around the address shows when it has the keyboard focus, where the
        // arrows with Shift select part of it.
        Rectangle {
            width: parent.width
            height: addressText.implicitHeight + Theme.spacing
            radius: Theme.radius
            color: "transparent"
            border.width: addressText.activeFocus ? 2 : 0
            border.color: Theme.focus
            TextEdit {
                id: addressText
                objectName: "receiveAddress"
                anchors.fill: parent
                anchors.margins: Theme.spacing / 2
                text: dialog.address
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                selectByKeyboard: true
                activeFocusOnTab: true
                persistentSelection: false
                wrapMode: TextEdit.WrapAnywhere
                color: Theme.text
                selectionColor: Theme.accent
                selectedTextColor: Theme.accentText
                font.family: "monospace"
                font.pixelSize: Theme.bodySize
                KeyNavigation.tab: copyButton
                Accessible.role: Accessible.EditableText
                Accessible.name: qsTr("Address %1").arg(text)
            }
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: copyButton
                objectName: "receiveCopyButton"
                text: qsTr("Copy address")
                enabled: dialog.address !== ""
                KeyNavigation.tab: closeButton
                onClicked: dialog.copyAddress()
            }
            VButton {
                id: closeButton
                objectName: "receiveCloseButton"
                text: qsTr("Close")
                KeyNavigation.tab: addressText
                onClicked: dialog.close()
            }
        }
        VLabel {
            id: copied
            objectName: "receiveCopied"
            visible: false
            text: qsTr("Address copied")
            color: Theme.mutedText
            Accessible.role: Accessible.StatusBar
        }
    }
}
