// Changing the card's PIN: the current one and the new one.
import QtQuick
import QtQuick.Layouts
import "../../controls"

ColumnLayout {
    id: page

    required property CardFlow flow

    function begin() { currentPinField.forceActiveFocus() }
    function clear() {
        currentPinField.text = ""
        newPinField.text = ""
    }

    visible: flow.page === "pin"
    spacing: Theme.spacing
    VTextField { id: currentPinField; objectName: "cardCurrentPinField"; secret: true; label: qsTr("Current PIN"); placeholderText: label; Layout.fillWidth: true }
    VTextField { id: newPinField; objectName: "cardNewPinField"; secret: true; label: qsTr("New PIN"); placeholderText: label; Layout.fillWidth: true
        onAccepted: submitPinButton.clicked() }
    VButton {
        id: submitPinButton
        objectName: "cardSubmitPinButton"
        primary: true
        text: qsTr("Change PIN")
        enabled: currentPinField.text !== "" && newPinField.text !== ""
        onClicked: { page.flow.page = "working"; page.flow.module.startChangeQuilletPIN(currentPinField.text, newPinField.text, "") }
    }
}
