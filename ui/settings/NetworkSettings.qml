// Network: how many peers the messaging node is connected to, fetched when the page
// opens and on Refresh. `network` is the network module's view.
import QtQuick
import "../controls"

Column {
    id: section
    objectName: "networkSettings"

    property var network: null

    spacing: Theme.spacing

    Component.onCompleted: if (network) network.refreshPeerCount()

    SettingsHeading {
        width: parent.width
        text: qsTr("Network")
    }
    Row {
        spacing: Theme.spacing
        VLabel {
            objectName: "peerCountText"
            anchors.verticalCenter: parent.verticalCenter
            text: !section.network ? ""
                  : section.network.peerCountLoading ? qsTr("Counting peers…")
                  : section.network.peerCount < 0 ? qsTr("The peer count is not known.")
                  : qsTr("Connected peers: %1").arg(section.network.peerCount)
        }
        VButton {
            objectName: "refreshPeerCountButton"
            compact: true
            enabled: !!section.network && !section.network.peerCountLoading
            text: qsTr("Refresh")
            onClicked: section.network.refreshPeerCount()
        }
    }
    ErrorText {
        objectName: "peerCountErrorText"
        width: parent.width
        text: section.network ? section.network.peerCountError : ""
    }
}
