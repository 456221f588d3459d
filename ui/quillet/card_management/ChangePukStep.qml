// Changing the card's PUK: the current PIN and the new PUK.
import QtQuick
import QtQuick.Layouts
import "../../controls"

ColumnLayout {
    id: page

    required property CardFlow flow

    function begin() { pukPinField.forceActiveFocus() }
    function clear() {
        pukPinField.text = ""
        newPukField.text = ""
    }

    visible: flow.page === "puk"
    spacing: Theme.spacing
    VTextField { id: pukPinField; objectName: "cardPukPinField"; secret: true; label: qsTr("Current PIN"); placeholderText: label; Layout.fillWidth: true }
    VTextField { id: newPukField; objectName: "cardNewPukField"; secret: true; label: qsTr("New PUK"); placeholderText: label; Layout.fillWidth: true
        onAccepted: submitPukButton.clicked() }
    VButton {
        id: submitPukButton
        objectName: "cardSubmitPukButton"
        primary: true
        text: qsTr("Change PUK")
        enabled: pukPinField.text !== "" && newPukField.text !== ""
        onClicked: { page.flow.page = "working"; page.flow.module.startChangeQuilletPUK(pukPinField.text, newPukField.text, "") }
    }
}
