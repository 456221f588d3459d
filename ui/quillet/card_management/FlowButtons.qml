// The card's flows, two to a row so that the dialog fits a small window; a pick is
// announced by `chosen` with the flow's page name.
import QtQuick
import QtQuick.Layouts
import "../../controls"

GridLayout {
    id: buttons
    objectName: "cardFlowButtons"

    // The card management module's view.
    required property var module
    // The first flow's button, where the keyboard starts.
    readonly property Item firstButton: changePinButton
    signal chosen(string page)
    signal closeRequested()

    // The card in the reader holds a keypair the app does not know, or one it keeps on a card.
    readonly property bool cardKeypairUnknown: !!module && module.keyUid !== "" && !module.cardKeypairKnown
    readonly property bool cardKeypairInUse: !!module && module.keyUid !== "" && module.cardKeypairOnCard

    columns: 2
    columnSpacing: Theme.spacing
    rowSpacing: Theme.spacing
    VButton {
        id: changePinButton
        objectName: "cardChangePinButton"
        text: qsTr("Change PIN")
        Layout.fillWidth: true
        onClicked: buttons.chosen("pin")
    }
    VButton {
        objectName: "cardChangePukButton"
        text: qsTr("Change PUK")
        Layout.fillWidth: true
        onClicked: buttons.chosen("puk")
    }
    VButton {
        objectName: "cardRenameButton"
        text: qsTr("Rename")
        Layout.fillWidth: true
        onClicked: buttons.chosen("rename")
    }
    VButton {
        objectName: "cardUnblockButton"
        text: qsTr("Unblock with the PUK")
        Layout.fillWidth: true
        onClicked: buttons.chosen("unblock")
    }
    VButton {
        objectName: "cardUnblockPhraseButton"
        text: qsTr("Unblock with the recovery phrase")
        Layout.fillWidth: true
        onClicked: buttons.chosen("recover")
    }
    VButton {
        objectName: "cardMoveKeypairButton"
        text: qsTr("Put a keypair onto the card")
        Layout.fillWidth: true
        onClicked: buttons.chosen("move")
    }
    VButton {
        objectName: "cardImportButton"
        text: qsTr("Put a new recovery phrase onto the card")
        Layout.fillWidth: true
        // A card with keys keeps them: it takes new ones only after a factory reset.
        enabled: !!buttons.module && buttons.module.quilletState === "empty-quillet"
        onClicked: buttons.chosen("import")
    }
    VButton {
        objectName: "cardAddKeypairButton"
        text: qsTr("Add the card's keypair to the app")
        Layout.fillWidth: true
        enabled: buttons.cardKeypairUnknown
        onClicked: buttons.chosen("add")
    }
    VButton {
        objectName: "cardStopUsingButton"
        text: qsTr("Stop using this card")
        Layout.fillWidth: true
        enabled: buttons.cardKeypairInUse
        onClicked: buttons.chosen("stop")
    }
    VButton {
        objectName: "cardFactoryResetButton"
        text: qsTr("Factory reset")
        destructive: true
        Layout.fillWidth: true
        onClicked: buttons.chosen("reset")
    }
    VButton {
        objectName: "cardCloseButton"
        text: qsTr("Close")
        Layout.fillWidth: true
        onClicked: buttons.closeRequested()
    }
}
