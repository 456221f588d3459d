// Managing the card in the reader: its state, PIN and PUK attempts, free slots and name,
// and one page per card flow (the files of card_management/: change the PIN or the PUK,
// rename, unblock with the PUK or the recovery phrase, factory reset, put a keypair of
// the app onto the card, put a new recovery phrase onto an empty card, add the card's
// keypair to the app, stop using a card for a keypair). A flow's page asks for what it
// needs, masked where it is secret, then shows that the card is working, and at the end
// says in plain words how it went.
import QtQuick
import QtQuick.Layouts
import "../controls"
import "card_management"

VDialog {
    id: dialog
    objectName: "cardManagementDialog"
    title: qsTr("Manage card")

    // The card management module's view.
    property var module: null
    // The logged-in profile's key UID: its keypair moves and stops by flows of its own.
    property string profileKeyUid: ""

    // Wide enough for the longest flow's name in each of the two columns; narrower
    // only in a window that has no room for it.
    width: parent ? Math.min(720, parent.width - 32) : 720
    initialFocus: flowButtons.firstButton
    // Opened straight at a keypair's stop page (from the Cards list): its first field.
    onOpened: if (cardFlow.page === "stop") stopStep.takeFocus()
    onClosed: { clearFields(); cardFlow.show("overview") }

    // The page of each flow, by the name the overview's buttons give.
    readonly property var steps: ({ "pin": pinStep, "puk": pukStep, "rename": renameStep, "unblock": unblockStep,
                                    "recover": recoverStep, "move": moveStep, "import": importStep,
                                    "add": addStep, "reset": resetStep })
    function openFlow(name) {
        if (name === "stop") return openStop("")
        cardFlow.show(name)
        steps[name].begin()
    }
    // Stopping the use of a card for a keypair: the one given, else the card's own.
    function openStop(keyUid) {
        cardFlow.show("stop")
        stopStep.begin(keyUid)
    }
    function clearFields() {
        for (const name in steps) steps[name].clear()
        stopStep.clear()
        cardFlow.forgetImport()
    }

    CardFlow {
        id: cardFlow
        module: dialog.module
        onFinished: resultStep.begin()
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacing

        CardStatus { module: dialog.module }

        FlowButtons {
            id: flowButtons
            visible: cardFlow.page === "overview"
            module: dialog.module
            onChosen: function(page) { dialog.openFlow(page) }
            onCloseRequested: dialog.close()
        }

        ChangePinStep { id: pinStep; flow: cardFlow }
        ChangePukStep { id: pukStep; flow: cardFlow }
        RenameStep { id: renameStep; flow: cardFlow }
        UnblockStep { id: unblockStep; flow: cardFlow }
        RecoverStep { id: recoverStep; flow: cardFlow }
        MoveStep { id: moveStep; flow: cardFlow; profileKeyUid: dialog.profileKeyUid }
        ImportStep { id: importStep; flow: cardFlow }
        AddStep { id: addStep; flow: cardFlow }
        StopStep { id: stopStep; flow: cardFlow; profileKeyUid: dialog.profileKeyUid }
        ResetStep { id: resetStep; flow: cardFlow }

        VLabel {
            objectName: "cardWorkingText"
            visible: cardFlow.page === "working"
            text: qsTr("The card is working...")
        }

        ResultStep {
            id: resultStep
            flow: cardFlow
            onBackRequested: { dialog.clearFields(); cardFlow.show("overview"); flowButtons.firstButton.forceActiveFocus() }
        }

        VButton {
            objectName: "cardCancelFlowButton"
            visible: cardFlow.page !== "overview" && cardFlow.page !== "result" && cardFlow.page !== "working"
            text: qsTr("Cancel")
            onClicked: { dialog.clearFields(); cardFlow.show("overview") }
        }
    }
}
