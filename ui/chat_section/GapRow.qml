// A row standing for messages the backend has not fetched between two others.
import QtQuick
import "../controls"

Item {
    id: gapRow
    signal fillRequested()
    // Off in a list kept out of sight, which takes no Tab.
    property bool tabStop: true

    implicitHeight: gapButton.implicitHeight + Theme.spacing

    VButton {
        id: gapButton
        anchors.centerIn: parent
        text: qsTr("Fetch missing messages")
        focusPolicy: gapRow.tabStop ? Qt.StrongFocus : Qt.NoFocus
        onClicked: gapRow.fillRequested()
    }
}
