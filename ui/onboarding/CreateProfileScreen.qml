// Creating a profile with a new password; the backend logs it in at once. With a
// keychain on the system, the login can be kept there from the start.
import QtQuick
import "../controls"

FocusScope {
    id: screen

    required property var module
    // The system keychain, where a login may be kept (null without one).
    property var keychain: null
    property string loginError: ""
    property bool busy: false
    property string flowError: ""
    signal started()
    signal backRequested()

    function create() {
        if (!passwords.acceptable || busy) return
        screen.started()
        flowError = module.finishOnboardingFlow(1, JSON.stringify({
            password: passwords.password, seedphrase: "", quilletPin: "", keyUid: "",
            enableBiometrics: keepLoginBox.wanted, backupImportFileUrl: "", thirdpartyServicesEnabled: false
        }))
        if (flowError !== "") screen.loginError = ""
    }

    Keys.onEscapePressed: screen.backRequested()

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing
        width: Theme.fieldWidth

        VLabel {
            text: qsTr("Create a profile")
            font.pixelSize: Theme.headingSize
        }
        VLabel {
            width: parent.width
            color: Theme.mutedText
            text: qsTr("Choose a password. It protects your profile on this device.")
        }
        PasswordFields {
            id: passwords
            module: screen.module
            firstField.focus: true
            lastField.KeyNavigation.tab: keepLoginBox.visible ? keepLoginBox : createButton
            onAccepted: screen.create()
        }
        KeepLoginBox {
            id: keepLoginBox
            keychain: screen.keychain
            width: parent.width
            visible: offered
            KeyNavigation.tab: createButton
        }
        ErrorText {
            objectName: "createErrorText"
            width: parent.width
            text: screen.flowError !== "" ? screen.flowError : screen.loginError
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: createButton
                objectName: "createButton"
                primary: true
                enabled: passwords.acceptable && !screen.busy
                text: screen.busy && screen.flowError === "" ? qsTr("Creating...") : qsTr("Create profile")
                KeyNavigation.tab: backButton
                onClicked: screen.create()
            }
            VButton {
                id: backButton
                objectName: "createBackButton"
                text: qsTr("Back")
                KeyNavigation.tab: passwords.firstField
                onClicked: screen.backRequested()
            }
        }
    }
}
