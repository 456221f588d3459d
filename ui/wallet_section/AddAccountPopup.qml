// Adds an account to the wallet, one page per step of the module's state (the files of
// add_account/), each made while its step is the current one: Main holds the origin, the
// derivation path and the address at it, or the watched address, and the name, colour
// and emoji. Importing leads through choosing
// a phrase or a private key; a new phrase through showing it, asking two of its words
// back, the confirmation and the keypair's name. Confirming asks for the password where
// the origin's keys are needed; a refusal is shown under the form and the popup stays
// open. Back returns a step; Escape or Cancel closes without a change. Names come from
// the user and are plain text.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"
import "add_account"

VDialog {
    id: dialog
    objectName: "addAccountPopup"

    // The add-account module's view (walletSection's addAccountModule), set while open.
    property var module: null
    // The current step (stateType, displayBackButton and its action slots).
    readonly property var step: module ? module.currentState : null
    readonly property string stateType: step ? step.stateType : "NoState"
    // The new phrase's words while they are shown or asked back.
    readonly property var phraseWords: stateType === "DisplaySeedPhrase" || stateType === "EnterSeedPhraseWord1"
                                       || stateType === "EnterSeedPhraseWord2"
                                       ? module.getSeedPhrase().split(" ") : []

    // A new module starts at Main: a Main step still made from the last opening takes
    // the new module's form.
    function openFor(view) {
        module = view
        if (stepLoader.item && stateType === "Main") (stepLoader.item as MainStep).reset()
        open()
    }

    title: {
        switch (stateType) {
        case "SelectMasterKey": return qsTr("Add a keypair")
        case "EnterSeedPhrase": return qsTr("Import a recovery phrase")
        case "EnterPrivateKey": return qsTr("Import a private key")
        case "ConfirmAddingNewMasterKey": return qsTr("New recovery phrase")
        case "DisplaySeedPhrase": return qsTr("Write down your recovery phrase")
        case "EnterSeedPhraseWord1":
        case "EnterSeedPhraseWord2": return qsTr("Check your recovery phrase")
        case "ConfirmSeedPhraseBackup": return qsTr("Keep your recovery phrase safe")
        case "EnterKeypairName": return qsTr("Name the keypair")
        }
        return module && module.editMode ? qsTr("Edit account") : qsTr("Add account")
    }
    initialFocus: stepLoader.item && stateType === "Main" ? (stepLoader.item as MainStep).nameField : null
    // Closing by Escape is the step's cancel: the module closes the popup through the section.
    onClosed: if (step) step.doCancelAction()

    Connections {
        target: dialog.module
        ignoreUnknownSignals: true
        function onAuthenticationRequested() { passwordDialog.openForOrigin() }
    }

    // The height the window leaves the step's page: a page taller than that (the path's
    // addresses with the name fields under them, in a short window) scrolls, the control
    // with the focus kept in view, and the buttons under it stay within reach.
    readonly property real pageRoom: (parent ? parent.height : Infinity) - 2 * Theme.padding - topPadding
                                     - bottomPadding - implicitHeaderHeight - implicitFooterHeight - spacing

    Flickable {
        id: pageScroll
        objectName: "addAccountPageScroll"
        implicitWidth: page.implicitWidth
        implicitHeight: Math.min(page.implicitHeight, Math.max(dialog.pageRoom, 0))
        contentWidth: page.implicitWidth
        contentHeight: page.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        FocusInView { flickable: pageScroll }

        // One page per step, made while it is the current one.
        Column {
            id: page
            spacing: Theme.spacing

            Loader {
                id: stepLoader
                sourceComponent: dialog.steps[dialog.stateType] ?? null
            }

            // Back and cancel of every step but Main, whose own buttons are in its form.
            Row {
                visible: dialog.stateType !== "Main"
                spacing: Theme.spacing
                VButton {
                    objectName: "addAccountBackButton"
                    visible: !!dialog.step && dialog.step.displayBackButton
                    text: qsTr("Back")
                    onClicked: dialog.step.doBackAction()
                }
                VButton {
                    objectName: "addAccountStepCancelButton"
                    text: qsTr("Cancel")
                    onClicked: dialog.close()
                }
            }
        }
    }

    // The page of each step, by the module's state.
    readonly property var steps: ({
        "Main": mainStep, "SelectMasterKey": selectMasterKeyStep, "EnterSeedPhrase": enterPhraseStep,
        "EnterPrivateKey": enterKeyStep, "ConfirmAddingNewMasterKey": confirmNewPhraseStep,
        "DisplaySeedPhrase": displayPhraseStep, "EnterSeedPhraseWord1": word1Step, "EnterSeedPhraseWord2": word2Step,
        "ConfirmSeedPhraseBackup": backupStep, "EnterKeypairName": keypairNameStep
    })
    Component {
        id: mainStep
        MainStep {
            module: dialog.module
            step: dialog.step
            onCloseRequested: dialog.close()
        }
    }
    Component {
        id: selectMasterKeyStep
        SelectMasterKeyStep { step: dialog.step }
    }
    Component {
        id: enterPhraseStep
        EnterPhraseStep { module: dialog.module; step: dialog.step }
    }
    Component {
        id: enterKeyStep
        EnterKeyStep { module: dialog.module; step: dialog.step }
    }
    Component {
        id: confirmNewPhraseStep
        NoticeStep {
            objectName: "addAccountConfirmNewPhrasePage"
            step: dialog.step
            notice: qsTr("A new recovery phrase of 12 words gives a new keypair. Anyone who has the words holds its funds: write them down and keep them where only you can reach them.")
            buttonText: qsTr("Show the phrase")
            buttonName: "addAccountNewPhraseContinueButton"
        }
    }
    Component {
        id: displayPhraseStep
        DisplayPhraseStep { step: dialog.step; words: dialog.phraseWords }
    }
    Component {
        id: word1Step
        PhraseWordStep { step: dialog.step; phraseWords: dialog.phraseWords; askedIndex: 1; wordNumber: 4 }
    }
    Component {
        id: word2Step
        PhraseWordStep { step: dialog.step; phraseWords: dialog.phraseWords; askedIndex: 2; wordNumber: 9 }
    }
    Component {
        id: backupStep
        NoticeStep {
            objectName: "addAccountBackupPage"
            step: dialog.step
            notice: qsTr("The wallet cannot show the phrase again. Without it, the keypair cannot be restored.")
            buttonText: qsTr("I keep it safe")
            buttonName: "addAccountBackupButton"
        }
    }
    Component {
        id: keypairNameStep
        KeypairNameStep { module: dialog.module; step: dialog.step }
    }

    PasswordDialog {
        id: passwordDialog
        parent: dialog.parent
        module: dialog.module
    }
}
