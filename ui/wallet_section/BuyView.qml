// Buying crypto through on-ramp providers (walletSectionBuySellCrypto): the providers
// with their fees, what they sell on which chain and whether they take one-off or
// recurring purchases. Buy asks the provider's link for the chosen account; the link
// opens in the browser only when the program has checked it is an https link with a
// host (the module hands on nothing else), and the view checks its scheme once more.
// Provider texts come from outside and are shown as plain text; their logos are not
// fetched.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

FocusScope {
    id: root
    objectName: "buyView"

    // The buying view (QML: walletSectionBuySellCrypto) and the accounts'.
    required property WalletBuyView buyView
    required property WalletAccountsView accountsView
    // The networks' view, for the chains' names.
    required property WalletNetworksView networks
    readonly property var providers: buyView ? buyView.model : null
    readonly property bool fetching: !!buyView && buyView.isFetching
    // The account that receives what is bought; the first account until one is picked.
    property string destination: ""
    // The request whose link is awaited, and what came of the last one.
    property string pendingUuid: ""
    property string pendingName: ""
    property string outcome: ""
    property bool failed: false

    NetworkNames { id: networkNames; networks: root.networks }
    function assetName(address) {
        if (/^0x0{40}$/.test(address)) return "ETH"
        return SendForm.shortAddress(address)
    }
    function buy(providerId, name) {
        if (!buyView) return
        pendingUuid = providerId + "-" + Date.now()
        pendingName = name
        outcome = ""
        failed = false
        buyView.fetchProviderUrl(pendingUuid, providerId, false, destination, 0, "")
    }

    Component.onCompleted: if (buyView) buyView.fetchProviders()

    Connections {
        target: root.buyView
        function onProviderUrlReady(uuid, url) {
            if (uuid !== root.pendingUuid) return
            root.pendingUuid = ""
            if (url.startsWith("https://")) {
                root.failed = false
                root.outcome = qsTr("%1 opens in your browser").arg(root.pendingName)
                Qt.openUrlExternally(url)
            } else {
                root.failed = true
                root.outcome = qsTr("%1 gave no safe link to open").arg(root.pendingName)
            }
        }
    }

    implicitWidth: 640
    implicitHeight: 480

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing
        spacing: Theme.spacing

        VLabel {
            objectName: "buyTitle"
            text: qsTr("Buy crypto")
            font.pixelSize: Theme.headingSize
            Accessible.role: Accessible.Heading
        }

        // The receiving account, when there is a choice.
        readonly property bool choosing: !!root.accountsView && !!root.accountsView.accounts
            && root.accountsView.accounts.count > 1
        VLabel { visible: parent.choosing; text: qsTr("Receiving account"); font.bold: true }
        Flow {
            objectName: "buyAccounts"
            visible: parent.choosing
            Layout.fillWidth: true
            spacing: Theme.spacing / 2
            Repeater {
                model: root.accountsView ? root.accountsView.accounts : null
                onItemAdded: function(index, item) { if (root.destination === "") root.destination = item.address }
                delegate: VButton {
                    required property string name
                    required property string address
                    objectName: "buyAccount_" + address
                    text: name
                    compact: true
                    primary: root.destination === address
                    Accessible.name: qsTr("Buy into %1").arg(name)
                    onClicked: root.destination = address
                }
            }
        }

        VLabel {
            objectName: "buyLoading"
            visible: root.fetching
            text: qsTr("Loading providers…")
            color: Theme.mutedText
            Accessible.role: Accessible.Indicator
        }
        VLabel {
            objectName: "buyEmpty"
            visible: !root.fetching && !!root.providers && root.providers.count === 0
            text: qsTr("No provider is available")
            color: Theme.mutedText
        }
        VLabel {
            objectName: "buyOutcome"
            visible: text !== ""
            Layout.fillWidth: true
            text: root.outcome
            color: root.failed ? Theme.danger : Theme.mutedText
            Accessible.role: root.failed ? Accessible.AlertMessage : Accessible.StaticText
        }

        ListView {
            id: list
            objectName: "buyProviderList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 120
            clip: true
            spacing: Theme.spacing / 2
            model: root.providers
            Accessible.role: Accessible.List
            Accessible.name: qsTr("On-ramp providers")

            delegate: Rectangle {
                id: row
                required property int index
                // The row's roles; "id" reads through it, as no property may be called id.
                required property var model
                readonly property string providerId: model.id
                required property string name
                required property string description
                required property string fees
                required property string hostname
                required property bool supportsSinglePurchase
                required property bool supportsRecurrentPurchase
                required property var supportedAssets

                objectName: "buyProviderRow_" + providerId
                width: ListView.view.width
                height: content.implicitHeight + 2 * Theme.spacing
                radius: Theme.radius
                color: Theme.surface
                border.color: Theme.border
                Accessible.role: Accessible.ListItem
                Accessible.name: name

                RowLayout {
                    id: content
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: Theme.spacing
                    spacing: Theme.spacing

                    Avatar {
                        name: row.name
                        Layout.alignment: Qt.AlignTop
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spacing / 4
                        VLabel {
                            objectName: "buyProviderName_" + row.providerId
                            Layout.fillWidth: true
                            text: row.name
                            font.bold: true
                        }
                        VLabel {
                            objectName: "buyProviderDescription_" + row.providerId
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: row.description
                        }
                        VLabel {
                            objectName: "buyProviderFees_" + row.providerId
                            Layout.fillWidth: true
                            visible: row.fees !== ""
                            text: qsTr("Fees: %1").arg(row.fees)
                            color: Theme.mutedText
                        }
                        VLabel {
                            objectName: "buyProviderKinds_" + row.providerId
                            Layout.fillWidth: true
                            text: row.supportsSinglePurchase && row.supportsRecurrentPurchase
                                ? qsTr("One-off and recurring purchases")
                                : row.supportsRecurrentPurchase ? qsTr("Recurring purchases") : qsTr("One-off purchases")
                            color: Theme.mutedText
                        }
                        Flow {
                            objectName: "buyProviderAssets_" + row.providerId
                            Layout.fillWidth: true
                            spacing: Theme.spacing / 2
                            Accessible.role: Accessible.List
                            Accessible.name: qsTr("Assets sold by %1").arg(row.name)
                            Repeater {
                                model: row.supportedAssets
                                delegate: Rectangle {
                                    id: chip
                                    required property int index
                                    required property string key
                                    required property var chainId
                                    required property string address
                                    implicitWidth: chipText.implicitWidth + Theme.spacing
                                    implicitHeight: chipText.implicitHeight + Theme.spacing / 2
                                    radius: Theme.radius
                                    color: Theme.infoFill
                                    VLabel {
                                        id: chipText
                                        objectName: "buyProviderAsset_" + row.providerId + "_" + chip.index
                                        anchors.centerIn: parent
                                        text: qsTr("%1 on %2").arg(root.assetName(chip.address)).arg(networkNames.name(chip.chainId))
                                        font.pixelSize: Theme.smallSize
                                        wrapMode: Text.NoWrap
                                    }
                                }
                            }
                        }
                    }
                    VButton {
                        objectName: "buyProvider_" + row.providerId
                        Layout.alignment: Qt.AlignVCenter
                        text: qsTr("Buy")
                        compact: true
                        enabled: root.pendingUuid === "" && row.supportsSinglePurchase
                        Accessible.name: qsTr("Buy with %1").arg(row.name)
                        onClicked: root.buy(row.providerId, row.name)
                    }
                }
            }
        }
    }
}
