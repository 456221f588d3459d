// The user's own status, at the foot of the sections bar: "Automatic" keeps the status
// online while the app is in use, "Always online" keeps it online, "Inactive" shows the
// user away to contacts. It says what it is ("Status: Automatic"); in the narrow bar only
// its dot shows, with the same words as its tool tip.
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

ComboBox {
    id: selector
    objectName: "userStatusSelector"

    // The main module's view (QML: mainModule).
    required property MainModuleView mainModule
    property bool narrow: false
    // The signed-in user (a UserProfile), whose status it shows and sets. Untyped: the
    // status is a 64-bit integer, which this linter cannot read as a number.
    property var profile: null
    readonly property int status: profile ? profile.currentUserStatus : StatusType.Unset

    textRole: "text"
    valueRole: "value"
    model: [
        { text: qsTr("Automatic"), value: StatusType.Automatic },
        { text: qsTr("Always online"), value: StatusType.AlwaysOnline },
        { text: qsTr("Inactive"), value: StatusType.Inactive }
    ]
    currentIndex: Math.max(0, indexOfValue(status))
    displayText: qsTr("Status: %1").arg(currentText)
    focusPolicy: Qt.StrongFocus
    Accessible.name: displayText
    font.pixelSize: Theme.smallSize
    ToolTip.visible: narrow && hovered
    ToolTip.delay: 400
    ToolTip.text: displayText

    indicator: Text {
        visible: !selector.narrow
        x: selector.width - width - 10
        anchors.verticalCenter: parent.verticalCenter
        text: "\u25be"
        textFormat: Text.PlainText
        color: Theme.mutedText
    }
    contentItem: Row {
        spacing: 8
        leftPadding: selector.narrow ? Math.round((selector.width - 10) / 2) - selector.leftPadding : 4
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 10
            height: 10
            radius: 5
            color: selector.currentValue === StatusType.Inactive ? Theme.mutedText : Theme.success
        }
        Text {
            visible: !selector.narrow
            anchors.verticalCenter: parent.verticalCenter
            text: selector.displayText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            width: selector.width - 56
            font: selector.font
            color: Theme.text
        }
    }
    background: Rectangle {
        implicitHeight: 36
        radius: Theme.radius
        color: selector.hovered ? Theme.hover : "transparent"
        border.width: selector.activeFocus ? 2 : 1
        border.color: selector.activeFocus ? Theme.focus : Theme.border
    }

    onActivated: (index) => {
        if (mainModule) mainModule.setCurrentUserStatus(model[index].value)
    }
}
