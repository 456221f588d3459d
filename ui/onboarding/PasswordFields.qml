// A new password typed twice, with its strength as the backend scores it.
import QtQuick
import "../controls"

Column {
    id: fields

    required property var module
    readonly property string password: passwordField.text
    readonly property bool matching: passwordField.text === confirmField.text
    readonly property int score: passwordField.text === "" ? 0 : module.getPasswordStrengthScore(passwordField.text, "")
    readonly property bool acceptable: passwordField.text.length >= 6 && matching
    property alias firstField: passwordField
    property alias lastField: confirmField
    signal accepted()

    spacing: Theme.spacing

    VTextField {
        id: passwordField
        objectName: "newPasswordField"
        secret: true
        label: qsTr("New password")
        placeholderText: qsTr("New password (at least 6 characters)")
        KeyNavigation.tab: confirmField
        // Enter goes on to the second field, as Tab does.
        onAccepted: confirmField.forceActiveFocus(Qt.TabFocusReason)
    }
    VLabel {
        objectName: "passwordStrengthText"
        visible: passwordField.text !== ""
        color: fields.score >= 3 ? Theme.success : fields.score >= 2 ? Theme.warning : Theme.danger
        font.pixelSize: Theme.smallSize
        text: qsTr("Strength: %1").arg([qsTr("very weak"), qsTr("weak"), qsTr("fair"), qsTr("good"), qsTr("strong")][Math.max(0, Math.min(4, fields.score))])
    }
    VTextField {
        id: confirmField
        objectName: "confirmPasswordField"
        secret: true
        label: qsTr("Repeat the password")
        placeholderText: qsTr("Repeat the password")
        onAccepted: if (fields.acceptable) fields.accepted()
    }
    // What keeps the pair from being taken. The length is said once the second field has
    // text or the first is left: its hint is only the placeholder, gone once typing starts.
    ErrorText {
        objectName: "passwordMismatchText"
        width: Theme.fieldWidth
        text: passwordField.text !== "" && passwordField.text.length < 6
              && (confirmField.text !== "" || !passwordField.activeFocus)
              ? qsTr("The password needs at least 6 characters.")
              : confirmField.text !== "" && !fields.matching ? qsTr("The passwords do not match.") : ""
    }
}
