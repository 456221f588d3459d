// Creating a profile with a display name and a new password; the backend logs it in at
// once. The name field starts with a generated name (two adjectives and an animal),
// which the person may keep or change; emptied, the profile goes by the name generated
// from its keys once they are made (Settings -> Profile changes it later). With a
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
            displayName: nameField.text.trim(),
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
            wrapMode: Text.Wrap
            color: Theme.mutedText
            text: qsTr("Choose the name others see, and a password. The password protects your profile on this device.")
        }
        VLabel {
            text: qsTr("Display name")
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
        }
        VTextField {
            id: nameField
            objectName: "createDisplayNameField"
            width: parent.width
            focus: true
            label: qsTr("Display name")
            placeholderText: qsTr("Display name (empty: a generated name)")
            // As long as the profile's name field takes.
            maximumLength: 24
            // Set once, not bound: the person's own typing replaces it.
            Component.onCompleted: text = screen.module ? screen.module.generatedDisplayName() : ""
            KeyNavigation.tab: passwords.firstField
            // Enter goes on to the password, as Tab does.
            onAccepted: passwords.firstField.forceActiveFocus(Qt.TabFocusReason)
        }
        VLabel {
            objectName: "createDisplayNameHint"
            width: parent.width
            wrapMode: Text.Wrap
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
            text: nameField.text.trim() === ""
                  ? qsTr("Left empty, your profile goes by a name generated from its keys. You can change it in Settings.")
                  : qsTr("You can change it in Settings.")
        }
        PasswordFields {
            id: passwords
            module: screen.module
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
                KeyNavigation.tab: nameField
                onClicked: screen.backRequested()
            }
        }
    }
}
