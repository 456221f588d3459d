// The emoji picker of the composer and of the reactions: a search by name as the user types,
// the recent emoji (the profile's, kept across restarts), the groups as tabs and a grid of
// the emoji in the colour emoji font. The search field holds the keyboard when it opens:
// Down goes to the grid, where the arrows move and Enter picks; Enter in the field picks
// the first match; Tab goes through the recent emoji, the groups and the grid; Escape
// closes. Picking an emoji closes the picker; whoever opened it
// takes the keyboard back when it closes.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

Popup {
    id: picker
    objectName: "emojiPicker"
    // An emoji was picked.
    signal picked(string emoji)

    readonly property bool searching: search.text.trim() !== ""

    width: 9 * 40 + 2 * Theme.spacing + 12
    height: 420
    padding: Theme.spacing
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function pick(emoji) {
        if (emoji === "") return
        emojis.use(emoji)
        picked(emoji)
        close()
    }
    function pickCurrent() {
        if (grid.currentIndex >= 0) pick(emojis.emojiAt(grid.currentIndex))
    }
    function showGroup(group) {
        search.clear()
        emojis.group = group
        grid.currentIndex = 0
        grid.positionViewAtBeginning()
    }

    onOpened: {
        search.clear()
        grid.currentIndex = 0
        grid.positionViewAtBeginning()
        search.forceActiveFocus()
    }

    EmojiSearchModel {
        id: emojis
        searchText: search.text
        group: emojis.groups.length > 0 ? emojis.groups[0] : ""
        onSearchTextChanged: grid.currentIndex = 0
    }

    background: Rectangle {
        radius: Theme.radius
        color: Theme.surface
        border.color: Theme.border
    }

    contentItem: Column {
        spacing: Theme.spacing / 2

        VTextField {
            id: search
            objectName: "emojiSearchField"
            width: parent.width
            placeholderText: qsTr("Search emoji")
            Keys.onDownPressed: if (emojis.count > 0) grid.forceActiveFocus()
            Keys.onReturnPressed: if (emojis.count > 0) picker.pick(emojis.emojiAt(0))
            Keys.onEnterPressed: if (emojis.count > 0) picker.pick(emojis.emojiAt(0))
        }

        // --- the recent emoji, while no search runs ---
        Column {
            objectName: "emojiRecentRow"
            width: parent.width
            visible: !picker.searching && emojis.recent.length > 0
            spacing: 2
            VLabel {
                text: qsTr("Recent")
                color: Theme.mutedText
                font.pixelSize: Theme.smallSize
            }
            Row {
                Repeater {
                    model: emojis.recent
                    delegate: EmojiCell {
                        required property string modelData
                        objectName: "recentEmoji_" + modelData
                        focusPolicy: Qt.TabFocus
                        emoji: modelData
                        name: emojis.nameOf(modelData)
                        onChosen: emoji => picker.pick(emoji)
                    }
                }
            }
        }

        // --- the groups ---
        Row {
            objectName: "emojiGroupTabs"
            visible: !picker.searching
            Accessible.role: Accessible.PageTabList
            Repeater {
                model: emojis.groups
                delegate: ToolButton {
                    id: tab
                    required property string modelData
                    required property int index
                    readonly property bool chosen: emojis.group === tab.modelData
                    objectName: "emojiGroup_" + tab.index
                    implicitWidth: 40
                    implicitHeight: 34
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.PageTab
                    Accessible.name: tab.modelData
                    ToolTip.visible: hovered
                    ToolTip.text: tab.modelData
                    ToolTip.delay: 600
                    contentItem: Text {
                        text: emojis.groupEmojis[tab.index]
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: Theme.emojiFamily
                        font.pixelSize: 18
                        opacity: tab.chosen ? 1.0 : 0.6
                    }
                    background: Rectangle {
                        radius: Theme.radius - 2
                        color: tab.hovered ? Theme.hoverTint : "transparent"
                        border.width: tab.activeFocus ? 2 : 0
                        border.color: Theme.focus
                        Rectangle {
                            anchors.bottom: parent.bottom
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: parent.width - 12
                            height: 2
                            radius: 1
                            visible: tab.chosen
                            color: Theme.accent
                        }
                    }
                    Keys.onReturnPressed: picker.showGroup(tab.modelData)
                    Keys.onEnterPressed: picker.showGroup(tab.modelData)
                    onClicked: picker.showGroup(tab.modelData)
                }
            }
        }

        VLabel {
            objectName: "emojiListHeading"
            width: parent.width
            text: picker.searching ? qsTr("Search results") : emojis.group
            color: Theme.mutedText
            font.pixelSize: Theme.smallSize
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
        }

        GridView {
            id: grid
            objectName: "emojiGrid"
            width: parent.width
            height: parent.height - y - nameLine.height - parent.spacing
            cellWidth: 40
            cellHeight: 40
            // Cells are made as they come into sight, never ahead in the background: a
            // new search would cancel those under way.
            cacheBuffer: 0
            clip: true
            // Read while the picker is open: a closed picker holds no cell.
            model: picker.visible ? emojis : null
            keyNavigationEnabled: true
            activeFocusOnTab: true
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Emoji")
            ScrollBar.vertical: ScrollBar {}
            delegate: EmojiCell {
                required property int index
                objectName: "emoji_" + emoji
                current: grid.activeFocus && grid.currentIndex === index
                onChosen: emoji => picker.pick(emoji)
            }
            // Up from the top row goes back to the search.
            Keys.onUpPressed: event => {
                if (currentIndex < Math.floor(width / cellWidth)) search.forceActiveFocus()
                else event.accepted = false
            }
            Keys.onReturnPressed: picker.pickCurrent()
            Keys.onEnterPressed: picker.pickCurrent()

            VLabel {
                objectName: "emojiNoMatch"
                anchors.centerIn: parent
                visible: emojis.count === 0
                text: qsTr("No emoji found")
                color: Theme.mutedText
            }
        }

        // The emoji the keyboard stands on, with its name.
        VLabel {
            id: nameLine
            objectName: "emojiCurrentName"
            width: parent.width
            height: Theme.bodySize * 2
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            color: Theme.mutedText
            font.pixelSize: Theme.smallSize
            text: grid.currentIndex >= 0 && emojis.count > 0 ? emojis.nameAt(grid.currentIndex) : ""
        }
    }
}
