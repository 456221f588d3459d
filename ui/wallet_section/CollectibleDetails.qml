// The details of the collectible opened in the collectibles view: its picture, name,
// collection, issuing community, description, traits, owners and website, with Back to
// the grid. Names, descriptions and traits come from others and are shown as plain text,
// their control and formatting characters as visible marks.
import QtQuick
import Veltrix.Chat
import QtQuick.Layouts
import "../controls"

Flickable {
    id: details
    objectName: "collectibleDetailsPage"

    // The details controller (walletSection.collectibleDetailsController) and the
    // collectible it holds.
    property var detailsController: null
    property var entry: null

    // Back was pressed.
    signal backRequested()

    // The keyboard goes to Back when the details open.
    function focusBack() { backButton.forceActiveFocus() }

    clip: true
    contentHeight: detailsColumn.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Collectible details")

    ColumnLayout {
        id: detailsColumn
        width: details.width
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            VButton {
                id: backButton
                objectName: "collectibleDetailsBack"
                text: qsTr("Back")
                compact: true
                Accessible.name: qsTr("Back to the collectibles")
                onClicked: details.backRequested()
            }
            VLabel {
                objectName: "collectibleDetailsLoading"
                visible: !!details.detailsController && details.detailsController.isDetailedEntryLoading
                text: qsTr("Loading details…")
                color: Theme.mutedText
                Accessible.role: Accessible.Indicator
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 2 * Theme.spacing

            CollectibleTile {
                objectName: "collectibleDetailsPicture"
                Layout.alignment: Qt.AlignTop
                implicitWidth: 240
                implicitHeight: 280
                uid: "details"
                name: details.entry ? details.entry.name : ""
                collectionName: details.entry ? details.entry.collectionName : ""
                imageUrl: details.entry ? details.entry.imageUrl : ""
                backgroundColor: details.entry ? details.entry.backgroundColor : ""
                Accessible.ignored: true
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: Theme.spacing / 2

                VLabel {
                    objectName: "collectibleDetailsName"
                    Layout.fillWidth: true
                    text: details.entry ? ShownText.line(details.entry.name) : ""
                    font.pixelSize: Theme.headingSize
                    font.bold: true
                    Accessible.role: Accessible.Heading
                }
                VLabel {
                    objectName: "collectibleDetailsCollection"
                    Layout.fillWidth: true
                    text: details.entry ? ShownText.line(details.entry.collectionName) : ""
                    color: Theme.mutedText
                }
                VLabel {
                    objectName: "collectibleDetailsCommunity"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: details.entry && details.entry.communityName !== ""
                        ? qsTr("Issued by %1").arg(ShownText.line(details.entry.communityName)) : ""
                    color: Theme.mutedText
                    font.pixelSize: Theme.smallSize
                }
                VLabel {
                    objectName: "collectibleDetailsDescription"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: details.entry ? ShownText.lines(details.entry.description) : ""
                }

                VLabel {
                    Layout.topMargin: Theme.spacing
                    text: qsTr("Traits")
                    font.bold: true
                    Accessible.role: Accessible.Heading
                }
                VLabel {
                    objectName: "collectibleDetailsNoTraits"
                    visible: traits.count === 0
                    text: qsTr("No traits")
                    color: Theme.mutedText
                }
                Flow {
                    objectName: "collectibleDetailsTraits"
                    Layout.fillWidth: true
                    spacing: Theme.spacing / 2
                    Repeater {
                        id: traits
                        model: details.entry ? details.entry.traits : null
                        delegate: Rectangle {
                            id: trait
                            required property int index
                            required property string traitType
                            required property string value
                            objectName: "collectibleTrait_" + index
                            implicitWidth: traitColumn.implicitWidth + 2 * Theme.spacing
                            implicitHeight: traitColumn.implicitHeight + Theme.spacing
                            radius: Theme.radius
                            color: Theme.infoFill
                            border.color: Theme.border
                            Accessible.role: Accessible.StaticText
                            Accessible.name: ShownText.line(traitType) + ": " + ShownText.line(value)
                            Column {
                                id: traitColumn
                                anchors.centerIn: parent
                                VLabel {
                                    objectName: "collectibleTraitType_" + trait.index
                                    text: ShownText.line(trait.traitType)
                                    color: Theme.mutedText
                                    font.pixelSize: Theme.smallSize
                                    wrapMode: Text.NoWrap
                                }
                                VLabel {
                                    objectName: "collectibleTraitValue_" + trait.index
                                    text: ShownText.line(trait.value)
                                    font.bold: true
                                    wrapMode: Text.NoWrap
                                }
                            }
                        }
                    }
                }

                VLabel {
                    Layout.topMargin: Theme.spacing
                    text: qsTr("Owners")
                    font.bold: true
                    Accessible.role: Accessible.Heading
                }
                Repeater {
                    id: owners
                    model: details.entry ? details.entry.ownership : null
                    delegate: VLabel {
                        required property int index
                        required property string accountAddress
                        required property var balance
                        objectName: "collectibleOwner_" + index
                        Layout.fillWidth: true
                        text: qsTr("%1 (holds %2)").arg(accountAddress).arg(String(balance))
                        font.family: "monospace"
                        font.pixelSize: Theme.smallSize
                        wrapMode: Text.WrapAnywhere
                    }
                }
                VLabel {
                    objectName: "collectibleDetailsNoOwners"
                    visible: owners.count === 0
                    text: qsTr("No owners known")
                    color: Theme.mutedText
                }
                VLabel {
                    objectName: "collectibleDetailsWebsite"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: details.entry && details.entry.website !== "" ? qsTr("Website: %1").arg(ShownText.line(details.entry.website)) : ""
                    color: Theme.mutedText
                    font.pixelSize: Theme.smallSize
                }
            }
        }
    }
}
