// One device of the profile: its name and type (the device's own texts, cut short so
// that the marks stay in the row, their control and formatting characters as visible
// marks), this device's mark or the pairing, and for the other devices the pair or
// unpair and delete buttons.
import QtQuick
import Veltrix.Chat
import "../../controls"

Rectangle {
    id: row
    required property string installationId
    required property string name
    required property string deviceType
    required property var model
    // "enabled" is also every item's own property: read through the row.
    readonly property bool paired: row.model.enabled
    required property bool isCurrentDevice
    // The devices module.
    required property var devices
    // A pair or unpair answered ("" or its error); the device's deletion is asked for.
    signal operationDone(string error)
    signal deleteAsked(string installationId)
    objectName: "deviceRow_" + installationId
    height: rowColumn.implicitHeight + 2 * Theme.padding
    radius: Theme.radius
    color: Theme.surface
    border.color: row.isCurrentDevice ? Theme.focus : Theme.border
    Accessible.role: Accessible.ListItem
    Accessible.name: (row.name !== "" ? ShownText.line(row.name) : qsTr("Unnamed device"))
                     + (row.isCurrentDevice ? " " + qsTr("(this device)") : "")

    Column {
        id: rowColumn
        anchors.fill: parent
        anchors.margins: Theme.padding
        spacing: Theme.spacing
        // The name and the type come from the devices themselves and may be
        // long words: they are cut short so that the marks stay in the row.
        Row {
            id: headRow
            width: parent.width
            spacing: Theme.spacing
            VLabel {
                objectName: "deviceName_" + row.installationId
                width: Math.min(implicitWidth, Math.max(0, headRow.width - typeLabel.width
                                                           - stateLabel.width - 2 * headRow.spacing))
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                font.bold: true
                text: row.name !== "" ? ShownText.line(row.name) : qsTr("Unnamed device")
            }
            VLabel {
                id: typeLabel
                width: Math.min(implicitWidth, headRow.width / 4)
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                color: Theme.mutedText
                text: ShownText.line(row.deviceType)
            }
            VLabel {
                id: stateLabel
                objectName: row.isCurrentDevice ? "thisDeviceMark_" + row.installationId : ""
                wrapMode: Text.NoWrap
                color: row.isCurrentDevice || row.paired ? Theme.success : Theme.mutedText
                text: row.isCurrentDevice ? qsTr("This device") : row.paired ? qsTr("Paired") : qsTr("Not paired")
            }
        }
        Row {
            visible: !row.isCurrentDevice
            spacing: Theme.spacing
            VButton {
                objectName: "pairDeviceButton_" + row.installationId
                compact: true
                text: row.paired ? qsTr("Unpair") : qsTr("Pair")
                onClicked: row.operationDone(row.paired ? row.devices.unpairDevice(row.installationId)
                                                     : row.devices.pairDevice(row.installationId))
            }
            VButton {
                objectName: "deleteDeviceButton_" + row.installationId
                compact: true
                destructive: true
                text: qsTr("Delete")
                onClicked: row.deleteAsked(row.installationId)
            }
        }
    }
}
