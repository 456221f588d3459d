// A labelled choice of a colour: a row of swatches to pick from, and the colour's value
// (a "#rrggbb" text) in a field beside its own swatch, for a colour of one's own. A click,
// Enter or Space on a swatch picks it; the picked swatch carries a ring.
import QtQuick
import QtQuick.Controls.Basic

Column {
    id: choice

    property string label: qsTr("Colour")
    // The field with the chosen value, for the form's Tab order and its tests.
    readonly property alias field: customField
    // Where Tab goes from the field; Tab goes through the swatches first, then the field.
    property Item nextTab: null
    readonly property Item firstTab: swatchRow.count > 0 ? swatchRow.itemAt(0) : customField
    property alias fieldObjectName: customField.objectName
    readonly property string value: customField.text.trim()
    readonly property bool valid: /^#[0-9a-fA-F]{6}$/.test(value)

    readonly property var swatches: [
        { name: qsTr("Blue"), color: "#4360df" },
        { name: qsTr("Purple"), color: "#887af9" },
        { name: qsTr("Magenta"), color: "#d37ef4" },
        { name: qsTr("Red"), color: "#e95460" },
        { name: qsTr("Orange"), color: "#ff7d46" },
        { name: qsTr("Yellow"), color: "#ffca0f" },
        { name: qsTr("Green"), color: "#26a69a" },
        { name: qsTr("Teal"), color: "#2db5c6" },
        { name: qsTr("Grey"), color: "#6b6f76" }
    ]

    function set(value) { customField.text = value }

    spacing: Theme.spacing / 2
    Accessible.role: Accessible.Grouping
    Accessible.name: label

    VLabel {
        text: choice.label
        font.pixelSize: Theme.smallSize
        color: Theme.mutedText
    }
    Row {
        spacing: 6
        Repeater {
            id: swatchRow
            model: choice.swatches
            delegate: AbstractButton {
                id: swatch
                required property var modelData
                required property int index
                readonly property bool picked: choice.value.toLowerCase() === modelData.color
                objectName: "colorSwatch_" + index
                width: 30
                height: 30
                focusPolicy: Qt.StrongFocus
                checkable: false
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.name
                Accessible.checked: picked
                ToolTip.visible: hovered
                ToolTip.delay: 400
                ToolTip.text: modelData.name
                background: Rectangle {
                    radius: width / 2
                    color: "transparent"
                    border.width: swatch.picked || swatch.activeFocus ? 2 : 0
                    border.color: swatch.activeFocus ? Theme.focus : Theme.text
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 4
                        radius: width / 2
                        color: swatch.modelData.color
                    }
                }
                KeyNavigation.tab: index + 1 < swatchRow.count ? swatchRow.itemAt(index + 1) : customField
                onClicked: choice.set(modelData.color)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
            }
        }
    }
    Row {
        spacing: Theme.spacing / 2
        Rectangle {
            objectName: "customColorSwatch"
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 30
            radius: 15
            color: choice.valid ? choice.value : "transparent"
            border.width: 1
            border.color: Theme.border
            Accessible.role: Accessible.Graphic
            Accessible.name: choice.valid ? qsTr("Chosen colour %1").arg(choice.value) : qsTr("No valid colour")
        }
        VTextField {
            id: customField
            implicitWidth: Theme.fieldWidth - 30 - choice.spacing - Theme.spacing / 2
            label: qsTr("%1, as #rrggbb").arg(choice.label)
            placeholderText: "#4360df"
            maximumLength: 7
            KeyNavigation.tab: choice.nextTab
        }
    }
}
