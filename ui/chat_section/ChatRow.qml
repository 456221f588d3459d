// One row of a section's chat list: a chat or channel (its avatar, name, last message and
// its time, unread badge, mute and lock marks, its "…" menu button) or, in a community, a
// category that opens and closes its channels. A click or Enter opens the chat; a right click or the
// Menu key opens the row's menu. Names and texts are plain text, and show their control and
// formatting characters as visible marks (ShownText): a one-to-one chat's name is its
// contact's (an ENS name, a display name), a group's or a channel's is whoever named it.
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"
import "../controls/times.js" as Times

Rectangle {
    id: row
    // The chat section (ChatSectionView) the row belongs to: its module and its menus.
    required property var section

    required property int index
    required property string itemId
    required property string name
    required property int type
    required property bool isCategory
    required property bool active
    required property bool muted
    required property bool hasUnreadMessages
    required property int notificationsCount
    required property bool categoryOpened
    required property string lastMessageText
    required property string emoji
    required property bool locked
    required property bool requiresPermissions
    required property bool canPost
    required property bool canView
    // The row's other roles: its colour and image, and when its last message came.
    required property var model

    // When the last message came, as the list says it; read again each minute, so that
    // "today" turns into a weekday.
    property date now: new Date()
    readonly property string lastTime: isCategory ? "" : Times.lastActivity(Number(model.lastMessageTimestamp), now, Qt.locale())
    Timer {
        interval: 60000
        repeat: true
        running: !row.isCategory && row.visible
        onTriggered: row.now = new Date()
    }

    // A token-gated channel whose permissions the user does not meet: it
    // may be read (view only) or not at all, never written to.
    readonly property bool showsLock: !isCategory && locked
    // The name as the row shows it.
    readonly property string shownName: ShownText.line(name)

    function activate() {
        row.ListView.view.currentIndex = index
        if (isCategory) row.section.sectionModule.toggleCollapsedCommunityCategory(itemId, categoryOpened)
        else {
            row.section.sectionModule.setActiveItem(itemId)
            row.section.focusComposerOnceOpen(itemId)
        }
    }
    function openMenu() {
        row.ListView.view.currentIndex = index
        if (isCategory) row.section.openCategoryMenu(row, itemId, name, muted)
        else row.section.openRowMenu(row, itemId, type, muted, name)
    }

    objectName: (isCategory ? "categoryRow_" : "chatRow_") + itemId
    width: ListView.view ? ListView.view.width : 0
    height: isCategory ? 36 : 60
    color: active ? Theme.selected : rowMouse.containsMouse ? Theme.hover : "transparent"
    border.width: ListView.isCurrentItem && ListView.view.activeFocus ? 2 : 0
    border.color: Theme.focus
    Accessible.role: Accessible.ListItem
    Accessible.name: showsLock ? qsTr("%1, locked").arg(shownName) : shownName
    Accessible.selected: active

    MouseArea {
        id: rowMouse
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: function(mouse) {
            row.ListView.view.forceActiveFocus()
            if (mouse.button === Qt.RightButton) row.openMenu()
            else row.activate()
        }
    }

    Avatar {
        id: avatar
        objectName: "chatAvatar_" + row.itemId
        visible: !row.isCategory
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        size: 40
        name: row.name
        image: row.model.icon || ""
        // A person has one colour, the one beside their messages; a group or channel
        // has the chat's own.
        tint: row.type === ChatType.OneToOne ? Theme.userColor(row.model.colorId)
            : row.model.color ? row.model.color : Theme.accent
    }
    Text {
        objectName: "rowName"
        property bool elideOk: true  // names and messages of any length, cut to the row
        anchors.left: row.isCategory ? parent.left : avatar.right
        anchors.leftMargin: row.isCategory ? Theme.padding : Theme.spacing
        anchors.right: lockMark.visible ? lockMark.left : timeText.left
        anchors.rightMargin: Theme.spacing / 2
        anchors.top: parent.top
        anchors.topMargin: row.isCategory ? 9 : 10
        text: row.isCategory ? (row.categoryOpened ? "▾ " : "▸ ") + row.shownName
                             : (row.emoji !== "" ? row.emoji + " " : "") + row.shownName
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: row.isCategory ? Theme.smallSize : Theme.bodySize
        font.bold: row.hasUnreadMessages && !row.muted
        color: row.isCategory || row.muted ? Theme.mutedText : Theme.text
    }
    Text {
        id: timeText
        objectName: "rowTime_" + row.itemId
        visible: !row.isCategory
        anchors.right: menuButton.visible ? menuButton.left : parent.right
        anchors.rightMargin: menuButton.visible ? 0 : Theme.spacing
        anchors.top: parent.top
        anchors.topMargin: 12
        text: row.lastTime
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: row.hasUnreadMessages && !row.muted ? Theme.accentOnBackground : Theme.mutedText
    }
    Text {
        objectName: "rowLastMessage"
        property bool elideOk: true  // names and messages of any length, cut to the row
        visible: !row.isCategory
        anchors.left: avatar.right
        anchors.leftMargin: Theme.spacing
        anchors.right: mutedMark.visible ? mutedMark.left : badge.left
        anchors.rightMargin: Theme.spacing / 2
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        text: ShownText.lines(row.lastMessageText)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: Theme.smallSize
        color: Theme.mutedText
    }
    LockIcon {
        id: lockMark
        objectName: "lockMark_" + row.itemId
        visible: row.showsLock
        anchors.right: timeText.left
        anchors.rightMargin: 6
        anchors.top: parent.top
        anchors.topMargin: 12
        Accessible.role: Accessible.Graphic
        Accessible.name: row.canView ? qsTr("Locked: you may read but not post")
                                     : qsTr("Locked: you do not meet its token permissions")
        ToolTip.visible: lockHover.hovered
        ToolTip.text: Accessible.name
        HoverHandler { id: lockHover }
    }
    Text {
        id: mutedMark
        objectName: "mutedMark_" + row.itemId
        visible: row.muted && !row.isCategory
        anchors.right: badge.left
        anchors.rightMargin: 4
        anchors.verticalCenter: badge.verticalCenter
        text: "🔕"
        textFormat: Text.PlainText
        font.pixelSize: Theme.smallSize
        Accessible.name: qsTr("Muted")
    }
    Rectangle {
        id: badge
        objectName: "unreadBadge_" + row.itemId
        visible: !row.isCategory && (row.notificationsCount > 0 || (row.hasUnreadMessages && !row.muted))
        anchors.right: timeText.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        width: visible ? Math.max(20, badgeText.implicitWidth + 10) : 0
        height: 20
        radius: 10
        color: row.muted ? Theme.mutedText : Theme.badge
        Accessible.name: row.notificationsCount > 0 ? qsTr("%1 unread").arg(row.notificationsCount)
                                                    : qsTr("Unread")
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: row.notificationsCount > 0 ? String(row.notificationsCount) : ""
            textFormat: Text.PlainText
            color: Theme.accentText
            font.pixelSize: Theme.smallSize
        }
    }
    ToolButton {
        id: menuButton
        objectName: "rowMenuButton_" + row.itemId
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        visible: !row.isCategory || row.section.isCommunity
        text: "…"
        focusPolicy: Qt.NoFocus
        contentItem: Text {
            text: menuButton.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: Theme.mutedText
            font.pixelSize: Theme.bodySize
        }
        background: Rectangle {
            radius: Theme.radius
            color: menuButton.hovered || menuButton.down ? Theme.hover : "transparent"
        }
        Accessible.name: qsTr("Options for %1").arg(row.shownName)
        onClicked: row.openMenu()
    }
}
