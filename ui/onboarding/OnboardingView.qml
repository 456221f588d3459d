// The screens shown before a profile is open: the stored profiles, creating a
// profile, restoring one from a recovery phrase. A login error from the module
// is shown on the screen that asked for the login.
import QtQuick
import "../controls"

FocusScope {
    id: view

    required property var module
    readonly property var accounts: module.loginAccountsModel
    property string screen: accounts && accounts.count > 0 ? "profiles" : "welcome"
    property string loginError: ""
    property bool busy: false

    function show(name) {
        loginError = ""
        busy = false
        screen = name
    }

    Connections {
        target: view.module
        function onAccountLoginError(error, wrongPassword) {
            view.busy = false
            view.loginError = wrongPassword ? qsTr("Wrong password. Please try again.") : error
        }
    }

    Loader {
        id: screenLoader
        anchors.fill: parent
        focus: true
        sourceComponent: view.screen === "profiles" ? profilesScreen
            : view.screen === "create" ? createScreen
            : view.screen === "restore" ? restoreScreen : welcomeScreen
    }

    Component {
        id: welcomeScreen
        WelcomeScreen {
            focus: true
            hasProfiles: view.accounts && view.accounts.count > 0
            onCreateRequested: view.show("create")
            onRestoreRequested: view.show("restore")
            onProfilesRequested: view.show("profiles")
        }
    }
    Component {
        id: profilesScreen
        ProfilesScreen {
            focus: true
            module: view.module
            accounts: view.accounts
            loginError: view.loginError
            busy: view.busy
            onLoginStarted: { view.loginError = ""; view.busy = true }
            onNewProfileRequested: view.show("welcome")
            onProfilesEmptied: view.show("welcome")
        }
    }
    Component {
        id: createScreen
        CreateProfileScreen {
            focus: true
            module: view.module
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
}
