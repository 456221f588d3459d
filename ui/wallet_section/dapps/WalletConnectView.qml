// WalletConnect under Wallet → Dapps: a dapp's "wc:" pairing link pasted and paired
// (the dapp then proposes a session, answered in its own dialog), and the active
// sessions, each with its dapp, the account it was given and its chains, and
// Disconnect. The list is read again whenever a session may have come or gone.
import QtQuick
import Veltrix.Chat
import QtQuick.Layouts
import "../../controls"
import ".."
import "dapp_texts.js" as DappTexts
import "wallet_connect.js" as WalletConnect

FocusScope {
    id: root
    // The networks' view, for the chains' names and currencies; null where there is none.
    property WalletNetworksView networks: null
    objectName: "walletConnectView"

    // walletSection.dappsConnectorController
    required property var connector
    property var sessions: []
    property bool pairing: false
    // The dapp's proposal may come before the pairing's own answer.
    property bool proposalSeen: false
    property string status: ""
    property string failure: ""
    readonly property bool uriValid: /^wc:[^\s@]+@[0-9]+(\?\S*)?$/.test(uriField.text.trim())

    function reload() {
        if (connector) connector.getWCActiveSessions(Math.floor(Date.now() / 1000))
    }
    function pair() {
        if (!connector || !uriValid || pairing) return
        failure = ""
        status = ""
        proposalSeen = false
        pairing = true
        connector.pairWalletConnect(uriField.text.trim())
    }
    function disconnectSession(session) {
        failure = ""
        if (connector) connector.disconnectWCSession(session.topic, session.url)
    }

    Component.onCompleted: reload()
    onConnectorChanged: reload()

    Connections {
        target: root.connector
        ignoreUnknownSignals: true
        function onWcPairWalletConnectDone(success, error) {
            if (!root.pairing) return
            root.pairing = false
            if (!success) {
                root.failure = qsTr("Pairing failed: %1").arg(error)
                return
            }
            uriField.text = ""
            root.status = root.proposalSeen ? "" : qsTr("Paired: the dapp's proposal follows.")
        }
        function onWcSessionProposal(requestId, uri, proposal) {
            root.status = ""
            if (root.pairing) root.proposalSeen = true
        }
        function onWcRejectSessionDone(proposalId, error) { root.status = "" }
        function onWcGetActiveSessionsDone(sessionsJson, error) {
            if (error !== "") root.failure = qsTr("The sessions could not be listed: %1").arg(error)
            else root.sessions = WalletConnect.sessionsOf(DappTexts.parsed(sessionsJson))
        }
        function onWcApproveSessionDone(proposalId, sessionJson, error) {
            root.status = ""
            if (error === "") root.reload()
        }
        function onWcDisconnectSessionDone(topic, dappUrl, error) {
            if (error !== "") root.failure = qsTr("%1 could not be disconnected: %2").arg(ShownText.line(dappUrl)).arg(error)
            root.reload()
        }
        function onWcSessionDelete(topic, dappUrl) { root.reload() }
    }
    NetworkNames { id: networkNames; networks: root.networks }

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("WalletConnect sessions")

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        VLabel {
            text: qsTr("WalletConnect")
            font.pixelSize: Theme.headingSize
            Accessible.role: Accessible.Heading
        }
        RowLayout {
            spacing: Theme.spacing
            Layout.fillWidth: true
            VTextField {
                id: uriField
                objectName: "wcUriField"
                placeholderText: qsTr("Paste the dapp's wc: link")
                label: qsTr("WalletConnect link")
                enabled: !root.pairing
                Layout.fillWidth: true
                onAccepted: root.pair()
            }
            VButton {
                objectName: "wcPairButton"
                text: root.pairing ? qsTr("Pairing…") : qsTr("Pair")
                compact: true
                enabled: root.uriValid && !root.pairing
                onClicked: root.pair()
            }
        }
        VLabel {
            objectName: "wcUriHint"
            visible: uriField.text.trim() !== "" && !root.uriValid
            text: qsTr("A WalletConnect link starts with wc: and names a version, as in wc:…@2?…")
            color: Theme.mutedText
            Layout.fillWidth: true
        }
        VLabel {
            objectName: "wcPairStatus"
            visible: text !== ""
            text: root.status
            Layout.fillWidth: true
        }
        ErrorText {
            objectName: "wcSessionsError"
            text: root.failure
            Layout.fillWidth: true
        }
        VLabel {
            objectName: "wcSessionsEmpty"
            visible: root.sessions.length === 0
            text: qsTr("No WalletConnect session.")
            color: Theme.mutedText
        }
        ListView {
            id: list
            objectName: "wcSessionsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Theme.spacing / 2
            model: root.sessions
            keyNavigationEnabled: true
            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: qsTr("WalletConnect sessions")
            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                objectName: "wcSession_" + index
                width: list.width
                implicitHeight: rowLayout.implicitHeight + 2 * Theme.spacing
                radius: Theme.radius
                color: Theme.surface
                border.color: ListView.isCurrentItem && list.activeFocus ? Theme.focus : Theme.border
                Accessible.role: Accessible.ListItem
                Accessible.name: ShownText.line(row.modelData.name || row.modelData.url)

                RowLayout {
                    id: rowLayout
                    anchors.fill: parent
                    anchors.margins: Theme.spacing
                    spacing: Theme.spacing
                    Image {
                        source: row.modelData.icon
                        visible: source != ""
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        fillMode: Image.PreserveAspectFit
                        smooth: false
                        Accessible.ignored: true
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        VLabel {
                            objectName: "wcSessionName"
                            text: ShownText.line(row.modelData.name)
                            font.bold: true
                            wrapMode: Text.WrapAnywhere
                            Layout.fillWidth: true
                        }
                        VLabel {
                            objectName: "wcSessionUrl"
                            text: ShownText.line(row.modelData.url)
                            color: Theme.mutedText
                            wrapMode: Text.WrapAnywhere
                            Layout.fillWidth: true
                        }
                        VLabel {
                            objectName: "wcSessionAccounts"
                            text: qsTr("Sees %1").arg(ShownText.line(row.modelData.accounts.join(", ")))
                            wrapMode: Text.WrapAnywhere
                            Layout.fillWidth: true
                        }
                        VLabel {
                            objectName: "wcSessionChains"
                            text: qsTr("On %1").arg(row.modelData.chains.map(function(id) { return networkNames.name(id) }).join(", "))
                            color: Theme.mutedText
                            Layout.fillWidth: true
                        }
                    }
                    VButton {
                        objectName: "wcSessionDisconnect"
                        text: qsTr("Disconnect")
                        destructive: true
                        compact: true
                        Accessible.name: qsTr("Disconnect %1").arg(ShownText.line(row.modelData.name || row.modelData.url))
                        onClicked: root.disconnectSession(row.modelData)
                    }
                }
            }
        }
    }
}
