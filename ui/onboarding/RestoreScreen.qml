// Restoring a profile from its recovery phrase, with a new password. The phrase
// is checked before anything is created.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

FocusScope {
    id: screen

    required property var module
    property string loginError: ""
    property bool busy: false
    property string flowError: ""
    readonly property string phrase: phraseField.phrase
    signal started()
    signal backRequested()

    function restore() {
        if (busy) return
        if (!module.validMnemonic(phrase)) {
            flowError = qsTr("This is not a valid recovery phrase.")
            return
        }
        if (module.isMnemonicDuplicate(phrase)) {
            flowError = qsTr("A profile with this recovery phrase is already on this device.")
            return
        }
        if (!passwords.acceptable) return
        screen.started()
        flowError = module.finishOnboardingFlow(2, JSON.stringify({
            password: passwords.password, seedphrase: phrase, quilletPin: "", keyUid: "",
            enableBiometrics: false, backupImportFileUrl: "", thirdpartyServicesEnabled: false
        }))
    }

    Keys.onEscapePressed: screen.backRequested()

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing
        width: Theme.fieldWidth

        VLabel {
            text: qsTr("Restore a profile")
            font.pixelSize: Theme.headingSize
        }
        PhraseField {
            id: phraseField
            objectName: "seedPhraseField"
            width: parent.width
            focus: true
            KeyNavigation.tab: passwords.firstField
            onTextChanged: screen.flowError = ""
        }
        PhraseCheckText {
            id: phraseCheck
            objectName: "restorePhraseCheckText"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            module: screen.module
            phrase: phraseField.text
        }
        PasswordFields {
            id: passwords
            module: screen.module
            lastField.KeyNavigation.tab: restoreButton
            onAccepted: screen.restore()
        }
        ErrorText {
            objectName: "restoreErrorText"
            width: parent.width
            text: screen.flowError !== "" ? screen.flowError : screen.loginError
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: restoreButton
                objectName: "restoreButton"
                primary: true
                enabled: passwords.acceptable && phraseCheck.valid && !screen.busy
                text: qsTr("Restore profile")
                KeyNavigation.tab: backButton
                onClicked: screen.restore()
            }
            VButton {
                id: backButton
                objectName: "restoreBackButton"
                text: qsTr("Back")
                KeyNavigation.tab: phraseField
                onClicked: screen.backRequested()
            }
        }
    }
}
