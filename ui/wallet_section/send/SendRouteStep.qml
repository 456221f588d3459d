// The send form's fifth step: the route and its fee. The routes the router suggests, one
// per chain with its fee in the chain's currency and in the chosen currency and its time;
// with "Every path" on, the second send form's paths instead. The chains the route may
// arrive on, the unpreferred ones shown on by a switch; the fee mode, and a custom gas
// price typed in gwei.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../../controls"
import ".." as Wallet

ColumnLayout {
    id: step

    // The send form (SendView): its views, its route result and its fee texts.
    required property var form
    // The chains' names and currencies (NetworkNames).
    required property var networkNames
    // What the shown routes (or paths) cost together, in wei; "" while there are none.
    readonly property string feeWei: {
        const fees = []
        const rows = step.form.throughPaths ? paths : routes
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.itemAt(i)
            if (row) fees.push(row.feeWei)
        }
        return fees.length > 0 ? SendForm.sumWei(fees) : ""
    }

    spacing: Theme.spacing / 2

    VLabel { text: qsTr("5. Route and fee"); font.bold: true }
    SettingSwitch {
        objectName: "sendThroughPathsSwitch"
        Layout.fillWidth: true
        text: qsTr("Every path")
        value: step.form.throughPaths
        enabled: !!step.form.sendNew && step.form.statusKind !== "sending"
        onChangeRequested: function(value) { step.form.setThroughPaths(value) }
    }
    // The chains the route may arrive on: the preferred ones, and the others when they
    // are shown on.
    SettingSwitch {
        objectName: "sendShowUnpreferredSwitch"
        Layout.fillWidth: true
        text: qsTr("Show unpreferred chains")
        value: step.form.sendView ? step.form.sendView.showUnPreferredChains : false
        enabled: !!step.form.sendView && !step.form.throughPaths && step.form.statusKind !== "sending"
        onChangeRequested: function(value) { step.form.showUnpreferred(value) }
    }
    Flow {
        objectName: "sendToChains"
        Layout.fillWidth: true
        spacing: Theme.spacing
        Repeater {
            model: step.form.sendView ? step.form.sendView.toNetworksRouteModel : null
            delegate: VLabel {
                required property int chainId
                required property bool isRouteEnabled
                required property bool isRoutePreferred
                objectName: "sendToChain_" + chainId
                text: (isRouteEnabled ? qsTr("%1: on") : qsTr("%1: off")).arg(step.networkNames.name(chainId))
                      + (isRoutePreferred ? qsTr(" (preferred)") : "")
                color: isRouteEnabled ? Theme.text : Theme.mutedText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    ErrorText {
        objectName: "sendRouteError"
        Layout.fillWidth: true
        text: step.form.routeError !== "" ? qsTr("No route: %1").arg(step.form.routeError) : ""
        wrapMode: Text.Wrap
    }
    Repeater {
        id: routes
        model: step.form.routeModel
        delegate: Rectangle {
            id: routeRow
            required property int index
            required property var route
            readonly property string feeWei: step.form.routeFeeWei(route)
            readonly property int seconds: step.form.estimatedSeconds(route)
            objectName: "sendRoute_" + (route ? route.fromNetwork : 0)
            Component.onCompleted: if (index === 0 && route) step.form.routeChain = route.fromNetwork
            Layout.fillWidth: true
            implicitHeight: routeText.implicitHeight + Theme.spacing
            radius: Theme.radius
            color: Theme.surface
            border.color: Theme.border
            Accessible.role: Accessible.ListItem
            Accessible.name: routeText.text
            VLabel {
                id: routeText
                objectName: "sendRouteText"
                anchors.fill: parent
                anchors.margins: Theme.spacing / 2
                wrapMode: Text.Wrap
                text: routeRow.route
                      ? qsTr("%1: fee %2, about %3 s").arg(step.networkNames.name(routeRow.route.fromNetwork))
                            .arg(step.form.feeWithValue(routeRow.feeWei, routeRow.route.fromNetwork))
                            .arg(routeRow.seconds)
                      : ""
            }
        }
    }
    Repeater {
        id: paths
        model: step.form.throughPaths ? step.form.pathModel : null
        delegate: Rectangle {
            id: pathRow
            required property int index
            required property int fromChain
            required property string txFee
            readonly property string feeWei: txFee
            required property int estimatedTime
            objectName: "sendPath_" + fromChain
            Component.onCompleted: if (index === 0) step.form.routeChain = fromChain
            Layout.fillWidth: true
            implicitHeight: pathText.implicitHeight + Theme.spacing
            radius: Theme.radius
            color: Theme.surface
            border.color: Theme.border
            Accessible.role: Accessible.ListItem
            Accessible.name: pathText.text
            VLabel {
                id: pathText
                objectName: "sendPathText"
                anchors.fill: parent
                anchors.margins: Theme.spacing / 2
                wrapMode: Text.Wrap
                text: qsTr("%1: fee %2, about %3 s").arg(step.networkNames.name(pathRow.fromChain))
                      .arg(step.form.feeWithValue(pathRow.txFee, pathRow.fromChain))
                      .arg(pathRow.estimatedTime)
            }
        }
    }

    VLabel { text: qsTr("Fee mode"); color: Theme.mutedText }
    Row {
        spacing: Theme.spacing / 2
        Repeater {
            model: [{ mode: 0, label: qsTr("Low") }, { mode: 1, label: qsTr("Medium") }, { mode: 2, label: qsTr("High") }]
            delegate: VButton {
                required property var modelData
                objectName: "sendFeeMode_" + modelData.mode
                text: modelData.label
                compact: true
                enabled: step.form.canConfirm && !!step.form.sendNew
                Accessible.name: qsTr("Fee mode %1").arg(modelData.label)
                onClicked: step.form.sendNew.setFeeMode(modelData.mode, step.form.uuid, "Transfer", step.form.routeChain, false, "")
            }
        }
    }
    Row {
        spacing: Theme.spacing / 2
        VTextField {
            id: customGasField
            objectName: "sendCustomGasField"
            // The price per gas in gwei, as wallets show it; the router takes wei.
            readonly property string wei: WalletText.baseUnits(text.trim(), 9)
            label: qsTr("Custom gas price in gwei")
            placeholderText: qsTr("Gas price (gwei)")
            onAccepted: if (customGasButton.enabled) customGasButton.clicked()
        }
        VButton {
            id: customGasButton
            objectName: "sendCustomGasButton"
            text: qsTr("Set gas")
            compact: true
            enabled: step.form.canConfirm && !!step.form.sendNew && customGasField.wei !== ""
            onClicked: step.form.sendNew.setCustomTxDetails(0, 21000, customGasField.wei, customGasField.wei, "0",
                                                            step.form.uuid, "Transfer", step.form.routeChain, false, "")
        }
    }
    ErrorText {
        objectName: "sendCustomGasError"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: customGasField.text.trim() !== "" && customGasField.wei === ""
              ? qsTr("Not a gas price: a number of gwei, such as 1.5") : ""
    }
}
