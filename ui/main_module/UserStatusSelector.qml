// The user's own status, at the foot of the sections bar: "Automatic" keeps the status
// online while the app is in use, "Always online" keeps it online, "Inactive" shows the
// user away to contacts.
import QtQuick
import QtQuick.Controls.Basic

ComboBox {
    id: selector
    objectName: "userStatusSelector"

    // The main module's view (QML: mainModule).
    required property var mainModule
    readonly property var profile: typeof userProfile !== "undefined" && !!userProfile ? userProfile : null
    readonly property int status: profile ? profile.currentUserStatus : 0

    textRole: "text"
    valueRole: "value"
    model: [
        { text: qsTr("Automatic"), value: 3 },
        { text: qsTr("Always online"), value: 1 },
        { text: qsTr("Inactive"), value: 2 }
    ]
    currentIndex: Math.max(0, indexOfValue(status))
    focusPolicy: Qt.StrongFocus
    Accessible.name: qsTr("Your status: %1").arg(displayText)

    onActivated: (index) => {
        if (mainModule) mainModule.setCurrentUserStatus(model[index].value)
    }
}
