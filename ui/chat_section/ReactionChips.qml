// A message's reactions as chips, one per emoji with its count; a click adds or takes
// back the user's own. A chip the user reacted with is drawn as the primary kind.
import QtQuick
import "../controls"

Flow {
    id: chips
    // The row (MessageDelegate) of the message, and the message list (MessagesView).
    required property var row
    required property var view

    spacing: 4
    Repeater {
        model: chips.row.reactions
        delegate: VButton {
            id: chip
            required property string emoji
            required property bool didIReactWithThisEmoji
            required property int numberOfReactions
            objectName: "reaction_" + chips.row.messageId + "_" + emoji
            text: emoji + " " + numberOfReactions
            // Wide enough for the emoji and the count, beside the button's own padding.
            implicitWidth: implicitContentWidth + leftPadding + rightPadding + Theme.spacing / 2
            implicitHeight: 28
            primary: didIReactWithThisEmoji
            // A list kept out of sight takes no Tab.
            focusPolicy: chips.view.shown ? Qt.StrongFocus : Qt.NoFocus
            Accessible.name: qsTr("%1 reactions with %2").arg(numberOfReactions).arg(emoji)
            onClicked: chips.view.toggleReaction(chips.row.messageId, emoji)
            // The emoji in the colour emoji font, the count in the text's.
            contentItem: Item {
                readonly property bool truncated: chipEmoji.truncated || chipCount.truncated
                implicitWidth: chipEmoji.implicitWidth + 4 + chipCount.implicitWidth
                implicitHeight: Math.max(chipEmoji.implicitHeight, chipCount.implicitHeight)
                Text {
                    id: chipEmoji
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.emoji
                    textFormat: Text.PlainText
                    font.family: Theme.emojiFamily
                    font.pixelSize: Theme.bodySize
                }
                Text {
                    id: chipCount
                    anchors.left: chipEmoji.right
                    anchors.leftMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    text: String(chip.numberOfReactions)
                    textFormat: Text.PlainText
                    color: chip.primary ? Theme.accentText : Theme.text
                    font.pixelSize: Theme.smallSize
                }
            }
        }
    }
}
