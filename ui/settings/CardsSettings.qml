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
    property var mainModule: null
    property var cards: null
    property var wallet: null
    readonly property var management: !!mainModule && mainModule.quilletManagementModule || null
    readonly property var keyPairs: wallet && wallet.accountsModule ? wallet.accountsModule.keyPairModel : null
    // Counts the changes of the keypair list, so that what is asked of the card module
    // about all keypairs is asked again after each.
    property int keyPairsRevision: 0

    spacing: Theme.spacing

    // Counts the rows made and let go, so that what is read from the rows is read again.
    property int rowsRevision: 0
    // What the listed rows show: how many keypairs besides the profile's, whether the
    // profile's is among them, and whether it lives on a card.
    function listedRows() {
        section.rowsRevision
        let besidesProfile = 0
        let profileListed = false
        let profileOnCard = false
        for (let i = 0; i < keyPairRows.count; ++i) {
            const row = keyPairRows.itemAt(i)
            if (!row || !row.listed) continue
            if (row.ofProfile) {
                profileListed = true
                profileOnCard = row.onCard
            } else {
                ++besidesProfile
            }
        }
        return { besidesProfile: besidesProfile, profileListed: profileListed, profileOnCard: profileOnCard }
    }

    Connections {
        target: section.keyPairs || null
        ignoreUnknownSignals: true
        function onModelReset() { section.keyPairsRevision++ }
        function onRowsInserted() { section.keyPairsRevision++ }
        function onRowsRemoved() { section.keyPairsRevision++ }
        function onDataChanged() { section.keyPairsRevision++ }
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
            section.keyPairsRevision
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
            model: section.keyPairs
            onItemAdded: section.rowsRevision++
            onItemRemoved: section.rowsRevision++
            delegate: Rectangle {
                id: row
                required property var keyPair
                required property int index
                // Watched addresses have no keys to keep anywhere.
                readonly property bool listed: keyPair.pairType !== PairType.WatchOnly
                readonly property bool onCard: keyPair.migratedToColdWallet
                readonly property bool ofProfile: keyPair.pairType === PairType.Profile
                objectName: "cardsKeypair_" + keyPair.keyUid
                visible: listed
                width: section.width
                // Rows with and without the button are of one height.
                height: listed ? Math.max(stopButton.implicitHeight, nameText.implicitHeight) + Theme.padding : 0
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
        profileKeyUid: typeof userProfile !== "undefined" && userProfile ? userProfile.keyUid : ""
        onClosed: if (section.mainModule) section.mainModule.destroyQuilletManagementModule()
    }
}
