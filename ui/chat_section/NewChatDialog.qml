// Starts a one-to-one chat with a contact picked from the list of the user's contacts, or
// with the person whose chat key is typed: the short form people share ("zQ3sh…") or the
// public key. A text that is no chat key keeps the dialog open and says so. Names are
// other people's texts: plain text, with their control and formatting characters as
// visible marks (ShownText).
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

VDialog {
    id: dialog
    objectName: "newChatDialog"

    required property var sectionModule
    // The profile section's view, whose contacts page lists the user's contacts.
    property var profileSection: null
    readonly property var contacts: !!profileSection && !!profileSection.contactsModule
        ? profileSection.contactsModule.contactsModel : null

    // A chat was asked for with this public key.
    signal started(string publicKey)

    title: qsTr("Start a chat")
    initialFocus: keyField
    onOpened: {
        keyField.text = ""
        keyError.text = ""
    }

    function startWith(key) {
        dialog.sectionModule.createOneToOneChat("", key, "")
        dialog.close()
        dialog.started(key)
    }

    function start() {
        const typed = keyField.text.trim()
        if (typed === "") return
        if (!ChatKeys.isChatKey(typed)) {
            keyError.text = qsTr("This is not a chat key.")
            keyField.forceActiveFocus()
            return
        }
        dialog.startWith(ChatKeys.toPublicKey(typed))
    }

    contentItem: Column {
        spacing: Theme.spacing
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        VLabel {
            visible: contactList.count > 0
            text: qsTr("Your contacts")
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
        }
        ListView {
            id: contactList
            objectName: "newChatContactList"
            visible: count > 0
            width: keyField.width
            height: Math.min(220, contentHeight)
            clip: true
            keyNavigationEnabled: true
            activeFocusOnTab: true
            // Only mutual contacts that are not blocked are offered; the rows are read while
            // the dialog is open, so a closed dialog holds no delegate.
            model: RowFilterModel {
                sourceModel: dialog.visible ? dialog.contacts : null
                roleValues: ({ isContact: true, isBlocked: false })
            }
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Your contacts")
            KeyNavigation.tab: keyField
            function startCurrent() {
                const key = ModelRows.values(model, "pubKey")[currentIndex]
                if (key) dialog.startWith(key)
            }
            Keys.onReturnPressed: startCurrent()
            Keys.onEnterPressed: startCurrent()
            delegate: ItemDelegate {
                id: contact
                required property string pubKey
                required property string preferredDisplayName
                required property string compressedPubKey
                // The row's image (its role shares a name with the delegate's own icon).
                required property var model
                required property int index
                objectName: "newChatContact_" + pubKey
                width: ListView.view ? ListView.view.width : 0
                height: 48
                highlighted: ListView.isCurrentItem && contactList.activeFocus
                focusPolicy: Qt.NoFocus
                Accessible.name: ShownText.line(preferredDisplayName)
                Accessible.role: Accessible.ListItem
                background: Rectangle {
                    radius: Theme.radius
                    color: contact.highlighted ? Theme.selected : contact.hovered ? Theme.hover : "transparent"
                }
                contentItem: Row {
                    spacing: Theme.spacing
                    Avatar {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 32
                        name: contact.preferredDisplayName
                        image: contact.model.icon || ""
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: contact.width - 32 - 3 * Theme.spacing
                        Text {
                            width: parent.width
                            text: ShownText.line(contact.preferredDisplayName)
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.bodySize
                            color: Theme.text
                        }
                        Text {
                            width: parent.width
                            text: contact.compressedPubKey
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            font.pixelSize: Theme.smallSize
                            color: Theme.mutedText
                        }
                    }
                }
                onClicked: dialog.startWith(pubKey)
            }
        }
        VLabel {
            text: contactList.count > 0 ? qsTr("Or paste a chat key") : qsTr("Paste a chat key")
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
        }
        VTextField {
            id: keyField
            objectName: "chatKeyField"
            label: qsTr("Chat key")
            placeholderText: qsTr("Chat key (zQ3sh…)")
            KeyNavigation.tab: startButton
            onAccepted: dialog.start()
            onTextChanged: keyError.text = ""
        }
        ErrorText {
            id: keyError
            objectName: "chatKeyError"
            width: keyField.width
            text: ""
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: startButton
                objectName: "createOneToOneChat"
                primary: true
                enabled: keyField.text.trim() !== ""
                text: qsTr("Start chat")
                KeyNavigation.tab: cancelButton
                onClicked: dialog.start()
            }
            VButton {
                id: cancelButton
                objectName: "cancelNewChat"
                text: qsTr("Cancel")
                KeyNavigation.tab: contactList.count > 0 ? contactList : keyField
                onClicked: dialog.close()
            }
        }
    }
}
