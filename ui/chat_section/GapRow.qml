// A row standing for messages the backend has not fetched between two others.
import QtQuick
import "../controls"

Item {
    id: gapRow
    signal fillRequested()

    implicitHeight: gapButton.implicitHeight + Theme.spacing

    VButton {
        id: gapButton
        anchors.centerIn: parent
        text: qsTr("Fetch missing messages")
        onClicked: gapRow.fillRequested()
    }
}
