// The send form's second step: the asset, picked among the sender's holdings.
import QtQuick
import QtQuick.Layouts
import "../../controls"
import ".." as Wallet

ColumnLayout {
    id: step

    // The send form (SendView), told of the asset picked.
    required property var form
    // The picker, once it is made: its list lends the prices the form shows values with.
    readonly property var picker: loader.item

    spacing: Theme.spacing / 2

    VLabel { text: qsTr("2. Asset"); font.bold: true }
    Loader {
        id: loader
        objectName: "sendAssetSelector"
        Layout.fillWidth: true
        Layout.preferredHeight: 200
        active: !!step.form.tokenSelector
        sourceComponent: Wallet.TokenSelector {
            id: assetPicker
            selectorView: step.form.tokenSelector
            kind: 0
            accountAddress: step.form.sender
            emptyText: step.form.sender !== "" ? qsTr("This account holds no assets") : qsTr("No tokens to show")
            onTokenPicked: function(key, symbol, chainId) {
                step.form.chooseAsset(key, symbol, assetPicker.selectedDecimals, chainId)
            }
        }
    }
}
