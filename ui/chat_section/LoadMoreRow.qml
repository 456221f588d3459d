// The row at the top of a chat whose older messages are not loaded yet.
import QtQuick
import "../controls"

Item {
    id: loadRow
    // A page is on its way: the button waits for it.
    property bool loading: false
    signal loadRequested()

    implicitHeight: loadMoreButton.implicitHeight + Theme.spacing

    VButton {
        id: loadMoreButton
        objectName: "loadMoreButton"
        anchors.centerIn: parent
        text: qsTr("Load more")
        enabled: !loadRow.loading
        onClicked: loadRow.loadRequested()
    }
}
