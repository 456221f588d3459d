// The row at the top of a chat whose older messages are not loaded yet. Once the list
// holds the whole history it takes no room: a click would bring nothing.
import QtQuick
import "../controls"

Item {
    id: loadRow
    // A page is on its way: the button waits for it.
    property bool loading: false
    // Off in a list kept out of sight, which takes no Tab.
    property bool tabStop: true
    property bool historyEnded: false
    signal loadRequested()

    visible: !historyEnded
    implicitHeight: visible ? loadMoreButton.implicitHeight + Theme.spacing : 0

    VButton {
        id: loadMoreButton
        objectName: "loadMoreButton"
        anchors.centerIn: parent
        text: qsTr("Load more")
        enabled: !loadRow.loading
        focusPolicy: loadRow.tabStop ? Qt.StrongFocus : Qt.NoFocus
        onClicked: loadRow.loadRequested()
    }
}
