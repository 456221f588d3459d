// Unblocking the card with the PUK and a new PIN.
import QtQuick
import QtQuick.Layouts
import "../../controls"

ColumnLayout {
    id: page

    required property CardFlow flow

    function begin() { unblockPukField.forceActiveFocus() }
    function clear() {
        unblockPukField.text = ""
        unblockPinField.text = ""
    }

    visible: flow.page === "unblock"
    spacing: Theme.spacing
    VTextField { id: unblockPukField; objectName: "cardUnblockPukField"; secret: true; label: qsTr("PUK"); placeholderText: label; Layout.fillWidth: true }
    VTextField { id: unblockPinField; objectName: "cardUnblockPinField"; secret: true; label: qsTr("New PIN"); placeholderText: label; Layout.fillWidth: true
        onAccepted: submitUnblockButton.clicked() }
    VButton {
        id: submitUnblockButton
        objectName: "cardSubmitUnblockButton"
        primary: true
        text: qsTr("Unblock")
        enabled: unblockPukField.text !== "" && unblockPinField.text !== ""
        onClicked: { page.flow.page = "working"; page.flow.module.startUnblockQuilletUsingPuk(unblockPinField.text, unblockPukField.text, "") }
    }
}
