// The add-account popup's Main step: the origin, the derivation path with its reset and
// the address at it (a list to pick from for a path ending in "/"), or the watched
// address; the name, colour and emoji. Confirming asks the module for the step's primary
// action, which asks for the password where the origin's keys are needed.
import QtQuick
import Veltrix.Chat
import "../../controls"
import ".." as Wallet
import "../addresses.js" as Addresses

Column {
    id: main
    objectName: "addAccountMainPage"

    // The add-account module's view and its current step (stateType and action slots).
    required property var module
    required property var step
    // Asks the popup to close (Cancel).
    signal closeRequested()

    // The name field, where the popup puts the focus when it opens.
    property alias nameField: nameField
    // The popup's one selected origin (a keypair item, changed in place) and the
    // origins offered (a list model of keypair items, role keyPair).
    readonly property var selectedOrigin: module ? module.selectedOrigin : null
    readonly property int pairType: selectedOrigin ? selectedOrigin.pairType : -1
    readonly property string originKeyUid: selectedOrigin ? selectedOrigin.keyUid : ""
    // The popup's single address items (each one object, changed in place).
    readonly property var selectedDerivedAddress: module ? module.selectedDerivedAddress : null
    readonly property string selectedAddress: selectedDerivedAddress ? selectedDerivedAddress.address : ""
    readonly property var privateKeyAccAddress: module ? module.privateKeyAccAddress : null
    readonly property string privateKeyAddress: privateKeyAccAddress ? privateKeyAccAddress.address : ""
    readonly property var watchOnlyAccAddress: module ? module.watchOnlyAccAddress : null
    readonly property bool scanning: !!module && module.scanningForActivityIsOngoing
    // The card keypair whose addresses cannot be derived here, once the module has said so.
    property string xpubMissingName: ""
    // The profile keypair (0) and the keypairs of a recovery phrase (1) derive the account.
    readonly property bool derives: pairType === PairType.Profile || pairType === PairType.SeedImport
    readonly property bool privateKey: pairType === PairType.PrivateKeyImport
    readonly property bool watching: originKeyUid === "LABEL-OPTION-ADD-WATCH-ONLY-ACC"
    readonly property bool listPath: derives && module !== null && module.derivationPath.endsWith("/")
    readonly property string trimmedName: nameField.text.trim()
    readonly property int watchCapacity: module && watching ? module.remainingWatchOnlyAccountCapacity() : 0
    readonly property bool canConfirm: !!module && !module.disablePopup && trimmedName !== ""
                                       && ((derives && !listPath) || privateKey
                                           || (watching && watchCapacity > 0 && watchField.text.trim() !== ""))

    // What the details of an address item tell: already an account of the wallet, its
    // activity on chain, or that they are still being asked for.
    function activityText(details) {
        if (!details || details.address === "") return ""
        if (details.alreadyCreated) return qsTr("This address is in the wallet already.")
        if (details.errorInScanningActivity) return qsTr("Its activity could not be checked.")
        if (details.detailsLoaded) return details.hasActivity ? qsTr("It has activity.") : qsTr("It has no activity yet.")
        return scanning ? qsTr("Checking its activity…") : ""
    }
    // The form as the module holds it: empty as the popup opens to add an account, the
    // account's name and emoji for an edit, what was typed when the step comes back.
    function reset() {
        nameField.text = module ? module.accountName : ""
        emojiField.text = module ? module.selectedEmoji : ""
        watchField.text = ""
        pathField.text = module ? module.derivationPath : ""
        xpubMissingName = ""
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
    // The step is made again when it comes back: the module keeps the name and emoji typed.
    function chooseOrigin(keyUid) {
        if (keyUid === "LABEL-IMPORT-NEW" || keyUid === "LABEL-OPTION-ADD-NEW-MASTER-KEY") {
            module.setAccountName(trimmedName)
            module.setSelectedEmoji(emojiField.text.trim())
        }
        if (keyUid === "LABEL-IMPORT-NEW") {
            step.doSecondaryAction()
        } else if (keyUid === "LABEL-OPTION-ADD-NEW-MASTER-KEY") {
            step.doSecondaryAction()
            step.doTertiaryAction()
        } else {
            module.changeSelectedOrigin(keyUid)
        }
    }

    spacing: Theme.spacing
    width: 420

    Connections {
        target: main.module
        ignoreUnknownSignals: true
        function onXpubMissingForSelectedOrigin(keypairName) { main.xpubMissingName = keypairName }
        function onDerivationPathChanged() { pathField.text = main.module.derivationPath }
    }
    // Another origin copied into the selected one: what was said of the last one goes.
    Connections {
        target: main.selectedOrigin
        function onKeyUidChanged() { main.xpubMissingName = "" }
    }
    Component.onCompleted: reset()

    OriginList {
        visible: !main.module || !main.module.editMode
        width: parent.width
        module: main.module
        originModel: main.module ? main.module.originModel : null
        originKeyUid: main.originKeyUid
        onChosen: function(keyUid) { main.chooseOrigin(keyUid) }
    }

    // A keypair made or imported in this popup is not among the origins.
    VLabel {
        objectName: "addAccountNewKeypair"
        visible: (main.pairType === PairType.SeedImport || main.privateKey) && !!main.module && !main.module.editMode
                 && main.module.newKeyPairName !== ""
        width: parent.width
        textFormat: Text.PlainText
        text: main.module ? qsTr("New keypair: %1").arg(main.module.newKeyPairName) : ""
    }
    Row {
        visible: main.derives && !main.module.editMode
        spacing: Theme.spacing
        VTextField {
            id: pathField
            objectName: "addAccountPathField"
            width: 300
            label: qsTr("Derivation path")
            placeholderText: qsTr("Derivation path")
            onAccepted: {
                if (text.trim().endsWith("/")) main.module.changeDerivationPath(text.trim())
                else main.confirm()
            }
        }
        VButton {
            objectName: "addAccountPathResetButton"
            compact: true
            text: qsTr("Reset")
            enabled: !!main.module && pathField.text !== main.module.suggestedDerivationPath
            onClicked: main.module.resetDerivationPath()
        }
    }
    VLabel {
        objectName: "addAccountAddress"
        visible: (main.derives && !main.listPath) || main.privateKey
        width: parent.width
        wrapMode: Text.WrapAnywhere
        text: {
            if (!main.module) return ""
            if (main.privateKey) return main.privateKeyAddress
            return main.selectedAddress !== ""
                   ? main.selectedAddress : qsTr("The address is derived once you give your password.")
        }
        Accessible.name: qsTr("Address") + " " + text
    }
    VLabel {
        objectName: "addAccountAddressActivity"
        readonly property var details: main.privateKey ? main.privateKeyAccAddress
                                       : main.watching ? main.watchOnlyAccAddress : main.selectedDerivedAddress
        visible: text !== "" && (main.watching || main.privateKey || (main.derives && !main.listPath))
        width: parent.width
        wrapMode: Text.Wrap
        font.pixelSize: Theme.smallSize
        color: Theme.mutedText
        text: main.activityText(details)
    }
    VLabel {
        objectName: "addAccountXpubMissing"
        visible: main.xpubMissingName !== ""
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        color: Theme.danger
        text: qsTr("%1 is on a card whose extended public key the wallet lacks: its addresses cannot be derived here.")
              .arg(main.xpubMissingName)
        Accessible.role: Accessible.AlertMessage
    }
    DerivedAddressList {
        width: parent.width
        module: main.module
        pathText: pathField.text
        derives: main.derives
        listPath: main.listPath
        selectedAddress: main.selectedAddress
    }
    VTextField {
        id: watchField
        objectName: "addAccountWatchField"
        visible: main.watching && !main.module.editMode
        width: parent.width
        label: qsTr("Address to watch")
        placeholderText: "0x…"
        // A whole address is asked about as it is typed: whether the wallet has it; any
        // other text leaves nothing to ask about.
        onTextChanged: {
            if (!main.module || !main.watching) return
            main.module.changeWatchOnlyAccountAddress(Addresses.isAddress(text.trim()) ? text.trim() : "")
        }
        onAccepted: main.confirm()
    }
    VLabel {
        objectName: "addAccountWatchCapacity"
        visible: main.watching && !main.module.editMode
        width: parent.width
        wrapMode: Text.Wrap
        font.pixelSize: Theme.smallSize
        color: Theme.mutedText
        // No translation is loaded that would pick the plural of a "%n" text.
        text: main.watchCapacity === 1 ? qsTr("1 more address can be watched")
            : main.watchCapacity > 1 ? qsTr("%1 more addresses can be watched").arg(main.watchCapacity)
            : qsTr("The wallet watches as many addresses as it can.")
    }

    VTextField {
        id: nameField
        objectName: "addAccountNameField"
        width: parent.width
        label: qsTr("Account name")
        placeholderText: qsTr("Account name")
        maximumLength: 20
        onAccepted: main.confirm()
    }
    VLabel {
        text: qsTr("Colour")
        font.pixelSize: Theme.smallSize
        color: Theme.mutedText
    }
    Wallet.AccountColourPicker {
        objectName: "addAccountColours"
        width: parent.width
        colorId: main.module && main.module.selectedColorId !== "" ? main.module.selectedColorId : "primary"
        onChosen: function(picked) { main.module.setSelectedColorId(picked) }
    }
    VTextField {
        id: emojiField
        objectName: "addAccountEmojiField"
        width: parent.width
        label: qsTr("Emoji")
        placeholderText: qsTr("Emoji")
        font.family: Theme.emojiFamily
        maximumLength: 8
        onAccepted: main.confirm()
    }

    ErrorText {
        objectName: "addAccountError"
        width: parent.width
        wrapMode: Text.Wrap
        text: main.module ? main.module.storeError : ""
    }

    Row {
        spacing: Theme.spacing
        VButton {
            objectName: "addAccountConfirmButton"
            primary: true
            text: main.module && main.module.editMode ? qsTr("Save") : qsTr("Add account")
            enabled: main.canConfirm
            onClicked: main.confirm()
        }
        VButton {
            objectName: "addAccountCancelButton"
            text: qsTr("Cancel")
            onClicked: main.closeRequested()
        }
    }
}
