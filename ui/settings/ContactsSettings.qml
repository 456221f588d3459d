// Contacts: the people the user knows in four tabs (contacts, requests received, requests
// sent, blocked people), a contact request sent with a message, and a menu per person
// with what can be done to them: answer or take back a request, remove, set a nickname,
// block or unblock, mark as trusted or untrustworthy, copy the profile link, open the
// chat and look at their profile showcase. Names, nicknames, messages and showcase
// entries are other people's texts: plain text only. `contacts` is the contacts module
// (profileSectionModule.contactsModule), `mainModule` the main module's view.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import "../controls"
import "../chat_section/chat_keys.js" as ChatKeys

Column {
    id: section
    objectName: "contactsSettings"

    property var contacts: null
    property var mainModule: null

    // 0 contacts, 1 requests received, 2 requests sent, 3 blocked.
    property int currentTab: 0
    readonly property var tabs: [
        { key: "contacts", label: qsTr("Contacts") },
        { key: "received", label: qsTr("Received") },
        { key: "sent", label: qsTr("Sent") },
        { key: "blocked", label: qsTr("Blocked") }
    ]

    // The tab a person's row belongs in, or -1 for someone in none (a request taken back,
    // a removed or dismissed person).
    function tabOf(row) {
        if (row.isBlocked) return 3
        if (row.isContact) return 0
        if (row.isRemoved) return -1
        if (row.isContactRequestReceived && !row.isContactRequestSent && row.contactRequest !== 4) return 1
        if (row.isContactRequestSent && !row.isContactRequestReceived) return 2
        return -1
    }

    // Images only from files or https.
    function safeImage(source) {
        const text = String(source || "")
        return text.startsWith("file:") || text.startsWith("https:") ? text : ""
    }

    function copyText(text) {
        clipboardHelper.text = text
        clipboardHelper.selectAll()
        clipboardHelper.copy()
        clipboardHelper.text = ""
    }

    function openMenu(row, anchor) {
        contactMenu.person = {
            pubKey: row.pubKey, name: row.preferredDisplayName, isContact: row.isContact, isBlocked: row.isBlocked,
            received: section.tabOf(row) === 1, sent: section.tabOf(row) === 2, trustStatus: Number(row.trustStatus),
            localNickname: row.localNickname
        }
        contactMenu.opener = anchor
        contactMenu.popup(anchor, 0, anchor.height)
    }
    // A closed menu or dialog hands the focus back to the person's menu button, or, when
    // the row has gone to another tab or away, to the tab shown, so that the keyboard
    // goes on from where it was.
    function restoreFocus(opener) {
        if (opener && opener.visible) opener.forceActiveFocus()
        else if (tabBar.currentItem) tabBar.currentItem.forceActiveFocus()
    }

    readonly property var operationTexts: ({
        sendContactRequest: qsTr("The contact request could not be sent."),
        acceptContactRequest: qsTr("The request could not be accepted."),
        dismissContactRequest: qsTr("The request could not be dismissed."),
        changeContactNickname: qsTr("The nickname could not be set."),
        unblockContact: qsTr("This person could not be unblocked."),
        blockContact: qsTr("This person could not be blocked."),
        removeContact: qsTr("This could not be done."),
        markAsTrusted: qsTr("The trust mark could not be set."),
        markUntrustworthy: qsTr("The trust mark could not be set."),
        removeTrustStatus: qsTr("The trust mark could not be removed."),
        switchToOrCreateOneToOneChat: qsTr("The chat could not be opened.")
    })

    spacing: Theme.spacing

    SettingsHeading {
        width: parent.width
        text: qsTr("Contacts")
    }

    VButton {
        id: sendRequestButton
        objectName: "sendContactRequestButton"
        enabled: !!section.contacts
        text: qsTr("Send a contact request")
        onClicked: requestDialog.open()
    }

    ErrorText {
        id: failure
        objectName: "contactsError"
        width: parent.width
    }

    TabBar {
        id: tabBar
        objectName: "contactsTabs"
        width: parent.width
        currentIndex: section.currentTab
        onCurrentIndexChanged: section.currentTab = currentIndex
        Accessible.name: qsTr("Kinds of contacts")
        background: Rectangle {
            color: "transparent"
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.border
            }
        }
        Repeater {
            model: section.tabs
            delegate: TabButton {
                id: tab
                required property var modelData
                objectName: "contactsTab_" + modelData.key
                text: modelData.label
                focusPolicy: Qt.StrongFocus
                Accessible.name: text
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                background: Rectangle {
                    implicitHeight: 36
                    radius: Theme.radius
                    color: tab.checked ? Theme.selected : tab.hovered ? Theme.hover : "transparent"
                    border.width: tab.activeFocus ? 2 : 0
                    border.color: Theme.focus
                }
                contentItem: Text {
                    text: tab.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: Theme.bodySize
                    font.bold: tab.checked
                    color: tab.checked ? Theme.accentOnBackground : Theme.text
                }
            }
        }
    }

    ListView {
        id: people
        objectName: "contactsList"
        width: parent.width
        height: Math.max(56, Math.min(360, contentHeight))
        clip: true
        interactive: contentHeight > height
        model: section.contacts ? section.contacts.contactsModel : null
        Accessible.role: Accessible.List
        Accessible.name: section.tabs[section.currentTab].label

        delegate: ItemDelegate {
            id: row
            // The row's values; its picture's role shares a name with the delegate's icon.
            required property var model
            required property string pubKey
            required property string preferredDisplayName
            required property string localNickname
            required property string compressedPubKey
            required property bool isContact
            required property bool isBlocked
            required property bool isRemoved
            required property bool isContactRequestReceived
            required property bool isContactRequestSent
            required property bool isUntrustworthy
            required property bool isVerified
            required property var contactRequest
            required property var trustStatus
            readonly property bool shown: section.tabOf(row) === section.currentTab

            objectName: "contactRow_" + pubKey
            visible: shown
            width: ListView.view ? ListView.view.width : 0
            height: shown ? 56 : 0
            focusPolicy: Qt.NoFocus
            Accessible.name: preferredDisplayName
            Accessible.role: Accessible.ListItem
            onClicked: section.openMenu(row, menuButton)
            background: Rectangle {
                radius: Theme.radius
                color: row.hovered ? Theme.hover : "transparent"
            }
            contentItem: Item {
                Avatar {
                    id: picture
                    anchors.verticalCenter: parent.verticalCenter
                    size: 36
                    name: row.preferredDisplayName
                    image: section.safeImage(row.model.icon)
                }
                Column {
                    anchors.left: picture.right
                    anchors.leftMargin: Theme.spacing
                    anchors.right: menuButton.left
                    anchors.rightMargin: Theme.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    Row {
                        width: parent.width
                        spacing: Theme.spacing
                        Text {
                            objectName: "contactName_" + row.pubKey
                            width: Math.min(implicitWidth, parent.width - marks.width - Theme.spacing)
                            text: row.preferredDisplayName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.bodySize
                            color: Theme.text
                        }
                        Row {
                            id: marks
                            spacing: Theme.spacing
                            Text {
                                objectName: "untrustworthyMark_" + row.pubKey
                                visible: row.isUntrustworthy
                                text: qsTr("Untrustworthy")
                                textFormat: Text.PlainText
                                font.pixelSize: Theme.smallSize
                                color: Theme.danger
                            }
                            Text {
                                objectName: "trustedMark_" + row.pubKey
                                visible: row.isVerified
                                text: qsTr("Trusted")
                                textFormat: Text.PlainText
                                font.pixelSize: Theme.smallSize
                                color: Theme.success
                            }
                        }
                    }
                    Text {
                        width: parent.width
                        text: section.tabOf(row) === 1 ? qsTr("Wants to be your contact")
                            : section.tabOf(row) === 2 ? qsTr("Waiting for an answer")
                            : row.compressedPubKey
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font.pixelSize: Theme.smallSize
                        color: Theme.mutedText
                    }
                }
                IconButton {
                    id: menuButton
                    objectName: "contactMenuButton_" + row.pubKey
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.shown
                    glyph: "⋯"
                    text: qsTr("Actions for %1").arg(row.preferredDisplayName)
                    onClicked: section.openMenu(row, menuButton)
                }
            }
        }
    }

    Menu {
        id: contactMenu
        objectName: "contactMenu"
        // The person the menu acts on, as it stood when the menu opened.
        property var person: ({})
        readonly property string key: person.pubKey || ""
        // The menu button it was opened from.
        property Item opener: null
        // An entry that opens a dialog leaves the focus to the dialog.
        onClosed: if (!requestDialog.visible && !nicknameDialog.visible && !showcaseDialog.visible)
                      section.restoreFocus(contactMenu.opener)

        VMenuItem {
            objectName: "contactAction_accept"
            visible: !!contactMenu.person.received
            text: qsTr("Accept request")
            onTriggered: section.contacts.acceptContactRequest(contactMenu.key, "")
        }
        VMenuItem {
            objectName: "contactAction_dismiss"
            visible: !!contactMenu.person.received
            text: qsTr("Dismiss request")
            onTriggered: section.contacts.dismissContactRequest(contactMenu.key, "")
        }
        VMenuItem {
            objectName: "contactAction_send"
            visible: !contactMenu.person.isContact && !contactMenu.person.received && !contactMenu.person.sent
                && !contactMenu.person.isBlocked
            text: qsTr("Send contact request")
            onTriggered: {
                requestDialog.presetKey = contactMenu.key
                requestDialog.open()
            }
        }
        VMenuItem {
            objectName: "contactAction_retract"
            visible: !!contactMenu.person.sent
            text: qsTr("Retract request")
            onTriggered: section.contacts.removeContact(contactMenu.key)
        }
        VMenuItem {
            objectName: "contactAction_openChat"
            visible: !!contactMenu.person.isContact
            text: qsTr("Open chat")
            onTriggered: {
                section.contacts.switchToOrCreateOneToOneChat(contactMenu.key)
                if (section.mainModule) section.mainModule.setActiveSectionBySectionType(2)
            }
        }
        VMenuItem {
            objectName: "contactAction_nickname"
            text: qsTr("Set nickname…")
            onTriggered: nicknameDialog.openFor(contactMenu.key, contactMenu.person.localNickname || "")
        }
        VMenuItem {
            objectName: "contactAction_showcase"
            text: qsTr("Profile showcase…")
            onTriggered: showcaseDialog.openFor(contactMenu.key, contactMenu.person.name || "")
        }
        VMenuItem {
            objectName: "contactAction_copyLink"
            text: qsTr("Copy profile link")
            onTriggered: {
                const link = section.contacts.shareUserUrlWithData(contactMenu.key)
                if (link === "") {
                    failure.text = qsTr("The profile link could not be made.")
                } else {
                    section.copyText(link)
                    failure.text = ""
                }
            }
        }
        VMenuItem {
            objectName: "contactAction_trust"
            visible: contactMenu.person.trustStatus !== 1
            text: qsTr("Mark as trusted")
            onTriggered: section.contacts.markAsTrusted(contactMenu.key)
        }
        VMenuItem {
            objectName: "contactAction_untrustworthy"
            visible: contactMenu.person.trustStatus !== 2
            text: qsTr("Mark as untrustworthy")
            destructive: true
            onTriggered: section.contacts.markUntrustworthy(contactMenu.key)
        }
        VMenuItem {
            objectName: "contactAction_removeTrust"
            visible: contactMenu.person.trustStatus === 1 || contactMenu.person.trustStatus === 2
            text: qsTr("Remove trust mark")
            onTriggered: section.contacts.removeTrustStatus(contactMenu.key)
        }
        VMenuItem {
            objectName: "contactAction_remove"
            visible: !!contactMenu.person.isContact
            text: qsTr("Remove contact")
            destructive: true
            onTriggered: section.contacts.removeContact(contactMenu.key)
        }
        VMenuItem {
            objectName: "contactAction_block"
            visible: !contactMenu.person.isBlocked
            text: qsTr("Block")
            destructive: true
            onTriggered: section.contacts.blockContact(contactMenu.key)
        }
        VMenuItem {
            objectName: "contactAction_unblock"
            visible: !!contactMenu.person.isBlocked
            text: qsTr("Unblock")
            onTriggered: section.contacts.unblockContact(contactMenu.key)
        }
    }

    TextEdit {
        id: clipboardHelper
        visible: false
        textFormat: TextEdit.PlainText
    }

    Connections {
        target: section.contacts
        ignoreUnknownSignals: true
        function onContactOperationFailed(operation, publicKey) {
            failure.text = section.operationTexts[operation] || qsTr("This could not be done.")
        }
    }

    // A contact request to a chat key, with a message.
    VDialog {
        id: requestDialog
        objectName: "contactRequestDialog"
        property string presetKey: ""
        parent: T.Overlay.overlay
        title: qsTr("Send a contact request")
        initialFocus: requestKey
        onOpened: {
            requestKey.text = presetKey
            requestMessage.text = ""
            requestError.text = ""
        }
        onClosed: {
            if (presetKey === "") sendRequestButton.forceActiveFocus()
            else section.restoreFocus(contactMenu.opener)
            presetKey = ""
        }
        function send() {
            const key = requestKey.text.trim()
            if (key === "" || !ChatKeys.isChatKey(key)) {
                requestError.text = qsTr("This is not a chat key.")
                requestKey.forceActiveFocus()
                return
            }
            failure.text = ""
            section.contacts.sendContactRequest(ChatKeys.toPublicKey(key), requestMessage.text)
            requestDialog.close()
        }
        contentItem: Column {
            spacing: Theme.spacing
            Accessible.role: Accessible.Dialog
            Accessible.name: requestDialog.title
            VTextField {
                id: requestKey
                objectName: "contactRequestKeyField"
                placeholderText: qsTr("Chat key")
                KeyNavigation.tab: requestMessage
                onAccepted: requestMessage.forceActiveFocus()
            }
            VTextField {
                id: requestMessage
                objectName: "contactRequestMessageField"
                placeholderText: qsTr("Message (optional)")
                maximumLength: 280
                KeyNavigation.tab: requestSend
                onAccepted: requestDialog.send()
            }
            ErrorText {
                id: requestError
                objectName: "contactRequestError"
                width: requestKey.width
            }
            Row {
                spacing: Theme.spacing
                VButton {
                    id: requestSend
                    objectName: "contactRequestSend"
                    primary: true
                    text: qsTr("Send")
                    KeyNavigation.tab: requestCancel
                    onClicked: requestDialog.send()
                }
                VButton {
                    id: requestCancel
                    text: qsTr("Cancel")
                    KeyNavigation.tab: requestKey
                    onClicked: requestDialog.close()
                }
            }
        }
    }

    // The nickname only the user sees; an empty one removes it.
    VDialog {
        id: nicknameDialog
        objectName: "contactNicknameDialog"
        property string key: ""
        parent: T.Overlay.overlay
        title: qsTr("Nickname")
        initialFocus: nicknameField
        onClosed: section.restoreFocus(contactMenu.opener)
        function openFor(publicKey, current) {
            key = publicKey
            nicknameField.text = current
            open()
        }
        function save() {
            failure.text = ""
            section.contacts.changeContactNickname(key, nicknameField.text.trim())
            close()
        }
        contentItem: Column {
            spacing: Theme.spacing
            Accessible.role: Accessible.Dialog
            Accessible.name: nicknameDialog.title
            VTextField {
                id: nicknameField
                objectName: "contactNicknameField"
                placeholderText: qsTr("Nickname")
                maximumLength: 32
                KeyNavigation.tab: nicknameSave
                onAccepted: nicknameDialog.save()
            }
            Row {
                spacing: Theme.spacing
                VButton {
                    id: nicknameSave
                    objectName: "contactNicknameSave"
                    primary: true
                    text: qsTr("Save")
                    KeyNavigation.tab: nicknameCancel
                    onClicked: nicknameDialog.save()
                }
                VButton {
                    id: nicknameCancel
                    text: qsTr("Cancel")
                    KeyNavigation.tab: nicknameField
                    onClicked: nicknameDialog.close()
                }
            }
        }
    }

    // What the person chose to show on their profile.
    VDialog {
        id: showcaseDialog
        objectName: "contactShowcaseDialog"
        property string name: ""
        parent: T.Overlay.overlay
        title: qsTr("Showcase of %1").arg(name)
        initialFocus: showcaseClose
        onClosed: section.restoreFocus(contactMenu.opener)
        function openFor(publicKey, personName) {
            name = personName
            section.contacts.requestProfileShowcase(publicKey)
            open()
        }
        contentItem: Column {
            spacing: Theme.spacing
            width: 360
            Accessible.role: Accessible.Dialog
            Accessible.name: showcaseDialog.title
            VLabel {
                objectName: "contactShowcaseLoading"
                visible: !!section.contacts && section.contacts.showcaseForAContactLoading
                text: qsTr("Loading…")
                color: Theme.mutedText
            }
            // The groups with entries; none shown leaves it without height.
            Column {
                id: showcaseGroups
                spacing: Theme.spacing
                Repeater {
                    model: section.contacts ? [
                        { label: qsTr("Communities"), rows: section.contacts.showcaseContactCommunitiesModel, key: "communities" },
                        { label: qsTr("Accounts"), rows: section.contacts.showcaseContactAccountsModel, key: "accounts" },
                        { label: qsTr("Collectibles"), rows: section.contacts.showcaseContactCollectiblesModel, key: "collectibles" },
                        { label: qsTr("Assets"), rows: section.contacts.showcaseContactAssetsModel, key: "assets" },
                        { label: qsTr("Links"), rows: section.contacts.showcaseContactSocialLinksModel, key: "links" }
                    ] : []
                    delegate: Column {
                        id: group
                        required property var modelData
                        width: 360
                        visible: entries.count > 0
                        VLabel {
                            text: group.modelData.label
                            font.pixelSize: Theme.smallSize
                            color: Theme.mutedText
                        }
                        Repeater {
                            id: entries
                            objectName: "contactShowcase_" + group.modelData.key
                            model: group.modelData.rows
                            delegate: Text {
                                required property var model
                                width: 360
                                // A key, an account's name and address, or a link's text and address.
                                text: model.showcaseKey !== undefined ? model.showcaseKey
                                    : model.address !== undefined ? (model.name ? model.name + " · " : "") + model.address
                                    : model.text + " · " + model.url
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: Theme.bodySize
                                color: Theme.text
                            }
                        }
                    }
                }
            }
            VLabel {
                objectName: "contactShowcaseEmpty"
                width: 360
                visible: !!section.contacts && !section.contacts.showcaseForAContactLoading
                         && showcaseGroups.implicitHeight === 0
                text: qsTr("%1 shows nothing on their profile.").arg(showcaseDialog.name)
                color: Theme.mutedText
            }
            VButton {
                id: showcaseClose
                objectName: "contactShowcaseClose"
                text: qsTr("Close")
                onClicked: showcaseDialog.close()
            }
        }
    }
}
