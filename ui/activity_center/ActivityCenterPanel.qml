// The activity center: the notifications of one group, newest first, with the group
// tabs and their counters, the Read / Unread / All filter, each notification's author,
// text, time and actions, and "Load more" while the backend has more. Other users' texts
// show as plain text. `center` is the activity center's view (QML: activityCenterModule),
// which arrives after the window: without it the panel shows that nothing is there.
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

FocusScope {
    id: panel
    objectName: "activityCenterContent"

    // The activity center's view, or null.
    property var center: null
    readonly property var notifications: center ? center.activityNotificationsModel : null

    // Asks the window to close the panel once a chosen notification has opened its chat
    // (and its message); the chat then takes the keyboard.
    signal closeRequested(string chatId)

    implicitHeight: column.implicitHeight

    // The groups in the order of their numbers; the counter of those that have one.
    readonly property var groups: [
        { group: 0, name: qsTr("All") },
        { group: 1, name: qsTr("Mentions") },
        { group: 2, name: qsTr("Replies") },
        { group: 3, name: qsTr("Membership") },
        { group: 4, name: qsTr("Admin") },
        { group: 5, name: qsTr("Contact requests") },
        { group: 6, name: qsTr("Identity verification") },
        { group: 7, name: qsTr("Transactions") },
        { group: 8, name: qsTr("System") },
        { group: 9, name: qsTr("News") },
        { group: 10, name: qsTr("Other") }
    ]
    readonly property int shownGroup: center ? center.activeNotificationGroup : -1
    function showGroup(group) {
        if (center) center.activeNotificationGroup = group
    }
    // A group's name with its counter, from `groups`.
    function groupText(group) {
        const counter = counterOf(group)
        const name = groups[group].name
        return counter > 0 ? name + " (" + counter + ")" : name
    }
    function counterOf(group) {
        if (!center) return 0
        switch (group) {
        case ActivityCenterGroup.Mentions: return center.mentionsCount
        case ActivityCenterGroup.Replies: return center.repliesCount
        case ActivityCenterGroup.Membership: return center.membershipCount
        case ActivityCenterGroup.Admin: return center.adminCount
        case ActivityCenterGroup.ContactRequests: return center.contactRequestsCount
        case ActivityCenterGroup.System: return center.systemCount
        case ActivityCenterGroup.News: return center.newsCount
        }
        return 0
    }
    // Opens the notification's chat at its message, read from then on. A contact request
    // not accepted has no chat to open yet: its row is only read, and the panel stays
    // with its Accept and Decline.
    function openNotification(id, sectionId, chatId, messageId, read, withoutChat) {
        if (!center) return
        if (!read) center.markActivityCenterNotificationRead(id)
        if (chatId !== "" && !withoutChat) {
            center.switchTo(sectionId, chatId, messageId)
            panel.closeRequested(chatId)
        }
    }
    function timeText(ms) {
        const at = new Date(ms)
        return at.toLocaleDateString(Qt.locale(), Locale.ShortFormat) + " "
            + at.toLocaleTimeString(Qt.locale(), Locale.ShortFormat)
    }

    Column {
        id: column
        width: parent.width
        spacing: Theme.spacing

        // The groups in one row: those that do not fit the panel wait in its More menu.
        OverflowRow {
            objectName: "activityGroups"
            width: parent.width
            tabs: true
            spacing: 4
            moreAccessibleName: qsTr("More groups")
            OverflowEntry {
                name: "activityGroup_0"
                text: panel.groupText(ActivityCenterGroup.All)
                selected: panel.shownGroup === ActivityCenterGroup.All
                onTriggered: panel.showGroup(ActivityCenterGroup.All)
            }
            OverflowEntry {
                name: "activityGroup_1"
                text: panel.groupText(ActivityCenterGroup.Mentions)
                selected: panel.shownGroup === ActivityCenterGroup.Mentions
                onTriggered: panel.showGroup(ActivityCenterGroup.Mentions)
            }
            OverflowEntry {
                name: "activityGroup_2"
                text: panel.groupText(ActivityCenterGroup.Replies)
                selected: panel.shownGroup === ActivityCenterGroup.Replies
                onTriggered: panel.showGroup(ActivityCenterGroup.Replies)
            }
            OverflowEntry {
                name: "activityGroup_3"
                text: panel.groupText(ActivityCenterGroup.Membership)
                selected: panel.shownGroup === ActivityCenterGroup.Membership
                onTriggered: panel.showGroup(ActivityCenterGroup.Membership)
            }
            OverflowEntry {
                name: "activityGroup_4"
                text: panel.groupText(ActivityCenterGroup.Admin)
                selected: panel.shownGroup === ActivityCenterGroup.Admin
                onTriggered: panel.showGroup(ActivityCenterGroup.Admin)
            }
            OverflowEntry {
                name: "activityGroup_5"
                text: panel.groupText(ActivityCenterGroup.ContactRequests)
                selected: panel.shownGroup === ActivityCenterGroup.ContactRequests
                onTriggered: panel.showGroup(ActivityCenterGroup.ContactRequests)
            }
            OverflowEntry {
                name: "activityGroup_6"
                text: panel.groupText(ActivityCenterGroup.IdentityVerification)
                selected: panel.shownGroup === ActivityCenterGroup.IdentityVerification
                onTriggered: panel.showGroup(ActivityCenterGroup.IdentityVerification)
            }
            OverflowEntry {
                name: "activityGroup_7"
                text: panel.groupText(ActivityCenterGroup.Transactions)
                selected: panel.shownGroup === ActivityCenterGroup.Transactions
                onTriggered: panel.showGroup(ActivityCenterGroup.Transactions)
            }
            OverflowEntry {
                name: "activityGroup_8"
                text: panel.groupText(ActivityCenterGroup.System)
                selected: panel.shownGroup === ActivityCenterGroup.System
                onTriggered: panel.showGroup(ActivityCenterGroup.System)
            }
            OverflowEntry {
                name: "activityGroup_9"
                text: panel.groupText(ActivityCenterGroup.News)
                selected: panel.shownGroup === ActivityCenterGroup.News
                onTriggered: panel.showGroup(ActivityCenterGroup.News)
            }
            OverflowEntry {
                name: "activityGroup_10"
                text: panel.groupText(ActivityCenterGroup.NonMessaging)
                selected: panel.shownGroup === ActivityCenterGroup.NonMessaging
                onTriggered: panel.showGroup(ActivityCenterGroup.NonMessaging)
            }
        }

        Row {
            spacing: 4
            Repeater {
                model: [{ readType: 3, name: qsTr("All") }, { readType: 2, name: qsTr("Unread") },
                        { readType: 1, name: qsTr("Read") }]
                delegate: VButton {
                    required property var modelData
                    objectName: "activityReadType_" + modelData.readType
                    compact: true
                    checkable: true
                    checked: panel.center ? panel.center.activityCenterReadType === modelData.readType : false
                    primary: checked
                    text: modelData.name
                    onClicked: if (panel.center) panel.center.activityCenterReadType = modelData.readType
                }
            }
            VButton {
                objectName: "markAllActivityRead"
                compact: true
                text: qsTr("Mark all as read")
                enabled: !!panel.center && panel.center.unreadActivityCenterNotificationsCount > 0
                onClicked: panel.center.markAllActivityCenterNotificationsRead()
            }
        }

        VLabel {
            objectName: "activityCenterEmpty"
            visible: notificationList.count === 0
            color: Theme.mutedText
            text: qsTr("Nothing new here")
        }

        // Every row is made, in the order of the list, so that Tab reaches each of them
        // and their buttons in that order; the control that takes the keyboard focus
        // scrolls its row into sight.
        Flickable {
            id: notificationList
            objectName: "activityNotificationList"
            readonly property int count: rowRepeater.count
            width: parent.width
            height: Math.min(contentHeight, 360)
            contentWidth: width
            contentHeight: rows.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            readonly property Item focused: Window.activeFocusItem
            onFocusedChanged: revealFocused()
            function revealFocused() {
                let entry = focused
                while (entry && entry.parent !== rows) entry = entry.parent
                if (!entry) return
                if (entry.y < contentY) contentY = entry.y
                else if (entry.y + entry.height > contentY + height)
                    contentY = Math.min(entry.y + entry.height - height, Math.max(0, contentHeight - height))
            }

            Column {
                id: rows
                width: notificationList.width
                spacing: 4

                Repeater {
                    id: rowRepeater
                    model: panel.notifications

                    delegate: Rectangle {
                        id: row
                        required property int index
                        // The row's roles; "id" cannot be a property name in QML.
                        required property var model
                        readonly property string notificationId: model.id
                        required property string chatId
                        required property string sectionId
                        required property string author
                        required property int notificationType
                        required property double timestamp
                        required property bool read
                        required property bool accepted
                        required property bool dismissed
                        required property string newsTitle
                        required property string newsDescription
                        required property string newsLink
                        required property string newsLinkLabel
                        required property var message

                        readonly property bool isNews: notificationType === NotificationType.News
                        readonly property bool isRequest: notificationType === NotificationType.ContactRequest
                        readonly property bool withoutChat: isRequest && !accepted
                        // The author's name and the text are other people's (or the news feed's):
                        // their control and formatting characters show as visible marks.
                        readonly property string authorName: isNews ? qsTr("News")
                            : ShownText.line(message && message.senderDisplayName !== "" ? message.senderDisplayName : author)
                        readonly property string bodyText: ShownText.lines(isNews
                            ? (newsDescription !== "" ? newsTitle + " — " + newsDescription : newsTitle)
                            : message ? message.unparsedText.replace(/@0x04[0-9a-fA-F]{128}/g, "@" + qsTr("you")) : "")

                        objectName: "activityNotification_" + index
                        width: rows.width
                        height: rowColumn.implicitHeight + 2 * 8
                        radius: Theme.radius
                        color: read ? Theme.surface : Theme.selected
                        border.color: activeFocus ? Theme.focus : "transparent"
                        activeFocusOnTab: true
                        Accessible.role: Accessible.ListItem
                        Accessible.name: authorName + ": " + bodyText
                        Keys.onReturnPressed: panel.openNotification(notificationId, sectionId, chatId, message ? message.id : "", read, withoutChat)
                        Keys.onEnterPressed: panel.openNotification(notificationId, sectionId, chatId, message ? message.id : "", read, withoutChat)

                        MouseArea {
                            anchors.fill: parent
                            onClicked: panel.openNotification(row.notificationId, row.sectionId, row.chatId,
                                                              row.message ? row.message.id : "", row.read, row.withoutChat)
                        }

                        Column {
                            id: rowColumn
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: 8
                            spacing: 4

                            Row {
                                width: parent.width
                                spacing: 8
                                VLabel {
                                    objectName: "activityAuthor_" + row.index
                                    width: parent.width - time.width - 8
                                    font.bold: true
                                    elide: Text.ElideRight
                                    wrapMode: Text.NoWrap
                                    text: row.authorName
                                }
                                VLabel {
                                    id: time
                                    font.pixelSize: Theme.smallSize
                                    color: Theme.mutedText
                                    wrapMode: Text.NoWrap
                                    text: panel.timeText(row.timestamp)
                                }
                            }
                            VLabel {
                                objectName: "activityText_" + row.index
                                width: parent.width
                                wrapMode: Text.Wrap
                                maximumLineCount: 3
                                elide: Text.ElideRight
                                text: row.bodyText
                            }
                            Row {
                                spacing: 4
                                VButton {
                                    objectName: "acceptActivity_" + row.index
                                    visible: row.isRequest && !row.accepted && !row.dismissed
                                    compact: true
                                    primary: true
                                    text: qsTr("Accept")
                                    onClicked: {
                                        panel.center.acceptActivityCenterNotification(row.notificationId)
                                        panel.center.switchTo(row.sectionId, row.chatId, "")
                                        panel.closeRequested(row.chatId)
                                    }
                                }
                                VButton {
                                    objectName: "declineActivity_" + row.index
                                    visible: row.isRequest && !row.accepted && !row.dismissed
                                    compact: true
                                    text: qsTr("Decline")
                                    onClicked: panel.center.dismissActivityCenterNotification(row.notificationId)
                                }
                                VLabel {
                                    objectName: "activityRequestState_" + row.index
                                    // Level with the button beside it, not at the row's top.
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: row.isRequest && (row.accepted || row.dismissed)
                                    color: Theme.mutedText
                                    font.pixelSize: Theme.smallSize
                                    text: row.accepted ? qsTr("Accepted") : qsTr("Declined")
                                }
                                // A news link leaves the program only over https, and only on a click.
                                VButton {
                                    objectName: "openNewsLink_" + row.index
                                    visible: row.isNews && /^https:\/\/[^\s]+$/i.test(row.newsLink)
                                    compact: true
                                    text: row.newsLinkLabel !== "" ? ShownText.line(row.newsLinkLabel) : qsTr("Open link")
                                    onClicked: Qt.openUrlExternally(row.newsLink)
                                }
                                VButton {
                                    objectName: "toggleActivityRead_" + row.index
                                    compact: true
                                    text: row.read ? qsTr("Mark as unread") : qsTr("Mark as read")
                                    onClicked: row.read ? panel.center.markActivityCenterNotificationUnread(row.notificationId)
                                                        : panel.center.markActivityCenterNotificationRead(row.notificationId)
                                }
                            }
                        }
                    }
                }
            }
        }

        VButton {
            objectName: "loadMoreActivity"
            visible: !!panel.center && panel.center.hasMoreToShow
            text: qsTr("Load more")
            onClicked: panel.center.fetchActivityCenterNotifications()
        }
    }
}
