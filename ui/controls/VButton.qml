// A push button: Enter or Space activates it when it has the keyboard focus.
import QtQuick
import QtQuick.Controls.Basic

Button {
    id: control

    property bool primary: false
    property bool destructive: false
    // As wide as its text (with a small minimum) instead of the common width: for rows of
    // buttons that must fit a narrow pane.
    property bool compact: false
    // The narrowest a compact button is (one of a symbol may be narrower than one of words).
    property real compactMinimum: 64

    implicitWidth: compact ? Math.max(compactMinimum, implicitContentWidth + 2 * Theme.spacing)
                           : Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                      implicitContentWidth + leftPadding + rightPadding)
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()

    contentItem: Text {
        text: control.text
        font.pixelSize: Theme.bodySize
        color: control.primary || control.destructive ? Theme.accentText : Theme.text
        opacity: control.enabled ? 1.0 : 0.5
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        elide: Text.ElideRight
    }
    background: Rectangle {
        implicitWidth: 140
        implicitHeight: 40
        radius: Theme.radius
        color: control.destructive ? Theme.danger : control.primary ? Theme.accent : Theme.surface
        opacity: control.enabled ? (control.down ? 0.8 : 1.0) : 0.5
        border.width: control.activeFocus ? 2 : 1
        border.color: control.activeFocus ? Theme.focus : Theme.border
        // On a filled button the focus border hardly shows: a ring around it does.
        Rectangle {
            visible: control.activeFocus && (control.primary || control.destructive)
            anchors.fill: parent
            anchors.margins: -3
            radius: parent.radius + 3
            color: "transparent"
            border.width: 2
            border.color: Theme.focus
        }
    }
}
