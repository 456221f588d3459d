// The Browser's tabs, one button per entry of the tabs' model with the tab's title
// (a page's title is other people's text: plain text only) and a button that closes it.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import QtQuick.Layouts
import "../controls"

TabBar {
    id: bar

    // The tabs, each {title}; the view adds and removes them.
    required property ListModel tabs

    // The close button of the tab at `index` was clicked.
    signal closeRequested(int index)

    objectName: "browserTabBar"
    Repeater {
        model: bar.tabs
        delegate: TabButton {
            id: tabButton
            required property int index
            required property string title
            // The page names itself: its control and formatting characters show as marks.
            readonly property string shownTitle: ShownText.line(title)
            objectName: "browserTab_" + index
            width: Math.max(120, Math.min(220, bar.width / Math.max(1, bar.tabs.count)))
            Accessible.name: shownTitle
            // Not the style's own background: it paints the tabs behind the one in front
            // dark grey, on which their titles do not read.
            background: TabBackground { button: tabButton }
            contentItem: RowLayout {
                spacing: 4
                Text {
                    objectName: "browserTabTitle_" + tabButton.index
                    text: tabButton.shownTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.text
                    font.pixelSize: Theme.smallSize
                    Layout.fillWidth: true
                }
                ToolButton {
                    objectName: "closeTabButton_" + tabButton.index
                    text: "\u00d7"
                    Accessible.name: qsTr("Close tab")
                    implicitWidth: 20
                    implicitHeight: 20
                    padding: 0
                    onClicked: bar.closeRequested(tabButton.index)
                }
            }
        }
    }
}
