// What the user does with the Wallet section as a whole: show all accounts, reload the
// balances (showing that it reloads until the new balances are in), add an account, and
// choose the display currency. The buttons stand in one row; in a narrow window those
// that do not fit wait in its More menu, and the currency keeps its place at the end.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

RowLayout {
    id: actions

    required property WalletSectionView walletSection
    required property bool ready
    required property bool allAccounts
    readonly property bool reloading: !!walletSection && walletSection.isAccountTokensReloading
    // The currencies offered; the stored one stays listed when it is not among them.
    readonly property var currencies: ["USD", "EUR", "GBP", "CHF", "JPY", "CAD", "AUD"]
    readonly property string currentCurrency: walletSection ? walletSection.currentCurrency : "USD"

    spacing: Theme.spacing

    OverflowRow {
        objectName: "walletActions"
        Layout.fillWidth: true
        spacing: Theme.spacing
        // All accounts takes the page's keyboard focus.
        focusIndex: 0

        OverflowEntry {
            name: "walletAllAccountsButton"
            text: "All accounts"
            enabled: actions.ready && !actions.allAccounts
            onTriggered: actions.walletSection.setFilterAllAddresses()
        }
        OverflowEntry {
            name: "walletReloadButton"
            text: actions.reloading ? "Reloading…" : "Reload"
            accessibleName: actions.reloading ? "Reloading balances" : "Reload balances"
            enabled: actions.ready && !actions.reloading
            onTriggered: actions.walletSection.reloadAccountTokens()
        }
        OverflowEntry {
            name: "walletAddAccountButton"
            text: qsTr("Add account")
            enabled: actions.ready
            onTriggered: actions.walletSection.runAddAccountPopup(false)
        }
    }
    SettingChoice {
        objectName: "walletCurrencyChoice"
        // Narrow enough that the row fits the smallest window beside its buttons.
        Layout.preferredWidth: 240
        text: "Currency"
        enabled: actions.ready
        choices: {
            const list = actions.currencies.indexOf(actions.currentCurrency) < 0 && actions.currentCurrency !== ""
                ? actions.currencies.concat([actions.currentCurrency]) : actions.currencies
            return list.map(code => ({ value: code, label: code }))
        }
        value: actions.currentCurrency
        onChosen: function(value) { if (value !== actions.currentCurrency) actions.walletSection.updateCurrency(value) }
    }
}
