// One link preview as a small card: the page's title (or the contact's, community's or
// channel's name) over its host or link. The composer's cards can be removed; the
// cards of a sent message open their link. Titles are other people's texts: plain text.
import QtQuick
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
    // The host under a page's own title; the link where the title is the host already.
    readonly property string subtitle: previewType === PreviewType.StandardPreview && standardPreview && standardPreview.hostname !== title
                                       ? standardPreview.hostname : url

    width: 220
    height: 72
    radius: Theme.radius
    color: Theme.background
    border.width: activeFocus ? 2 : 1
    border.color: activeFocus ? Theme.focus : Theme.border
    Accessible.role: removable ? Accessible.StaticText : Accessible.Link
    Accessible.name: unfurled ? title : qsTr("Loading preview of %1").arg(url)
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
    Column {
        anchors.left: parent.left
        anchors.right: removePreview.visible ? removePreview.left : parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: Theme.spacing / 2
        VLabel {
            width: parent.width
            text: card.unfurled ? (card.title !== "" ? card.title : card.url) : qsTr("Loading…")
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            font.bold: true
        }
        VLabel {
            width: parent.width
            text: card.subtitle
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
