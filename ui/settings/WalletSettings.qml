// The wallet settings: the keypairs with their accounts and balances (the watch-only
// accounts in a group of their own), a keypair renamed or deleted (with the password),
// the order of the accounts, importing the keys of a keypair this device cannot sign
// with and exporting keystores to another device (the keypair import popup), the
// setting that applies keypair migrations by itself, the backend's RPC statistics and
// a refetch of the transaction history. `wallet` is the profile section's walletModule.
// Keypair and account names come from the user and are shown as plain text.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import "../controls"
import "../wallet_section"
import "wallet"

Column {
    id: section
    objectName: "walletSettings"

    property var wallet: null
    readonly property var accounts: wallet ? wallet.accountsModule : null
    readonly property var keyPairs: accounts ? accounts.keyPairModel : null
    readonly property var accountList: accounts ? accounts.accounts : null
    // The statistics reply last asked for.
    property string rpcStats: ""

    // Moves the account at `row` one row up (-1) or down (+1) and keeps the order.
    function moveAccount(row, step) {
        const target = row + step
        if (!accounts || !accountList || target < 0 || target >= accountList.count) return
        accounts.moveAccount(row, target)
        accounts.moveAccountFinally(row, target)
    }

    spacing: Theme.spacing

    SettingsHeading {
        width: parent.width
        text: qsTr("Wallet")
    }

    // --- keypairs and their accounts ---
    VLabel {
        width: parent.width
        font.bold: true
        text: qsTr("Keypairs and accounts")
    }
    Repeater {
        objectName: "walletSettingsKeypairs"
        model: section.keyPairs
        delegate: KeypairBox {
            width: section.width
            onImportKeysAsked: function(keyUid) { section.wallet.runKeypairImportPopup(keyUid, 2) }
            onRenameAsked: function(keyUid, name) { renameDialog.openFor(keyUid, name) }
            onDeleteAsked: function(keyUid, name) { deleteDialog.openFor(keyUid, name) }
        }
    }

    // --- order of the accounts ---
    VLabel {
        width: parent.width
        font.bold: true
        text: qsTr("Order of the accounts")
    }
    Repeater {
        objectName: "walletSettingsAccountOrder"
        model: section.accountList
        delegate: Row {
            id: orderRow
            required property string name
            required property int index
            objectName: "walletSettingsOrderRow_" + index
            width: section.width
            spacing: Theme.spacing
            VLabel {
                objectName: "walletSettingsOrderName"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, parent.width - upButton.width - downButton.width - 2 * Theme.spacing)
                text: orderRow.name
            }
            VButton {
                id: upButton
                objectName: "walletSettingsMoveUpButton"
                compact: true
                enabled: orderRow.index > 0
                text: qsTr("Up")
                Accessible.name: qsTr("Move %1 up").arg(orderRow.name)
                onClicked: section.moveAccount(orderRow.index, -1)
            }
            VButton {
                id: downButton
                objectName: "walletSettingsMoveDownButton"
                compact: true
                enabled: !!section.accountList && orderRow.index < section.accountList.count - 1
                text: qsTr("Down")
                Accessible.name: qsTr("Move %1 down").arg(orderRow.name)
                onClicked: section.moveAccount(orderRow.index, 1)
            }
        }
    }
    ErrorText {
        id: orderError
        objectName: "walletSettingsOrderError"
        width: parent.width
    }

    // --- keys between devices ---
    VLabel {
        width: parent.width
        font.bold: true
        text: qsTr("Keys on other devices")
    }
    // Each group of buttons stands in one row; what does not fit waits in its More menu.
    OverflowRow {
        objectName: "walletSettingsKeypairActions"
        width: parent.width
        spacing: Theme.spacing
        OverflowEntry {
            name: "walletSettingsImportKeypairButton"
            enabled: !!section.wallet
            text: qsTr("Import keys of a keypair")
            onTriggered: section.wallet.runKeypairImportPopup("", 1)
        }
        OverflowEntry {
            name: "walletSettingsExportKeypairsButton"
            enabled: !!section.wallet
            text: qsTr("Export keypairs to another device")
            onTriggered: section.wallet.runKeypairImportPopup("", 6)
        }
    }
    SettingSwitch {
        objectName: "autoApplyKeypairMigrationsSwitch"
        width: parent.width
        enabled: !!section.wallet
        text: qsTr("Apply keypair migrations from other devices by themselves")
        value: !!section.wallet && section.wallet.autoApplyKeypairMigrations
        onChangeRequested: function(value) { section.wallet.setAutoApplyKeypairMigrations(value) }
    }

    // --- the backend ---
    VLabel {
        width: parent.width
        font.bold: true
        text: qsTr("Network requests")
    }
    OverflowRow {
        objectName: "walletSettingsNetworkActions"
        width: parent.width
        spacing: Theme.spacing
        OverflowEntry {
            name: "walletSettingsRpcStatsButton"
            enabled: !!section.wallet
            text: qsTr("Show RPC statistics")
            onTriggered: section.rpcStats = section.wallet.getRpcStats()
        }
        OverflowEntry {
            name: "walletSettingsRpcResetButton"
            enabled: !!section.wallet
            text: qsTr("Reset")
            onTriggered: {
                section.wallet.resetRpcStats()
                section.rpcStats = section.wallet.getRpcStats()
            }
        }
        OverflowEntry {
            name: "walletSettingsRefetchHistoryButton"
            enabled: !!section.wallet
            text: qsTr("Refetch the transaction history")
            onTriggered: section.wallet.refetchTxHistory()
        }
    }
    VLabel {
        objectName: "walletSettingsRpcStatsText"
        width: parent.width
        visible: text !== ""
        font.family: "monospace"
        wrapMode: Text.WrapAnywhere
        text: section.rpcStats
    }

    // A refused change: the dialog open for it says why, the order under the list.
    Connections {
        target: section.accounts
        ignoreUnknownSignals: true
        function onOperationFailed(operation, error) {
            if (operation === "renameKeypair") renameDialog.failed = true
            else if (operation === "deleteKeypair") deleteDialog.failed = true
            else if (operation === "moveAccountFinally") orderError.text = qsTr("The new order was not kept.")
        }
    }

    RenameKeypairDialog {
        id: renameDialog
        accounts: section.accounts
    }

    DeleteKeypairDialog {
        id: deleteDialog
        accounts: section.accounts
    }

    // The keypair import popup, opened and closed by the page's module.
    KeypairImportPopup {
        id: keypairImportPopup
        parent: T.Overlay.overlay
    }
    Connections {
        target: section.wallet
        ignoreUnknownSignals: true
        function onDisplayKeypairImportPopup() { keypairImportPopup.openFor(section.wallet.getKeypairImportModule()) }
        function onDestroyKeypairImportPopup() {
            keypairImportPopup.module = null
            keypairImportPopup.close()
        }
    }
}
