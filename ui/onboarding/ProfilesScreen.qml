// The profiles stored on this device: pick one and log in with its password (or,
// for a profile kept on a Quillet card, the card's PIN), or delete it. Profile names
// are other people's text: shown as plain text. With a keychain on the system, a
// password login can keep the login there, and a profile whose login is kept logs in
// from the keychain without typing.
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

FocusScope {
    id: screen

    required property var module
    required property var accounts
    property string loginError: ""
    // Whether the last login failed on its password (for a card profile: its PIN).
    property bool wrongPassword: false
    property bool busy: false
    property string deleteError: ""
    property int selected: 0
    // The selected profile is read from the model's row, not from the list's current
    // delegate: the list makes its delegates some frames after the screen shows (the
    // screen loads asynchronously), and until then a typed password could not log in.
    readonly property string selectedKeyUid: rowValue("keyUid", "")
    readonly property string selectedName: rowValue("username", "")
    readonly property bool selectedIsCard: rowValue("quilletCreatedAccount", false)
    // What became of the last move of a card profile into this app.
    readonly property int conversionState: module.convertQuilletAccountState
    readonly property string conversionText: conversionState === QuilletConversionState.Succeeded && module.convertQuilletAccountRestartRequired
        ? qsTr("The profile no longer needs its card. Restart the app, then log in with the new password.")
        : conversionState === QuilletConversionState.Succeeded ? qsTr("The profile no longer needs its card. Log in with the new password.")
        : conversionState === QuilletConversionState.Failed ? qsTr("The profile could not be moved off its card.") : ""
    // A card's refusal other than a wrong PIN, in plain words; "" for any other error.
    readonly property string cardFailureText: !selectedIsCard || wrongPassword ? ""
        : loginError.indexOf("cancelled") >= 0 ? qsTr("The card login was given up. Put the card in and log in again.")
        : loginError.indexOf("no card inserted") >= 0 ? qsTr("No card was put in. Put the card in and log in again.")
        : loginError.indexOf("pin blocked") >= 0
            ? qsTr("The card's PIN is blocked. Unblock it with its PUK before logging in.")
        : ""
    // The system keychain, where a login may be kept (null without one).
    property var keychain: null
    // A password login can keep its login; a card profile's PIN is kept only when the
    // profile is set up from its card, and logs in from the keychain all the same.
    readonly property bool keychainOffered: keepLoginBox.offered && !selectedIsCard
    readonly property bool keychainKept: keepLoginBox.offered && selectedKeyUid !== "" && selectedKept.kept
    // Follows every credential kept or deleted for the selected profile.
    KeptLogin {
        id: selectedKept
        logins: screen.keychain
        keyUid: screen.selectedKeyUid
    }
    property string keychainError: ""
    signal loginStarted()
    // A login from the keychain that could not start: the screen asks for the password.
    signal loginGivenUp()
    signal lostCardRequested(string keyUid, string name)
    signal newProfileRequested()
    signal profilesEmptied()

    // The selected row's value of the role of that name, or `none` without a selected row. Reading
    // the count ties the bindings above to every change of the rows: the model
    // announces each of them with countChanged.
    function rowValue(role, none) {
        if (!accounts || selected < 0 || selected >= accounts.count) return none
        const value = accounts.roleValue(selected, role)
        return value === undefined ? none : value
    }

    // A wrong password is selected, so that what is typed next replaces it.
    onWrongPasswordChanged: if (wrongPassword) {
        passwordField.selectAll()
        passwordField.forceActiveFocus(Qt.OtherFocusReason)
    }

    function login() {
        if (selectedKeyUid === "" || passwordField.text === "" || busy) return
        screen.loginStarted()
        if (selectedIsCard)
            module.loginRequested(selectedKeyUid, 2, JSON.stringify({ pin: passwordField.text }))
        else if (keepLoginBox.wanted)
            module.loginRequested(selectedKeyUid, 1, JSON.stringify({ password: passwordField.text, updateBiometrics: true }))
        else
            module.loginRequested(selectedKeyUid, 1, JSON.stringify({ password: passwordField.text }))
    }

    function loginFromKeychain() {
        if (!keychainKept || busy) return
        keychainError = ""
        screen.loginStarted()
        if (!keychain.logIn(selectedKeyUid)) {
            keychainError = selectedIsCard ? qsTr("The keychain did not give the kept login. Type the card's PIN.")
                                           : qsTr("The keychain did not give the kept login. Type the password.")
            screen.loginGivenUp()
            passwordField.forceActiveFocus(Qt.OtherFocusReason)
        }
    }
    onSelectedKeyUidChanged: keychainError = ""

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing
        width: Theme.fieldWidth

        VLabel {
            text: qsTr("Log in")
            font.pixelSize: Theme.headingSize
        }
        ListView {
            id: profileList
            objectName: "profileList"
            width: parent.width
            height: Math.min(contentHeight, 200)
            clip: true
            model: screen.accounts
            currentIndex: screen.selected
            // The arrow keys move the selection itself, which the login reads: the list's
            // own key navigation moved only its current row, and a password typed next
            // went to the profile selected before.
            keyNavigationEnabled: false
            function moveSelection(step) {
                const next = screen.selected + step
                if (next < 0 || next >= count) return
                screen.selected = next
                positionViewAtIndex(next, ListView.Contain)
            }
            Keys.onUpPressed: moveSelection(-1)
            Keys.onDownPressed: moveSelection(1)
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Stored profiles")
            KeyNavigation.tab: (screen.keychainKept ? keychainLoginButton : passwordField) as Item
            delegate: Rectangle {
                id: row
                required property int index
                required property string username
                required property string keyUid
                required property bool quilletCreatedAccount
                width: ListView.view.width
                height: 44
                radius: Theme.radius
                color: ListView.isCurrentItem ? Theme.accent : Theme.surface
                border.color: Theme.border
                objectName: "profileRow_" + index
                Accessible.role: Accessible.ListItem
                Accessible.name: username
                // The keyboard's place in the list: a ring inside the selected row.
                Rectangle {
                    visible: row.ListView.isCurrentItem && row.ListView.view.activeFocus
                    anchors.fill: parent
                    anchors.margins: 3
                    radius: Theme.radius - 2
                    color: "transparent"
                    border.width: 2
                    border.color: Theme.accentText
                }
                VLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.padding
                    width: parent.width - 2 * Theme.padding
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap
                    color: row.ListView.isCurrentItem ? Theme.accentText : Theme.text
                    text: row.username
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: { screen.selected = row.index; passwordField.forceActiveFocus() }
                }
            }
        }
        VButton {
            id: keychainLoginButton
            objectName: "keychainLoginButton"
            visible: screen.keychainKept
            primary: true
            enabled: !screen.busy
            text: qsTr("Log in with keychain")
            Accessible.name: qsTr("Log in to %1 with the login kept in the keychain").arg(screen.selectedName)
            KeyNavigation.tab: passwordField
            onClicked: screen.loginFromKeychain()
        }
        VTextField {
            id: passwordField
            objectName: "loginPasswordField"
            focus: true
            secret: true
            label: screen.selectedIsCard ? qsTr("PIN of the card of %1").arg(screen.selectedName)
                                         : qsTr("Password of %1").arg(screen.selectedName)
            placeholderText: screen.selectedIsCard ? qsTr("Card PIN") : qsTr("Password")
            KeyNavigation.tab: keepLoginBox.visible ? keepLoginBox : loginButton
            onAccepted: screen.login()
            onTextChanged: screen.deleteError = ""
        }
        KeepLoginBox {
            id: keepLoginBox
            keychain: screen.keychain
            width: parent.width
            visible: screen.keychainOffered && !screen.keychainKept
            KeyNavigation.tab: loginButton
        }
        VLabel {
            objectName: "conversionStateText"
            visible: text !== ""
            width: parent.width
            text: screen.conversionText
        }
        ErrorText {
            objectName: "loginErrorText"
            width: parent.width
            text: screen.deleteError !== "" ? screen.deleteError
                : screen.keychainError !== "" ? screen.keychainError
                : screen.wrongPassword && screen.selectedIsCard ? qsTr("Wrong PIN. Please try again.")
                : screen.cardFailureText !== "" ? screen.cardFailureText
                : screen.loginError
        }
        Flow {
            width: parent.width
            spacing: Theme.spacing
            VButton {
                id: loginButton
                objectName: "loginButton"
                primary: true
                enabled: screen.selectedKeyUid !== "" && passwordField.text !== "" && !screen.busy
                text: screen.busy ? qsTr("Logging in...") : qsTr("Log in")
                KeyNavigation.tab: screen.selectedIsCard ? lostCardButton : newButton
                onClicked: screen.login()
            }
            VButton {
                id: lostCardButton
                objectName: "lostCardButton"
                visible: screen.selectedIsCard
                enabled: !screen.busy
                text: qsTr("Lost the card?")
                KeyNavigation.tab: newButton
                onClicked: screen.lostCardRequested(screen.selectedKeyUid, screen.selectedName)
            }
            VButton {
                id: newButton
                objectName: "newProfileButton"
                text: qsTr("Other profile")
                KeyNavigation.tab: deleteButton
                onClicked: screen.newProfileRequested()
            }
        }
        // Deleting stands apart from logging in, below a divider and in the danger
        // colour, so that it is not pressed for "Log in"; it still asks first.
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.border
        }
        VButton {
            id: deleteButton
            objectName: "deleteProfileButton"
            destructive: true
            enabled: screen.selectedKeyUid !== "" && !screen.busy
            text: qsTr("Delete")
            Accessible.name: qsTr("Delete the profile %1").arg(screen.selectedName)
            KeyNavigation.tab: profileList
            onClicked: deleteDialog.open()
        }
    }

    DeleteProfileDialog {
        id: deleteDialog
        profileName: screen.selectedName
        // Cancelled, the keyboard is back on "Delete".
        onClosed: if (screen.accounts && screen.accounts.count > 0) deleteButton.forceActiveFocus(Qt.OtherFocusReason)
        onConfirmed: {
            const error = screen.module.requestDeleteMultiaccount(screen.selectedKeyUid)
            screen.deleteError = error
            if (error === "") {
                screen.selected = 0
                if (screen.accounts.count === 0) screen.profilesEmptied()
            }
        }
    }
}
