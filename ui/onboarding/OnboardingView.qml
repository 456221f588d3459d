// The screens shown before a profile is open: the stored profiles, creating a
// profile, restoring one from a recovery phrase, syncing one from another device,
// logging in with a Quillet card. A login error from the module
// is shown on the screen that asked for the login.
import QtQuick
import "../controls"

FocusScope {
    id: view

    required property var module
    // The system keychain, where a screen may keep the login (null without one).
    property var keychain: null
    readonly property var accounts: module.loginAccountsModel
    property string screen: accounts && accounts.count > 0 ? "profiles" : "welcome"
    property string loginError: ""
    property bool wrongPassword: false
    property bool busy: false
    // The card profile whose card was lost, while its screen is shown.
    property string lostCardKeyUid: ""
    property string lostCardName: ""

    function show(name) {
        loginError = ""
        wrongPassword = false
        busy = false
        screen = name
    }

    Connections {
        target: view.module
        function onAccountLoginError(error, wrongPassword) {
            view.busy = false
            view.wrongPassword = wrongPassword
            view.loginError = wrongPassword ? qsTr("Wrong password. Please try again.") : error
        }
        // Moving a card profile into the app ends on the profiles screen, which
        // says how it went.
        function onConvertQuilletAccountStateChanged() {
            if (view.module.convertQuilletAccountState >= 2) view.show("profiles")
        }
    }

    Loader {
        id: screenLoader
        anchors.fill: parent
        focus: true
        sourceComponent: view.screen === "profiles" ? profilesScreen
            : view.screen === "create" ? createScreen
            : view.screen === "restore" ? restoreScreen
            : view.screen === "sync" ? syncScreen
            : view.screen === "lostCard" ? lostCardScreen
            : view.screen === "cardLogin" ? cardLoginScreen : welcomeScreen
    }

    Component {
        id: welcomeScreen
        WelcomeScreen {
            focus: true
            hasProfiles: view.accounts && view.accounts.count > 0
            onCreateRequested: view.show("create")
            onRestoreRequested: view.show("restore")
            onSyncRequested: view.show("sync")
            onCardLoginRequested: view.show("cardLogin")
            onProfilesRequested: view.show("profiles")
        }
    }
    Component {
        id: profilesScreen
        ProfilesScreen {
            focus: true
            module: view.module
            keychain: view.keychain
            accounts: view.accounts
            loginError: view.loginError
            wrongPassword: view.wrongPassword
            busy: view.busy
            onLoginStarted: { view.loginError = ""; view.wrongPassword = false; view.busy = true }
            onLoginGivenUp: view.busy = false
            onNewProfileRequested: view.show("welcome")
            onLostCardRequested: (keyUid, name) => {
                view.lostCardKeyUid = keyUid
                view.lostCardName = name
                view.show("lostCard")
            }
            onProfilesEmptied: view.show("welcome")
        }
    }
    Component {
        id: createScreen
        CreateProfileScreen {
            focus: true
            module: view.module
            keychain: view.keychain
            loginError: view.loginError
            busy: view.busy
            onStarted: { view.loginError = ""; view.busy = true }
            onBackRequested: view.show(view.accounts && view.accounts.count > 0 ? "profiles" : "welcome")
        }
    }
    Component {
        id: restoreScreen
        RestoreScreen {
            focus: true
            module: view.module
            loginError: view.loginError
            busy: view.busy
            onStarted: { view.loginError = ""; view.busy = true }
            onBackRequested: view.show(view.accounts && view.accounts.count > 0 ? "profiles" : "welcome")
        }
    }
    Component {
        id: syncScreen
        SyncScreen {
            focus: true
            module: view.module
            loginError: view.loginError
            busy: view.busy
            onStarted: { view.loginError = ""; view.busy = true }
            onBackRequested: view.show(view.accounts && view.accounts.count > 0 ? "profiles" : "welcome")
        }
    }
    Component {
        id: cardLoginScreen
        CardLoginScreen {
            focus: true
            module: view.module
            keychain: view.keychain
            // The card's own answers say what went wrong with a PIN; the module's
            // wrong-password text is not about this screen's card.
            loginError: view.wrongPassword ? "" : view.loginError
            busy: view.busy
            onStarted: { view.loginError = ""; view.busy = true }
            onStopped: view.busy = false
            onBackRequested: view.show(view.accounts && view.accounts.count > 0 ? "profiles" : "welcome")
        }
    }
    Component {
        id: lostCardScreen
        LostCardScreen {
            focus: true
            module: view.module
            keyUid: view.lostCardKeyUid
            profileName: view.lostCardName
            loginError: view.loginError
            busy: view.busy
            onStarted: { view.loginError = ""; view.busy = true }
            onBackRequested: view.show("profiles")
        }
    }
}
