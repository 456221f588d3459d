// The choice to keep the login in the system keychain, offered only where a keychain
// answers (systemKeychain.available); unticked unless the user ticks it.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

CheckBox {
    id: box

    // The system keychain (null where the program runs without one).
    property var keychain: null
    readonly property bool offered: !!keychain && keychain.available
    // Whether the login is to be kept: ticked while offered.
    readonly property bool wanted: visible && checked

    objectName: "keepLoginBox"
    text: qsTr("Keep my login in this system's keychain")
    Accessible.name: text
    font.pixelSize: Theme.bodySize
    contentItem: Text {
        leftPadding: box.indicator.width + box.spacing
        text: box.text
        font: box.font
        color: Theme.text
        opacity: box.enabled ? 1.0 : 0.5
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }
}
