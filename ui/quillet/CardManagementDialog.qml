// Managing the card in the reader: its state, PIN and PUK attempts, free slots and name,
// and one page per card flow (the files of card_management/: change the PIN or the PUK,
// rename, unblock with the PUK or the recovery phrase, factory reset, put a keypair of
// the app onto the card, put a new recovery phrase onto an empty card, add the card's
// keypair to the app, stop using a card for a keypair). A flow's page asks for what it
// needs, masked where it is secret, then shows that the card is working, and at the end
// says in plain words how it went. Only the page of the flow under way is made.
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
    onOpened: if (cardFlow.page === "stop" && flowPage) flowPage.takeFocus()
    onClosed: { clearFields(); cardFlow.show("overview") }

    // The flow whose page is made: it stays made while the card works on it, and goes
    // when its result has been read or the flow is given up.
    property string openedFlow: ""
    // Its page: every page begins and clears itself (a stop page begins for a keypair).
    readonly property var flowPage: flowLoader.item
    // The page of each flow, by the name the overview's buttons give.
    readonly property var steps: ({ "pin": pinStep, "puk": pukStep, "rename": renameStep, "unblock": unblockStep,
                                    "recover": recoverStep, "move": moveStep, "import": importStep,
                                    "add": addStep, "reset": resetStep, "stop": stopStep })
    function openFlow(name) {
        if (name === "stop") return openStop("")
        clearFields()
        openedFlow = name
        cardFlow.show(name)
        flowPage.begin()
    }
    // Stopping the use of a card for a keypair: the one given, else the card's own.
    function openStop(keyUid) {
        clearFields()
        openedFlow = "stop"
        cardFlow.show("stop")
        flowPage.begin(keyUid)
    }
    // The typed secrets go with the flow's page.
    function clearFields() {
        if (flowPage) flowPage.clear()
        openedFlow = ""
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

        Loader {
            id: flowLoader
            visible: cardFlow.page === dialog.openedFlow
            sourceComponent: dialog.steps[dialog.openedFlow] ?? null
        }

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

    Component { id: pinStep; ChangePinStep { flow: cardFlow } }
    Component { id: pukStep; ChangePukStep { flow: cardFlow } }
    Component { id: renameStep; RenameStep { flow: cardFlow } }
    Component { id: unblockStep; UnblockStep { flow: cardFlow } }
    Component { id: recoverStep; RecoverStep { flow: cardFlow } }
    Component { id: moveStep; MoveStep { flow: cardFlow; profileKeyUid: dialog.profileKeyUid } }
    Component { id: importStep; ImportStep { flow: cardFlow } }
    Component { id: addStep; AddStep { flow: cardFlow } }
    Component { id: stopStep; StopStep { flow: cardFlow; profileKeyUid: dialog.profileKeyUid } }
    Component { id: resetStep; ResetStep { flow: cardFlow } }
}
