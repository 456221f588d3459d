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
import "../wallet_section/amounts.js" as Amounts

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
        delegate: Rectangle {
            id: keypairBox
            required property var keyPair
            required property int index
            readonly property bool watchOnly: keyPair.pairType === 3
            objectName: "walletSettingsKeypair_" + index
            width: section.width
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
                            onClicked: section.wallet.runKeypairImportPopup(keypairBox.keyPair.keyUid, 2)
                        }
                        VButton {
                            objectName: "walletSettingsRenameKeypairButton"
                            compact: true
                            visible: !keypairBox.watchOnly
                            text: qsTr("Rename")
                            Accessible.name: qsTr("Rename %1").arg(keypairBox.keyPair.name)
                            onClicked: renameDialog.openFor(keypairBox.keyPair.keyUid, keypairBox.keyPair.name)
                        }
                        VButton {
                            objectName: "walletSettingsDeleteKeypairButton"
                            compact: true
                            destructive: true
                            // The profile's own keypair stays.
                            visible: keypairBox.keyPair.pairType === 1 || keypairBox.keyPair.pairType === 2
                            text: qsTr("Delete")
                            Accessible.name: qsTr("Delete %1").arg(keypairBox.keyPair.name)
                            onClicked: deleteDialog.openFor(keypairBox.keyPair.keyUid, keypairBox.keyPair.name)
                        }
                    }
                }
                Repeater {
                    model: keypairBox.keyPair.accounts
                    delegate: Row {
                        required property var account
                        width: keypairColumn.width
                        spacing: Theme.spacing
                        VLabel {
                            objectName: "walletSettingsKeypairAccount"
                            width: parent.width * 0.6
                            text: account.name
                        }
                        VLabel {
                            objectName: "walletSettingsAccountBalance"
                            width: parent.width * 0.4 - Theme.spacing
                            horizontalAlignment: Text.AlignRight
                            color: Theme.mutedText
                            text: account.balanceFetched ? Amounts.money(account.balance) : qsTr("…")
                        }
                    }
                }
            }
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
    Flow {
        width: parent.width
        spacing: Theme.spacing
        VButton {
            objectName: "walletSettingsImportKeypairButton"
            enabled: !!section.wallet
            text: qsTr("Import keys of a keypair")
            onClicked: section.wallet.runKeypairImportPopup("", 1)
        }
        VButton {
            objectName: "walletSettingsExportKeypairsButton"
            enabled: !!section.wallet
            text: qsTr("Export keypairs to another device")
            onClicked: section.wallet.runKeypairImportPopup("", 6)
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
    Flow {
        width: parent.width
        spacing: Theme.spacing
        VButton {
            objectName: "walletSettingsRpcStatsButton"
            enabled: !!section.wallet
            text: qsTr("Show RPC statistics")
            onClicked: section.rpcStats = section.wallet.getRpcStats()
        }
        VButton {
            objectName: "walletSettingsRpcResetButton"
            enabled: !!section.wallet
            text: qsTr("Reset")
            onClicked: {
                section.wallet.resetRpcStats()
                section.rpcStats = section.wallet.getRpcStats()
            }
        }
        VButton {
            objectName: "walletSettingsRefetchHistoryButton"
            enabled: !!section.wallet
            text: qsTr("Refetch the transaction history")
            onClicked: section.wallet.refetchTxHistory()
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

    VDialog {
        id: renameDialog
        objectName: "walletSettingsRenameDialog"
        parent: T.Overlay.overlay
        property string keyUid: ""
        property string oldName: ""
        property bool failed: false
        readonly property string newName: nameField.text.trim()
        readonly property bool taken: newName !== oldName && !!section.accounts
                                      && section.accounts.keypairNameExists(newName)

        function openFor(uid, name) {
            keyUid = uid
            oldName = name
            nameField.text = name
            failed = false
            open()
        }
        function confirm() {
            if (newName === "" || taken || !section.accounts) return
            failed = false
            section.accounts.renameKeypair(keyUid, newName)
            if (!failed) close()
        }

        title: qsTr("Rename keypair")
        initialFocus: nameField

        Column {
            spacing: Theme.spacing
            VTextField {
                id: nameField
                objectName: "walletSettingsKeypairNameField"
                label: qsTr("Keypair name")
                placeholderText: qsTr("Keypair name")
                onAccepted: renameDialog.confirm()
                onTextEdited: renameDialog.failed = false
            }
            ErrorText {
                objectName: "walletSettingsRenameError"
                width: nameField.width
                text: renameDialog.taken ? qsTr("A keypair has this name already.")
                                         : renameDialog.failed ? qsTr("The name was not kept.") : ""
            }
            Row {
                spacing: Theme.spacing
                VButton {
                    objectName: "walletSettingsRenameConfirmButton"
                    primary: true
                    enabled: renameDialog.newName !== "" && !renameDialog.taken
                    text: qsTr("Save")
                    onClicked: renameDialog.confirm()
                }
                VButton {
                    objectName: "walletSettingsRenameCancelButton"
                    text: qsTr("Cancel")
                    onClicked: renameDialog.close()
                }
            }
        }
    }

    VDialog {
        id: deleteDialog
        objectName: "walletSettingsDeleteKeypairDialog"
        parent: T.Overlay.overlay
        property string keyUid: ""
        property string keypairName: ""
        property bool failed: false

        function openFor(uid, name) {
            keyUid = uid
            keypairName = name
            passwordField.text = ""
            failed = false
            open()
        }
        function confirm() {
            if (passwordField.text === "" || !section.accounts) return
            failed = false
            section.accounts.deleteKeypair(keyUid, passwordField.text)
            passwordField.text = ""
            // The answer came before the call returned.
            if (failed) {
                passwordField.forceActiveFocus()
                return
            }
            close()
        }

        title: qsTr("Delete keypair")
        initialFocus: passwordField
        onClosed: passwordField.text = ""

        Column {
            spacing: Theme.spacing
            VLabel {
                objectName: "walletSettingsDeleteQuestion"
                width: passwordField.width
                text: qsTr("Delete %1 and its accounts? Enter your password to confirm.").arg(deleteDialog.keypairName)
            }
            VTextField {
                id: passwordField
                objectName: "walletSettingsDeletePasswordField"
                secret: true
                label: qsTr("Password")
                placeholderText: qsTr("Password")
                onAccepted: deleteDialog.confirm()
                onTextEdited: deleteDialog.failed = false
            }
            ErrorText {
                objectName: "walletSettingsDeleteError"
                width: passwordField.width
                text: deleteDialog.failed ? qsTr("Wrong password: the keypair was not deleted.") : ""
            }
            Row {
                spacing: Theme.spacing
                VButton {
                    objectName: "walletSettingsDeleteConfirmButton"
                    destructive: true
                    enabled: passwordField.text !== ""
                    text: qsTr("Delete")
                    onClicked: deleteDialog.confirm()
                }
                VButton {
                    objectName: "walletSettingsDeleteCancelButton"
                    text: qsTr("Cancel")
                    onClicked: deleteDialog.close()
                }
            }
        }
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
