// Adds an account to the wallet: the origin (the profile keypair first, then the
// other keypairs, then importing, a new recovery phrase and a watch-only address), the
// derivation path with its reset and the address at it, or the watched address; the
// name, colour and emoji. Confirming asks for the password where the origin's keys
// are needed; a refusal is shown under the form and the popup stays open. Escape or
// Cancel closes without a change. Names come from the user and are plain text.
import QtQuick
import "../controls"

VDialog {
    id: dialog
    objectName: "addAccountPopup"

    // The add-account module's view (walletSection's addAccountModule), set while open.
    property var module: null
    readonly property int pairType: module ? module.selectedOriginPairType : -1
    readonly property string originKeyUid: module ? module.selectedOriginKeyUid : ""
    // The profile keypair (0) and the keypairs of a recovery phrase (1) derive the account.
    readonly property bool derives: pairType === 0 || pairType === 1
    readonly property bool watching: originKeyUid === "LABEL-OPTION-ADD-WATCH-ONLY-ACC"
    readonly property string trimmedName: nameField.text.trim()
    readonly property bool canConfirm: !!module && !module.disablePopup && trimmedName !== ""
                                       && (derives || (watching && watchField.text.trim() !== ""))

    // The labels of the options, in plain words.
    function originName(origin) {
        switch (origin.keyUid) {
        case "LABEL-EXISTING": return qsTr("Other keypairs")
        case "LABEL-IMPORT-NEW": return qsTr("Import a recovery phrase or private key")
        case "LABEL-OPTION-ADD-NEW-MASTER-KEY": return qsTr("New recovery phrase")
        case "LABEL-OPTION-ADD-WATCH-ONLY-ACC": return qsTr("Watch-only address")
        }
        return origin.name
    }
    function openFor(view) {
        module = view
        nameField.text = ""
        emojiField.text = ""
        watchField.text = ""
        pathField.text = module ? module.derivationPath : ""
        open()
    }
    function confirm() {
        if (!canConfirm) return
        module.changeAccountName(trimmedName)
        module.changeSelectedEmoji(emojiField.text.trim())
        if (module.selectedColorId === "") module.changeSelectedColorId("primary")
        if (watching) module.changeWatchOnlyAccountAddress(watchField.text.trim())
        else if (pathField.text.trim() !== module.derivationPath) module.changeDerivationPath(pathField.text.trim())
        module.finalAction()
    }

    title: qsTr("Add account")
    initialFocus: nameField
    // Closing by Escape tells the module, which closes the popup through the section.
    onClosed: if (module) module.closePopup()

    Connections {
        target: dialog.module
        ignoreUnknownSignals: true
        function onAuthenticationRequested() { passwordDialog.openForOrigin() }
        function onDerivationPathChanged() { pathField.text = dialog.module.derivationPath }
    }

    Column {
        spacing: Theme.spacing
        width: 420

        VLabel {
            text: qsTr("Origin")
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
        }
        Column {
            objectName: "addAccountOrigins"
            width: parent.width
            spacing: Theme.spacing / 4
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Origin")
            Repeater {
                model: dialog.module ? dialog.module.origins : []
                delegate: VButton {
                    required property var modelData
                    readonly property bool heading: modelData.keyUid === "LABEL-EXISTING"
                    // Importing and a new phrase are not offered here yet.
                    readonly property bool offered: modelData.keyUid !== "LABEL-IMPORT-NEW"
                                                    && modelData.keyUid !== "LABEL-OPTION-ADD-NEW-MASTER-KEY"
                    objectName: "addAccountOrigin_" + modelData.keyUid
                    width: parent.width
                    compact: true
                    text: dialog.originName(modelData)
                    primary: modelData.keyUid === dialog.originKeyUid
                    enabled: !heading && offered && !!dialog.module && !dialog.module.disablePopup
                    Accessible.name: text
                    Accessible.checked: primary
                    onClicked: dialog.module.changeSelectedOrigin(modelData.keyUid)
                }
            }
        }

        Row {
            visible: dialog.derives
            spacing: Theme.spacing
            VTextField {
                id: pathField
                objectName: "addAccountPathField"
                width: 300
                label: qsTr("Derivation path")
                placeholderText: qsTr("Derivation path")
                onAccepted: dialog.confirm()
            }
            VButton {
                objectName: "addAccountPathResetButton"
                compact: true
                text: qsTr("Reset")
                enabled: !!dialog.module && pathField.text !== dialog.module.suggestedDerivationPath
                onClicked: dialog.module.resetDerivationPath()
            }
        }
        VLabel {
            objectName: "addAccountAddress"
            visible: dialog.derives
            width: parent.width
            wrapMode: Text.WrapAnywhere
            text: dialog.module && dialog.module.selectedAddress !== ""
                  ? dialog.module.selectedAddress : qsTr("The address is derived once you give your password.")
            Accessible.name: qsTr("Address") + " " + text
        }

        VTextField {
            id: watchField
            objectName: "addAccountWatchField"
            visible: dialog.watching
            width: parent.width
            label: qsTr("Address to watch")
            placeholderText: "0x…"
            onAccepted: dialog.confirm()
        }

        VTextField {
            id: nameField
            objectName: "addAccountNameField"
            width: parent.width
            label: qsTr("Account name")
            placeholderText: qsTr("Account name")
            maximumLength: 20
            onAccepted: dialog.confirm()
        }
        VLabel {
            text: qsTr("Colour")
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
        }
        AccountColourPicker {
            objectName: "addAccountColours"
            width: parent.width
            colorId: dialog.module && dialog.module.selectedColorId !== "" ? dialog.module.selectedColorId : "primary"
            onChosen: function(picked) { dialog.module.changeSelectedColorId(picked) }
        }
        VTextField {
            id: emojiField
            objectName: "addAccountEmojiField"
            width: parent.width
            label: qsTr("Emoji")
            placeholderText: qsTr("Emoji")
            font.family: Theme.emojiFamily
            maximumLength: 8
            onAccepted: dialog.confirm()
        }

        ErrorText {
            objectName: "addAccountError"
            width: parent.width
            wrapMode: Text.Wrap
            text: dialog.module ? dialog.module.storeError : ""
        }

        Row {
            spacing: Theme.spacing
            VButton {
                objectName: "addAccountConfirmButton"
                primary: true
                text: qsTr("Add account")
                enabled: dialog.canConfirm
                onClicked: dialog.confirm()
            }
            VButton {
                objectName: "addAccountCancelButton"
                text: qsTr("Cancel")
                onClicked: dialog.close()
            }
        }
    }

    // The password of the profile, for the origin's keys.
    VDialog {
        id: passwordDialog
        objectName: "addAccountPasswordDialog"
        parent: dialog.parent
        title: qsTr("Enter your password")
        initialFocus: passwordField

        function openForOrigin() {
            passwordField.text = ""
            open()
        }
        function submit() {
            if (passwordField.text === "" || !dialog.module) return
            const password = passwordField.text
            passwordField.text = ""
            close()
            dialog.module.submitPassword(password)
        }
        onClosed: passwordField.text = ""

        Column {
            spacing: Theme.spacing
            VTextField {
                id: passwordField
                objectName: "addAccountPasswordField"
                secret: true
                label: qsTr("Password")
                placeholderText: qsTr("Password")
                onAccepted: passwordDialog.submit()
            }
            Row {
                spacing: Theme.spacing
                VButton {
                    objectName: "addAccountPasswordConfirmButton"
                    primary: true
                    text: qsTr("Confirm")
                    enabled: passwordField.text !== ""
                    onClicked: passwordDialog.submit()
                }
                VButton {
                    objectName: "addAccountPasswordCancelButton"
                    text: qsTr("Cancel")
                    onClicked: passwordDialog.close()
                }
            }
        }
    }
}
