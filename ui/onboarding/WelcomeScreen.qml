// The first screen: create a profile, restore one, take one over from another device,
// log in with a Quillet card, or go back to the stored ones.
import QtQuick
import "../controls"

FocusScope {
    id: screen

    property bool hasProfiles: false
    signal createRequested()
    signal restoreRequested()
    signal syncRequested()
    signal cardLoginRequested()
    signal profilesRequested()

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing

        VLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Welcome to Veltrix")
            font.pixelSize: Theme.headingSize
        }
        VLabel {
            objectName: "welcomeHintText"
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.mutedText
            text: screen.hasProfiles ? qsTr("Create or restore a profile, or log in")
                                     : qsTr("Create or restore a profile")
        }
        VButton {
            id: createButton
            objectName: "createProfileButton"
            anchors.horizontalCenter: parent.horizontalCenter
            primary: true
            focus: true
            text: qsTr("Create a new profile")
            KeyNavigation.tab: restoreButton
            onClicked: screen.createRequested()
        }
        VButton {
            id: restoreButton
            objectName: "restoreProfileButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Restore from a recovery phrase")
            KeyNavigation.tab: syncButton
            onClicked: screen.restoreRequested()
        }
        VButton {
            id: syncButton
            objectName: "syncFromDeviceButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Sync from another device")
            KeyNavigation.tab: cardLoginButton
            onClicked: screen.syncRequested()
        }
        VButton {
            id: cardLoginButton
            objectName: "cardLoginEntryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Log in with a Quillet card")
            KeyNavigation.tab: screen.hasProfiles ? profilesButton : createButton
            onClicked: screen.cardLoginRequested()
        }
        VButton {
            id: profilesButton
            objectName: "storedProfilesButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: screen.hasProfiles
            text: qsTr("Log in to a stored profile")
            KeyNavigation.tab: createButton
            onClicked: screen.profilesRequested()
        }
    }
}
