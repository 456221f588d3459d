// The wallet's connection banners: one per data source (the blockchains, the market
// values, the collectibles) that does not work, saying what fails, which chains are
// down and since when, with a Retry button that asks the network
// connection module to reload the source. While the reload runs the banner says so
// and the button waits; the next rebuild either clears the banner or shows the
// failure again. Reads only the module's context property, networkConnectionModule.
import QtQuick
import Veltrix.Chat
import "../controls"

Column {
    id: root

    // The network connection module's view.
    property NetworkConnectionView connectionModule: null
    spacing: Theme.spacing / 2

    // The chain ids as the module joins them ("1;10") as a person reads them ("1, 10").
    function chainList(chainIds) {
        return chainIds.split(";").filter(id => id !== "").join(", ")
    }
    function downSince(seconds) {
        return seconds > 0 ? qsTr("Down since %1.").arg(Qt.formatDateTime(new Date(seconds * 1000), "yyyy-MM-dd hh:mm"))
                           : ""
    }
    // "Blockchain data could not be loaded on chain 10.", and while a retry runs the
    // same with "Retrying…" after it, so the chains stay named.
    function describe(title, connection) {
        if (!connection || connection.connectionState === ConnectionState.Successful) return ""
        const chains = chainList(connection.chainIds)
        let failure = qsTr("%1 could not be loaded.").arg(title)
        if (chains !== "" && connection.completelyDown)
            failure = qsTr("%1 could not be loaded: no chain can be reached (%2).").arg(title).arg(chains)
        else if (chains !== "")
            failure = (chains.indexOf(",") < 0 ? qsTr("%1 could not be loaded on chain %2.")
                                               : qsTr("%1 could not be loaded on chains %2.")).arg(title).arg(chains)
        return connection.connectionState === ConnectionState.Retrying ? qsTr("%1 Retrying…").arg(failure) : failure
    }

    // One source's banner: shown while it is not successful.
    component Banner: Rectangle {
        id: banner

        property var connection: null
        property string title: ""
        property string retryName: ""
        signal retry()

        readonly property bool retrying: connection !== null && connection.connectionState === ConnectionState.Retrying
        readonly property string message: root.describe(title, connection)
        readonly property string detail: connection && connection.connectionState === ConnectionState.Failure
                                         ? root.downSince(connection.lastCheckedAt) : ""

        width: root.width
        height: visible ? Math.max(retryButton.height, texts.implicitHeight) + 2 * Theme.spacing : 0
        visible: message !== ""
        radius: Theme.radius
        color: retrying ? Theme.pendingFill : Theme.errorFill
        border.width: 1
        border.color: Theme.border
        Accessible.role: Accessible.AlertMessage
        Accessible.name: message

        Column {
            id: texts
            anchors.left: parent.left
            anchors.right: retryButton.left
            anchors.margins: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            VLabel {
                objectName: banner.objectName + "Text"
                width: parent.width
                text: banner.message
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            VLabel {
                objectName: banner.objectName + "Detail"
                width: parent.width
                visible: text !== ""
                text: banner.detail
                color: Theme.mutedText
                font.pixelSize: Theme.smallSize
                textFormat: Text.PlainText
            }
        }
        VButton {
            id: retryButton
            objectName: banner.retryName
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            compact: true
            text: qsTr("Retry")
            Accessible.name: qsTr("Retry %1").arg(banner.title)
            enabled: !banner.retrying
            onClicked: banner.retry()
        }
    }

    Banner {
        objectName: "blockchainsConnectionBanner"
        retryName: "blockchainsConnectionRetry"
        title: qsTr("Blockchain data")
        connection: root.connectionModule ? root.connectionModule.blockchainNetworkConnection : null
        onRetry: root.connectionModule.refreshBlockchainValues()
    }
    Banner {
        objectName: "marketConnectionBanner"
        retryName: "marketConnectionRetry"
        title: qsTr("Market values")
        connection: root.connectionModule ? root.connectionModule.marketValuesNetworkConnection : null
        onRetry: root.connectionModule.refreshMarketValues()
    }
    Banner {
        objectName: "collectiblesConnectionBanner"
        retryName: "collectiblesConnectionRetry"
        title: qsTr("Collectibles")
        connection: root.connectionModule ? root.connectionModule.collectiblesNetworkConnection : null
        onRetry: root.connectionModule.refreshCollectiblesValues()
    }
}
