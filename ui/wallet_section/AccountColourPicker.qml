// The row of account colours, one swatch per colour id, keyboard operable: Tab moves
// between them, Space or Enter picks. `colorId` is the one shown as picked; a pick is
// announced by `chosen`, so that the owner's value stays the one source.
import QtQuick
import "../controls"
import "account_colors.js" as AccountColors

Flow {
    id: picker

    property string colorId: "primary"
    signal chosen(string colorId)
    readonly property Item firstSwatch: colourRow.count > 0 ? colourRow.itemAt(0) : null

    spacing: Theme.spacing / 2
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr("Colour")
    Repeater {
        id: colourRow
        model: AccountColors.ids
        delegate: Rectangle {
            id: swatch
            required property int index
            required property string modelData
            readonly property bool picked: AccountColors.indexOf(picker.colorId) === index

            objectName: "accountColor_" + modelData
            width: 28
            height: 28
            radius: 14
            color: AccountColors.colours[index]
            border.width: picked || activeFocus ? 3 : 0
            border.color: activeFocus ? Theme.focus : Theme.text
            activeFocusOnTab: true
            Accessible.role: Accessible.RadioButton
            Accessible.name: AccountColors.names[index]
            Accessible.checked: picked
            Keys.onSpacePressed: picker.chosen(modelData)
            Keys.onReturnPressed: picker.chosen(modelData)
            Keys.onEnterPressed: picker.chosen(modelData)
            MouseArea {
                anchors.fill: parent
                onClicked: picker.chosen(swatch.modelData)
            }
        }
    }
}
