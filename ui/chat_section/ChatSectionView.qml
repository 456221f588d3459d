// One chat section: the list of its chats (and, in a community, its categories) beside
// the active chat. A click or Enter opens a chat; each row has a menu (right click, the
// Menu key or its "…" button) with the operations on it. Rows whose `hidden` or
// permission flag is set are not drawn; a channel whose token permissions the user does
// not meet carries a lock. A community section also opens its members and its token
// permissions as pages, says over everything where a visitor stands, and offers the
// owner's operations only to its owner, admins and token masters. Other people's names
// and texts are plain text.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"
import "../community"

FocusScope {
    id: root
    objectName: "chatSectionView"

    // The section's view (chat_section::View).
    required property var sectionModule
    readonly property var chatsModel: sectionModule ? sectionModule.getModel() : null
    readonly property var activeItem: sectionModule ? sectionModule.activeItem : null
    readonly property var contactRequests: sectionModule ? sectionModule.getContactRequestsModel() : null
    readonly property bool isCommunity: !!sectionModule && sectionModule.isCommunity()

    // The active item's fields carry no change signals of their own: they are read again
    // whenever the active chat or any row changes.
    property int revision: 0
    readonly property string activeId: { revision; return activeItem ? activeItem.getId() : "" }
    readonly property string activeName: { revision; return activeItem ? activeItem.getName() : "" }
    readonly property string activeDescription: { revision; return activeItem ? activeItem.getDescription() : "" }
    readonly property bool activeMuted: { revision; return !!activeItem && activeItem.getMuted() }
    readonly property int activeType: { revision; return activeItem ? activeItem.getType() : 0 }

    Connections {
        target: root.sectionModule
        function onActiveItemChanged() { root.revision++ }
        function onChatsLoadedChanged() { root.revision++ }
        function onAmIMemberChanged() { root.revision++ }
        function onRequestToJoinStateChanged() { root.revision++ }
        function onCommunityStandingChanged() { root.revision++ }
    }
    Connections {
        target: root.activeItem
        function onIdChanged() { root.revision++ }
    }
    Connections {
        target: root.chatsModel
        function onDataChanged() { root.revision++ }
        function onRowsRemoved() { root.revision++ }
    }

    // The user's standing in the section's community: name, joined, spectated,
    // privileged (owner, admin, token master or control node), requestPending.
    readonly property var standing: { revision; return isCommunity ? sectionModule.getCommunityStanding() : ({}) }
    readonly property bool canManageCommunity: isCommunity && !!standing.privileged
    // A community the section does not know (yet) says nothing about joining.
    readonly property bool communityJoined: !isCommunity || standing.joined === undefined || !!standing.joined
    readonly property string communityName: isCommunity && standing.name !== undefined ? standing.name : ""
    readonly property bool communityMuted: isCommunity && !!standing.muted
    // Everyone in the community, for the members page and the channels without a member
    // list of their own.
    readonly property var sectionMembers: isCommunity ? sectionModule.membersModel : null
    // Whether the open channel is token gated (then it lists its own members).
    readonly property bool activeTokenGated: {
        revision
        if (!isCommunity || activeId === "") return false
        try {
            return !!JSON.parse(sectionModule.getItemAsJson(activeId)).requiresPermissions
        } catch (error) {
            return false
        }
    }
    // Whether the open channel is locked: token gated and not open to the user's posts.
    readonly property bool activeLocked: {
        revision
        if (!isCommunity || activeId === "") return false
        try {
            return !!JSON.parse(sectionModule.getItemAsJson(activeId)).locked
        } catch (error) {
            return false
        }
    }
    // The community page shown in place of the open chat: "", "members", "permissions"
    // or "activity".
    property string communityPage: ""
    function showCommunityPage(page) {
        communityPage = communityPage === page ? "" : page
        if (communityPage !== "") pageLoader.forceActiveFocus()
        else chatList.forceActiveFocus()
    }

    // The open chat's content module view; fetched again whenever another chat opens.
    property var chatContent: null
    readonly property string myPublicKey: typeof userProfile !== "undefined" && !!userProfile
        ? userProfile.pubKey : (sectionModule && !isCommunity ? sectionModule.getMySectionId() : "")
    function refreshChatContent() {
        if (!sectionModule || activeId === "") {
            chatContent = null
            return
        }
        sectionModule.prepareChatContentModuleForChatId(activeId)
        chatContent = sectionModule.getChatContentModule()
    }
    // Opening another chat also leaves a community page.
    onActiveIdChanged: {
        communityPage = ""
        refreshChatContent()
        composerFocusLater.restart()
    }
    // A chat started from the dialog takes the keyboard in its composer once it is open,
    // so that the user writes at once.
    property string startedChatId: ""
    // Once the open chat's views have settled.
    Timer {
        id: composerFocusLater
        interval: 0
        onTriggered: {
            if (root.startedChatId === "") return
            if (root.startedChatId === root.activeId && composer.visible) composer.focusInput()
            root.startedChatId = ""
        }
    }
    Component.onCompleted: refreshChatContent()

    // The chat the row menu acts on.
    property string menuChatId: ""
    property int menuChatType: 0
    property bool menuChatMuted: false
    property string menuChatName: ""

    function openRowMenu(row, chatId, type, muted, name) {
        menuChatId = chatId
        menuChatType = type
        menuChatMuted = muted
        menuChatName = name
        menuChatPlace = channelPlace(chatId)
        rowMenu.popup(row, row.width - rowMenu.width, row.height)
    }

    // Where a channel stands among the channels of its category: its category, its rank
    // in position order (from 0) and how many share the category. The stored positions
    // may have gaps; a move asks for the neighbour's rank.
    property var menuChatPlace: ({ categoryId: "", rank: -1, count: 0 })
    // The role numbers of itemId, position, categoryId and isCategory in the chat model.
    readonly property int itemIdRole: 257
    readonly property int positionRole: 274
    readonly property int categoryIdRole: 275
    readonly property int isCategoryRole: 281
    function channelPlace(chatId) {
        const model = root.chatsModel
        const none = { categoryId: "", rank: -1, count: 0 }
        if (!model || !isCommunity) return none
        const rows = []
        let category = null
        for (let row = 0; row < model.rowCount(); ++row) {
            const at = model.index(row, 0)
            if (model.data(at, isCategoryRole)) continue
            rows.push({ id: model.data(at, itemIdRole), position: model.data(at, positionRole),
                        categoryId: model.data(at, categoryIdRole) })
            if (rows[rows.length - 1].id === chatId) category = rows[rows.length - 1].categoryId
        }
        if (category === null) return none
        const siblings = rows.filter(r => r.categoryId === category)
        siblings.sort((a, b) => a.position - b.position)
        return { categoryId: category, rank: siblings.findIndex(r => r.id === chatId), count: siblings.length }
    }
    // Moves a channel one place up (-1) or down (+1) within its category; only the
    // community's managers may, and a channel at either end stays.
    function moveChannel(chatId, direction) {
        if (!canManageCommunity) return
        const place = channelPlace(chatId)
        const target = place.rank + direction
        if (place.rank < 0 || target < 0 || target >= place.count) return
        sectionModule.reorderCommunityChat(place.categoryId, chatId, target)
    }

    JoinStateBar {
        id: joinBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        communityName: root.communityName
        joined: root.communityJoined
        requestPending: !!root.standing.requestPending
        requestToJoinState: root.sectionModule ? root.sectionModule.requestToJoinState : 0
        onRequestToJoin: root.sectionModule.requestToJoinCommunity()
    }

    Rectangle {
        id: listPane
        objectName: "chatListPane"
        anchors.top: joinBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        // Narrower in a small window, so that the open chat keeps room to be read.
        width: Math.round(Math.min(320, Math.max(260, root.width * 0.3)))
        color: Theme.background
        Accessible.role: Accessible.Pane
        Accessible.name: qsTr("Chats")

        Column {
            id: listHeader
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: Theme.padding
            spacing: Theme.spacing / 2

            // The buttons wrap onto another line where the pane is narrow.
            Flow {
                visible: !root.isCommunity || root.canManageCommunity
                width: parent.width
                spacing: Theme.spacing / 2
                VButton {
                    objectName: "startChatButton"
                    visible: !root.isCommunity
                    text: qsTr("Start chat")
                    compact: true
                    onClicked: newChatDialog.open()
                }
                VButton {
                    objectName: "newGroupButton"
                    visible: !root.isCommunity
                    text: qsTr("New group")
                    compact: true
                    onClicked: createGroupDialog.open()
                }
                VButton {
                    objectName: "createChannelButton"
                    visible: root.canManageCommunity
                    text: qsTr("Channel")
                    compact: true
                    onClicked: channelDialog.openToCreate()
                }
                VButton {
                    objectName: "createCategoryButton"
                    visible: root.canManageCommunity
                    text: qsTr("Category")
                    compact: true
                    onClicked: categoryDialog.openToCreate()
                }
                VButton {
                    objectName: "communityMenuButton"
                    visible: root.canManageCommunity
                    text: qsTr("More")
                    compact: true
                    onClicked: communityMenu.popup(this, 0, height)
                }
            }
            Flow {
                visible: root.isCommunity
                width: parent.width
                spacing: Theme.spacing / 2
                VButton {
                    objectName: "communityMembersButton"
                    text: qsTr("Members")
                    compact: true
                    primary: root.communityPage === "members"
                    Accessible.name: qsTr("Members of the community")
                    onClicked: root.showCommunityPage("members")
                }
                VButton {
                    objectName: "communityPermissionsButton"
                    text: qsTr("Permissions")
                    compact: true
                    primary: root.communityPage === "permissions"
                    Accessible.name: qsTr("Token permissions of the community")
                    onClicked: root.showCommunityPage("permissions")
                }
                VButton {
                    objectName: "communityOptionsButton"
                    visible: !root.canManageCommunity
                    text: qsTr("More")
                    compact: true
                    Accessible.name: qsTr("More options")
                    onClicked: communityMenu.popup(this, 0, height)
                }
            }

            VButton {
                objectName: "contactRequestsButton"
                visible: !root.isCommunity && !!root.contactRequests && root.contactRequests.count > 0
                width: parent.width
                text: root.contactRequests ? qsTr("Contact requests (%1)").arg(root.contactRequests.count) : ""
                onClicked: contactRequestsDialog.open()
            }
        }

        ListView {
            id: chatList
            objectName: "chatList"
            anchors.top: listHeader.bottom
            anchors.topMargin: Theme.spacing
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            clip: true
            focus: true
            keyNavigationEnabled: false
            activeFocusOnTab: true
            model: root.chatsModel
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Chats")

            // Up and Down go to the next row that is drawn.
            function step(direction) {
                var row = currentIndex
                for (var i = 0; i < count; ++i) {
                    row += direction
                    if (row < 0 || row >= count) return
                    var item = itemAtIndex(row)
                    if (item && item.visible) {
                        currentIndex = row
                        positionViewAtIndex(row, ListView.Contain)
                        return
                    }
                }
            }
            // Ctrl+Shift+Up and Down move the current channel within its category.
            function moveCurrent(event, direction) {
                const moving = (event.modifiers & Qt.ControlModifier) && (event.modifiers & Qt.ShiftModifier)
                if (!moving) {
                    step(direction)
                    return
                }
                const at = root.chatsModel ? root.chatsModel.index(currentIndex, 0) : null
                if (at && at.valid && !root.chatsModel.data(at, root.isCategoryRole))
                    root.moveChannel(root.chatsModel.data(at, root.itemIdRole), direction)
            }
            Keys.onUpPressed: (event) => moveCurrent(event, -1)
            Keys.onDownPressed: (event) => moveCurrent(event, 1)
            // currentItem is typed Item: the row's own functions are unknown to the linter.
            // qmllint disable type
            Keys.onReturnPressed: if (currentItem) currentItem.activate()
            Keys.onEnterPressed: if (currentItem) currentItem.activate()
            Keys.onSpacePressed: if (currentItem) currentItem.activate()
            Keys.onMenuPressed: if (currentItem) currentItem.openMenu()
            // qmllint enable type

            Text {
                objectName: "noChatsText"
                visible: chatList.count === 0
                anchors.centerIn: parent
                text: root.isCommunity ? qsTr("No channels yet") : qsTr("No chats yet")
                textFormat: Text.PlainText
                color: Theme.mutedText
                font.pixelSize: Theme.bodySize
            }

            delegate: Rectangle {
                id: row

                required property int index
                required property string itemId
                required property string name
                required property int type
                required property bool isCategory
                required property bool hidden
                required property bool shouldBeHiddenBecausePermissionsAreNotMet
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

                // A token-gated channel whose permissions the user does not meet: it
                // may be read (view only) or not at all, never written to.
                readonly property bool showsLock: !isCategory && locked

                function activate() {
                    chatList.currentIndex = index
                    if (isCategory) root.sectionModule.toggleCollapsedCommunityCategory(itemId, categoryOpened)
                    else root.sectionModule.setActiveItem(itemId)
                }
                function openMenu() {
                    chatList.currentIndex = index
                    if (isCategory) categoryMenu.popupFor(row, itemId, name)
                    else root.openRowMenu(row, itemId, type, muted, name)
                }

                objectName: (isCategory ? "categoryRow_" : "chatRow_") + itemId
                width: ListView.view ? ListView.view.width : 0
                visible: !hidden && !shouldBeHiddenBecausePermissionsAreNotMet
                height: visible ? (isCategory ? 36 : 56) : 0
                color: active ? Qt.rgba(0.26, 0.38, 0.87, 0.14)
                              : rowMouse.containsMouse ? Qt.rgba(0, 0, 0, 0.04) : "transparent"
                border.width: ListView.isCurrentItem && chatList.activeFocus ? 2 : 0
                border.color: Theme.focus
                Accessible.role: Accessible.ListItem
                Accessible.name: showsLock ? qsTr("%1, locked").arg(name) : name
                Accessible.selected: active

                MouseArea {
                    id: rowMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onClicked: function(mouse) {
                        chatList.forceActiveFocus()
                        if (mouse.button === Qt.RightButton) row.openMenu()
                        else row.activate()
                    }
                }

                Text {
                    objectName: "rowName"
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.padding
                    anchors.right: lockMark.visible ? lockMark.left : badge.left
                    anchors.rightMargin: Theme.spacing / 2
                    anchors.top: parent.top
                    anchors.topMargin: row.isCategory ? 9 : 8
                    text: row.isCategory ? (row.categoryOpened ? "▾ " : "▸ ") + row.name
                                         : (row.emoji !== "" ? row.emoji + " " : "") + row.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: row.isCategory ? Theme.smallSize : Theme.bodySize
                    font.bold: row.hasUnreadMessages && !row.muted
                    color: row.isCategory || row.muted ? Theme.mutedText : Theme.text
                }
                Text {
                    objectName: "rowLastMessage"
                    visible: !row.isCategory
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.padding
                    anchors.right: badge.left
                    anchors.rightMargin: Theme.spacing / 2
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 8
                    text: row.lastMessageText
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
                    anchors.right: badge.left
                    anchors.rightMargin: row.muted ? 24 : 6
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
                    objectName: "mutedMark_" + row.itemId
                    visible: row.muted && !row.isCategory
                    anchors.right: badge.left
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    text: "🔕"
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.smallSize
                    Accessible.name: qsTr("Muted")
                }
                Rectangle {
                    id: badge
                    objectName: "unreadBadge_" + row.itemId
                    visible: !row.isCategory && (row.notificationsCount > 0 || (row.hasUnreadMessages && !row.muted))
                    anchors.right: menuButton.left
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? Math.max(20, badgeText.implicitWidth + 10) : 0
                    height: 20
                    radius: 10
                    color: row.muted ? Theme.mutedText : Theme.accent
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
                    visible: row.visible && (!row.isCategory || root.isCommunity)
                    text: "…"
                    focusPolicy: Qt.NoFocus
                    Accessible.name: qsTr("Options for %1").arg(row.name)
                    onClicked: row.openMenu()
                }
            }
        }
    }

    Rectangle {
        anchors.top: joinBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: listPane.right
        width: 1
        color: Theme.border
    }

    // A community page in place of the open chat.
    Loader {
        id: pageLoader
        objectName: "communityPageLoader"
        anchors.top: joinBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: listPane.right
        anchors.leftMargin: 1
        anchors.right: parent.right
        active: root.communityPage !== ""
        focus: active
        sourceComponent: root.communityPage === "members" ? membersPage
                       : root.communityPage === "permissions" ? permissionsPage
                       : root.communityPage === "activity" ? activityPage : null
    }
    Component {
        id: membersPage
        CommunityMembersView {
            focus: true
            membersModel: root.sectionMembers
            communityName: root.communityName
            sectionModule: root.sectionModule
            canModerate: root.canManageCommunity
            onCloseRequested: root.showCommunityPage("")
        }
    }
    Component {
        id: activityPage
        CommunityMetricsView {
            focus: true
            sectionModule: root.sectionModule
            communityName: root.communityName
            onCloseRequested: root.showCommunityPage("")
        }
    }
    Component {
        id: permissionsPage
        TokenPermissionsView {
            focus: true
            permissionsModel: root.sectionModule ? root.sectionModule.getTokenPermissionsModel() : null
            communityName: root.communityName
            onCloseRequested: root.showCommunityPage("")
        }
    }

    // The active chat.
    Item {
        id: chatPane
        objectName: "activeChatPane"
        visible: root.communityPage === ""
        anchors.top: joinBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: listPane.right
        anchors.leftMargin: 1
        anchors.right: parent.right
        Accessible.role: Accessible.Pane
        Accessible.name: root.activeName

        Column {
            id: activeHeader
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: Theme.padding
            spacing: 4
            visible: root.activeId !== ""

            Row {
                spacing: Theme.spacing / 2
                Text {
                    objectName: "activeChatName"
                    text: root.activeName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: Theme.headingSize
                    color: Theme.text
                }
                Text {
                    objectName: "activeChatMuted"
                    visible: root.activeMuted
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("muted")
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.smallSize
                    color: Theme.mutedText
                }
            }
            Text {
                objectName: "activeChatDescription"
                width: parent.width
                visible: text !== ""
                text: root.activeDescription
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.smallSize
                color: Theme.mutedText
            }
            Row {
                spacing: Theme.spacing / 2
                VButton {
                    objectName: "groupSettingsButton"
                    compact: true
                    visible: root.activeType === 3
                    text: qsTr("Group settings")
                    onClicked: groupSettingsDialog.openFor(root.activeId, root.activeName)
                }
            }
        }

        // The open chat's content: its messages and pinned list, its composer and, for a
        // group chat or a community, its members beside them.
        ChatContentView {
            id: contentView
            visible: !!root.chatContent
            anchors.top: activeHeader.bottom
            anchors.topMargin: Theme.spacing / 2
            anchors.left: parent.left
            anchors.right: membersPane.visible ? membersPane.left : parent.right
            anchors.bottom: composer.top
            chatContentModule: root.chatContent
            // The section's header above names the chat.
            showsTitle: false
            myPublicKey: root.myPublicKey
            onReplyRequested: (messageId, senderDisplayName, text) => composer.replyTo(messageId, senderDisplayName, text)
            // Once an edit in a row is over, the user goes on writing in the composer.
            onEditEnded: composer.focusInput()
        }
        InputAreaView {
            id: composer
            visible: !!root.chatContent && !!inputArea
            anchors.left: parent.left
            anchors.right: membersPane.visible ? membersPane.left : parent.right
            anchors.bottom: parent.bottom
            height: visible ? implicitHeight : 0
            inputArea: root.chatContent ? root.chatContent.inputAreaModule : null
            readOnly: root.activeLocked
            onEditLastMessageRequested: contentView.editLastOwnMessage()
        }
        Rectangle {
            id: membersPane
            objectName: "membersPane"
            visible: !!root.chatContent && (root.activeType === 3 || root.isCommunity)
            anchors.top: activeHeader.bottom
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            // Narrower beside a chat that has little room.
            width: visible ? (chatPane.width >= 760 ? 260 : 200) : 0
            color: Theme.surface
            MembersPanel {
                anchors.fill: parent
                // A channel that is not token gated has the community's members.
                usersModule: root.isCommunity && !root.activeTokenGated ? ({ model: root.sectionMembers })
                           : root.chatContent ? root.chatContent.usersModule : null
                canEditMembers: root.activeType === 3 && !!root.chatContent && root.chatContent.amIChatAdmin()
            }
        }

        Text {
            objectName: "noActiveChatText"
            visible: root.activeId === ""
            anchors.centerIn: parent
            text: qsTr("Select a chat to start messaging")
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodySize
            color: Theme.mutedText
        }
    }

    Menu {
        id: rowMenu
        objectName: "chatRowMenu"

        MenuItem { objectName: "muteChat_2"; text: qsTr("Mute for 1 hour"); visible: !root.menuChatMuted; height: visible ? implicitHeight : 0; onTriggered: root.sectionModule.muteChat(root.menuChatId, 2) }
        MenuItem { objectName: "muteChat_3"; text: qsTr("Mute for 8 hours"); visible: !root.menuChatMuted; height: visible ? implicitHeight : 0; onTriggered: root.sectionModule.muteChat(root.menuChatId, 3) }
        MenuItem { objectName: "muteChat_4"; text: qsTr("Mute for a week"); visible: !root.menuChatMuted; height: visible ? implicitHeight : 0; onTriggered: root.sectionModule.muteChat(root.menuChatId, 4) }
        MenuItem { objectName: "muteChat_5"; text: qsTr("Mute until I unmute"); visible: !root.menuChatMuted; height: visible ? implicitHeight : 0; onTriggered: root.sectionModule.muteChat(root.menuChatId, 5) }
        MenuItem {
            objectName: "unmuteChat"
            text: qsTr("Unmute chat")
            visible: root.menuChatMuted
            height: visible ? implicitHeight : 0
            onTriggered: root.sectionModule.unmuteChat(root.menuChatId)
        }
        MenuItem {
            objectName: "markAllMessagesRead"
            text: qsTr("Mark as read")
            onTriggered: root.sectionModule.markAllMessagesRead(root.menuChatId)
        }
        MenuItem {
            objectName: "clearChatHistory"
            text: qsTr("Clear history")
            onTriggered: root.sectionModule.clearChatHistory(root.menuChatId)
        }
        MenuItem {
            objectName: "groupSettings"
            text: qsTr("Group settings")
            visible: root.menuChatType === 3
            height: visible ? implicitHeight : 0
            onTriggered: groupSettingsDialog.openFor(root.menuChatId, root.menuChatName)
        }
        MenuItem {
            objectName: "editChannel"
            text: qsTr("Edit channel")
            visible: root.menuChatType === 6 && root.canManageCommunity
            height: visible ? implicitHeight : 0
            onTriggered: channelDialog.openToEdit(root.menuChatId)
        }
        MenuItem {
            objectName: "moveChannelUp"
            text: qsTr("Move up")
            visible: root.menuChatType === 6 && root.canManageCommunity
            enabled: root.menuChatPlace.rank > 0
            height: visible ? implicitHeight : 0
            onTriggered: root.moveChannel(root.menuChatId, -1)
        }
        MenuItem {
            objectName: "moveChannelDown"
            text: qsTr("Move down")
            visible: root.menuChatType === 6 && root.canManageCommunity
            enabled: root.menuChatPlace.rank >= 0 && root.menuChatPlace.rank < root.menuChatPlace.count - 1
            height: visible ? implicitHeight : 0
            onTriggered: root.moveChannel(root.menuChatId, 1)
        }
        MenuItem {
            objectName: "blockContact"
            text: qsTr("Block user")
            visible: root.menuChatType === 1
            height: visible ? implicitHeight : 0
            onTriggered: root.sectionModule.blockContact(root.menuChatId)
        }
        MenuItem {
            objectName: "removeCommunityChat"
            text: qsTr("Delete channel")
            visible: root.menuChatType === 6 && root.canManageCommunity
            height: visible ? implicitHeight : 0
            onTriggered: {
                const chatId = root.menuChatId
                confirmDialog.ask(qsTr("Delete channel"),
                                  qsTr("Delete this channel and its messages for every member? This cannot be undone."),
                                  qsTr("Delete"), () => root.sectionModule.removeCommunityChat(chatId))
            }
        }
        MenuItem {
            objectName: "leaveChat"
            text: root.menuChatType === 3 ? qsTr("Leave group") : qsTr("Close chat")
            visible: root.menuChatType !== 6
            height: visible ? implicitHeight : 0
            onTriggered: {
                const chatId = root.menuChatId
                if (root.menuChatType !== 3) root.sectionModule.leaveChat(chatId)
                else confirmDialog.ask(qsTr("Leave group"), qsTr("Leave this group? Its new messages will no longer reach you."),
                                       qsTr("Leave"), () => root.sectionModule.leaveChat(chatId))
            }
        }
    }

    Menu {
        id: categoryMenu
        objectName: "categoryMenu"
        property string categoryId: ""
        property string categoryName: ""
        function popupFor(item, id, name) {
            categoryId = id
            categoryName = name
            popup(item, item.width - width, item.height)
        }
        MenuItem { objectName: "editCommunityCategory"; text: qsTr("Edit category"); visible: root.canManageCommunity; height: visible ? implicitHeight : 0; onTriggered: categoryDialog.openToEdit(categoryMenu.categoryId, categoryMenu.categoryName) }
        MenuItem { objectName: "muteCategory"; text: qsTr("Mute category"); onTriggered: root.sectionModule.muteCategory(categoryMenu.categoryId, 5) }
        MenuItem { objectName: "unmuteCategory"; text: qsTr("Unmute category"); onTriggered: root.sectionModule.unmuteCategory(categoryMenu.categoryId) }
        MenuItem { objectName: "deleteCommunityCategory"; text: qsTr("Delete category"); visible: root.canManageCommunity; height: visible ? implicitHeight : 0; onTriggered: root.askToDeleteCategory(categoryMenu.categoryId) }
    }

    Menu {
        id: communityMenu
        objectName: "communityMenu"
        // The owner's operations; the rest serve every member.
        MenuItem { objectName: "editCommunity"; text: qsTr("Community settings"); visible: root.canManageCommunity; height: visible ? implicitHeight : 0; onTriggered: communitySettingsDialog.open() }
        MenuItem { objectName: "shareCommunityToUsers"; text: qsTr("Share"); visible: root.canManageCommunity; height: visible ? implicitHeight : 0; onTriggered: shareDialog.open() }
        MenuItem { objectName: "exportCommunity"; text: qsTr("Export"); visible: root.canManageCommunity; height: visible ? implicitHeight : 0; onTriggered: exportDialog.open() }
        MenuItem { objectName: "communityActivity"; text: qsTr("Activity"); visible: root.canManageCommunity; height: visible ? implicitHeight : 0; onTriggered: root.showCommunityPage("activity") }
        MenuItem { objectName: "membersDialogItem"; text: qsTr("Manage members"); visible: root.canManageCommunity; height: visible ? implicitHeight : 0; onTriggered: membersDialog.open() }
        MenuItem { objectName: "joinRequestsItem"; text: qsTr("Requests to join"); visible: root.canManageCommunity; height: visible ? implicitHeight : 0; onTriggered: joinRequestsDialog.open() }
        // Only the entry that applies: mute a community that is not muted, unmute one that is.
        MenuItem { objectName: "setCommunityMuted_5"; text: qsTr("Mute community"); visible: !root.communityMuted; height: visible ? implicitHeight : 0; onTriggered: root.sectionModule.setCommunityMuted(5) }
        MenuItem { objectName: "setCommunityMuted_7"; text: qsTr("Unmute community"); visible: root.communityMuted; height: visible ? implicitHeight : 0; onTriggered: root.sectionModule.setCommunityMuted(7) }
        MenuItem { objectName: "markAllReadInCommunity"; text: qsTr("Mark all as read"); onTriggered: root.sectionModule.markAllReadInCommunity() }
        MenuItem {
            objectName: "leaveCommunity"
            text: qsTr("Leave community")
            onTriggered: confirmDialog.ask(qsTr("Leave community"),
                                           qsTr("Leave this community? Its channels will no longer reach you."),
                                           qsTr("Leave"), () => root.sectionModule.leaveCommunity())
        }
    }

    function askToDeleteCategory(categoryId) {
        confirmDialog.ask(qsTr("Delete category"), qsTr("Delete this category? This cannot be undone."),
                          qsTr("Delete"), () => root.sectionModule.deleteCommunityCategory(categoryId))
    }

    // One question before each of the section's actions that cannot be undone: leaving
    // a group or the community, deleting a channel or a category.
    ConfirmDialog {
        id: confirmDialog
        objectName: "sectionConfirmDialog"
        property var action: null
        function ask(title, question, confirmText, action) {
            confirmDialog.title = title
            confirmDialog.question = question
            confirmDialog.confirmText = confirmText
            confirmDialog.action = action
            open()
        }
        questionName: "sectionConfirmQuestion"
        confirmName: "confirmSectionAction"
        cancelName: "cancelSectionAction"
        onConfirmed: if (action) action.call(null)
        onClosed: action = null
    }

    NewChatDialog {
        id: newChatDialog
        sectionModule: root.sectionModule
        // The chat may be open already; else it opens once the backend has made it.
        onStarted: (publicKey) => {
            root.startedChatId = publicKey
            if (publicKey === root.activeId) composerFocusLater.restart()
        }
    }
    CreateGroupDialog { id: createGroupDialog; sectionModule: root.sectionModule }
    GroupSettingsDialog { id: groupSettingsDialog; sectionModule: root.sectionModule }
    ChannelDialog { id: channelDialog; sectionModule: root.sectionModule }
    CategoryDialog { id: categoryDialog; sectionModule: root.sectionModule }
    CommunitySettingsDialog { id: communitySettingsDialog; sectionModule: root.sectionModule }
    ShareCommunityDialog { id: shareDialog; sectionModule: root.sectionModule }
    ExportCommunityDialog { id: exportDialog; sectionModule: root.sectionModule }
    MembersDialog { id: membersDialog; sectionModule: root.sectionModule }
    ContactRequestsDialog { id: contactRequestsDialog; sectionModule: root.sectionModule }
    JoinRequestsDialog { id: joinRequestsDialog; sectionModule: root.sectionModule }
}
