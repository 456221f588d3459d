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
import Veltrix.Chat
import "../controls"
import "contacts"

Column {
    id: section
    objectName: "contactsSettings"

    property var contacts: null
    property MainModuleView mainModule: null
    // A ContactTab, the tabs standing in that order.
    property int currentTab: ContactTab.Contacts
    readonly property var tabs: [
        { key: "contacts", label: qsTr("Contacts") },
        { key: "received", label: qsTr("Received") },
        { key: "sent", label: qsTr("Sent") },
        { key: "blocked", label: qsTr("Blocked") }
    ]

    // The rows each tab lists, by the values of their roles: the same rule as tabOf.
    readonly property var tabFilters: [
        { roleValues: { isBlocked: false, isContact: true }, excluded: {} },
        { roleValues: { isBlocked: false, isContact: false, isRemoved: false, isContactRequestReceived: true,
                        isContactRequestSent: false }, excluded: { contactRequest: ContactRequestState.Dismissed } },
        { roleValues: { isBlocked: false, isContact: false, isRemoved: false, isContactRequestReceived: false,
                        isContactRequestSent: true }, excluded: {} },
        { roleValues: { isBlocked: true }, excluded: {} }
    ]

    // The tab a person's row belongs in, or None for someone in none (a request taken back,
    // a removed or dismissed person).
    function tabOf(row) {
        if (row.isBlocked) return ContactTab.Blocked
        if (row.isContact) return ContactTab.Contacts
        if (row.isRemoved) return ContactTab.None
        if (row.isContactRequestReceived && !row.isContactRequestSent
                && row.contactRequest !== ContactRequestState.Dismissed)
            return ContactTab.Received
        if (row.isContactRequestSent && !row.isContactRequestReceived) return ContactTab.Sent
        return ContactTab.None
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
            received: section.tabOf(row) === ContactTab.Received, sent: section.tabOf(row) === ContactTab.Sent,
            trustStatus: Number(row.trustStatus),
            localNickname: row.localNickname
        }
        contactMenu.opener = anchor
        contactMenu.popup(anchor, 0, anchor.height)
    }
    // A closed menu or dialog hands the focus back to the person's menu button, or, when
    // the row has gone to another tab or away, to the tab shown, so that the keyboard
    // goes on from where it was.
    function restoreFocus(opener) {
        // The list applies its model's changes once a frame: a row the action moved away
        // goes first.
        people.forceLayout()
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
        // The rows of the tab chosen replace the others at once, not at the next frame.
        onCurrentIndexChanged: {
            section.currentTab = currentIndex
            people.forceLayout()
        }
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
                background: TabBackground {
                    button: tab
                    implicitHeight: 36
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
        // Only the rows of the tab shown, filtered by their roles.
        model: RowFilterModel {
            sourceModel: section.contacts ? section.contacts.contactsModel : null
            roleValues: section.tabFilters[section.currentTab].roleValues
            excludedRoleValues: section.tabFilters[section.currentTab].excluded
        }
        Accessible.role: Accessible.List
        Accessible.name: section.tabs[section.currentTab].label

        delegate: ContactRow {
            id: contactRow
            tab: section.currentTab
            onMenuRequested: function(anchor) { section.openMenu(contactRow, anchor) }
        }
    }

    ContactMenu {
        id: contactMenu
        contacts: section.contacts
        mainModule: section.mainModule
        // An entry that opens a dialog leaves the focus to the dialog.
        onClosed: if (!requestDialog.visible && !nicknameDialog.visible && !showcaseDialog.visible)
                      section.restoreFocus(contactMenu.opener)
        onRequestAsked: function(key) {
            requestDialog.presetKey = key
            requestDialog.open()
        }
        onNicknameAsked: function(key, current) { nicknameDialog.openFor(key, current) }
        onShowcaseAsked: function(key, name) { showcaseDialog.openFor(key, name) }
        onLinkCopyAsked: function(key) {
            const link = section.contacts.shareUserUrlWithData(key)
            if (link === "") {
                failure.text = qsTr("The profile link could not be made.")
            } else {
                section.copyText(link)
                failure.text = ""
            }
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

    ContactRequestDialog {
        id: requestDialog
        contacts: section.contacts
        onRequestSent: failure.text = ""
        onClosedFrom: function(fromMenu) {
            if (!fromMenu) sendRequestButton.forceActiveFocus()
            else section.restoreFocus(contactMenu.opener)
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

    ContactShowcaseDialog {
        id: showcaseDialog
        contacts: section.contacts
        onClosed: section.restoreFocus(contactMenu.opener)
    }
}
