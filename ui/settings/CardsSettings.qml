// Cards settings: whether the keypairs live on a card, and the card in the reader,
// managed in its own dialog.
import QtQuick
import "../controls"
import "../quillet"

Column {
    id: section
    objectName: "cardsSettings"

    // The main module's view (it makes the card management module) and the profile
    // section's card module.
    property var mainModule: null
    property var cards: null
    readonly property var management: !!mainModule && mainModule.quilletManagementModule || null

    spacing: Theme.spacing

    SettingsHeading {
        width: parent.width
        text: qsTr("Cards")
    }
    VLabel {
        objectName: "cardsKeypairsText"
        width: parent.width
        wrapMode: Text.Wrap
        text: !section.cards ? ""
            : section.cards.allNonProfileKeyPairsMigratedToColdWallet()
              ? qsTr("Every keypair besides the profile's lives on a card.")
              : qsTr("Some keypairs live in the app, not on a card.")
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
        onClosed: if (section.mainModule) section.mainModule.destroyQuilletManagementModule()
    }
}
