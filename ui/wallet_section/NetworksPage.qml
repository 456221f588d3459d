// The wallet's networks: the test-networks switch, and each network
// of the current mode with whether the wallet shows it, whether it is active, a link to
// its block explorer and an edit of its own RPC URLs. "Show" follows the toggle's rules:
// with every network shown it singles one out, and on the only one shown it brings all
// back. Explorer links open only when they are http(s). A notice says whether the RPC
// URLs were saved, once the list shows what the backend kept.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veltrix.Chat
import QtQml.Models
import "../controls"

FocusScope {
    id: page
    // The wallet's networks.
    required property WalletNetworksView networks

    readonly property bool testMode: page.networks.areTestNetworksEnabled === true
    readonly property var enabledIds: String(page.networks.enabledChainIds).split(":").filter(s => s !== "")
    // The save just handed to the module, {chainId, chainName, mainUrl, failoverUrl}: the
    // module has read the lists again by the time it returns, so the rows tell whether
    // the backend kept the URLs.
    property var pendingSave: null
    property string notice: ""

    objectName: "networksPage"

    // Only web links leave the program.
    function isWebLink(url) {
        return /^https?:\/\/[^\s\/@]+/i.test(url)
    }
    function openExplorer(url) {
        if (isWebLink(url))
            Qt.openUrlExternally(url)
    }
    // The user's own URL of the chain with that provider id, or "".
    function userUrl(chainId, providerId) {
        for (let i = 0; i < providerRows.count; ++i) {
            const row = providerRows.objectAt(i)
            if (row && row.chainId === chainId && row.providerType === "user" && row.providerId === providerId)
                return row.url
        }
        return ""
    }
    function settleSave() {
        if (!pendingSave)
            return
        const kept = userUrl(pendingSave.chainId, 1) === pendingSave.mainUrl
                     && userUrl(pendingSave.chainId, 2) === pendingSave.failoverUrl
        notice = kept ? qsTr("RPC URLs of %1 saved").arg(pendingSave.chainName)
                      : qsTr("RPC URLs of %1 could not be saved").arg(pendingSave.chainName)
        pendingSave = null
    }

    Instantiator {
        id: providerRows
        model: page.networks.rpcProviders
        delegate: QtObject {
            required property int chainId
            required property int id
            required property string url
            required property string providerType
            readonly property int providerId: id
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.padding
        spacing: Theme.spacing

        VLabel {
            text: qsTr("Networks")
            font.pixelSize: Theme.headingSize
        }
        SettingSwitch {
            id: testSwitch
            objectName: "networksTestSwitch"
            text: qsTr("Test networks")
            value: page.testMode
            focus: true
            KeyNavigation.tab: list
            onChangeRequested: page.networks.toggleTestNetworksEnabled()
        }
        Rectangle {
            objectName: "networksNotice"
            visible: page.notice !== ""
            color: Theme.infoFill
            radius: Theme.radius
            Layout.fillWidth: true
            implicitHeight: noticeText.implicitHeight + Theme.spacing
            Accessible.role: Accessible.AlertMessage
            Accessible.name: page.notice
            VLabel {
                id: noticeText
                objectName: "networksNoticeText"
                anchors.fill: parent
                anchors.margins: Theme.spacing / 2
                text: page.notice
            }
        }
        ListView {
            id: list
            objectName: "networksList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Theme.spacing / 2
            activeFocusOnTab: true
            keyNavigationEnabled: true
            model: page.networks.flatNetworks
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Networks")

            delegate: FocusScope {
                id: row

                required property int index
                required property int chainId
                required property string chainName
                required property string blockExplorerURL
                required property bool isTest
                required property bool isEnabled
                required property bool isActive
                required property bool isDeactivatable

                readonly property bool current: isTest === page.testMode
                readonly property bool shown: page.enabledIds.indexOf(String(chainId)) >= 0

                objectName: "networkRow_" + chainId
                width: ListView.view.width
                height: current ? rowLayout.implicitHeight + Theme.spacing : 0
                visible: current
                focus: ListView.isCurrentItem
                Accessible.role: Accessible.ListItem
                Accessible.name: chainName

                Rectangle {
                    anchors.fill: parent
                    color: Theme.surface
                    radius: Theme.radius
                    border.width: row.activeFocus ? 2 : 0
                    border.color: Theme.focus
                }
                RowLayout {
                    id: rowLayout
                    anchors.fill: parent
                    anchors.margins: Theme.spacing / 2
                    spacing: Theme.spacing

                    VLabel {
                        objectName: "networkName_" + row.chainId
                        text: row.chainName
                        Layout.fillWidth: true
                    }
                    CheckBox {
                        id: showBox
                        objectName: "networkShown_" + row.chainId
                        text: qsTr("Show")
                        checked: row.shown
                        enabled: row.isActive
                        focus: true
                        Accessible.name: qsTr("Show %1").arg(row.chainName)
                        KeyNavigation.tab: activeSwitch
                        onToggled: {
                            page.networks.toggleNetwork(row.chainId)
                            checked = Qt.binding(function() { return row.shown })
                        }
                    }
                    SettingSwitch {
                        id: activeSwitch
                        objectName: "networkActive_" + row.chainId
                        text: qsTr("Active")
                        value: row.isActive
                        enabled: row.isDeactivatable || !row.isActive
                        Accessible.name: qsTr("%1 active").arg(row.chainName)
                        KeyNavigation.tab: explorerButton
                        onChangeRequested: wanted => page.networks.setNetworkActive(row.chainId, wanted)
                    }
                    VButton {
                        id: explorerButton
                        objectName: "networkExplorer_" + row.chainId
                        text: qsTr("Explorer")
                        compact: true
                        enabled: page.isWebLink(row.blockExplorerURL)
                        Accessible.name: qsTr("Open the %1 explorer").arg(row.chainName)
                        KeyNavigation.tab: editButton
                        onClicked: page.openExplorer(row.blockExplorerURL)
                    }
                    VButton {
                        id: editButton
                        objectName: "networkEditRpc_" + row.chainId
                        text: qsTr("RPC URLs")
                        compact: true
                        Accessible.name: qsTr("Edit the RPC URLs of %1").arg(row.chainName)
                        KeyNavigation.tab: testSwitch
                        onClicked: {
                            rpcDialog.chainId = row.chainId
                            rpcDialog.chainName = row.chainName
                            rpcDialog.keptMainUrl = page.userUrl(row.chainId, 1)
                            rpcDialog.keptFailoverUrl = page.userUrl(row.chainId, 2)
                            rpcDialog.open()
                        }
                    }
                }
            }
        }
    }

    RpcProvidersDialog {
        id: rpcDialog
        networks: page.networks
        onSaveRequested: (chainId, mainUrl, failoverUrl) => {
            page.pendingSave = {chainId: chainId, chainName: rpcDialog.chainName, mainUrl: mainUrl,
                                failoverUrl: failoverUrl}
            page.settleSave()
        }
    }
}
