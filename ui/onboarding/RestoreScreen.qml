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
    readonly property string phrase: phraseField.text.trim().split(/\s+/).join(" ").toLowerCase()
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
        TextArea {
            id: phraseField
            objectName: "seedPhraseField"
            width: parent.width
            height: 90
            focus: true
            wrapMode: TextEdit.Wrap
            font.pixelSize: Theme.bodySize
            color: Theme.text
            placeholderText: qsTr("Recovery phrase: 12, 18 or 24 words")
            placeholderTextColor: Theme.mutedText
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            Accessible.name: qsTr("Recovery phrase")
            KeyNavigation.tab: passwords.firstField
            KeyNavigation.priority: KeyNavigation.BeforeItem
            onTextChanged: screen.flowError = ""
            background: Rectangle {
                radius: Theme.radius
                color: Theme.surface
                border.width: phraseField.activeFocus ? 2 : 1
                border.color: phraseField.activeFocus ? Theme.focus : Theme.border
            }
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
                enabled: passwords.acceptable && screen.phrase !== "" && !screen.busy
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
