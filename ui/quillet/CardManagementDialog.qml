// Managing the card in the reader: its state, PIN and PUK attempts, free slots and name,
// and one page per card flow (change the PIN or the PUK, rename, unblock with the PUK,
// factory reset). A flow's page asks for what it needs, masked where it is secret, then
// shows that the card is working, and at the end says in plain words how it went.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import "../controls"

VDialog {
    id: dialog
    objectName: "cardManagementDialog"
    title: qsTr("Manage card")

    // The card management module's view.
    property var module: null
    // "overview", "pin", "puk", "rename", "unblock", "reset", "working" or "result".
    property string page: "overview"
    property string resultText: ""
    property bool resultOk: false

    width: 420
    initialFocus: changePinButton

    function show(name) {
        page = name
        resultText = ""
    }
    function finish(ok, text) {
        resultOk = ok
        resultText = text
        page = "result"
        closeResultButton.forceActiveFocus()
    }
    // The card's refusals as the user reads them; the card's own text otherwise.
    function plainError(error) {
        const e = String(error).toLowerCase()
        if (e.indexOf("wrong pin") >= 0) return qsTr("The current PIN is wrong.")
        if (e.indexOf("wrong puk") >= 0) return qsTr("The PUK is wrong.")
        if (e.indexOf("cancel") >= 0) return qsTr("The card operation was cancelled.")
        if (e.indexOf("no card") >= 0) return qsTr("No card is in the reader.")
        return qsTr("The card refused: %1").arg(error)
    }
    function clearFields() {
        for (const field of [currentPinField, newPinField, pukPinField, newPukField, renamePinField, nameField,
                             unblockPukField, unblockPinField])
            field.text = ""
    }
    onClosed: clearFields()

    // While a flow waits for the card, the prompt asks for it over this dialog.
    CardPrompt {
        parent: dialog.parent ? dialog.parent : null
        channel: typeof quilletChannelModule !== "undefined" ? quilletChannelModule : null
    }

    Connections {
        target: dialog.module || null
        ignoreUnknownSignals: true
        function onQuilletChangePinSuccess() { dialog.finish(true, qsTr("The PIN was changed.")) }
        function onQuilletChangePinError(error) { dialog.finish(false, dialog.plainError(error)) }
        function onQuilletChangePukSuccess() { dialog.finish(true, qsTr("The PUK was changed.")) }
        function onQuilletChangePukError(error) { dialog.finish(false, dialog.plainError(error)) }
        function onQuilletRenameSuccess() { dialog.finish(true, qsTr("The card was renamed.")) }
        function onQuilletRenameError(error) { dialog.finish(false, dialog.plainError(error)) }
        function onQuilletUnblockSuccess() { dialog.finish(true, qsTr("The card is unblocked.")) }
        function onQuilletUnblockError(error) { dialog.finish(false, dialog.plainError(error)) }
        function onQuilletFactoryResetSuccess() { dialog.finish(true, qsTr("The card was reset to its factory state.")) }
        function onQuilletFactoryResetError(error) { dialog.finish(false, dialog.plainError(error)) }
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacing

        // The card as it reports itself.
        GridLayout {
            columns: 2
            columnSpacing: Theme.spacing
            VLabel { text: qsTr("State") }
            VLabel { objectName: "cardStateText"; text: dialog.module ? dialog.module.quilletState : "" }
            VLabel { text: qsTr("PIN attempts left") }
            VLabel { objectName: "cardPinAttemptsText"; text: dialog.module ? String(dialog.module.remainingPinAttempts) : "" }
            VLabel { text: qsTr("PUK attempts left") }
            VLabel { objectName: "cardPukAttemptsText"; text: dialog.module ? String(dialog.module.remainingPukAttempts) : "" }
            VLabel { text: qsTr("Free pairing slots") }
            VLabel { objectName: "cardSlotsText"; text: dialog.module ? String(dialog.module.availableSlots) : "" }
            VLabel { text: qsTr("Name") }
            VLabel { objectName: "cardNameText"; text: dialog.module ? dialog.module.cardMetadataName : "" }
        }

        ColumnLayout {
            visible: dialog.page === "overview"
            spacing: Theme.spacing
            VButton {
                id: changePinButton
                objectName: "cardChangePinButton"
                text: qsTr("Change PIN")
                Layout.fillWidth: true
                onClicked: { dialog.show("pin"); currentPinField.forceActiveFocus() }
            }
            VButton {
                objectName: "cardChangePukButton"
                text: qsTr("Change PUK")
                Layout.fillWidth: true
                onClicked: { dialog.show("puk"); pukPinField.forceActiveFocus() }
            }
            VButton {
                objectName: "cardRenameButton"
                text: qsTr("Rename")
                Layout.fillWidth: true
                onClicked: { dialog.show("rename"); renamePinField.forceActiveFocus() }
            }
            VButton {
                objectName: "cardUnblockButton"
                text: qsTr("Unblock with the PUK")
                Layout.fillWidth: true
                onClicked: { dialog.show("unblock"); unblockPukField.forceActiveFocus() }
            }
            VButton {
                objectName: "cardFactoryResetButton"
                text: qsTr("Factory reset")
                destructive: true
                Layout.fillWidth: true
                onClicked: { dialog.show("reset"); confirmResetButton.forceActiveFocus() }
            }
            VButton {
                objectName: "cardCloseButton"
                text: qsTr("Close")
                Layout.fillWidth: true
                onClicked: dialog.close()
            }
        }

        // Change the PIN.
        ColumnLayout {
            visible: dialog.page === "pin"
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
                onClicked: { dialog.page = "working"; dialog.module.startChangeQuilletPIN(currentPinField.text, newPinField.text, "") }
            }
        }

        // Change the PUK.
        ColumnLayout {
            visible: dialog.page === "puk"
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
                onClicked: { dialog.page = "working"; dialog.module.startChangeQuilletPUK(pukPinField.text, newPukField.text, "") }
            }
        }

        // Rename: the card keeps its accounts' paths with the new name.
        ColumnLayout {
            visible: dialog.page === "rename"
            spacing: Theme.spacing
            VTextField { id: renamePinField; objectName: "cardRenamePinField"; secret: true; label: qsTr("PIN"); placeholderText: label; Layout.fillWidth: true }
            VTextField { id: nameField; objectName: "cardNewNameField"; label: qsTr("New name"); placeholderText: label; Layout.fillWidth: true
                onAccepted: submitRenameButton.clicked() }
            VButton {
                id: submitRenameButton
                objectName: "cardSubmitRenameButton"
                primary: true
                text: qsTr("Rename")
                enabled: renamePinField.text !== "" && nameField.text !== ""
                onClicked: {
                    dialog.page = "working"
                    dialog.module.startRenameQuillet(renamePinField.text, nameField.text,
                                                     dialog.module.cardMetadataWalletAccountsJson, "")
                }
            }
        }

        // Unblock with the PUK and a new PIN.
        ColumnLayout {
            visible: dialog.page === "unblock"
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
                onClicked: { dialog.page = "working"; dialog.module.startUnblockQuilletUsingPuk(unblockPinField.text, unblockPukField.text, "") }
            }
        }

        // Factory reset: everything on the card goes.
        ColumnLayout {
            visible: dialog.page === "reset"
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
                onClicked: { dialog.page = "working"; dialog.module.startFactoryReset(dialog.module.quilletUid) }
            }
        }

        VLabel {
            objectName: "cardWorkingText"
            visible: dialog.page === "working"
            text: qsTr("The card is working...")
        }

        ColumnLayout {
            visible: dialog.page === "result"
            spacing: Theme.spacing
            VLabel {
                objectName: "cardResultText"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: dialog.resultText
                color: dialog.resultOk ? Theme.text : Theme.danger
            }
            VButton {
                id: closeResultButton
                objectName: "cardResultBackButton"
                text: qsTr("Back")
                onClicked: { dialog.clearFields(); dialog.show("overview"); changePinButton.forceActiveFocus() }
            }
        }

        VButton {
            objectName: "cardCancelFlowButton"
            visible: dialog.page !== "overview" && dialog.page !== "result" && dialog.page !== "working"
            text: qsTr("Cancel")
            onClicked: { dialog.clearFields(); dialog.show("overview") }
        }
    }
}
