// The dapps that hold permissions (QML: dappPermissionsModule): each site with the wallet
// accounts it may read, Withdraw for one account's "web3" grant and Disconnect for the
// whole site. Site and account names are other people's text: plain text only.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

ColumnLayout {
    id: root

    required property DappPermissionsModuleView dapps

    spacing: Theme.spacing

    VLabel {
        text: qsTr("Connected dapps")
        font.pixelSize: Theme.headingSize
    }
    VLabel {
        objectName: "noDappsLabel"
        visible: dappList.count === 0
        text: qsTr("No dapp is connected")
        color: Theme.mutedText
    }
    ListView {
        id: dappList
        objectName: "dappsList"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(contentHeight, 240)
        clip: true
        model: root.dapps ? root.dapps.dapps : null
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Connected dapps")
        delegate: ColumnLayout {
            id: dappRow
            required property int index
            required property string name
            required property var accounts
            // The dapp's own text.
            readonly property string shownName: ShownText.line(name)
            objectName: "dappRow_" + index
            width: ListView.view.width
            spacing: Theme.spacing / 2
            RowLayout {
                spacing: Theme.spacing
                Layout.fillWidth: true
                VLabel {
                    text: dappRow.shownName
                    font.bold: true
                    wrapMode: Text.NoWrap
                    elide: Text.ElideRight
                    Layout.preferredWidth: 200
                }
                VLabel {
                    text: dappRow.accounts ? qsTr("%n account(s)", "", dappRow.accounts.count) : ""
                    color: Theme.mutedText
                    Layout.fillWidth: true
                }
                VButton {
                    objectName: "disconnectDappButton_" + dappRow.index
                    text: qsTr("Disconnect")
                    Accessible.name: qsTr("Disconnect %1").arg(dappRow.shownName)
                    compact: true
                    destructive: true
                    onClicked: if (root.dapps) root.dapps.disconnect(dappRow.name)
                }
            }
            Repeater {
                model: dappRow.accounts
                delegate: RowLayout {
                    id: accountRow
                    required property int index
                    required property string name
                    required property string address
                    objectName: "dappAccount_" + dappRow.index + "_" + index
                    spacing: Theme.spacing
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.padding
                    VLabel {
                        text: accountRow.name
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                        Layout.preferredWidth: 160
                    }
                    VLabel {
                        text: accountRow.address
                        color: Theme.mutedText
                        wrapMode: Text.NoWrap
                        elide: Text.ElideMiddle
                        Layout.fillWidth: true
                    }
                    VButton {
                        objectName: "withdrawButton_" + dappRow.index + "_" + accountRow.index
                        text: qsTr("Withdraw")
                        Accessible.name: qsTr("Withdraw %1 from %2").arg(accountRow.name).arg(dappRow.shownName)
                        compact: true
                        onClicked: if (root.dapps) root.dapps.removePermission(dappRow.name, accountRow.address, "web3")
                    }
                }
            }
        }
    }
}
