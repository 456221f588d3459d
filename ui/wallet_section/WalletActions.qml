// What the user does with the Wallet section as a whole: show all accounts, reload the
// balances (showing that it reloads until the new balances are in), add an account, and
// choose the display currency.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

RowLayout {
    id: actions
    objectName: "walletActions"

    required property WalletSectionView walletSection
    required property bool ready
    required property bool allAccounts
    readonly property bool reloading: !!walletSection && walletSection.isAccountTokensReloading
    // The currencies offered; the stored one stays listed when it is not among them.
    readonly property var currencies: ["USD", "EUR", "GBP", "CHF", "JPY", "CAD", "AUD"]
    readonly property string currentCurrency: walletSection ? walletSection.currentCurrency : "USD"

    spacing: Theme.spacing

    VButton {
        objectName: "walletAllAccountsButton"
        text: "All accounts"
        compact: true
        focus: true
        enabled: actions.ready && !actions.allAccounts
        onClicked: actions.walletSection.setFilterAllAddresses()
    }
    VButton {
        objectName: "walletReloadButton"
        text: actions.reloading ? "Reloading…" : "Reload"
        compact: true
        enabled: actions.ready && !actions.reloading
        Accessible.name: actions.reloading ? "Reloading balances" : "Reload balances"
        onClicked: actions.walletSection.reloadAccountTokens()
    }
    VButton {
        objectName: "walletAddAccountButton"
        text: qsTr("Add account")
        compact: true
        enabled: actions.ready
        onClicked: actions.walletSection.runAddAccountPopup(false)
    }
    Item { Layout.fillWidth: true }
    SettingChoice {
        objectName: "walletCurrencyChoice"
        // Narrow enough that the row fits the smallest window beside its three buttons.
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
