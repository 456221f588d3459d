// A labelled choice among fixed values of a setting: `choices` lists {value, label}
// entries, `value` is the stored setting and chosen asks for a change; the box then
// follows `value` again, so it shows what was kept. The arrow keys move through the
// choices, Space opens the list.
import QtQuick
import QtQuick.Controls.Basic

Item {
    id: root

    property string text
    property var choices: []
    property var value
    readonly property alias box: box
    signal chosen(var value)

    function indexOf(value) {
        for (let i = 0; i < choices.length; ++i)
            if (choices[i].value === value) return i
        return -1
    }

    // The width of the longest choice's label in the box's font.
    readonly property real widestChoice: choices.reduce(
        function(widest, choice) { return Math.max(widest, choiceMetrics.advanceWidth(choice.label)) }, 0)

    implicitWidth: label.implicitWidth + Theme.spacing + box.implicitWidth
    implicitHeight: Math.max(label.implicitHeight, box.implicitHeight)
    activeFocusOnTab: false

    FontMetrics {
        id: choiceMetrics
        font: box.font
    }
    VLabel {
        id: label
        anchors.left: parent.left
        anchors.right: box.left
        anchors.rightMargin: Theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        opacity: root.enabled ? 1.0 : 0.5
    }
    ComboBox {
        id: box
        objectName: root.objectName + "Box"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        // As wide as its widest choice needs, up to half the row.
        width: Math.min(root.width / 2, Math.max(200, Math.ceil(root.widestChoice) + leftPadding + rightPadding))
        leftPadding: padding + Theme.spacing
        rightPadding: padding + indicator.width + 2 * Theme.spacing
        model: root.choices
        textRole: "label"
        valueRole: "value"
        currentIndex: root.indexOf(root.value)
        focusPolicy: Qt.StrongFocus
        Accessible.name: root.text
        Accessible.description: displayText
        font.pixelSize: Theme.bodySize
        delegate: ItemDelegate {
            id: choice
            required property var modelData
            required property int index
            objectName: root.objectName + "_" + modelData.value
            width: box.width
            text: modelData.label
            font.pixelSize: Theme.bodySize
            highlighted: box.highlightedIndex === index
            Accessible.name: text
            contentItem: Text {
                text: choice.text
                textFormat: Text.PlainText
                font: choice.font
                color: choice.highlighted ? Theme.accentText : Theme.text
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            background: Rectangle {
                color: choice.highlighted ? Theme.accent : "transparent"
            }
        }
        contentItem: Text {
            text: box.displayText
            textFormat: Text.PlainText
            font: box.font
            color: Theme.text
            opacity: box.enabled ? 1.0 : 0.5
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        indicator: Text {
            x: box.width - width - Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            text: "\u25be"
            textFormat: Text.PlainText
            color: Theme.mutedText
            font.pixelSize: Theme.bodySize
        }
        popup.background: Rectangle {
            color: Theme.surface
            radius: Theme.radius
            border.color: Theme.border
        }
        background: Rectangle {
            implicitWidth: 200
            implicitHeight: 40
            radius: Theme.radius
            color: Theme.surface
            opacity: box.enabled ? 1.0 : 0.5
            border.width: box.activeFocus ? 2 : 1
            border.color: box.activeFocus ? Theme.focus : Theme.border
        }
        onActivated: function(index) {
            const wanted = root.choices[index].value
            if (wanted !== root.value) root.chosen(wanted)
            currentIndex = Qt.binding(function() { return root.indexOf(root.value) })
        }
    }
}
