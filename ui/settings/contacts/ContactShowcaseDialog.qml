// What a person chose to show on their profile, by group; other people's texts, shown
// as plain text.
import QtQuick
import Veltrix.Chat
import QtQuick.Templates as T
import "../../controls"

VDialog {
    id: showcaseDialog
    objectName: "contactShowcaseDialog"

    // The contacts module.
    required property var contacts
    property string name: ""

    function openFor(publicKey, personName) {
        name = personName
        contacts.requestProfileShowcase(publicKey)
        open()
    }

    parent: T.Overlay.overlay
    title: qsTr("Showcase of %1").arg(ShownText.line(name))
    initialFocus: showcaseClose
    contentItem: Column {
        spacing: Theme.spacing
        width: 360
        Accessible.role: Accessible.Dialog
        Accessible.name: showcaseDialog.title
        VLabel {
            objectName: "contactShowcaseLoading"
            visible: !!showcaseDialog.contacts && showcaseDialog.contacts.showcaseForAContactLoading
            text: qsTr("Loading…")
            color: Theme.mutedText
        }
        // The groups with entries; none shown leaves it without height.
        Column {
            id: showcaseGroups
            spacing: Theme.spacing
            Repeater {
                model: showcaseDialog.contacts ? [
                    { label: qsTr("Communities"), rows: showcaseDialog.contacts.showcaseContactCommunitiesModel, key: "communities" },
                    { label: qsTr("Accounts"), rows: showcaseDialog.contacts.showcaseContactAccountsModel, key: "accounts" },
                    { label: qsTr("Collectibles"), rows: showcaseDialog.contacts.showcaseContactCollectiblesModel, key: "collectibles" },
                    { label: qsTr("Assets"), rows: showcaseDialog.contacts.showcaseContactAssetsModel, key: "assets" },
                    { label: qsTr("Links"), rows: showcaseDialog.contacts.showcaseContactSocialLinksModel, key: "links" }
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
                            // A key, an account's name and address, or a link's text and address:
                            // the person's own texts, their control and formatting characters as marks.
                            text: ShownText.line(model.showcaseKey !== undefined ? model.showcaseKey
                                : model.address !== undefined ? (model.name ? model.name + " · " : "") + model.address
                                : model.text + " · " + model.url)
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
            visible: !!showcaseDialog.contacts && !showcaseDialog.contacts.showcaseForAContactLoading
                     && showcaseGroups.implicitHeight === 0
            text: qsTr("%1 shows nothing on their profile.").arg(ShownText.line(showcaseDialog.name))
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
