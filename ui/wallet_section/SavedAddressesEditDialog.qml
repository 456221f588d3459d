// Adds a saved address or changes one: its name, its address (which may be written with
// chain prefixes, "eth:oeth:0x…"; the address alone is saved) and its colour. An address
// being edited stays as it is: a different address is another entry. The dialog stays
// open until the wallet says the entry was saved, and shows why when it was not.
// Escape or Cancel closes without a change.
import QtQuick
import Veltrix.Chat
import "../controls"
import "addresses.js" as Addresses

VDialog {
    id: dialog
    objectName: "savedAddressDialog"

    // The saved addresses view (walletSectionSavedAddresses).
    property WalletSavedAddressesView savedView: null
    property bool editing: false
    // The entry being changed, as it was.
    property string originalName: ""
    property string ens: ""
    // The address handed to the wallet, while its answer is awaited.
    property string pending: ""

    // An entry is handed to the wallet: its address, its name and whether it is new.
    signal saving(string address, string name, bool isNew)

    readonly property string typedAddress: {
        const pieces = addressField.text.trim().split(":")
        return pieces[pieces.length - 1].trim()
    }
    readonly property bool addressValid: Addresses.isAddress(typedAddress)
    readonly property string typedName: nameField.text.trim()
    readonly property bool nameTaken: typedName !== "" && typedName !== originalName && !!savedView
                                      && savedView.savedAddressNameExists(typedName)
    readonly property bool canSave: pending === "" && typedName !== "" && !nameTaken && addressValid && colorField.valid

    function openToAdd() {
        editing = false
        originalName = ""
        ens = ""
        nameField.text = ""
        addressField.text = ""
        colorField.set("#4360df")
        error.text = ""
        pending = ""
        open()
    }
    function openToEdit(name, address, ensName, colorId) {
        editing = true
        originalName = name
        ens = ensName
        nameField.text = name
        addressField.text = address
        colorField.set(/^#[0-9a-fA-F]{6}$/.test(colorId) ? colorId : "#4360df")
        error.text = ""
        pending = ""
        open()
    }
    function save() {
        if (!canSave || !savedView) return
        error.text = ""
        pending = typedAddress
        saving(typedAddress, typedName, !editing)
        savedView.createOrUpdateSavedAddress(typedName, typedAddress, ens, colorField.value)
    }

    title: editing ? qsTr("Edit saved address") : qsTr("Add saved address")
    initialFocus: nameField
    onClosed: pending = ""

    Connections {
        target: dialog.savedView
        ignoreUnknownSignals: true
        function onSavedAddressAddedOrUpdated(added, name, address, errorMsg) {
            if (dialog.pending === "" || address.toLowerCase() !== dialog.pending.toLowerCase()) return
            dialog.pending = ""
            if (errorMsg === "") {
                dialog.close()
            } else {
                error.text = qsTr("Not saved: %1").arg(errorMsg)
                nameField.forceActiveFocus()
            }
        }
    }

    Column {
        spacing: Theme.spacing

        VTextField {
            id: nameField
            objectName: "savedAddressNameField"
            label: qsTr("Name")
            placeholderText: qsTr("Name")
            maximumLength: 64
            KeyNavigation.tab: dialog.editing ? colorField.firstTab : addressField
            onAccepted: dialog.save()
            onTextEdited: error.text = ""
        }
        ErrorText {
            objectName: "savedAddressNameTaken"
            width: nameField.width
            text: dialog.nameTaken ? qsTr("A saved address already has this name") : ""
        }
        VTextField {
            id: addressField
            objectName: "savedAddressAddressField"
            label: qsTr("Address")
            placeholderText: qsTr("0x… or eth:oeth:0x…")
            readOnly: dialog.editing
            activeFocusOnTab: !dialog.editing
            KeyNavigation.tab: colorField.firstTab
            onAccepted: dialog.save()
            onTextEdited: error.text = ""
        }
        ErrorText {
            objectName: "savedAddressAddressInvalid"
            width: addressField.width
            text: addressField.text.trim() !== "" && !dialog.addressValid ? qsTr("Not an address") : ""
        }
        ColorChoice {
            id: colorField
            fieldObjectName: "savedAddressColorField"
            nextTab: saveButton
        }
        ErrorText {
            id: error
            objectName: "savedAddressError"
            width: nameField.width
            wrapMode: Text.Wrap
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: saveButton
                objectName: "savedAddressSaveButton"
                primary: true
                text: dialog.pending !== "" ? qsTr("Saving…") : qsTr("Save")
                enabled: dialog.canSave
                Accessible.name: qsTr("Save the address")
                KeyNavigation.tab: cancelButton
                onClicked: dialog.save()
            }
            VButton {
                id: cancelButton
                objectName: "savedAddressCancelButton"
                text: qsTr("Cancel")
                KeyNavigation.tab: nameField
                onClicked: dialog.close()
            }
        }
    }
}
