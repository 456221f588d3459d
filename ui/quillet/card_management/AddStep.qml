// Adding the keypair the card holds to the app: the card's PIN and the keypair's name
// (the card's own name to start with). The card's accounts come with it.
import QtQuick
import QtQuick.Layouts
import "../../controls"

ColumnLayout {
    id: page

    required property CardFlow flow

    function begin() {
        addNameField.text = flow.module.cardMetadataName
        addPinField.forceActiveFocus()
    }
    function clear() {
        addPinField.text = ""
        addNameField.text = ""
    }
    // The card's accounts as the app stores them: the card keeps paths and addresses only.
    function cardAccountsJson(name) {
        let wallets = []
        try { wallets = JSON.parse(flow.module.cardMetadataWalletAccountsJson) } catch (e) { wallets = [] }
        const accounts = []
        for (let i = 0; i < wallets.length; ++i)
            accounts.push({ name: wallets.length > 1 ? name + " " + (i + 1) : name, colorId: "", emoji: "",
                            path: String(wallets[i].path), address: String(wallets[i].address),
                            publicKey: String(wallets[i].publicKey) })
        return JSON.stringify(accounts)
    }

    visible: flow.page === "add"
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
        onClicked: page.flow.readMetadataThen(addPinField.text, function() {
            page.flow.module.startAddingKeyPairToVeltrixFromQuillet(addPinField.text, page.flow.module.keyUid,
                                                                   addNameField.text,
                                                                   page.cardAccountsJson(addNameField.text), "")
        })
    }
}
