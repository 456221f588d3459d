// Cards settings: the profile's keypairs, each marked as living on a card or in the app,
// and the card in the reader, managed in its own dialog. Keypair names come from the
// user and are shown as plain text.
import QtQuick
import Veltrix.Chat
import "../controls"
import "../quillet"

Column {
    id: section
    objectName: "cardsSettings"

    // The main module's view (it makes the card management module), the profile
    // section's card module and its wallet module (whose keypair list follows the
    // keypairs as they move onto a card and back).
    property MainModuleView mainModule: null
    property var cards: null
    property var wallet: null
    // The signed-in user (QML: userProfile), whose keypair the card dialog tells apart.
    property UserProfile user: null
    readonly property var management: !!mainModule && mainModule.quilletManagementModule || null
    readonly property var keyPairs: wallet && wallet.accountsModule ? wallet.accountsModule.keyPairModel : null

    spacing: Theme.spacing

    // What the listed rows show: how many keypairs besides the profile's, whether the
    // profile's is among them, and whether it lives on a card. The keypair list announces
    // each new set of rows with its count, and each keypair its own changes, so a binding
    // that calls this follows both.
    function listedRows() {
        let besidesProfile = 0
        let profileListed = false
        let profileOnCard = false
        const keyPairs = section.keyPairs && section.keyPairs.count > 0 ? ModelRows.values(section.keyPairs, "keyPair") : []
        for (let i = 0; i < keyPairs.length; ++i) {
            const keyPair = keyPairs[i]
            // Watched addresses have no keys to keep anywhere.
            if (!keyPair || keyPair.pairType === PairType.WatchOnly) continue
            if (keyPair.pairType === PairType.Profile) {
                profileListed = true
                profileOnCard = keyPair.migratedToColdWallet
            } else {
                ++besidesProfile
            }
        }
        return { besidesProfile: besidesProfile, profileListed: profileListed, profileOnCard: profileOnCard }
    }

    SettingsHeading {
        width: parent.width
        text: qsTr("Cards")
    }
    VLabel {
        objectName: "cardsKeypairsText"
        width: parent.width
        wrapMode: Text.Wrap
        text: {
            if (!section.cards) return ""
            // With the profile's keypair alone, "every keypair besides the profile's" would
            // speak of keypairs that are not there: the line says where the one keypair is.
            const rows = section.listedRows()
            // Before the keypairs are in there is nothing to speak of.
            if (rows.besidesProfile === 0 && !rows.profileListed) return ""
            if (rows.besidesProfile === 0)
                return rows.profileOnCard
                       ? qsTr("Only the profile's keypair is here, and it lives on a card.")
                       : qsTr("Only the profile's keypair is here, and it lives in the app: no keypair is on a card yet.")
            return section.cards.allNonProfileKeyPairsMigratedToColdWallet()
                   ? qsTr("Every keypair besides the profile's lives on a card.")
                   : qsTr("Some keypairs live in the app, not on a card.")
        }
    }

    Column {
        objectName: "cardsKeypairList"
        width: parent.width
        spacing: Theme.spacing / 2
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Keypairs")

        Repeater {
            id: keyPairRows
            // Watched addresses have no keys to keep anywhere.
            model: RowFilterModel {
                sourceModel: section.keyPairs
                excludedRoleValues: ({ "keyPair.pairType": PairType.WatchOnly })
            }
            delegate: Rectangle {
                id: row
                required property var keyPair
                required property int index
                readonly property bool onCard: keyPair.migratedToColdWallet
                readonly property bool ofProfile: keyPair.pairType === PairType.Profile
                objectName: "cardsKeypair_" + keyPair.keyUid
                width: section.width
                // Rows with and without the button are of one height.
                height: Math.max(stopButton.implicitHeight, nameText.implicitHeight) + Theme.padding
                radius: Theme.radius
                color: Theme.surface
                border.color: Theme.border
                Accessible.role: Accessible.ListItem
                Accessible.name: nameText.text + ", " + placeText.text

                Row {
                    id: rowContent
                    x: Theme.padding
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 2 * Theme.padding
                    spacing: Theme.spacing
                    VLabel {
                        id: nameText
                        objectName: "cardsKeypairName_" + row.keyPair.keyUid
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - placeText.width - stopButton.width - 2 * Theme.spacing
                        font.bold: true
                        text: row.keyPair.name
                    }
                    VLabel {
                        id: placeText
                        objectName: "cardsKeypairPlace_" + row.keyPair.keyUid
                        anchors.verticalCenter: parent.verticalCenter
                        width: 90
                        horizontalAlignment: Text.AlignRight
                        color: row.onCard ? Theme.text : Theme.mutedText
                        text: row.onCard ? qsTr("On a card") : qsTr("In the app")
                    }
                    VButton {
                        id: stopButton
                        objectName: "cardsStopUsingButton_" + row.keyPair.keyUid
                        compact: true
                        visible: row.onCard
                        width: visible ? implicitWidth : 0
                        enabled: !!section.mainModule
                        text: qsTr("Stop using the card")
                        Accessible.name: qsTr("Stop using the card for %1").arg(row.keyPair.name)
                        onClicked: {
                            section.mainModule.prepareQuilletManagementModule()
                            dialog.open()
                            dialog.openStop(row.keyPair.keyUid)
                        }
                    }
                }
            }
        }
    }

    VButton {
        objectName: "manageCardButton"
        text: qsTr("Manage card")
        enabled: !!section.mainModule
        onClicked: {
            section.mainModule.prepareQuilletManagementModule()
            dialog.open()
        }
    }
    CardManagementDialog {
        id: dialog
        parent: section.Window.window ? section.Window.window.contentItem : section
        module: section.management
        profileKeyUid: section.user ? section.user.keyUid : ""
        onClosed: if (section.mainModule) section.mainModule.destroyQuilletManagementModule()
    }
}
