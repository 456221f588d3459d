// The open profile at a glance, the card at the top of the Home Page: the profile's name,
// its chat key (the short form people pass on to start a chat with the user, selectable
// and copied by a button) and, for a new profile, its recovery phrase, shown until the
// user has written it down.
import QtQuick
import Veltrix.Chat
import "../controls"
import "../onboarding" as Onboarding

FocusScope {
    id: profileHome

    required property string profileName
    // The profile section's view (QML: profileSectionModule), the signed-in user
    // (userProfile) and the program's text helpers (globalUtils); null where there is none.
    required property ProfileSectionView profileSection
    required property UserProfile user
    required property GlobalUtils utils
    readonly property var privacy: profileSection ? profileSection.privacyModule : null
    readonly property bool showPhrase: !!privacy && !privacy.mnemonicBackedUp
    readonly property string phrase: showPhrase ? privacy.getMnemonic() : ""
    readonly property string publicKey: user ? user.pubKey : ""
    readonly property string chatKey: publicKey !== "" && !!utils ? utils.getCompressedPk(publicKey) : ""
    // Set once the phrase is confirmed: when the phrase goes, the keyboard focus it held
    // moves on to the chat key's Copy, the control the home keeps, instead of to nothing.
    property bool focusAfterPhrase: false
    onShowPhraseChanged: {
        if (showPhrase || !focusAfterPhrase) return
        focusAfterPhrase = false
        if (copyChatKeyButton.visible) copyChatKeyButton.forceActiveFocus(Qt.TabFocusReason)
    }

    // Whether Home has shown since it was made.
    property bool shownOnce: false
    Component.onCompleted: if (visible) shownOnce = true
    onVisibleChanged: if (visible) shownOnce = true

    implicitHeight: card.implicitHeight

    Column {
        id: card
        anchors.centerIn: parent
        spacing: Theme.spacing
        width: Math.min(520, parent.width)

        VLabel {
            objectName: "profileNameText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: profileHome.profileName
            font.pixelSize: Theme.headingSize
        }

        Column {
            visible: profileHome.chatKey !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            VLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Your chat key, for others to start a chat with you")
                color: Theme.mutedText
                font.pixelSize: Theme.smallSize
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spacing / 2
                TextEdit {
                    id: chatKeyText
                    objectName: "profileChatKeyText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: profileHome.chatKey
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    color: Theme.text
                    font.pixelSize: Theme.smallSize
                    font.family: "monospace"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("Your chat key: %1").arg(text)
                }
                VButton {
                    id: copyChatKeyButton
                    objectName: "copyChatKeyButton"
                    compact: true
                    text: qsTr("Copy")
                    Accessible.name: qsTr("Copy your chat key")
                    onClicked: {
                        chatKeyText.selectAll()
                        chatKeyText.copy()
                        chatKeyText.deselect()
                    }
                }
            }
        }

        Rectangle {
            visible: profileHome.showPhrase
            width: parent.width
            height: phraseColumn.implicitHeight + 2 * Theme.padding
            radius: Theme.radius
            color: Theme.surface
            border.color: Theme.border

            Column {
                id: phraseColumn
                anchors.fill: parent
                anchors.margins: Theme.padding
                spacing: Theme.spacing

                VLabel {
                    width: parent.width
                    font.bold: true
                    text: qsTr("Your recovery phrase")
                }
                VLabel {
                    width: parent.width
                    color: Theme.mutedText
                    text: qsTr("Write these words down in this order and keep them safe. Anyone who has them controls your profile and wallet. They are shown only until you confirm.")
                }
                // Made when Home first shows the phrase, and kept while it waits: the
                // window opens on other sections without it, and a quiz begun stays
                // begun across a visit elsewhere.
                Loader {
                    width: parent.width
                    focus: true
                    active: profileHome.showPhrase && profileHome.shownOnce
                    sourceComponent: Onboarding.RecoveryPhraseBackup {
                        objectName: "recoveryPhraseBackup"
                        focus: true
                        phrase: profileHome.phrase
                        onConfirmed: {
                            profileHome.focusAfterPhrase = true
                            profileHome.privacy.removeMnemonic()
                        }
                    }
                }
            }
        }
    }
}
