// The bookmarks in a bar over the pages (bookmarkModule.model): a click or Enter opens
// one in the current tab. Names are the user's text, shown as plain text.
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

ListView {
    id: bar

    required property BookmarksView bookmarks

    signal openRequested(string url)

    objectName: "bookmarksBar"
    orientation: ListView.Horizontal
    spacing: Theme.spacing / 2
    clip: true
    implicitHeight: 32
    model: bookmarks ? bookmarks.model : null
    Accessible.role: Accessible.ToolBar
    Accessible.name: qsTr("Bookmarks bar")
    delegate: ToolButton {
        id: mark
        required property int index
        required property string name
        required property string url
        objectName: "bookmarksBarItem_" + index
        height: bar.height
        focusPolicy: Qt.StrongFocus
        Accessible.name: ShownText.line(name !== "" ? name : url)
        Keys.onReturnPressed: bar.openRequested(url)
        Keys.onEnterPressed: bar.openRequested(url)
        onClicked: bar.openRequested(url)
        contentItem: Text {
            text: ShownText.line(mark.name !== "" ? mark.name : mark.url)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            width: Math.min(implicitWidth, 180)
            font.pixelSize: Theme.smallSize
            color: Theme.text
            verticalAlignment: Text.AlignVCenter
        }
    }
}
