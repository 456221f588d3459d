// The connected dapps (ConnectedDapps, the list the Home Page shows too): each with its
// icon, name, address, the road it is connected by and the accounts it sees. A dapp of
// the connector can be given another account; any can be disconnected. The dapps' names
// and addresses are their own texts, shown by ShownText.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../../controls"
import "dapp_texts.js" as DappTexts

FocusScope {
    id: root
    objectName: "connectedDappsView"

    // walletSection.dappsConnectorController
    property var controller: null
    // The Browser's permissions (QML: dappPermissionsModule), or null.
    property DappPermissionsModuleView browser: null
    // The wallet's accounts model (walletSectionAccounts.accounts).
    property var accounts: null
    readonly property var dapps: connectedDapps.entries
    property string failure: ""

    function disconnectDapp(dapp) {
        failure = ""
        if (dapp.road === ConnectedDapps.Browser) {
            if (browser) browser.disconnect(dapp.name)
            else failure = qsTr("%1 could not be disconnected.").arg(ShownText.line(dapp.name))
        } else if (!controller || !controller.disconnect(dapp.url, dapp.clientId)) {
            failure = qsTr("%1 could not be disconnected.").arg(ShownText.line(dapp.name || dapp.url))
        }
    }
    function changeAccount(dapp, address) {
        failure = ""
        if (!controller || !controller.changeAccount(dapp.url, dapp.clientId, address))
            failure = qsTr("The account could not be changed.")
    }

    ConnectedDapps {
        id: connectedDapps
        connector: root.controller
        browser: root.browser
    }

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Connected dapps")

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        VLabel {
            objectName: "connectedDappsEmpty"
            visible: root.dapps.length === 0
            text: qsTr("No dapp is connected")
            color: Theme.mutedText
        }
        ErrorText {
            objectName: "connectedDappsError"
            text: root.failure
            Layout.fillWidth: true
        }
        ListView {
            id: list
            objectName: "connectedDappsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Theme.spacing / 2
            model: root.dapps
            focus: true
            keyNavigationEnabled: true
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Connected dapps")
            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                objectName: "connectedDapp_" + index
                width: list.width
                implicitHeight: rowLayout.implicitHeight + 2 * Theme.spacing
                radius: Theme.radius
                color: Theme.surface
                border.color: ListView.isCurrentItem && list.activeFocus ? Theme.focus : Theme.border
                Accessible.role: Accessible.ListItem
                Accessible.name: ShownText.line(String(modelData.name || modelData.url || ""))

                RowLayout {
                    id: rowLayout
                    anchors.fill: parent
                    anchors.margins: Theme.spacing
                    spacing: Theme.spacing
                    Image {
                        source: DappTexts.safeImage(row.modelData.iconUrl)
                        visible: source != ""
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        fillMode: Image.PreserveAspectFit
                        Accessible.ignored: true
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        VLabel {
                            objectName: "connectedDappName"
                            text: ShownText.line(String(row.modelData.name || ""))
                            font.bold: true
                            Layout.fillWidth: true
                        }
                        VLabel {
                            objectName: "connectedDappUrl"
                            // A site of the Browser goes by its address alone.
                            visible: row.modelData.url !== row.modelData.name
                            text: ShownText.line(String(row.modelData.url || ""))
                            color: Theme.mutedText
                            Layout.fillWidth: true
                        }
                        VLabel {
                            objectName: "connectedDappRoad"
                            text: connectedDapps.roadText(row.modelData.road)
                            color: Theme.mutedText
                            Layout.fillWidth: true
                        }
                        VLabel {
                            objectName: "connectedDappAccount"
                            text: qsTr("Sees %1").arg(ShownText.line(row.modelData.accounts.join(", ")))
                            wrapMode: Text.WrapAnywhere
                            Layout.fillWidth: true
                        }
                        // The connector's dapp sees one account, which can be another.
                        Flow {
                            objectName: "connectedDappAccounts"
                            visible: row.modelData.road === ConnectedDapps.Connector
                            Layout.fillWidth: true
                            spacing: Theme.spacing / 2
                            Repeater {
                                model: row.modelData.road === ConnectedDapps.Connector ? root.accounts : null
                                delegate: VButton {
                                    required property string name
                                    required property string address
                                    required property string walletType
                                    objectName: "connectedDappAccount_" + address
                                    visible: walletType !== "watch"
                                    compact: true
                                    text: name
                                    primary: String(row.modelData.accounts[0] || "").toLowerCase() === address.toLowerCase()
                                    Accessible.name: qsTr("Let %1 see %2").arg(ShownText.line(String(row.modelData.name || row.modelData.url))).arg(name)
                                    onClicked: if (!primary) root.changeAccount(row.modelData, address)
                                }
                            }
                        }
                    }
                    VButton {
                        objectName: "connectedDappDisconnect"
                        text: qsTr("Disconnect")
                        destructive: true
                        compact: true
                        Accessible.name: qsTr("Disconnect %1").arg(ShownText.line(String(row.modelData.name || row.modelData.url)))
                        onClicked: root.disconnectDapp(row.modelData)
                    }
                }
            }
        }
    }
}
