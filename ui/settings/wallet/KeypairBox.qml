// One keypair of the wallet settings with its accounts and their balances (the
// watch-only accounts as "Watched addresses"), and its import, rename and delete
// buttons where they apply. Names come from the user: plain text.
import QtQuick
import Veltrix.Chat
import "../../controls"

Rectangle {
    id: keypairBox
    required property var keyPair
    required property int index
    readonly property bool watchOnly: keyPair.pairType === PairType.WatchOnly
    // The keypair's keys are to be imported, or it is to be renamed or deleted.
    signal importKeysAsked(string keyUid)
    signal renameAsked(string keyUid, string name)
    signal deleteAsked(string keyUid, string name)
    objectName: "walletSettingsKeypair_" + index
    height: keypairColumn.implicitHeight + 2 * Theme.padding
    radius: Theme.radius
    color: Theme.surface
    border.color: Theme.border
    Accessible.role: Accessible.Grouping
    Accessible.name: keypairTitle.text

    Column {
        id: keypairColumn
        x: Theme.padding
        y: Theme.padding
        width: parent.width - 2 * Theme.padding
        spacing: Theme.spacing / 2

        Row {
            width: parent.width
            spacing: Theme.spacing
            VLabel {
                id: keypairTitle
                objectName: "walletSettingsKeypairName"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, parent.width - keypairButtons.width - Theme.spacing)
                font.bold: true
                text: keypairBox.watchOnly ? qsTr("Watched addresses") : keypairBox.keyPair.name
            }
            Row {
                id: keypairButtons
                spacing: Theme.spacing / 2
                VButton {
                    objectName: "walletSettingsImportKeysButton"
                    compact: true
                    visible: !keypairBox.watchOnly && keypairBox.keyPair.operability !== "fully"
                    text: qsTr("Import keys")
                    onClicked: keypairBox.importKeysAsked(keypairBox.keyPair.keyUid)
                }
                VButton {
                    objectName: "walletSettingsRenameKeypairButton"
                    compact: true
                    visible: !keypairBox.watchOnly
                    text: qsTr("Rename")
                    Accessible.name: qsTr("Rename %1").arg(keypairBox.keyPair.name)
                    onClicked: keypairBox.renameAsked(keypairBox.keyPair.keyUid, keypairBox.keyPair.name)
                }
                VButton {
                    objectName: "walletSettingsDeleteKeypairButton"
                    compact: true
                    destructive: true
                    // The profile's own keypair stays.
                    visible: keypairBox.keyPair.pairType === PairType.SeedImport || keypairBox.keyPair.pairType === PairType.PrivateKeyImport
                    text: qsTr("Delete")
                    Accessible.name: qsTr("Delete %1").arg(keypairBox.keyPair.name)
                    onClicked: keypairBox.deleteAsked(keypairBox.keyPair.keyUid, keypairBox.keyPair.name)
                }
            }
        }
        Repeater {
            model: keypairBox.keyPair.accounts
            delegate: Row {
                id: accountRow
                required property var account
                width: keypairColumn.width
                spacing: Theme.spacing
                VLabel {
                    objectName: "walletSettingsKeypairAccount"
                    width: parent.width * 0.6
                    text: accountRow.account.name
                }
                VLabel {
                    objectName: "walletSettingsAccountBalance"
                    width: parent.width * 0.4 - Theme.spacing
                    horizontalAlignment: Text.AlignRight
                    color: Theme.mutedText
                    text: accountRow.account.balanceFetched ? WalletText.money(accountRow.account.balance) : qsTr("…")
                }
            }
        }
    }
}
