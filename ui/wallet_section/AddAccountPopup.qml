// Adds an account to the wallet, one page per step of the module's state: Main holds
// the origin (the profile keypair first, then the other keypairs, then importing, a
// new recovery phrase and a watch-only address), the derivation path with its reset
// and the address at it (a list to pick from for a path ending in "/"), or the watched
// address; the name, colour and emoji. Importing leads through choosing a phrase or a
// private key; a new phrase through showing it, asking two of its words back, the
// confirmation and the keypair's name. Confirming asks for the password where the
// origin's keys are needed; a refusal is shown under the form and the popup stays
// open. Back returns a step; Escape or Cancel closes without a change. Names come from
// the user and are plain text.
import QtQuick
import "../controls"

VDialog {
    id: dialog
    objectName: "addAccountPopup"

    // The add-account module's view (walletSection's addAccountModule), set while open.
    property var module: null
    // The current step (stateType, displayBackButton and its action slots).
    readonly property var step: module ? module.currentState : null
    readonly property string stateType: step ? step.stateType : "NoState"
    // The popup's one selected origin (a keypair item, changed in place) and the
    // origins offered (a list model of keypair items, role keyPair).
    readonly property var selectedOrigin: module ? module.selectedOrigin : null
    readonly property int pairType: selectedOrigin ? selectedOrigin.pairType : -1
    readonly property string originKeyUid: selectedOrigin ? selectedOrigin.keyUid : ""
    readonly property var originModel: module ? module.originModel : null
    // The popup's single address items (each one object, changed in place) and the
    // addresses derived for a path ending in "/".
    readonly property var selectedDerivedAddress: module ? module.selectedDerivedAddress : null
    readonly property string selectedAddress: selectedDerivedAddress ? selectedDerivedAddress.address : ""
    readonly property var privateKeyAccAddress: module ? module.privateKeyAccAddress : null
    readonly property string privateKeyAddress: privateKeyAccAddress ? privateKeyAccAddress.address : ""
    readonly property var derivedAddressModel: module ? module.derivedAddressModel : null
    readonly property int derivedAddressCount: derivedAddressModel ? derivedAddressModel.count : 0
    readonly property int loadedAddressCount: derivedAddressModel ? derivedAddressModel.loadedCount : 0
    readonly property var watchOnlyAccAddress: module ? module.watchOnlyAccAddress : null
    readonly property bool scanning: !!module && module.scanningForActivityIsOngoing
    // The card keypair whose addresses cannot be derived here, once the module has said so.
    property string xpubMissingName: ""
    // The profile keypair (0) and the keypairs of a recovery phrase (1) derive the account.
    readonly property bool derives: pairType === 0 || pairType === 1
    readonly property bool privateKey: pairType === 2
    readonly property bool watching: originKeyUid === "LABEL-OPTION-ADD-WATCH-ONLY-ACC"
    readonly property bool listPath: derives && module !== null && module.derivationPath.endsWith("/")
    readonly property string trimmedName: nameField.text.trim()
    readonly property int watchCapacity: module && watching ? module.remainingWatchOnlyAccountCapacity() : 0
    readonly property bool canConfirm: !!module && !module.disablePopup && trimmedName !== ""
                                       && ((derives && !listPath) || privateKey
                                           || (watching && watchCapacity > 0 && watchField.text.trim() !== ""))
    // The new phrase's words, and the two the user gives back (counted from one).
    readonly property var phraseWords: stateType === "DisplaySeedPhrase" || stateType === "EnterSeedPhraseWord1"
                                       || stateType === "EnterSeedPhraseWord2"
                                       ? module.getSeedPhrase().split(" ") : []
    readonly property int firstAskedWord: 4
    readonly property int secondAskedWord: 9

    // What the details of an address item tell: already an account of the wallet, its
    // activity on chain, or that they are still being asked for.
    function activityText(details) {
        if (!details || details.address === "") return ""
        if (details.alreadyCreated) return qsTr("This address is in the wallet already.")
        if (details.errorInScanningActivity) return qsTr("Its activity could not be checked.")
        if (details.detailsLoaded) return details.hasActivity ? qsTr("It has activity.") : qsTr("It has no activity yet.")
        return scanning ? qsTr("Checking its activity…") : ""
    }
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
        nameField.text = module && module.editMode ? module.accountName : ""
        emojiField.text = module && module.editMode ? module.selectedEmoji : ""
        watchField.text = ""
        phraseField.text = ""
        phraseNameField.text = ""
        keyField.text = ""
        keyNameField.text = ""
        wordField1.text = ""
        wordField2.text = ""
        newKeypairNameField.text = ""
        pathField.text = module ? module.derivationPath : ""
        xpubMissingName = ""
        open()
    }
    function confirm() {
        if (!canConfirm) return
        module.setAccountName(trimmedName)
        module.setSelectedEmoji(emojiField.text.trim())
        if (module.selectedColorId === "") module.setSelectedColorId("primary")
        if (watching) module.changeWatchOnlyAccountAddress(watchField.text.trim())
        else if (derives && pathField.text.trim() !== module.derivationPath) module.changeDerivationPath(pathField.text.trim())
        step.doPrimaryAction()
    }
    // An origin option: importing leads to choosing the kind, a new phrase to its first step.
    function chooseOrigin(keyUid) {
        if (keyUid === "LABEL-IMPORT-NEW") {
            step.doSecondaryAction()
        } else if (keyUid === "LABEL-OPTION-ADD-NEW-MASTER-KEY") {
            step.doSecondaryAction()
            step.doTertiaryAction()
        } else {
            module.changeSelectedOrigin(keyUid)
        }
    }
    function wordMatches(field, number) {
        return phraseWords.length >= number && field.text.trim().toLowerCase() === phraseWords[number - 1]
    }
    readonly property bool phraseAccepted: phraseField.text.trim() !== "" && phraseNameField.text.trim() !== ""
                                           && !!module && module.validSeedPhrase(phraseField.text)
    readonly property bool keyAccepted: !!module && privateKeyAddress !== "" && keyNameField.text.trim() !== ""
    function submitPhrase() {
        if (!phraseAccepted) return
        module.changeSeedPhrase(phraseField.text)
        module.setNewKeyPairName(phraseNameField.text.trim())
        phraseField.text = ""
        step.doPrimaryAction()
    }
    function submitKey() {
        if (!keyAccepted) return
        module.setNewKeyPairName(keyNameField.text.trim())
        keyField.text = ""
        step.doPrimaryAction()
    }
    function submitWord(field, number) {
        if (wordMatches(field, number)) step.doPrimaryAction()
    }
    function submitKeypairName() {
        if (newKeypairNameField.text.trim() === "") return
        module.setNewKeyPairName(newKeypairNameField.text.trim())
        step.doPrimaryAction()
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
    initialFocus: nameField
    // Closing by Escape is the step's cancel: the module closes the popup through the section.
    onClosed: if (step) step.doCancelAction()

    Connections {
        target: dialog.module
        ignoreUnknownSignals: true
        function onAuthenticationRequested() { passwordDialog.openForOrigin() }
        function onXpubMissingForSelectedOrigin(keypairName) { dialog.xpubMissingName = keypairName }
        function onDerivationPathChanged() { pathField.text = dialog.module.derivationPath }
    }
    // Another origin copied into the selected one: what was said of the last one goes.
    Connections {
        target: dialog.selectedOrigin
        function onKeyUidChanged() { dialog.xpubMissingName = "" }
    }

    // One page per step; only the current one shows.
    Column {
    spacing: Theme.spacing

    Column {
        objectName: "addAccountMainPage"
        visible: dialog.stateType === "Main"
        spacing: Theme.spacing
        width: 420

        VLabel {
            visible: !dialog.module || !dialog.module.editMode
            text: qsTr("Origin")
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
        }
        Column {
            objectName: "addAccountOrigins"
            visible: !dialog.module || !dialog.module.editMode
            width: parent.width
            spacing: Theme.spacing / 4
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Origin")
            Repeater {
                model: dialog.originModel
                delegate: VButton {
                    required property var keyPair
                    readonly property string keyUid: keyPair ? keyPair.keyUid : ""
                    readonly property bool heading: keyUid === "LABEL-EXISTING"
                    objectName: "addAccountOrigin_" + keyUid
                    width: parent.width
                    compact: true
                    text: keyPair ? dialog.originName(keyPair) : ""
                    primary: keyUid === dialog.originKeyUid
                    enabled: !heading && !!dialog.module && !dialog.module.disablePopup
                    Accessible.name: text
                    Accessible.checked: primary
                    onClicked: dialog.chooseOrigin(keyUid)
                }
            }
        }

        // A keypair made or imported in this popup is not among the origins.
        VLabel {
            objectName: "addAccountNewKeypair"
            visible: (dialog.pairType === 1 || dialog.privateKey) && !!dialog.module && !dialog.module.editMode
                     && dialog.module.newKeyPairName !== ""
            width: parent.width
            textFormat: Text.PlainText
            text: dialog.module ? qsTr("New keypair: %1").arg(dialog.module.newKeyPairName) : ""
        }
        Row {
            visible: dialog.derives && !dialog.module.editMode
            spacing: Theme.spacing
            VTextField {
                id: pathField
                objectName: "addAccountPathField"
                width: 300
                label: qsTr("Derivation path")
                placeholderText: qsTr("Derivation path")
                onAccepted: {
                    if (text.trim().endsWith("/")) dialog.module.changeDerivationPath(text.trim())
                    else dialog.confirm()
                }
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
            visible: (dialog.derives && !dialog.listPath) || dialog.privateKey
            width: parent.width
            wrapMode: Text.WrapAnywhere
            text: {
                if (!dialog.module) return ""
                if (dialog.privateKey) return dialog.privateKeyAddress
                return dialog.selectedAddress !== ""
                       ? dialog.selectedAddress : qsTr("The address is derived once you give your password.")
            }
            Accessible.name: qsTr("Address") + " " + text
        }
        VLabel {
            objectName: "addAccountAddressActivity"
            readonly property var details: dialog.privateKey ? dialog.privateKeyAccAddress
                                           : dialog.watching ? dialog.watchOnlyAccAddress : dialog.selectedDerivedAddress
            visible: text !== "" && (dialog.watching || dialog.privateKey || (dialog.derives && !dialog.listPath))
            width: parent.width
            wrapMode: Text.Wrap
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
            text: dialog.activityText(details)
        }
        VLabel {
            objectName: "addAccountXpubMissing"
            visible: dialog.xpubMissingName !== ""
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: Theme.danger
            text: qsTr("%1 is on a card whose extended public key the wallet lacks: its addresses cannot be derived here.")
                  .arg(dialog.xpubMissingName)
            Accessible.role: Accessible.AlertMessage
        }
        // A path ending in "/": the addresses at its next indexes, to pick from.
        VButton {
            objectName: "addAccountShowAddressesButton"
            visible: dialog.listPath && dialog.derivedAddressCount === 0
            compact: true
            text: qsTr("Show the addresses")
            onClicked: {
                if (pathField.text.trim() !== dialog.module.derivationPath) dialog.module.changeDerivationPath(pathField.text.trim())
                dialog.module.authenticateForEditingDerivationPath()
            }
        }
        // The listed addresses' activity and whether each is an account already; the rows
        // whose answers came move to the top.
        Row {
            visible: dialog.derives && dialog.derivedAddressCount > 0
            spacing: Theme.spacing
            VButton {
                objectName: "addAccountScanButton"
                compact: true
                text: qsTr("Check their activity")
                onClicked: dialog.module.startScanningForActivity()
            }
            VLabel {
                objectName: "addAccountScanStatus"
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: Theme.smallSize
                color: Theme.mutedText
                text: dialog.scanning ? qsTr("%1 of %2 checked").arg(dialog.loadedAddressCount).arg(dialog.derivedAddressCount)
                                      : ""
            }
        }
        // Scrolls within the dialog: twenty rows would not fit the window.
        ListView {
            id: addressList
            objectName: "addAccountAddressList"
            visible: dialog.derives && dialog.derivedAddressCount > 0
            width: parent.width
            height: Math.min(contentHeight, 120)
            clip: true
            spacing: Theme.spacing / 4
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: true
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Addresses")
            model: dialog.derivedAddressModel
            delegate: VButton {
                required property var addressDetails
                required property int index
                objectName: "addAccountDerived_" + addressDetails.order
                // A row taking the focus is scrolled into view.
                onActiveFocusChanged: if (activeFocus) ListView.view.currentIndex = index
                width: addressList.width
                compact: true
                primary: addressDetails.address === dialog.selectedAddress
                enabled: !addressDetails.alreadyCreated
                // The marks before the address: a narrow row cuts the address's end, not them.
                text: addressDetails.path
                      + (addressDetails.alreadyCreated ? "  " + qsTr("(added)") : "")
                      + (addressDetails.hasActivity ? "  " + qsTr("(active)")
                         : addressDetails.detailsLoaded ? "  " + qsTr("(no activity)")
                         : addressDetails.errorInScanningActivity ? "  " + qsTr("(activity unknown)") : "")
                      + "  " + addressDetails.address
                Accessible.name: text
                Accessible.checked: primary
                onClicked: dialog.module.changeSelectedDerivedAddress(addressDetails.address)
            }
        }
        VTextField {
            id: watchField
            objectName: "addAccountWatchField"
            visible: dialog.watching && !dialog.module.editMode
            width: parent.width
            label: qsTr("Address to watch")
            placeholderText: "0x…"
            // A whole address is asked about as it is typed: whether the wallet has it.
            onTextChanged: if (dialog.module && dialog.watching) dialog.module.changeWatchOnlyAccountAddress(text.trim())
            onAccepted: dialog.confirm()
        }
        VLabel {
            objectName: "addAccountWatchCapacity"
            visible: dialog.watching && !dialog.module.editMode
            width: parent.width
            wrapMode: Text.Wrap
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
            // No translation is loaded that would pick the plural of a "%n" text.
            text: dialog.watchCapacity === 1 ? qsTr("1 more address can be watched")
                : dialog.watchCapacity > 1 ? qsTr("%1 more addresses can be watched").arg(dialog.watchCapacity)
                : qsTr("The wallet watches as many addresses as it can.")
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
            onChosen: function(picked) { dialog.module.setSelectedColorId(picked) }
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
                text: dialog.module && dialog.module.editMode ? qsTr("Save") : qsTr("Add account")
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

    // Choosing a new keypair's kind.
    Column {
        objectName: "addAccountSelectMasterKeyPage"
        visible: dialog.stateType === "SelectMasterKey"
        spacing: Theme.spacing
        width: 420
        VButton {
            objectName: "addAccountImportPhraseButton"
            width: parent.width
            text: qsTr("Import a recovery phrase")
            onClicked: dialog.step.doPrimaryAction()
        }
        VButton {
            objectName: "addAccountImportKeyButton"
            width: parent.width
            text: qsTr("Import a private key")
            onClicked: dialog.step.doSecondaryAction()
        }
        VButton {
            objectName: "addAccountNewPhraseButton"
            width: parent.width
            text: qsTr("Make a new recovery phrase")
            onClicked: dialog.step.doTertiaryAction()
        }
    }

    Column {
        objectName: "addAccountEnterPhrasePage"
        visible: dialog.stateType === "EnterSeedPhrase"
        spacing: Theme.spacing
        width: 420
        VTextField {
            id: phraseField
            objectName: "addAccountPhraseField"
            width: parent.width
            secret: true
            label: qsTr("Recovery phrase")
            placeholderText: qsTr("The words, separated by spaces")
            onAccepted: dialog.submitPhrase()
        }
        VLabel {
            objectName: "addAccountPhraseMark"
            visible: phraseField.text.trim() !== ""
            width: parent.width
            wrapMode: Text.Wrap
            text: dialog.module && dialog.module.validSeedPhrase(phraseField.text)
                  ? qsTr("A keypair the wallet does not have yet")
                  : qsTr("Not a recovery phrase of a new keypair")
        }
        VTextField {
            id: phraseNameField
            objectName: "addAccountPhraseNameField"
            width: parent.width
            label: qsTr("Keypair name")
            placeholderText: qsTr("Keypair name")
            maximumLength: 20
            onAccepted: dialog.submitPhrase()
        }
        VButton {
            objectName: "addAccountPhraseContinueButton"
            primary: true
            text: qsTr("Continue")
            enabled: dialog.phraseAccepted
            onClicked: dialog.submitPhrase()
        }
    }

    Column {
        objectName: "addAccountEnterKeyPage"
        visible: dialog.stateType === "EnterPrivateKey"
        spacing: Theme.spacing
        width: 420
        VTextField {
            id: keyField
            objectName: "addAccountKeyField"
            width: parent.width
            secret: true
            label: qsTr("Private key")
            placeholderText: qsTr("Private key")
            onTextChanged: if (dialog.module) dialog.module.changePrivateKey(text)
            onAccepted: dialog.submitKey()
        }
        VLabel {
            objectName: "addAccountKeyAddress"
            width: parent.width
            wrapMode: Text.WrapAnywhere
            text: dialog.privateKeyAddress !== "" ? dialog.privateKeyAddress
                  : qsTr("The address shows once the key is complete.")
            Accessible.name: qsTr("Address") + " " + text
        }
        VTextField {
            id: keyNameField
            objectName: "addAccountKeyNameField"
            width: parent.width
            label: qsTr("Keypair name")
            placeholderText: qsTr("Keypair name")
            maximumLength: 20
            onAccepted: dialog.submitKey()
        }
        VButton {
            objectName: "addAccountKeyContinueButton"
            primary: true
            text: qsTr("Continue")
            enabled: dialog.keyAccepted
            onClicked: dialog.submitKey()
        }
    }

    Column {
        objectName: "addAccountConfirmNewPhrasePage"
        visible: dialog.stateType === "ConfirmAddingNewMasterKey"
        spacing: Theme.spacing
        width: 420
        VLabel {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("A new recovery phrase of 12 words gives a new keypair. Anyone who has the words holds its funds: write them down and keep them where only you can reach them.")
        }
        VButton {
            objectName: "addAccountNewPhraseContinueButton"
            primary: true
            text: qsTr("Show the phrase")
            onClicked: dialog.step.doPrimaryAction()
        }
    }

    Column {
        objectName: "addAccountDisplayPhrasePage"
        visible: dialog.stateType === "DisplaySeedPhrase"
        spacing: Theme.spacing
        width: 420
        Flow {
            objectName: "addAccountPhraseWords"
            width: parent.width
            spacing: Theme.spacing / 2
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Recovery phrase")
            Repeater {
                model: dialog.stateType === "DisplaySeedPhrase" ? dialog.phraseWords : []
                delegate: VLabel {
                    required property string modelData
                    required property int index
                    objectName: "addAccountPhraseWord_" + (index + 1)
                    textFormat: Text.PlainText
                    text: (index + 1) + ". " + modelData
                }
            }
        }
        VButton {
            objectName: "addAccountPhraseShownButton"
            primary: true
            text: qsTr("I wrote it down")
            onClicked: dialog.step.doPrimaryAction()
        }
    }

    Column {
        objectName: "addAccountWord1Page"
        visible: dialog.stateType === "EnterSeedPhraseWord1"
        spacing: Theme.spacing
        width: 420
        VTextField {
            id: wordField1
            objectName: "addAccountWord1Field"
            width: parent.width
            label: qsTr("Word number %1").arg(dialog.firstAskedWord)
            placeholderText: qsTr("Word number %1").arg(dialog.firstAskedWord)
            onAccepted: dialog.submitWord(wordField1, dialog.firstAskedWord)
        }
        VButton {
            objectName: "addAccountWord1Button"
            primary: true
            text: qsTr("Continue")
            enabled: dialog.wordMatches(wordField1, dialog.firstAskedWord)
            onClicked: dialog.submitWord(wordField1, dialog.firstAskedWord)
        }
    }

    Column {
        objectName: "addAccountWord2Page"
        visible: dialog.stateType === "EnterSeedPhraseWord2"
        spacing: Theme.spacing
        width: 420
        VTextField {
            id: wordField2
            objectName: "addAccountWord2Field"
            width: parent.width
            label: qsTr("Word number %1").arg(dialog.secondAskedWord)
            placeholderText: qsTr("Word number %1").arg(dialog.secondAskedWord)
            onAccepted: dialog.submitWord(wordField2, dialog.secondAskedWord)
        }
        VButton {
            objectName: "addAccountWord2Button"
            primary: true
            text: qsTr("Continue")
            enabled: dialog.wordMatches(wordField2, dialog.secondAskedWord)
            onClicked: dialog.submitWord(wordField2, dialog.secondAskedWord)
        }
    }

    Column {
        objectName: "addAccountBackupPage"
        visible: dialog.stateType === "ConfirmSeedPhraseBackup"
        spacing: Theme.spacing
        width: 420
        VLabel {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("The wallet cannot show the phrase again. Without it, the keypair cannot be restored.")
        }
        VButton {
            objectName: "addAccountBackupButton"
            primary: true
            text: qsTr("I keep it safe")
            onClicked: dialog.step.doPrimaryAction()
        }
    }

    Column {
        objectName: "addAccountKeypairNamePage"
        visible: dialog.stateType === "EnterKeypairName"
        spacing: Theme.spacing
        width: 420
        VTextField {
            id: newKeypairNameField
            objectName: "addAccountKeypairNameField"
            width: parent.width
            label: qsTr("Keypair name")
            placeholderText: qsTr("Keypair name")
            maximumLength: 20
            onAccepted: dialog.submitKeypairName()
        }
        VButton {
            objectName: "addAccountKeypairNameButton"
            primary: true
            text: qsTr("Continue")
            enabled: newKeypairNameField.text.trim() !== ""
            onClicked: dialog.submitKeypairName()
        }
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
            dialog.module.authenticationCompleted(password, "", "")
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
