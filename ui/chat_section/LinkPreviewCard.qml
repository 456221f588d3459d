// One link preview as a small card: the page's title (or the contact's, community's or
// channel's name) over its host or link; a community's or channel's card also shows its
// colour, its description and, for a community, its members. The composer's cards can
// be removed; the cards of a sent message open their link. Names and descriptions are
// other people's texts: plain text.
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

Rectangle {
    id: card
    objectName: "linkPreviewCard"

    // The preview model's row.
    required property string url
    required property bool unfurled
    required property int previewType
    required property var standardPreview
    required property var veltrixContactPreview
    required property var veltrixCommunityPreview
    required property var veltrixCommunityChannelPreview
    // The composer's card has a button that removes it.
    property bool removable: false

    signal removeRequested()
    signal openRequested()

    readonly property string title: {
        switch (previewType) {
        case PreviewType.StandardPreview: return standardPreview ? standardPreview.title : ""
        case PreviewType.VeltrixContactPreview: return veltrixContactPreview ? veltrixContactPreview.displayName : ""
        case PreviewType.VeltrixCommunityPreview: return veltrixCommunityPreview ? veltrixCommunityPreview.displayName : ""
        case PreviewType.VeltrixCommunityChannelPreview: return veltrixCommunityChannelPreview ? "#" + veltrixCommunityChannelPreview.displayName : ""
        default: return ""
        }
    }
    // What a shared link's card tells beside the name.
    readonly property var communityPart: previewType === PreviewType.VeltrixCommunityPreview ? veltrixCommunityPreview : null
    readonly property var channelPart: previewType === PreviewType.VeltrixCommunityChannelPreview ? veltrixCommunityChannelPreview : null
    readonly property var placePart: communityPart ? communityPart : channelPart
    readonly property string details: {
        if (placePart) return placePart.description
        if (previewType === PreviewType.VeltrixContactPreview && veltrixContactPreview) return veltrixContactPreview.description
        return ""
    }
    readonly property string membersText: !communityPart ? ""
        : MessageText.memberCount(communityPart.membersCount)
    // Only a colour written as #rrggbb is taken: the text comes from whoever made the link.
    readonly property bool hasColour: !!placePart && /^#[0-9a-fA-F]{6}$/.test(placePart.color)
    // The host under a page's own title; the link where the title is the host already.
    readonly property string subtitle: previewType === PreviewType.StandardPreview && standardPreview && standardPreview.hostname !== title
                                       ? standardPreview.hostname : url

    width: 220
    height: Math.max(72, texts.implicitHeight + Theme.spacing)
    radius: Theme.radius
    color: Theme.background
    border.width: activeFocus ? 2 : 1
    border.color: activeFocus ? Theme.focus : Theme.border
    Accessible.role: removable ? Accessible.StaticText : Accessible.Link
    Accessible.name: unfurled ? ShownText.line(title) : qsTr("Loading preview of %1").arg(ShownText.line(url))
    // A sent message's card opens from the keyboard too.
    activeFocusOnTab: !removable
    Keys.onReturnPressed: if (!removable) openRequested()
    Keys.onEnterPressed: if (!removable) openRequested()

    MouseArea {
        anchors.fill: parent
        enabled: !card.removable
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: card.openRequested()
    }
    HoverHandler { id: pointer }
    ToolTip.visible: pointer.hovered && card.unfurled
    ToolTip.delay: 500
    ToolTip.text: card.title !== "" && card.title !== card.url ? ShownText.line(card.title) + "\n" + ShownText.line(card.url)
                                                               : ShownText.line(card.url)
    Rectangle {
        id: swatch
        objectName: "linkPreviewColour"
        visible: card.hasColour
        width: 6
        radius: 3
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: 4
        color: card.hasColour ? card.placePart.color : "transparent"
    }
    Column {
        id: texts
        anchors.left: swatch.visible ? swatch.right : parent.left
        anchors.right: removePreview.visible ? removePreview.left : parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: Theme.spacing / 2
        VLabel {
            objectName: "linkPreviewTitle"
            // Titles, descriptions and links come from the page or from other people
            // and may be long: cut at their end on the card, whole in their accessible
            // names and in the card's tool tip.
            property bool elideOk: true
            width: parent.width
            text: card.unfurled ? ShownText.line(card.title !== "" ? card.title : card.url) : qsTr("Loading…")
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            font.bold: true
        }
        VLabel {
            objectName: "linkPreviewDetails"
            property bool elideOk: true
            visible: card.unfurled && card.details !== ""
            width: parent.width
            text: ShownText.lines(card.details)
            elide: Text.ElideRight
            maximumLineCount: 2
            font.pixelSize: Theme.smallSize
        }
        VLabel {
            objectName: "linkPreviewMembers"
            visible: card.unfurled && card.membersText !== ""
            width: parent.width
            text: card.membersText
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            color: Theme.mutedText
            font.pixelSize: Theme.smallSize
        }
        VLabel {
            objectName: "linkPreviewLink"
            property bool elideOk: true
            width: parent.width
            text: ShownText.line(card.subtitle)
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            color: Theme.mutedText
            font.pixelSize: Theme.smallSize
        }
    }
    VButton {
        id: removePreview
        objectName: "removeLinkPreviewButton"
        visible: card.removable
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.rightMargin: 4
        implicitWidth: 32
        text: "×"
        Accessible.name: qsTr("Remove preview")
        onClicked: card.removeRequested()
    }
}
