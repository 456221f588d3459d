// A community's own page heading above its channels: its image (or its initial on its
// colour), its name, description and member count. Names and descriptions are other
// people's texts: plain text only, their control and formatting characters as visible marks.
import QtQuick
import Veltrix.Chat
import "../controls"

Column {
    id: card
    objectName: "communityCard"

    // The community's row of the sections model, as its JSON gives it, or an empty object.
    property var community: ({})
    readonly property string name: community.name !== undefined ? community.name : ""
    readonly property int memberCount: community.nbMembers !== undefined ? community.nbMembers : 0

    spacing: Theme.spacing / 2
    Accessible.role: Accessible.Grouping
    Accessible.name: ShownText.line(name)

    Row {
        width: parent.width
        spacing: Theme.spacing
        Avatar {
            objectName: "communityCardImage"
            size: 48
            name: card.name
            image: card.community.image || ""
            tint: card.community.color ? card.community.color : Theme.accent
        }
        Column {
            width: parent.width - 48 - parent.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            VLabel {
                objectName: "communityCardName"
                width: parent.width
                text: ShownText.line(card.name)
                font.pixelSize: Theme.headingSize
                font.bold: true
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
            }
            VLabel {
                objectName: "communityCardMembers"
                width: parent.width
                text: MessageText.memberCount(card.memberCount)
                font.pixelSize: Theme.smallSize
                color: Theme.mutedText
                wrapMode: Text.NoWrap
            }
        }
    }
    VLabel {
        objectName: "communityCardDescription"
        width: parent.width
        visible: text !== ""
        text: ShownText.lines(card.community.description || "")
        font.pixelSize: Theme.smallSize
        color: Theme.mutedText
        maximumLineCount: 3
        elide: Text.ElideRight
    }
}
