// A heading of the Home Page with its entries under it and, while it has none, a line
// that says so. The entries come from a list view, limited to `limit` rows: the view
// makes only the rows it shows.
import QtQuick
import "../../controls"

Column {
    id: block

    property string heading: ""
    property string emptyText: ""
    property alias model: list.model
    property alias delegate: list.delegate
    property int limit: 5
    readonly property int entryHeight: 56
    readonly property alias count: list.count
    // A link after the heading to the whole section ("All chats").
    property string moreText: ""
    signal moreRequested()

    spacing: Theme.spacing / 2

    Item {
        width: parent.width
        height: Math.max(headingText.implicitHeight, moreButton.visible ? moreButton.implicitHeight : 0)
        VLabel {
            id: headingText
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: block.heading
            font.pixelSize: Theme.headingSize
            font.bold: true
            wrapMode: Text.NoWrap
            Accessible.role: Accessible.Heading
        }
        VButton {
            id: moreButton
            objectName: block.objectName !== "" ? block.objectName + "_more" : ""
            visible: block.moreText !== ""
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            compact: true
            text: block.moreText
            Accessible.name: text
            onClicked: block.moreRequested()
        }
    }

    VLabel {
        visible: list.count === 0 && block.emptyText !== ""
        width: parent.width
        text: block.emptyText
        color: Theme.mutedText
    }

    ListView {
        id: list
        objectName: block.objectName !== "" ? block.objectName + "_list" : ""
        width: parent.width
        visible: count > 0
        height: Math.min(count, block.limit) * (block.entryHeight + spacing) - (count > 0 ? spacing : 0)
        spacing: Theme.spacing / 2
        interactive: false
        clip: true
        cacheBuffer: 0
        keyNavigationEnabled: false
        Accessible.role: Accessible.List
        Accessible.name: block.heading
    }
}
