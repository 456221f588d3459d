// One chat section: the list of its chats (and, in a community, its categories) beside
// the active chat. A click or Enter opens a chat; each row has a menu (right click, the
// Menu key or its "…" button) with the operations on it. The list draws the section's
// shown rows (a channel of a collapsed category, or one hidden by its permissions, is
// not among them); a channel whose token permissions the user does not meet carries a
// lock. A community section also opens its members and its token permissions as pages,
// says over everything where a visitor stands, and offers the owner's operations only to
// its owner, admins and token masters. Other people's names and texts are plain text.
// The list pane, the menus, the active chat and the community pages are components of
// their own; this view lays them out and wires them to the section and its dialogs.
import QtQuick
import QtQuick.Controls.Basic
import "../controls"
import "../community"
import Veltrix.Chat

FocusScope {
    id: root
    objectName: "chatSectionView"

    // The section's view (chat_section::View).
    required property var sectionModule
    // The window's sections model (the main module's sectionsModel), for a community's
    // name, image, colour, description and member count above its channels.
    property var sectionsModel: null
    readonly property var chatsModel: sectionModule ? sectionModule.getModel() : null
    // The rows the list draws.
    readonly property var shownChats: sectionModule ? sectionModule.getShownChatsModel() : null
    // The active item is one object for the section's life, taken once by its getter:
    // bound to the property, every field would be read again on the section's
    // activeItemChanged besides the item's own change signal, twice per switch.
    readonly property var activeItem: sectionModule ? sectionModule.getActiveItem() : null
    readonly property var contactRequests: sectionModule ? sectionModule.getContactRequestsModel() : null
    readonly property bool isCommunity: !!sectionModule && sectionModule.isCommunity()

    // Read through the section: the active item is one object, and the section says
    // when it holds another chat.
    readonly property string activeId: sectionModule && sectionModule.activeItem ? sectionModule.activeItem.id : ""
    readonly property string activeName: activeItem ? activeItem.name : ""
    readonly property string activeDescription: activeItem ? activeItem.description : ""
    readonly property bool activeMuted: !!activeItem && activeItem.muted
    readonly property int activeType: activeItem ? activeItem.type : ChatType.Unknown

    // The user's standing in the section's community: name, joined, spectated,
    // privileged (owner, admin, token master or control node), requestPending. Read
    // again whenever the section says something about its community may have changed.
    // A reading equal to the one held is not written back: each write evaluates every
    // binding on it again, and a chat switch reads them three times.
    property var standing: ({})
    property var community: ({})
    property string communityJson: ""
    function readStanding() {
        const next = isCommunity ? sectionModule.getCommunityStanding() : ({})
        if (JSON.stringify(next) !== JSON.stringify(standing)) standing = next
        readCommunity()
    }
    function readCommunity() {
        const json = isCommunity && sectionsModel ? sectionsModel.getSectionByIdJson(sectionModule.getMySectionId()) : ""
        if (json === communityJson) return
        communityJson = json
        community = json !== "" ? JSON.parse(json) : ({})
    }
    Connections {
        target: root.sectionsModel
        function onDataChanged() { root.readCommunity() }
    }
    onSectionModuleChanged: readStanding()
    Connections {
        target: root.sectionModule
        function onActiveItemChanged() { root.readStanding() }
        function onChatsLoadedChanged() { root.readStanding() }
        function onAmIMemberChanged() { root.readStanding() }
        function onRequestToJoinStateChanged() { root.readStanding() }
        function onCommunityStandingChanged() { root.readStanding() }
    }
    // A switch between chats moves the active mark of two rows (which may also turn a row's
    // loader on or show it): what the section reads of its rows' other roles stays as it was.
    readonly property var activeMarkRoles: ModelRows.roleNumbers(chatsModel, ["active", "loaderActive", "hidden"])
    function marksActiveOnly(roles) {
        if (roles.length === 0) return false
        for (let i = 0; i < roles.length; ++i)
            if (activeMarkRoles.indexOf(roles[i]) < 0) return false
        return true
    }
    Connections {
        target: root.chatsModel
        function onDataChanged(topLeft, bottomRight, roles) {
            if (!root.marksActiveOnly(roles)) root.readStanding()
        }
        function onRowsRemoved() { root.readStanding() }
    }
    readonly property bool canManageCommunity: isCommunity && !!standing.privileged
    // The owner, a token master or the control node acts on the community's tokens.
    readonly property bool controlsCommunity: isCommunity
        && (!!community.isControlNode || community.memberRole === MemberRole.Owner || community.memberRole === MemberRole.TokenMaster)
    // A community the section does not know (yet) says nothing about joining.
    readonly property bool communityJoined: !isCommunity || standing.joined === undefined || !!standing.joined
    readonly property string communityName: isCommunity && standing.name !== undefined ? standing.name : ""
    readonly property bool communityMuted: isCommunity && !!standing.muted
    // Everyone in the community, for the members page and the channels without a member
    // list of their own.
    readonly property var sectionMembers: isCommunity ? sectionModule.membersModel : null
    // Whether the open channel is token gated (then it lists its own members), and
    // whether it is locked: token gated and not open to the user's posts.
    readonly property bool activeTokenGated: isCommunity && !!activeItem && activeItem.requiresPermissions
    readonly property bool activeLocked: isCommunity && !!activeItem && activeItem.locked
    // The community page shown in place of the open chat: "", "members", "permissions",
    // "activity" or "tokens".
    property string communityPage: ""
    // A community page needs 420 px to lay out its forms; where it would get less beside
    // the channel list (a narrow window), it takes the list's place until it closes.
    readonly property int communityPageMinimumWidth: 420
    readonly property bool pageInListPlace: communityPage !== ""
        && root.width - listPane.width - 1 < communityPageMinimumWidth
    function showCommunityPage(page) {
        communityPage = communityPage === page ? "" : page
        if (communityPage !== "") pageLoader.forceActiveFocus()
        else listPane.list.forceActiveFocus()
    }

    // The open chat's content module view; fetched again whenever another chat opens.
    property var chatContent: null
    // The signed-in user, and the communities portal's view (for a community's permissions).
    property UserProfile user: null
    property CommunitiesView portal: null
    // The user's own requests to join, and the main module's view, for the join bar.
    property var joinRequests: null
    property MainModuleView mainModule: null
    // The profile section's view, whose contacts a new chat is started with.
    property var profileSection: null
    // The composer's stickers and GIFs, and the send form and networks a sticker pack is
    // bought with.
    property var stickers: null
    property var gifs: null
    property var sendForm: null
    property WalletNetworksView networks: null
    // The shared links' view, which makes a message's link, and the program's utilities.
    property var sharedUrls: null
    property var utils: null
    // A community's tokens and the wallet accounts they are deployed from.
    property CommunityTokensView communityTokens: null
    property var communityWalletAccounts: null
    readonly property string myPublicKey: user
        ? user.pubKey : (sectionModule && !isCommunity ? sectionModule.getMySectionId() : "")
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
    // A chat opened from elsewhere (a notification) does the same; one without a composer
    // takes the keyboard in its pane.
    property bool paneFocusWithoutComposer: false
    function takeKeyboardOnceOpen(chatId) {
        startedChatId = chatId
        paneFocusWithoutComposer = true
        composerFocusLater.restart()
    }
    // A chat opened from the list (a click, Enter or Space on its row) gives its composer
    // the keyboard once open, so that what the user types next goes into it; a chat
    // without a composer leaves the keyboard in the list.
    function focusComposerOnceOpen(chatId) {
        startedChatId = chatId
        paneFocusWithoutComposer = false
        composerFocusLater.restart()
    }
    // A chat started from the dialog may be open already; else it opens once the backend
    // has made it.
    function chatStarted(publicKey) {
        startedChatId = publicKey
        if (publicKey === activeId) composerFocusLater.restart()
    }
    // The section shown takes the keyboard where a person starts: the open chat's
    // composer, else the community page or the list.
    function takeKeyboard() {
        if (communityPage !== "") pageLoader.forceActiveFocus()
        else if (chatPane.composerShown) chatPane.focusComposer()
        else listPane.list.forceActiveFocus()
    }
    // Once the open chat's views have settled.
    Timer {
        id: composerFocusLater
        interval: 0
        onTriggered: {
            if (root.startedChatId === "") return
            if (root.startedChatId === root.activeId) {
                if (chatPane.composerShown) chatPane.focusComposer()
                else if (root.paneFocusWithoutComposer) chatPane.forceActiveFocus()
            }
            root.startedChatId = ""
            root.paneFocusWithoutComposer = false
        }
    }
    Component.onCompleted: {
        readStanding()
        refreshChatContent()
    }

    // The row menus, opened by the rows (ChatRow).
    function openRowMenu(row, chatId, type, muted, name) {
        popups.rowMenu.popup().openFor(row, chatId, type, muted, name)
    }
    function openCategoryMenu(row, categoryId, name, muted) {
        popups.categoryMenu.popup().popupFor(row, categoryId, name, muted)
    }
    // Moves a channel one place up (-1) or down (+1) within its category; only the
    // community's managers may, and a channel at either end stays.
    function moveChannel(chatId, direction) {
        if (canManageCommunity) sectionModule.moveChannel(chatId, direction)
    }

    JoinStateBar {
        id: joinBar
        portalModule: root.portal
        joinRequests: root.joinRequests
        mainModuleView: root.mainModule
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        communityName: root.communityName
        joined: root.communityJoined
        requestPending: !!root.standing.requestPending
        requestToJoinState: root.sectionModule ? root.sectionModule.requestToJoinState : 0
        onRequestToJoin: root.sectionModule.requestToJoinCommunity()
    }

    ChatListPane {
        id: listPane
        section: root
        anchors.top: joinBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        visible: !root.pageInListPlace
        // Narrower in a small window, so that the open chat keeps at least 480 px.
        width: Math.round(Math.max(200, Math.min(Math.min(320, Math.max(260, root.width * 0.3)), root.width - 481)))
        onStartChatRequested: popups.newChatDialog.popup().open()
        onNewGroupRequested: popups.createGroupDialog.popup().open()
        onCreateChannelRequested: popups.channelDialog.popup().openToCreate()
        onCreateCategoryRequested: popups.categoryDialog.popup().openToCreate()
        // A community's row folds its entries into the community's menu, which is then made
        // with the section; the personal section never makes it.
        communityMenu: root.isCommunity ? popups.communityMenu.popup() : null
        onContactRequestsRequested: popups.contactRequestsDialog.popup().open()
    }

    Rectangle {
        visible: listPane.visible
        anchors.top: joinBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: listPane.right
        width: 1
        color: Theme.border
    }

    // A community page in place of the open chat, or of the list and the chat in a
    // narrow window.
    CommunityPageLoader {
        id: pageLoader
        section: root
        anchors.top: joinBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: root.pageInListPlace ? parent.left : listPane.right
        anchors.leftMargin: root.pageInListPlace ? 0 : 1
        anchors.right: parent.right
    }

    // The active chat.
    ActiveChatPane {
        id: chatPane
        section: root
        visible: root.communityPage === ""
        anchors.top: joinBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: listPane.right
        anchors.leftMargin: 1
        anchors.right: parent.right
        onGroupSettingsRequested: (chatId, name) => popups.groupSettingsDialog.popup().openFor(chatId, name)
    }

    // The menus and dialogs, made at their first opening and kept from then on, so that
    // the section's first frame makes none of their controls.
    ChatSectionPopups {
        id: popups
        section: root
    }
}
