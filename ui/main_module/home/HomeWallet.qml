// The Home Page's wallet part: the wallet accounts with their balances in the user's
// currency, as the wallet's own list writes them, and the connected dapps as Wallet →
// Dapps lists them, each with its road. An account opens the Wallet showing that account
// alone; a dapp opens where it is connected (the Browser, or the Wallet for the
// connector's). Names are plain text.
import QtQuick
import Veltrix.Chat
import "../../controls"
import "../../wallet_section/account_colors.js" as AccountColors
import "../../wallet_section/dapps" as Dapps

Column {
    id: wallet

    // The main module's view (QML: mainModule).
    required property MainModuleView mainModule
    // The wallet section's view and its accounts' (QML: walletSection, walletSectionAccounts);
    // null where the program has no wallet.
    required property WalletSectionView walletSection
    required property WalletAccountsView accountsView
    // The browser's connected dapps (QML: dappPermissionsModule), or null.
    required property DappPermissionsModuleView dapps
    spacing: Theme.padding

    HomeSection {
        id: accounts
        objectName: "homeAccounts"
        visible: !!wallet.accountsView
        width: parent.width
        heading: qsTr("Wallet")
        emptyText: qsTr("No accounts yet")
        limit: 8
        moreText: qsTr("Open Wallet")
        onMoreRequested: wallet.mainModule.setActiveSectionBySectionType(SectionType.Wallet)
        model: wallet.accountsView ? wallet.accountsView.accounts : null
        delegate: HomeEntry {
            required property string name
            required property string address
            required property string colorId
            required property string emoji
            required property var currencyBalance
            required property bool assetsLoading

            objectName: "homeAccount_" + address
            width: ListView.view.width
            height: accounts.entryHeight
            title: name
            detail: SendForm.shownAddress(address)
            trailing: assetsLoading ? qsTr("Updating…") : WalletText.money(currencyBalance)
            mark: emoji
            markColor: AccountColors.colourOf(colorId)
            opensText: qsTr("Opens this account in the Wallet")
            onActivated: {
                if (wallet.walletSection) wallet.walletSection.setFilterAddress(address)
                wallet.mainModule.setActiveSectionBySectionType(SectionType.Wallet)
            }
        }
    }

    // The same list as Wallet → Dapps: the connector's dapps and the Browser's sites.
    Dapps.ConnectedDapps {
        id: connectedDapps
        connector: wallet.walletSection ? wallet.walletSection.dappsConnectorController : null
        browser: wallet.dapps
    }
    HomeSection {
        id: dappList
        objectName: "homeDapps"
        visible: !!connectedDapps.connector || !!connectedDapps.browser
        width: parent.width
        heading: qsTr("Connected dapps")
        emptyText: qsTr("No dapp is connected")
        model: connectedDapps.entries
        delegate: HomeEntry {
            required property int index
            required property var modelData
            readonly property bool inBrowser: modelData.road === Dapps.ConnectedDapps.Browser
            readonly property string road: connectedDapps.roadText(modelData.road)

            objectName: "homeDapp_" + index
            width: ListView.view.width
            height: dappList.entryHeight
            title: ShownText.line(modelData.name || modelData.url)
            detail: modelData.accounts.length === 1 ? qsTr("%1, 1 account").arg(road)
                                                    : qsTr("%1, %2 accounts").arg(road).arg(modelData.accounts.length)
            opensText: inBrowser ? qsTr("Opens the Browser") : qsTr("Opens the Wallet")
            onActivated: wallet.mainModule.setActiveSectionBySectionType(inBrowser ? SectionType.Browser : SectionType.Wallet)
        }
    }
}
