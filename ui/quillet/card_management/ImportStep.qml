// A new recovery phrase onto an empty card: made here or typed in, the keypair's name,
// and the card's new PIN and PUK, each typed twice. The keypair then lives on the card,
// with one account. The keys go onto the card with the PIN; the PUK chosen is set once
// they are there, as the card takes them under a PUK of its own that nobody is told.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import "../../controls"

ColumnLayout {
    id: page

    required property CardFlow flow

    // "generate" shows a phrase the app made, "enter" takes one typed in.
    property string importMode: ""
    property string generatedPhrase: ""
    readonly property string importPhrase: importMode === "generate" ? generatedPhrase
                                           : importPhraseField.text.trim().split(/\s+/).join(" ").toLowerCase()
    readonly property bool importPinFits: /^[0-9]{6}$/.test(importPinField.text)
                                          && importPinField.text === importPinAgainField.text
    readonly property bool importPukFits: /^[0-9]{12}$/.test(importPukField.text)
                                          && importPukField.text === importPukAgainField.text
    readonly property bool importReady: importPhrase !== "" && importNameField.text.trim() !== ""
                                        && importPinFits && importPukFits
                                        && (importMode !== "generate" || importWrittenCheck.checked)

    function begin() {
        flow.forgetImport()
        importGenerateButton.forceActiveFocus()
    }
    function clear() {
        for (const field of [importPhraseField, importNameField, importPinField, importPinAgainField,
                             importPukField, importPukAgainField])
            field.text = ""
    }
    function generatePhrase() {
        generatedPhrase = flow.module.generateMnemonic()
        if (generatedPhrase === "") {
            flow.finish(false, qsTr("No recovery phrase could be made. Try again."))
            return
        }
        importMode = "generate"
        importWrittenCheck.checked = false
        importWrittenCheck.forceActiveFocus()
    }
    // Keys the app holds itself go onto a card by the move page, which keeps their accounts.
    function submitImport() {
        const module = flow.module
        const phrase = importPhrase
        const keyUid = module.getKeyUidForSeedPhrase(phrase)
        if (keyUid === "") {
            flow.finish(false, qsTr("The recovery phrase is not valid."))
            return
        }
        if (module.isKnownKeyUid(keyUid) && !module.isKeypairMigratedToColdWallet(keyUid)) {
            flow.finish(false, qsTr("The app holds this keypair already: put it onto the card with \u201cPut a keypair onto the card\u201d."))
            return
        }
        const name = importNameField.text.trim()
        const accounts = [{ name: name, colorId: "primary", emoji: "", path: "m/44'/60'/0'/0/0", address: "",
                            publicKey: "" }]
        flow.importPin = importPinField.text
        flow.importPuk = importPukField.text
        flow.importingKeys = true
        flow.page = "working"
        module.startImportingKeyPair(flow.importPin, phrase, name, JSON.stringify(accounts))
    }

    Connections {
        target: page.flow
        function onImportForgotten() {
            page.importMode = ""
            page.generatedPhrase = ""
            importWrittenCheck.checked = false
        }
    }

    visible: flow.page === "import"
    spacing: Theme.spacing
    RowLayout {
        spacing: Theme.spacing
        Layout.fillWidth: true
        VButton {
            id: importGenerateButton
            objectName: "cardImportGenerateButton"
            Layout.fillWidth: true
            text: qsTr("Make a new phrase")
            primary: page.importMode === "generate"
            onClicked: page.generatePhrase()
        }
        VButton {
            objectName: "cardImportEnterButton"
            Layout.fillWidth: true
            text: qsTr("Type a phrase in")
            primary: page.importMode === "enter"
            onClicked: {
                page.generatedPhrase = ""
                page.importMode = "enter"
                importPhraseField.forceActiveFocus()
            }
        }
    }
    VLabel {
        objectName: "cardImportPhraseText"
        visible: page.importMode === "generate"
        Layout.fillWidth: true
        font.family: "monospace"
        wrapMode: Text.NoWrap
        // Four numbered words a line, in columns.
        text: {
            const words = page.generatedPhrase === "" ? [] : page.generatedPhrase.split(" ")
            const lines = []
            for (let i = 0; i < words.length; i += 4)
                lines.push(words.slice(i, i + 4).map((word, j) => ((i + j + 1) + ". " + word).padEnd(14)).join(" ").replace(/\s+$/, ""))
            return lines.join("\n")
        }
    }
    CheckBox {
        id: importWrittenCheck
        objectName: "cardImportWrittenCheck"
        visible: page.importMode === "generate"
        text: qsTr("I wrote these words down, in this order")
        Accessible.name: text
    }
    VTextField { id: importPhraseField; objectName: "cardImportPhraseField"; secret: true
        visible: page.importMode === "enter"; label: qsTr("Recovery phrase"); placeholderText: label; Layout.fillWidth: true }
    VTextField { id: importNameField; objectName: "cardImportNameField"; visible: page.importMode !== ""
        label: qsTr("Keypair name"); placeholderText: label; Layout.fillWidth: true; maximumLength: 20 }
    GridLayout {
        visible: page.importMode !== ""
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
        visible: page.importMode !== ""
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
        enabled: page.importReady
        onClicked: page.submitImport()
    }
}
