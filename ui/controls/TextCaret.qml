// The text cursor of an editable field, given as its cursorDelegate: it blinks while the
// field has the keyboard in the active window, and stands steady where it was while
// another window is active (the field loses the keyboard then, and would show no caret
// at all), as platforms draw it; a window in the background draws no frame for it.
// Hidden while text is selected; a move of the cursor shows it at once.
import QtQuick

Rectangle {
    id: caret

    // The field it stands in (the delegate's parent): a TextEdit, TextInput or a control
    // built on one of them, whose text properties an Item does not have.
    readonly property var field: parent
    // The platform's blink period (the style hints' type names no properties).
    readonly property var styleHints: Qt.styleHints
    readonly property bool blinking: blink.running
    // The field had the keyboard when its window went to the background.
    property bool kept: false
    property bool lit: true
    readonly property bool windowActive: Window.active

    objectName: "textCaret"
    width: 1
    color: field ? field.color : "black"
    visible: !!field && (field.activeFocus || kept) && !field.readOnly && field.selectionStart === field.selectionEnd
    opacity: lit ? 1 : 0

    onWindowActiveChanged: if (windowActive) kept = false
    Connections {
        target: caret.field
        function onCursorPositionChanged() {
            caret.lit = true
            if (blink.running) blink.restart()
        }
        // The window is no longer active by the time its field loses the keyboard to
        // another window.
        function onActiveFocusChanged() {
            caret.kept = !caret.field.activeFocus && !caret.Window.active
        }
    }
    Timer {
        id: blink
        interval: caret.styleHints.cursorFlashTime / 2
        running: caret.visible && caret.windowActive && !!caret.field && caret.field.activeFocus && interval > 0
        repeat: true
        onTriggered: caret.lit = !caret.lit
        onRunningChanged: caret.lit = true
    }
}
