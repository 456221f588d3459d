// A profile kept on a Quillet card that is lost: the card's recovery phrase logs the
// profile in, and its keys then move off the card into this app under a new
// password. The phrase must be the one of this profile.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

FocusScope {
    id: screen

    required property var module
    required property string keyUid
    required property string profileName
    property string loginError: ""
    property bool busy: false
    property string flowError: ""
    signal started()
    signal backRequested()

    function moveOffTheCard() {
        if (busy || !passwords.acceptable) return
        if (!module.validMnemonic(phraseField.phrase)) {
            flowError = qsTr("This is not a valid recovery phrase.")
            return
        }
        screen.started()
        flowError = module.finishOnboardingFlow(8, JSON.stringify({
            password: passwords.password, seedphrase: phraseField.phrase, quilletPin: "", keyUid: screen.keyUid,
            enableBiometrics: false, backupImportFileUrl: "", thirdpartyServicesEnabled: false
        }))
    }

    Keys.onEscapePressed: screen.backRequested()

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing
        width: Theme.fieldWidth

        VLabel {
            text: qsTr("Lost the card of %1?").arg(screen.profileName)
            textFormat: Text.PlainText
            font.pixelSize: Theme.headingSize
            width: parent.width
            elide: Text.ElideRight
        }
        VLabel {
            width: parent.width
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
            text: qsTr("Type the card's recovery phrase. The profile then stays in this app, protected by a new password.")
        }
        PhraseField {
            id: phraseField
            objectName: "lostCardPhraseField"
            width: parent.width
            focus: true
            KeyNavigation.tab: passwords.firstField
            onTextChanged: screen.flowError = ""
        }
        PhraseCheckText {
            id: phraseCheck
            objectName: "lostCardPhraseCheckText"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            module: screen.module
            phrase: phraseField.text
        }
        PasswordFields {
            id: passwords
            module: screen.module
            lastField.KeyNavigation.tab: continueButton
            onAccepted: screen.moveOffTheCard()
        }
        ErrorText {
            objectName: "lostCardErrorText"
            width: parent.width
            text: screen.flowError !== "" ? screen.flowError : screen.loginError
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: continueButton
                objectName: "lostCardContinueButton"
                primary: true
                enabled: passwords.acceptable && phraseCheck.valid && !screen.busy
                text: screen.busy ? qsTr("Moving the profile...") : qsTr("Move the profile off the card")
                KeyNavigation.tab: backButton
                onClicked: screen.moveOffTheCard()
            }
            VButton {
                id: backButton
                objectName: "lostCardBackButton"
                text: qsTr("Back")
                KeyNavigation.tab: phraseField
                onClicked: screen.backRequested()
            }
        }
    }
}
