// The composer's text field, plain text, growing with its lines up to a height and then
// scrolling. Enter asks to send and Shift+Enter breaks the line; Escape gives up a reply
// or an edit; Up in an empty field asks to edit the last own message; Tab and Shift+Tab
// leave the field instead of typing a tab into the message.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

ScrollView {
    id: field
    objectName: "composerField"

    // A chat that takes no posts from the user: nothing can be written.
    required property bool readOnly
    // A reply or an edit is under way, which Escape gives up.
    required property bool replying
    required property bool editing
    // The text area itself, which the composer fills, empties and gives the keyboard.
    readonly property alias input: composer
    // Every change of the text, typed or set.
    property alias text: composer.text

    signal sendRequested()
    signal cancelRequested()
    signal editLastMessageRequested()

    // Puts the picked emoji where the caret is (over the selection, if any).
    function insertEmoji(emoji) {
        if (composer.readOnly) return
        if (composer.selectedText !== "") composer.remove(composer.selectionStart, composer.selectionEnd)
        const at = composer.cursorPosition
        composer.insert(at, emoji)
        composer.cursorPosition = at + emoji.length
    }

    height: Math.min(Math.max(composer.implicitHeight, 40), 160)

    TextArea {
        id: composer
        objectName: "composerInput"
        focus: true
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        readOnly: field.readOnly
        placeholderText: field.readOnly ? qsTr("You cannot post in this channel") : qsTr("Message")
        font.pixelSize: Theme.bodySize
        color: Theme.text
        placeholderTextColor: Theme.mutedText
        selectByMouse: true
        Accessible.name: qsTr("Message")
        // The caret blinks a while after the last input in the active window and
        // stands still otherwise; it also keeps the field's own blink off.
        cursorDelegate: TextCaret {}
        background: Rectangle {
            radius: Theme.radius
            color: Theme.surface
            border.width: composer.activeFocus ? 2 : 1
            border.color: composer.activeFocus ? Theme.focus : Theme.border
        }

        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                if (event.modifiers & Qt.ShiftModifier) return
                event.accepted = true
                field.sendRequested()
            } else if (event.key === Qt.Key_Escape) {
                if (!field.replying && !field.editing) return
                event.accepted = true
                field.cancelRequested()
            } else if (event.key === Qt.Key_Up && composer.text === "") {
                event.accepted = true
                field.editLastMessageRequested()
            } else if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                event.accepted = true
                const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier)
                const next = composer.nextItemInFocusChain(forward)
                if (next) next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
            }
        }
    }
}
