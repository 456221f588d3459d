// What the card dialog's steps share: the page shown, how the last flow ended, the card's
// refusals in plain words, and the end of each flow as the card management view reports
// it. A new recovery phrase's import ends in two reports (the keys, then the PUK chosen),
// so its state is kept here too.
import QtQuick

QtObject {
    id: flow

    // The card management module's view.
    required property var module
    // "overview", "pin", "puk", "rename", "unblock", "recover", "reset", "move", "import",
    // "add", "stop", "working" or "result".
    property string page: "overview"
    property string resultText: ""
    property bool resultOk: false
    // What runs once the card's metadata (its name and accounts) has been read: the card
    // reports its accounts only when asked, and the flows that write the metadata again
    // or take the accounts over need them.
    property var afterMetadata: null
    // A new recovery phrase on its way onto an empty card, with the PIN and PUK chosen:
    // the PUK is set once the keys are on the card.
    property bool importingKeys: false
    property string importPin: ""
    property string importPuk: ""
    // A flow ended and its result is shown.
    signal finished()
    // The import's state went: its page starts over.
    signal importForgotten()

    function show(name) {
        page = name
        resultText = ""
    }
    function finish(ok, text) {
        resultOk = ok
        resultText = text
        page = "result"
        finished()
    }
    function readMetadataThen(pin, next) {
        afterMetadata = next
        page = "working"
        module.startGetMetadata(pin, "")
    }
    function forgetImport() {
        importingKeys = false
        importPin = ""
        importPuk = ""
        importForgotten()
    }
    function importEnded(ok, text) {
        forgetImport()
        finish(ok, text)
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
    // The card's refusals as the user reads them; the card's own text otherwise.
    function plainError(error) {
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

    property Connections results: Connections {
        target: flow.module || null
        ignoreUnknownSignals: true
        function onQuilletChangePinSuccess() { flow.finish(true, qsTr("The PIN was changed.")) }
        function onQuilletChangePinError(error) { flow.finish(false, flow.plainError(error)) }
        function onQuilletChangePukSuccess() {
            if (flow.importingKeys)
                flow.importEnded(true, qsTr("The new keypair now lives on the card, with the PIN and the PUK you chose."))
            else
                flow.finish(true, qsTr("The PUK was changed."))
        }
        function onQuilletChangePukError(error) {
            if (flow.importingKeys)
                flow.importEnded(false, qsTr("The keypair is on the card, but its PUK could not be set: %1 Change the PUK from the card's overview.")
                                 .arg(flow.plainError(error)))
            else
                flow.finish(false, flow.plainError(error))
        }
        function onQuilletImportKeyPairSuccess() {
            if (!flow.importingKeys) return
            flow.module.startChangeQuilletPUK(flow.importPin, flow.importPuk, "")
        }
        function onQuilletImportKeyPairError(error) {
            if (flow.importingKeys) flow.importEnded(false, flow.plainError(error))
        }
        function onQuilletGetMetadataSuccess() {
            const next = flow.afterMetadata
            flow.afterMetadata = null
            if (next) next()
        }
        function onQuilletGetMetadataError(error) {
            if (!flow.afterMetadata) return
            flow.afterMetadata = null
            flow.finish(false, flow.plainError(error))
        }
        function onQuilletRenameSuccess() { flow.finish(true, qsTr("The card was renamed.")) }
        function onQuilletRenameError(error) { flow.finish(false, flow.plainError(error)) }
        function onQuilletUnblockSuccess() { flow.finish(true, qsTr("The card is unblocked.")) }
        function onQuilletUnblockError(error) { flow.finish(false, flow.plainError(error)) }
        function onQuilletFactoryResetSuccess() { flow.finish(true, qsTr("The card was reset to its factory state.")) }
        function onQuilletFactoryResetError(error) { flow.finish(false, flow.plainError(error)) }
        function onQuilletMoveKeyPairSuccess() { flow.finish(true, qsTr("The keypair now lives on the card.")) }
        function onQuilletMoveKeyPairError(error) { flow.finish(false, flow.plainError(error)) }
        function onQuilletMoveProfileKeyPairSuccess() { flow.finish(true, qsTr("The profile's keypair now lives on the card.")) }
        function onQuilletMoveProfileKeyPairError(error) { flow.finish(false, flow.plainError(error)) }
        function onQuilletAddKeyPairSuccess() { flow.finish(true, qsTr("The card's keypair was added to the app.")) }
        function onQuilletAddKeyPairError(error) { flow.finish(false, flow.plainError(error)) }
        function onStopUsingQuilletForKeyPairSuccess() { flow.finish(true, qsTr("The keypair lives in the app again, not on a card.")) }
        function onStopUsingQuilletForKeyPairError(error) { flow.finish(false, flow.plainError(error)) }
        function onStopUsingQuilletForProfileKeyPairSuccess() { flow.finish(true, qsTr("The profile's keypair lives in the app again, not on a card.")) }
        function onStopUsingQuilletForProfileKeyPairError(error) { flow.finish(false, flow.plainError(error)) }
    }
}
