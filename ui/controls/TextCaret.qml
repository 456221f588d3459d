// The text cursor of an editable field, given as its cursorDelegate: it blinks while the
// field has the keyboard in the active window, for a while after the last input (a key
// that types or moves it, a click, the keyboard coming to the field or the window coming
// to the front), and then stands steady until the next, as desktop toolkits do: a caret
// at rest draws no frames. While another window is active it stands steady where it was
// (the field loses the keyboard then, and would show no caret at all); a window in the
// background draws no frame for it. Hidden while text is selected; a move of the cursor
// shows it at once.
import QtQuick

Rectangle {
    id: caret

    // The field it stands in (the delegate's parent): a TextEdit, TextInput or a control
    // built on one of them, whose text properties an Item does not have.
    readonly property var field: parent
    // The platform's blink period (the style hints' type names no properties).
    readonly property var styleHints: Qt.styleHints
    // How long it blinks after the last input, in ms; Qt gives no platform value for it,
    // so it is the common desktop default.
    property int blinkTimeout: 10000
    readonly property bool blinking: blink.running
    // The field had the keyboard when its window went to the background.
    property bool kept: false
    property bool lit: true
    // Input came within the last blinkTimeout.
    property bool awake: true
    readonly property bool windowActive: Window.active

    // Input: the caret shows at once and blinks again for a full timeout.
    function wake() {
        lit = true
        awake = true
        rest.restart()
        if (blink.running) blink.restart()
    }

    objectName: "textCaret"
    width: 1
    color: field ? field.color : "black"
    visible: !!field && (field.activeFocus || kept) && !field.readOnly && field.selectionStart === field.selectionEnd
    opacity: lit ? 1 : 0

    onWindowActiveChanged: {
        if (!windowActive) return
        kept = false
        wake()
    }
    Component.onCompleted: wake()
    // The field blinks a caret of its own beside this one while its cursorVisible is set
    // (the field sets it whenever it gains the keyboard), redrawing the window each time:
    // it is on only while this caret blinks.
    // Delayed: the field makes this caret the first time it sets cursorVisible, and
    // takes no other write to it before that has returned.
    Binding {
        target: caret.field
        property: "cursorVisible"
        value: caret.blinking
        delayed: true
    }
    Connections {
        target: caret.field
        // A field without these signals (pressed comes with the controls) is fine.
        ignoreUnknownSignals: true
        function onCursorPositionChanged() { caret.wake() }
        function onTextChanged() { caret.wake() }
        function onPreeditTextChanged() { caret.wake() }
        function onPressed() { caret.wake() }
        // The window is no longer active by the time its field loses the keyboard to
        // another window.
        function onActiveFocusChanged() {
            caret.kept = !caret.field.activeFocus && !caret.Window.active
            if (caret.field.activeFocus) caret.wake()
        }
    }
    Timer {
        id: rest
        interval: caret.blinkTimeout
        onTriggered: caret.awake = false
    }
    Timer {
        id: blink
        interval: caret.styleHints.cursorFlashTime / 2
        running: caret.visible && caret.awake && caret.windowActive && !!caret.field && caret.field.activeFocus
                 && interval > 0
        repeat: true
        onTriggered: caret.lit = !caret.lit
        onRunningChanged: caret.lit = true
    }
}
