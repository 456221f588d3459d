// Logging in with a Quillet card that holds a profile this app does not store yet:
// the card's PIN unlocks the card, which hands out the profile's login keys; the
// profile is then set up here from those keys. The card management module runs the
// card login; its answer carries private keys, so it goes on to the onboarding
// module untouched and is never printed. With a keychain on the system, the card's
// PIN can be kept there, and the login screen then logs the profile in without it.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

FocusScope {
    id: screen

    required property var module
    // The system keychain, where a login may be kept (null without one).
    property var keychain: null
    property string loginError: ""
    property bool busy: false
    // The card management module, once the onboarding module has made it.
    readonly property var card: module.quilletModule
    // The key UID of the profile on the card in the reader, empty without a card.
    readonly property string cardKeyUid: module.quilletKeyUID
    readonly property int pinAttempts: module.quilletRemainingPinAttempts
    // Whether this device stores the card's profile already: it logs in from the
    // stored profiles, and setting it up a second time would fail.
    readonly property bool cardProfileStored: {
        const accounts = module.loginAccountsModel
        if (!accounts || cardKeyUid === "") return false
        for (let row = 0; row < accounts.count; ++row)
            if (accounts.roleValue(row, "keyUid") === cardKeyUid) return true
        return false
    }
    // Waiting for the card's answer to the PIN.
    property bool cardBusy: false
    // What the card said to the last PIN: "" (nothing yet), "wrongPin", "blocked",
    // "cancelled" (the wait for the card given up) or another failure, whose text is
    // in cardFailure.
    property string cardOutcome: ""
    property string cardFailure: ""
    property string flowError: ""
    signal started()
    signal stopped()
    signal backRequested()

    // The card's answers in plain words; the attempts follow the card's own report,
    // which may come just before or just after the answer.
    readonly property string cardText: cardOutcome === "wrongPin" && pinAttempts === 1
            ? qsTr("Wrong PIN. 1 attempt left before the card blocks its PIN.")
        : cardOutcome === "wrongPin" && pinAttempts > 1 ? qsTr("Wrong PIN. %1 attempts left.").arg(pinAttempts)
        : cardOutcome === "wrongPin" || cardOutcome === "blocked"
            ? qsTr("The card's PIN is blocked. Unblock it with its PUK before logging in.")
        : cardOutcome === "cancelled" ? qsTr("The card login was given up. Put the card in and log in again.")
        : cardOutcome === "failed" ? qsTr("The card could not log in: %1").arg(cardFailure)
        : ""

    Component.onCompleted: module.prepareQuilletModule()

    function login() {
        if (busy || cardBusy || pinField.text === "" || !card || cardKeyUid === "" || cardProfileStored) return
        cardOutcome = ""
        cardFailure = ""
        flowError = ""
        cardBusy = true
        card.startAsyncLogin(cardKeyUid, pinField.text, true, "")
    }

    function leave() {
        if (busy) return
        module.destroyQuilletModule()
        screen.backRequested()
    }

    Connections {
        target: screen.card ? screen.card : null
        ignoreUnknownSignals: true
        function onQuilletAsyncLoginSuccess(dataJson) {
            screen.cardBusy = false
            // The PIN goes on only when the user asked to keep it.
            const keep = keepLoginBox.wanted
            const pin = keep ? pinField.text : ""
            pinField.text = ""
            screen.started()
            const error = screen.module.finishOnboardingFlow(10, JSON.stringify({
                password: "", seedphrase: "", quilletPin: pin, keyUid: "", enableBiometrics: keep && pin !== "",
                backupImportFileUrl: "", thirdpartyServicesEnabled: false, quilletPayload: JSON.parse(dataJson)
            }))
            if (error !== "") {
                screen.flowError = error
                screen.stopped()
            }
        }
        function onQuilletAsyncLoginError(error) {
            screen.cardBusy = false
            screen.cardFailure = error
            screen.cardOutcome = error.indexOf("wrong pin") >= 0 ? "wrongPin"
                : error.indexOf("pin blocked") >= 0 ? "blocked"
                : error.indexOf("cancelled") >= 0 ? "cancelled" : "failed"
            pinField.selectAll()
            pinField.forceActiveFocus(Qt.OtherFocusReason)
        }
    }

    Keys.onEscapePressed: screen.leave()

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing
        width: Theme.fieldWidth

        VLabel {
            text: qsTr("Log in with a Quillet card")
            font.pixelSize: Theme.headingSize
            width: parent.width
        }
        VLabel {
            objectName: "cardLoginHintText"
            width: parent.width
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
            text: screen.cardKeyUid === ""
                ? qsTr("Insert the Quillet card that holds your profile.")
                : screen.cardProfileStored
                ? qsTr("The profile on this card is already on this device. Log in to it from the stored profiles.")
                : qsTr("The card holds a profile. Type the card's PIN to log in.")
        }
        VTextField {
            id: pinField
            objectName: "cardLoginPinField"
            focus: true
            secret: true
            width: parent.width
            label: qsTr("Card PIN")
            placeholderText: qsTr("Card PIN")
            KeyNavigation.tab: keepLoginBox.visible ? keepLoginBox : loginButton
            onAccepted: screen.login()
            onTextChanged: if (text !== "") screen.flowError = ""
        }
        KeepLoginBox {
            id: keepLoginBox
            keychain: screen.keychain
            width: parent.width
            visible: offered && !screen.cardProfileStored
            text: qsTr("Keep the card's PIN in this system's keychain")
            KeyNavigation.tab: loginButton
        }
        ErrorText {
            objectName: "cardLoginErrorText"
            width: parent.width
            text: screen.cardText !== "" ? screen.cardText
                : screen.flowError !== "" ? screen.flowError : screen.loginError
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: loginButton
                objectName: "cardLoginButton"
                primary: true
                enabled: !!screen.card && screen.cardKeyUid !== "" && !screen.cardProfileStored && pinField.text !== ""
                    && !screen.busy
                    && !screen.cardBusy
                text: screen.cardBusy ? qsTr("Waiting for the card...")
                    : screen.busy ? qsTr("Logging in...") : qsTr("Log in")
                KeyNavigation.tab: backButton
                onClicked: screen.login()
            }
            VButton {
                id: backButton
                objectName: "cardLoginBackButton"
                enabled: !screen.busy
                text: qsTr("Back")
                KeyNavigation.tab: pinField
                onClicked: screen.leave()
            }
        }
    }
}
