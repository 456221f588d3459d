// What can be done to one person of the contacts list: answer or take back a request,
// open the chat, set a nickname, look at their showcase, copy their profile link, mark
// them trusted or untrustworthy, remove, block or unblock. The entries that need a
// dialog ask for it by a signal.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../../controls"

Menu {
    id: contactMenu
    objectName: "contactMenu"

    // The contacts module and the main module's view.
    required property var contacts
    required property MainModuleView mainModule
    // The person the menu acts on, as it stood when the menu opened.
    property var person: ({})
    readonly property string key: person.pubKey || ""
    // The menu button it was opened from.
    property Item opener: null
    signal requestAsked(string key)
    signal nicknameAsked(string key, string current)
    signal showcaseAsked(string key, string name)
    // The person's profile link is to be copied.
    signal linkCopyAsked(string key)

    VMenuItem {
        objectName: "contactAction_accept"
        visible: !!contactMenu.person.received
        text: qsTr("Accept request")
        onTriggered: contactMenu.contacts.acceptContactRequest(contactMenu.key, "")
    }
    VMenuItem {
        objectName: "contactAction_dismiss"
        visible: !!contactMenu.person.received
        text: qsTr("Dismiss request")
        onTriggered: contactMenu.contacts.dismissContactRequest(contactMenu.key, "")
    }
    VMenuItem {
        objectName: "contactAction_send"
        visible: !contactMenu.person.isContact && !contactMenu.person.received && !contactMenu.person.sent
            && !contactMenu.person.isBlocked
        text: qsTr("Send contact request")
        onTriggered: contactMenu.requestAsked(contactMenu.key)
    }
    VMenuItem {
        objectName: "contactAction_retract"
        visible: !!contactMenu.person.sent
        text: qsTr("Retract request")
        onTriggered: contactMenu.contacts.removeContact(contactMenu.key)
    }
    VMenuItem {
        objectName: "contactAction_openChat"
        visible: !!contactMenu.person.isContact
        text: qsTr("Open chat")
        onTriggered: {
            contactMenu.contacts.switchToOrCreateOneToOneChat(contactMenu.key)
            if (contactMenu.mainModule) contactMenu.mainModule.setActiveSectionBySectionType(2)
        }
    }
    VMenuItem {
        objectName: "contactAction_nickname"
        text: qsTr("Set nickname…")
        onTriggered: contactMenu.nicknameAsked(contactMenu.key, contactMenu.person.localNickname || "")
    }
    VMenuItem {
        objectName: "contactAction_showcase"
        text: qsTr("Profile showcase…")
        onTriggered: contactMenu.showcaseAsked(contactMenu.key, contactMenu.person.name || "")
    }
    VMenuItem {
        objectName: "contactAction_copyLink"
        text: qsTr("Copy profile link")
        onTriggered: contactMenu.linkCopyAsked(contactMenu.key)
    }
    VMenuItem {
        objectName: "contactAction_trust"
        visible: contactMenu.person.trustStatus !== TrustStatus.Trusted
        text: qsTr("Mark as trusted")
        onTriggered: contactMenu.contacts.markAsTrusted(contactMenu.key)
    }
    VMenuItem {
        objectName: "contactAction_untrustworthy"
        visible: contactMenu.person.trustStatus !== TrustStatus.Untrustworthy
        text: qsTr("Mark as untrustworthy")
        destructive: true
        onTriggered: contactMenu.contacts.markUntrustworthy(contactMenu.key)
    }
    VMenuItem {
        objectName: "contactAction_removeTrust"
        visible: contactMenu.person.trustStatus === TrustStatus.Trusted || contactMenu.person.trustStatus === TrustStatus.Untrustworthy
        text: qsTr("Remove trust mark")
        onTriggered: contactMenu.contacts.removeTrustStatus(contactMenu.key)
    }
    VMenuItem {
        objectName: "contactAction_remove"
        visible: !!contactMenu.person.isContact
        text: qsTr("Remove contact")
        destructive: true
        onTriggered: contactMenu.contacts.removeContact(contactMenu.key)
    }
    VMenuItem {
        objectName: "contactAction_block"
        visible: !contactMenu.person.isBlocked
        text: qsTr("Block")
        destructive: true
        onTriggered: contactMenu.contacts.blockContact(contactMenu.key)
    }
    VMenuItem {
        objectName: "contactAction_unblock"
        visible: !!contactMenu.person.isBlocked
        text: qsTr("Unblock")
        onTriggered: contactMenu.contacts.unblockContact(contactMenu.key)
    }
}
