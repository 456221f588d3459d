// Managing the card in the reader: its state, PIN and PUK attempts, free slots and name,
// and one page per card flow (change the PIN or the PUK, rename, unblock with the PUK or
// the recovery phrase, factory reset, put a keypair of the app onto the card, put a new
// recovery phrase onto an empty card, add the card's keypair to the app, stop using a
// card for a keypair). A flow's page asks for
// what it needs, masked where it is secret, then shows that the card is working, and at
// the end says in plain words how it went.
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
    // The logged-in profile's key UID: its keypair moves and stops by flows of its own.
    property string profileKeyUid: ""
    // "overview", "pin", "puk", "rename", "unblock", "recover", "reset", "move", "import",
    // "add", "stop", "working" or "result".
    property string page: "overview"
    // The keypair chosen to go onto the card, and the one to take off a card.
    property string moveKeyUid: ""
    property string stopKeyUid: ""
    // Counts the flows that ended: what the app knows of the card's keypair is asked
    // again after each, as a flow can change it without a new report of the card.
    property int revision: 0
    // What runs once the card's metadata (its name and accounts) has been read: the card
    // reports its accounts only when asked, and the flows that write the metadata again
    // or take the accounts over need them.
    property var afterMetadata: null
    function readMetadataThen(pin, next) {
        afterMetadata = next
        page = "working"
        module.startGetMetadata(pin, "")
    }
    // The card in the reader holds a keypair the app does not know, or one it keeps on a card.
    readonly property bool cardKeypairUnknown: revision >= 0 && !!module && module.keyUid !== ""
                                               && !module.isKnownKeyUid(module.keyUid)
    readonly property bool cardKeypairInUse: revision >= 0 && !!module && module.keyUid !== ""
                                             && module.isKeypairMigratedToColdWallet(module.keyUid)
    property string resultText: ""
    property bool resultOk: false

    // A new recovery phrase for an empty card: "generate" shows one the app made,
    // "enter" takes one typed in. The PUK chosen is set once the keys are on the card,
    // which takes them under a PUK of its own that nobody is told.
    property string importMode: ""
    property string generatedPhrase: ""
    property bool importingKeys: false
    property string importPin: ""
    property string importPuk: ""
    readonly property string importPhrase: importMode === "generate" ? generatedPhrase
                                           : importPhraseField.text.trim().split(/\s+/).join(" ").toLowerCase()
    readonly property bool importPinFits: /^[0-9]{6}$/.test(importPinField.text)
                                          && importPinField.text === importPinAgainField.text
    readonly property bool importPukFits: /^[0-9]{12}$/.test(importPukField.text)
                                          && importPukField.text === importPukAgainField.text
    readonly property bool importReady: importPhrase !== "" && importNameField.text.trim() !== ""
                                        && importPinFits && importPukFits
                                        && (importMode !== "generate" || importWrittenCheck.checked)

    // Wide enough for the longest flow's name in each of the two columns; narrower
    // only in a window that has no room for it.
    width: parent ? Math.min(720, parent.width - 32) : 720

    // The card's state as the card library names it, and in plain words.
    readonly property string cardState: module ? module.quilletState : ""
    readonly property var stateWords: ({
        "unknown-reader-state": qsTr("The reader's state is not known"),
        "no-pcsc": qsTr("No card service on this system"),
        "internal-error": qsTr("The card service failed"),
        "no-readers-found": qsTr("No card reader found"),
        "reader-connection-error": qsTr("The reader cannot be reached"),
        "waiting-for-reader": qsTr("Waiting for a card reader"),
        "waiting-for-card": qsTr("Waiting for a card"),
        "connecting-card": qsTr("Connecting to the card"),
        "connection-error": qsTr("The card cannot be reached"),
        "not-quillet": qsTr("Not a Quillet card"),
        "pairing-error": qsTr("The card could not be paired"),
        "empty-quillet": qsTr("Empty: no keys on the card"),
        "no-available-pairing-slots": qsTr("No free pairing slots left"),
        "blocked-pin": qsTr("PIN blocked"),
        "blocked-puk": qsTr("PUK blocked"),
        "factory-resetting": qsTr("Resetting to the factory state"),
        "ready": qsTr("Ready"),
        "authorized": qsTr("Ready, PIN given"),
        "cancelled": qsTr("Cancelled")
    })
    // The attempts and slots count only once a card has answered; before, they read 0,
    // as if the card were blocked.
    readonly property var answeredStates: ({ "empty-quillet": true, "no-available-pairing-slots": true,
                                             "blocked-pin": true, "blocked-puk": true, "ready": true,
                                             "authorized": true })
    readonly property bool cardAnswered: answeredStates[cardState] === true
    function countText(count) { return cardAnswered ? String(count) : qsTr("not known yet") }
    initialFocus: changePinButton
    // Opened straight at a keypair's stop page (from the Cards list): its first field.
    onOpened: if (page === "stop") stopPhraseField.forceActiveFocus()

    function show(name) {
        page = name
        resultText = ""
    }
    function finish(ok, text) {
        resultOk = ok
        resultText = text
        revision++
        page = "result"
        closeResultButton.forceActiveFocus()
    }
    // The card's refusals as the user reads them; the card's own text otherwise.
    // A flow that closed the profile's data on its way adds a note to restart the app,
    // which stays beside the refusal in plain words.
    function plainError(error) {
        const said = plainReason(error)
        const restart = String(error).toLowerCase().indexOf("restart the app") >= 0
        return restart && said.toLowerCase().indexOf("restart the app") < 0
               ? said + " " + qsTr("Restart the app: its data stays closed until then.") : said
    }
    function plainReason(error) {
        const e = String(error).toLowerCase()
        if (e.indexOf("wrong pin") >= 0) return qsTr("The current PIN is wrong.")
        if (e.indexOf("wrong puk") >= 0) return qsTr("The PUK is wrong.")
        if (e.indexOf("cancel") >= 0) return qsTr("The card operation was cancelled.")
        if (e.indexOf("no card") >= 0) return qsTr("No card is in the reader.")
        if (e.indexOf("key uid for seed phrase") >= 0 || e.indexOf("invalid mnemonic") >= 0)
            return qsTr("The recovery phrase is not valid.")
        if (e.indexOf("doesn't match the profile") >= 0 || e.indexOf("doesn't hold the profile") >= 0)
            return qsTr("The recovery phrase or the card is not the profile's.")
        if (e.indexOf("already exists") >= 0) return qsTr("The app knows this keypair already.")
        return qsTr("The card refused: %1").arg(error)
    }
    function clearFields() {
        for (const field of [currentPinField, newPinField, pukPinField, newPukField, renamePinField, nameField,
                             unblockPukField, unblockPinField, recoverPhraseField, recoverPinField,
                             movePhraseField, movePasswordField, movePinField, addPinField, addNameField,
                             stopPhraseField, stopPasswordField, importPhraseField, importNameField,
                             importPinField, importPinAgainField, importPukField, importPukAgainField])
            field.text = ""
        forgetImport()
    }
    function forgetImport() {
        importMode = ""
        generatedPhrase = ""
        importWrittenCheck.checked = false
        importingKeys = false
        importPin = ""
        importPuk = ""
    }
    function openImport() {
        show("import")
        forgetImport()
        importGenerateButton.forceActiveFocus()
    }
    function generatePhrase() {
        generatedPhrase = module.generateMnemonic()
        if (generatedPhrase === "") {
            finish(false, qsTr("No recovery phrase could be made. Try again."))
            return
        }
        importMode = "generate"
        importWrittenCheck.checked = false
        importWrittenCheck.forceActiveFocus()
    }
    // The phrase's keys go onto the card with the PIN; the PUK follows once they are there.
    // Keys the app holds itself go onto a card by the move page, which keeps their accounts.
    function submitImport() {
        const phrase = importPhrase
        const keyUid = module.getKeyUidForSeedPhrase(phrase)
        if (keyUid === "") {
            finish(false, qsTr("The recovery phrase is not valid."))
            return
        }
        if (module.isKnownKeyUid(keyUid) && !module.isKeypairMigratedToColdWallet(keyUid)) {
            finish(false, qsTr("The app holds this keypair already: put it onto the card with \u201cPut a keypair onto the card\u201d."))
            return
        }
        const name = importNameField.text.trim()
        const accounts = [{ name: name, colorId: "primary", emoji: "", path: "m/44'/60'/0'/0/0", address: "",
                            publicKey: "" }]
        importPin = importPinField.text
        importPuk = importPukField.text
        importingKeys = true
        page = "working"
        module.startImportingKeyPair(importPin, phrase, name, JSON.stringify(accounts))
    }
    function importEnded(ok, text) {
        forgetImport()
        finish(ok, text)
    }
    // The keypairs of the app that may go onto a card, the profile's first.
    function openMove() {
        show("move")
        moveKeyUid = ""
        if (module) module.populateKeyPairModel()
        movePhraseField.forceActiveFocus()
    }
    // Stopping the use of a card for a keypair: the one given, else the card's own.
    function openStop(keyUid) {
        stopKeyUid = keyUid !== undefined && keyUid !== "" ? keyUid : (module ? module.keyUid : "")
        show("stop")
        stopPhraseField.forceActiveFocus()
    }
    // The phrase typed must be the keypair's the flow is for: the flows take the keypair
    // of the phrase, whatever was chosen. `mismatch` says so otherwise.
    function phraseFits(phrase, keyUid, mismatch) {
        const phraseKeyUid = module.getKeyUidForSeedPhrase(phrase)
        if (phraseKeyUid === "") {
            finish(false, qsTr("The recovery phrase is not valid."))
            return false
        }
        if (phraseKeyUid !== keyUid) {
            finish(false, mismatch)
            return false
        }
        return true
    }
    function submitMove() {
        if (!phraseFits(movePhraseField.text, moveKeyUid, qsTr("The recovery phrase is not the chosen keypair's."))) return
        page = "working"
        if (moveKeyUid === profileKeyUid) {
            // A card that holds the profile's keys already only logs in; any other takes them.
            if (module.keyUid === profileKeyUid)
                module.startMigratingProfileKeypairUsingExistingQuillet(movePasswordField.text, movePinField.text,
                                                                        movePhraseField.text, "")
            else
                module.startMigratingProfileKeypairToQuillet(movePasswordField.text, movePinField.text,
                                                             movePhraseField.text)
        } else {
            module.startMigratingNonProfileKeypairToQuillet(movePasswordField.text, movePinField.text,
                                                            movePhraseField.text)
        }
    }
    // The card's accounts as the app stores them: the card keeps paths and addresses only.
    function cardAccountsJson(name) {
        let wallets = []
        try { wallets = JSON.parse(module.cardMetadataWalletAccountsJson) } catch (e) { wallets = [] }
        const accounts = []
        for (let i = 0; i < wallets.length; ++i)
            accounts.push({ name: wallets.length > 1 ? name + " " + (i + 1) : name, colorId: "", emoji: "",
                            path: String(wallets[i].path), address: String(wallets[i].address),
                            publicKey: String(wallets[i].publicKey) })
        return JSON.stringify(accounts)
    }
    function submitStop() {
        if (!phraseFits(stopPhraseField.text, stopKeyUid, qsTr("The recovery phrase is not the keypair's."))) return
        page = "working"
        if (stopKeyUid === profileKeyUid)
            module.startStopUsingQuilletForProfileKeyPair(stopPhraseField.text, stopPasswordField.text)
        else
            module.startStopUsingQuilletForKeyPair(stopKeyUid, stopPhraseField.text, stopPasswordField.text)
    }
    onClosed: { clearFields(); show("overview") }

    Connections {
        target: dialog.module || null
        ignoreUnknownSignals: true
        function onQuilletChangePinSuccess() { dialog.finish(true, qsTr("The PIN was changed.")) }
        function onQuilletChangePinError(error) { dialog.finish(false, dialog.plainError(error)) }
        function onQuilletChangePukSuccess() {
            if (dialog.importingKeys)
                dialog.importEnded(true, qsTr("The new keypair now lives on the card, with the PIN and the PUK you chose."))
            else
                dialog.finish(true, qsTr("The PUK was changed."))
        }
        function onQuilletChangePukError(error) {
            if (dialog.importingKeys)
                dialog.importEnded(false, qsTr("The keypair is on the card, but its PUK could not be set: %1 Change the PUK from the card's overview.")
                                   .arg(dialog.plainError(error)))
            else
                dialog.finish(false, dialog.plainError(error))
        }
        function onQuilletImportKeyPairSuccess() {
            if (!dialog.importingKeys) return
            dialog.module.startChangeQuilletPUK(dialog.importPin, dialog.importPuk, "")
        }
        function onQuilletImportKeyPairError(error) {
            if (dialog.importingKeys) dialog.importEnded(false, dialog.plainError(error))
        }
        function onQuilletGetMetadataSuccess() {
            const next = dialog.afterMetadata
            dialog.afterMetadata = null
            if (next) next()
        }
        function onQuilletGetMetadataError(error) {
            if (!dialog.afterMetadata) return
            dialog.afterMetadata = null
            dialog.finish(false, dialog.plainError(error))
        }
        function onQuilletRenameSuccess() { dialog.finish(true, qsTr("The card was renamed.")) }
        function onQuilletRenameError(error) { dialog.finish(false, dialog.plainError(error)) }
        function onQuilletUnblockSuccess() { dialog.finish(true, qsTr("The card is unblocked.")) }
        function onQuilletUnblockError(error) { dialog.finish(false, dialog.plainError(error)) }
        function onQuilletFactoryResetSuccess() { dialog.finish(true, qsTr("The card was reset to its factory state.")) }
        function onQuilletFactoryResetError(error) { dialog.finish(false, dialog.plainError(error)) }
        function onQuilletMoveKeyPairSuccess() { dialog.finish(true, qsTr("The keypair now lives on the card.")) }
        function onQuilletMoveKeyPairError(error) { dialog.finish(false, dialog.plainError(error)) }
        function onQuilletMoveProfileKeyPairSuccess() { dialog.finish(true, qsTr("The profile's keypair now lives on the card.")) }
        function onQuilletMoveProfileKeyPairError(error) { dialog.finish(false, dialog.plainError(error)) }
        function onQuilletAddKeyPairSuccess() { dialog.finish(true, qsTr("The card's keypair was added to the app.")) }
        function onQuilletAddKeyPairError(error) { dialog.finish(false, dialog.plainError(error)) }
        function onStopUsingQuilletForKeyPairSuccess() { dialog.finish(true, qsTr("The keypair lives in the app again, not on a card.")) }
        function onStopUsingQuilletForKeyPairError(error) { dialog.finish(false, dialog.plainError(error)) }
        function onStopUsingQuilletForProfileKeyPairSuccess() { dialog.finish(true, qsTr("The profile's keypair lives in the app again, not on a card.")) }
        function onStopUsingQuilletForProfileKeyPairError(error) { dialog.finish(false, dialog.plainError(error)) }
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacing

        // The card as it reports itself.
        GridLayout {
            columns: 2
            columnSpacing: Theme.spacing
            VLabel { text: qsTr("State") }
            VLabel { objectName: "cardStateText"; text: dialog.cardState === "" ? qsTr("not known yet") : dialog.stateWords[dialog.cardState] ?? dialog.cardState }
            VLabel { text: qsTr("PIN attempts left") }
            VLabel { objectName: "cardPinAttemptsText"; text: dialog.module ? dialog.countText(dialog.module.remainingPinAttempts) : "" }
            VLabel { text: qsTr("PUK attempts left") }
            VLabel { objectName: "cardPukAttemptsText"; text: dialog.module ? dialog.countText(dialog.module.remainingPukAttempts) : "" }
            VLabel { text: qsTr("Free pairing slots") }
            VLabel { objectName: "cardSlotsText"; text: dialog.module ? dialog.countText(dialog.module.availableSlots) : "" }
            VLabel { text: qsTr("Name") }
            VLabel { objectName: "cardNameText"; text: dialog.module ? dialog.module.cardMetadataName : "" }
        }

        // The flows, two to a row so that the dialog fits a small window.
        GridLayout {
            objectName: "cardFlowButtons"
            visible: dialog.page === "overview"
            columns: 2
            columnSpacing: Theme.spacing
            rowSpacing: Theme.spacing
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
                objectName: "cardUnblockPhraseButton"
                text: qsTr("Unblock with the recovery phrase")
                Layout.fillWidth: true
                onClicked: { dialog.show("recover"); recoverPhraseField.forceActiveFocus() }
            }
            VButton {
                objectName: "cardMoveKeypairButton"
                text: qsTr("Put a keypair onto the card")
                Layout.fillWidth: true
                onClicked: dialog.openMove()
            }
            VButton {
                objectName: "cardImportButton"
                text: qsTr("Put a new recovery phrase onto the card")
                Layout.fillWidth: true
                // A card with keys keeps them: it takes new ones only after a factory reset.
                enabled: !!dialog.module && dialog.module.quilletState === "empty-quillet"
                onClicked: dialog.openImport()
            }
            VButton {
                objectName: "cardAddKeypairButton"
                text: qsTr("Add the card's keypair to the app")
                Layout.fillWidth: true
                enabled: dialog.cardKeypairUnknown
                onClicked: { dialog.show("add"); addNameField.text = dialog.module.cardMetadataName; addPinField.forceActiveFocus() }
            }
            VButton {
                objectName: "cardStopUsingButton"
                text: qsTr("Stop using this card")
                Layout.fillWidth: true
                enabled: dialog.cardKeypairInUse
                onClicked: dialog.openStop("")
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
                // The card keeps the accounts it lists under the new name.
                onClicked: dialog.readMetadataThen(renamePinField.text, function() {
                    dialog.module.startRenameQuillet(renamePinField.text, nameField.text,
                                                     dialog.module.cardMetadataWalletAccountsJson, "")
                })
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

        // Unblock with the recovery phrase: the card is set up again from it with a new PIN,
        // keeping its name and accounts.
        ColumnLayout {
            visible: dialog.page === "recover"
            spacing: Theme.spacing
            VTextField { id: recoverPhraseField; objectName: "cardRecoverPhraseField"; secret: true; label: qsTr("Recovery phrase"); placeholderText: label; Layout.fillWidth: true }
            VTextField { id: recoverPinField; objectName: "cardRecoverPinField"; secret: true; label: qsTr("New PIN"); placeholderText: label; Layout.fillWidth: true
                onAccepted: submitRecoverButton.clicked() }
            VButton {
                id: submitRecoverButton
                objectName: "cardSubmitRecoverButton"
                primary: true
                text: qsTr("Unblock")
                enabled: recoverPhraseField.text !== "" && recoverPinField.text !== ""
                onClicked: {
                    // Another phrase would put other keys onto the card instead of unblocking it.
                    if (dialog.module.keyUid !== ""
                            && !dialog.phraseFits(recoverPhraseField.text, dialog.module.keyUid,
                                                  qsTr("The recovery phrase is not the card's.")))
                        return
                    // The card is set up again with the name and accounts it lists (read
                    // without the PIN, which is blocked).
                    dialog.readMetadataThen("", function() {
                        dialog.module.startUnblockQuilletUsingRecoveryPhrase(recoverPinField.text, recoverPhraseField.text,
                                                                             dialog.module.cardMetadataName,
                                                                             dialog.module.cardMetadataWalletAccountsJson)
                    })
                }
            }
        }

        // Put a keypair of the app onto the card: which one, its recovery phrase, the
        // password and the card's PIN (an empty card takes it as its new PIN).
        ColumnLayout {
            visible: dialog.page === "move"
            spacing: Theme.spacing
            VLabel { Layout.fillWidth: true; text: qsTr("Keypair") }
            Repeater {
                model: dialog.page === "move" && dialog.module ? dialog.module.keyPairModel : null
                delegate: VButton {
                    required property var keyPair
                    objectName: "cardMoveKeypair_" + keyPair.keyUid
                    Layout.fillWidth: true
                    text: keyPair.name
                    primary: dialog.moveKeyUid === keyPair.keyUid
                    Accessible.name: qsTr("Put %1 onto the card").arg(keyPair.name)
                    onClicked: dialog.moveKeyUid = keyPair.keyUid
                }
            }
            VTextField { id: movePhraseField; objectName: "cardMovePhraseField"; secret: true; label: qsTr("Recovery phrase of the keypair"); placeholderText: label; Layout.fillWidth: true }
            VTextField { id: movePasswordField; objectName: "cardMovePasswordField"; secret: true; label: qsTr("Password"); placeholderText: label; Layout.fillWidth: true }
            VTextField { id: movePinField; objectName: "cardMovePinField"; secret: true; label: qsTr("Card PIN"); placeholderText: label; Layout.fillWidth: true
                onAccepted: submitMoveButton.clicked() }
            VButton {
                id: submitMoveButton
                objectName: "cardSubmitMoveButton"
                primary: true
                text: qsTr("Put onto the card")
                enabled: dialog.moveKeyUid !== "" && movePhraseField.text !== "" && movePasswordField.text !== ""
                         && movePinField.text !== ""
                onClicked: dialog.submitMove()
            }
        }

        // A new recovery phrase onto an empty card: made here or typed in, the keypair's
        // name, and the card's new PIN and PUK, each typed twice. The keypair then lives
        // on the card, with one account.
        ColumnLayout {
            visible: dialog.page === "import"
            spacing: Theme.spacing
            RowLayout {
                spacing: Theme.spacing
                Layout.fillWidth: true
                VButton {
                    id: importGenerateButton
                    objectName: "cardImportGenerateButton"
                    Layout.fillWidth: true
                    text: qsTr("Make a new phrase")
                    primary: dialog.importMode === "generate"
                    onClicked: dialog.generatePhrase()
                }
                VButton {
                    objectName: "cardImportEnterButton"
                    Layout.fillWidth: true
                    text: qsTr("Type a phrase in")
                    primary: dialog.importMode === "enter"
                    onClicked: {
                        dialog.generatedPhrase = ""
                        dialog.importMode = "enter"
                        importPhraseField.forceActiveFocus()
                    }
                }
            }
            VLabel {
                objectName: "cardImportPhraseText"
                visible: dialog.importMode === "generate"
                Layout.fillWidth: true
                font.family: "monospace"
                wrapMode: Text.NoWrap
                // Four numbered words a line, in columns.
                text: {
                    const words = dialog.generatedPhrase === "" ? [] : dialog.generatedPhrase.split(" ")
                    const lines = []
                    for (let i = 0; i < words.length; i += 4)
                        lines.push(words.slice(i, i + 4).map((word, j) => ((i + j + 1) + ". " + word).padEnd(14)).join(" ").replace(/\s+$/, ""))
                    return lines.join("\n")
                }
            }
            CheckBox {
                id: importWrittenCheck
                objectName: "cardImportWrittenCheck"
                visible: dialog.importMode === "generate"
                text: qsTr("I wrote these words down, in this order")
                Accessible.name: text
            }
            VTextField { id: importPhraseField; objectName: "cardImportPhraseField"; secret: true
                visible: dialog.importMode === "enter"; label: qsTr("Recovery phrase"); placeholderText: label; Layout.fillWidth: true }
            VTextField { id: importNameField; objectName: "cardImportNameField"; visible: dialog.importMode !== ""
                label: qsTr("Keypair name"); placeholderText: label; Layout.fillWidth: true; maximumLength: 20 }
            GridLayout {
                visible: dialog.importMode !== ""
                columns: 2
                columnSpacing: Theme.spacing
                Layout.fillWidth: true
                VTextField { id: importPinField; objectName: "cardImportPinField"; secret: true; label: qsTr("New PIN (6 digits)")
                    placeholderText: label; Layout.fillWidth: true; maximumLength: 6; inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData }
                VTextField { id: importPinAgainField; objectName: "cardImportPinAgainField"; secret: true; label: qsTr("The PIN again")
                    placeholderText: label; Layout.fillWidth: true; maximumLength: 6; inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData }
                VTextField { id: importPukField; objectName: "cardImportPukField"; secret: true; label: qsTr("New PUK (12 digits)")
                    placeholderText: label; Layout.fillWidth: true; maximumLength: 12; inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData }
                VTextField { id: importPukAgainField; objectName: "cardImportPukAgainField"; secret: true; label: qsTr("The PUK again")
                    placeholderText: label; Layout.fillWidth: true; maximumLength: 12; inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData
                    onAccepted: if (submitImportButton.enabled) submitImportButton.clicked() }
            }
            VLabel {
                objectName: "cardImportHint"
                visible: dialog.importMode !== ""
                Layout.fillWidth: true
                color: Theme.mutedText
                text: importPinAgainField.text !== "" && importPinField.text !== importPinAgainField.text
                      ? qsTr("The two PINs differ.")
                      : importPukAgainField.text !== "" && importPukField.text !== importPukAgainField.text
                      ? qsTr("The two PUKs differ.")
                      : qsTr("The PUK unblocks the card after three wrong PINs: keep it apart from the card.")
            }
            VButton {
                id: submitImportButton
                objectName: "cardSubmitImportButton"
                primary: true
                text: qsTr("Put onto the card")
                enabled: dialog.importReady
                onClicked: dialog.submitImport()
            }
        }

        // Add the keypair the card holds to the app: the card's PIN and the keypair's name.
        ColumnLayout {
            visible: dialog.page === "add"
            spacing: Theme.spacing
            VTextField { id: addPinField; objectName: "cardAddPinField"; secret: true; label: qsTr("Card PIN"); placeholderText: label; Layout.fillWidth: true }
            VTextField { id: addNameField; objectName: "cardAddNameField"; label: qsTr("Keypair name"); placeholderText: label; Layout.fillWidth: true
                onAccepted: submitAddButton.clicked() }
            VButton {
                id: submitAddButton
                objectName: "cardSubmitAddButton"
                primary: true
                text: qsTr("Add to the app")
                enabled: addPinField.text !== "" && addNameField.text !== ""
                onClicked: dialog.readMetadataThen(addPinField.text, function() {
                    dialog.module.startAddingKeyPairToVeltrixFromQuillet(addPinField.text, dialog.module.keyUid,
                                                                        addNameField.text,
                                                                        dialog.cardAccountsJson(addNameField.text), "")
                })
            }
        }

        // Stop using a card for a keypair: the keypair's recovery phrase brings its keys
        // back into the app under the password given.
        ColumnLayout {
            visible: dialog.page === "stop"
            spacing: Theme.spacing
            VLabel {
                objectName: "cardStopKeypairText"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: dialog.module && dialog.page === "stop"
                      ? qsTr("Keypair: %1").arg(dialog.module.getKeyPairNameForKeyUid(dialog.stopKeyUid)) : ""
            }
            VTextField { id: stopPhraseField; objectName: "cardStopPhraseField"; secret: true; label: qsTr("Recovery phrase of the keypair"); placeholderText: label; Layout.fillWidth: true }
            VTextField { id: stopPasswordField; objectName: "cardStopPasswordField"; secret: true
                label: dialog.stopKeyUid === dialog.profileKeyUid ? qsTr("New password") : qsTr("Password")
                placeholderText: label; Layout.fillWidth: true
                onAccepted: submitStopButton.clicked() }
            VButton {
                id: submitStopButton
                objectName: "cardSubmitStopButton"
                primary: true
                destructive: true
                text: qsTr("Stop using the card")
                enabled: dialog.stopKeyUid !== "" && stopPhraseField.text !== "" && stopPasswordField.text !== ""
                onClicked: dialog.submitStop()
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
