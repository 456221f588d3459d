// The factory reset: everything on the card goes.
import QtQuick
import QtQuick.Layouts
import "../../controls"

ColumnLayout {
    id: page

    required property CardFlow flow

    function begin() { confirmResetButton.forceActiveFocus() }
    function clear() {}

    visible: flow.page === "reset"
    spacing: Theme.spacing
    VLabel {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: qsTr("A factory reset erases the keys, the name and the pairings on the card.")
    }
    VButton {
        id: confirmResetButton
        objectName: "cardConfirmResetButton"
        destructive: true
        text: qsTr("Reset the card")
        onClicked: { page.flow.page = "working"; page.flow.module.startFactoryReset(page.flow.module.quilletUid) }
    }
}
