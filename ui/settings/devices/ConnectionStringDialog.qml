// The connection string made for another device, as a QR code and as text, with the
// pairing's progress; or why no string could be made.
import QtQuick
import Veltrix.Chat
import QtQuick.Templates as T
import "../../controls"

VDialog {
    id: connectionDialog
    objectName: "connectionStringDialog"

    // The devices module (the pairing's state and the QR code), the string made for the
    // other device and why none was made, and the names of the pairing's states.
    required property var devices
    required property string connectionString
    required property string connectionError
    required property var stateNames
    // Centred in the window, not on this page, which may have scrolled.
    parent: T.Overlay.overlay
    title: qsTr("Connection string")
    initialFocus: closeConnection

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: connectionDialog.title
        VLabel {
            width: 320
            visible: connectionDialog.connectionError === ""
            text: connectionDialog.connectionString !== ""
                  ? qsTr("On the other device, choose to sync from another device and scan this code or enter the text below.")
                  : qsTr("No connection string could be made.")
        }
        ErrorText {
            objectName: "connectionStringErrorText"
            width: 320
            text: connectionDialog.connectionError !== ""
                  ? qsTr("No connection string could be made: %1.").arg(connectionDialog.connectionError) : ""
        }
        Image {
            objectName: "connectionStringQr"
            visible: connectionDialog.connectionString !== ""
            width: 240
            height: 240
            sourceSize.width: 240
            sourceSize.height: 240
            fillMode: Image.PreserveAspectFit
            // One pixel per module: scaled up sharp.
            smooth: false
            source: connectionDialog.connectionString !== "" && connectionDialog.devices ? connectionDialog.devices.qrCode(connectionDialog.connectionString) : ""
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTr("QR code of the connection string")
        }
        TextEdit {
            objectName: "connectionStringText"
            width: 320
            visible: connectionDialog.connectionString !== ""
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            textFormat: TextEdit.PlainText
            font.family: "monospace"
            font.pixelSize: Theme.smallSize
            color: Theme.text
            text: connectionDialog.connectionString
            Accessible.name: qsTr("Connection string")
        }
        VLabel {
            objectName: "connectionDialogStateText"
            width: 320
            // A set-up that made no string has no pairing to follow.
            visible: connectionDialog.connectionError === ""
            color: connectionDialog.devices && connectionDialog.devices.localPairingState === LocalPairingState.Error ? Theme.danger : Theme.mutedText
            text: connectionDialog.devices ? connectionDialog.stateNames[Math.max(0, Math.min(3, connectionDialog.devices.localPairingState))]
                                    + (connectionDialog.devices.localPairingError !== "" ? ": " + connectionDialog.devices.localPairingError : "")
                                  : ""
        }
        VButton {
            id: closeConnection
            objectName: "closeConnectionStringButton"
            text: qsTr("Close")
            onClicked: connectionDialog.close()
        }
    }
}
