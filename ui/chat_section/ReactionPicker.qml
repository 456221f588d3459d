// The quick reactions of a message in a small popup, opened from the message's action
// bar: a click, or Enter on the focused one, adds the reaction (or takes back the user's
// own); "+" asks for the full emoji picker; Escape closes it. The emoji are drawn with the
// colour emoji font.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"

Popup {
    id: picker
    // The emoji offered, in order.
    required property var emojis
    signal picked(string emoji)
    // The person wants another emoji than the quick ones: the full picker.
    signal moreRequested()

    objectName: "reactionPicker"
    padding: 4
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: if (choices.count > 0) choices.itemAt(0).forceActiveFocus()

    background: Rectangle {
        radius: Theme.radius
        color: Theme.surface
        border.color: Theme.border
    }
    contentItem: Row {
        spacing: 2
        Repeater {
            id: choices
            model: picker.emojis
            delegate: ToolButton {
                id: choice
                required property string modelData
                objectName: "quickReaction_" + choice.modelData
                implicitWidth: 36
                implicitHeight: 36
                text: choice.modelData
                Accessible.name: qsTr("React with %1").arg(choice.modelData)
                Keys.onReturnPressed: choice.clicked()
                Keys.onEnterPressed: choice.clicked()
                Keys.onLeftPressed: picker.moveFocus(-1)
                Keys.onRightPressed: picker.moveFocus(1)
                contentItem: Text {
                    text: choice.modelData
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: Theme.emojiFamily
                    font.pixelSize: 20
                }
                background: Rectangle {
                    radius: Theme.radius - 2
                    color: choice.hovered ? Theme.hoverTint : "transparent"
                    border.width: choice.activeFocus ? 2 : 0
                    border.color: Theme.focus
                }
                onClicked: {
                    picker.picked(choice.modelData)
                    picker.close()
                }
            }
        }
        ToolButton {
            id: more
            objectName: "moreReactions"
            implicitWidth: 36
            implicitHeight: 36
            text: "+"
            Accessible.name: qsTr("More reactions")
            ToolTip.visible: hovered
            ToolTip.text: qsTr("More reactions")
            ToolTip.delay: 400
            Keys.onReturnPressed: more.clicked()
            Keys.onEnterPressed: more.clicked()
            Keys.onLeftPressed: picker.moveFocus(-1)
            Keys.onRightPressed: picker.moveFocus(1)
            contentItem: Text {
                text: more.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: Theme.text
                font.pixelSize: 20
            }
            background: Rectangle {
                radius: Theme.radius - 2
                color: more.hovered ? Theme.hoverTint : "transparent"
                border.width: more.activeFocus ? 2 : 0
                border.color: Theme.focus
            }
            onClicked: {
                picker.close()
                picker.moreRequested()
            }
        }
    }

    // Left and Right move between the emoji and the "more" button.
    function moveFocus(step) {
        const items = []
        for (let i = 0; i < choices.count; ++i) items.push(choices.itemAt(i))
        items.push(more)
        for (let i = 0; i < items.length; ++i) {
            if (items[i].activeFocus) {
                items[(i + step + items.length) % items.length].forceActiveFocus()
                return
            }
        }
    }
}
