// The Wallet section: a header for what the account filter selects (one account with
// its name, emoji, colour, address and whether it is watch-only or can send, or all
// accounts with their colours), its balance in the display currency and, for one
// account, Receive, which shows its address to copy and as a QR code; Reload,
// which shows that it is reloading until the new balances are in; the choice of the
// display currency; and the page's body, where the accounts, networks and banners go.
// Names come from the user and are shown as plain text.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"
import Veltrix.Chat
import "dapps"

FocusScope {
    id: root
    objectName: "walletPage"

    // The wallet section's view (QML: walletSection).
    required property WalletSectionView walletSection
    // The views of the pages below (QML: walletSectionAccounts, walletSectionAssetsView,
    // walletSectionAllCollectibles, walletSectionFollowingAddresses,
    // walletSectionBuySellCrypto); null while a module is not loaded.
    required property WalletAccountsView accountsView
    required property WalletAssetsView assetsView
    required property WalletCollectiblesView collectiblesView
    required property WalletFollowingView followingView
    required property WalletBuyView buyView
    // And the views that only say whether their pages are offered (QML:
    // walletSectionAllTokens, walletSectionSend, networksModule) and the saved addresses'
    // (walletSectionSavedAddresses).
    required property WalletTokensView tokensView
    required property WalletSendView sendView
    required property WalletNetworksView networksView
    required property WalletSavedAddressesView savedAddressesView
    // What the send form needs besides (QML: walletSectionSendNew,
    // walletSectionTokenSelector, mainModule).
    required property WalletSendNewView sendNewView
    required property WalletTokenSelectorView tokenSelectorView
    required property MainModuleView mainModuleView
    // The header's view (QML: walletSectionOverview).
    required property var walletSectionOverview
    // The page's body, for the accounts list, the networks page and the banners.
    readonly property alias body: body

    readonly property bool allAccounts: !!walletSectionOverview && !!walletSectionOverview.isAllAccounts
    readonly property bool reloading: !!walletSection && walletSection.isAccountTokensReloading
    readonly property bool ready: !!walletSection && walletSection.walletReady
    // The currencies offered; the stored one stays listed when it is not among them.
    readonly property var currencies: ["USD", "EUR", "GBP", "CHF", "JPY", "CAD", "AUD"]
    readonly property string currentCurrency: walletSection ? walletSection.currentCurrency : "USD"
    // The dapp connector and the accounts a dapp may see.
    readonly property var dappsConnector: walletSection ? walletSection.dappsConnectorController : null
    readonly property var walletAccounts: accountsView ? accountsView.accounts : null

    // An amount in its format: grouped digits, its decimals, its symbol before a sign
    // ("$", "€") and after a code ("CHF").
    // The wallet's colour ids to colours, whatever their letter case (the records carry
    // them upper-cased); an unknown id gets the accent.
    function accountColor(colorId) {
        const colors = {
            "primary": "#4360df", "purple": "#887af9", "orange": "#fe8f59", "army": "#216266",
            "turquoise": "#2a799b", "sky": "#1992d7", "yellow": "#f6af3c", "pink": "#f66f8f",
            "copper": "#cb6256", "camel": "#c78f67", "magenta": "#ec266c", "yinyang": "#09101c"
        }
        return colors[String(colorId).toLowerCase()] || Theme.accent
    }

    Accessible.role: Accessible.Pane
    Accessible.name: "Wallet"

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 2 * Theme.spacing
        spacing: 2 * Theme.spacing

        // The header.
        Rectangle {
            objectName: "walletHeader"
            Layout.fillWidth: true
            implicitHeight: headerRow.implicitHeight + 4 * Theme.spacing
            radius: Theme.radius
            color: Theme.surface
            border.color: Theme.border
            Accessible.role: Accessible.Grouping
            Accessible.name: root.allAccounts ? "All accounts" : headerName.text

            RowLayout {
                id: headerRow
                anchors.fill: parent
                anchors.margins: 2 * Theme.spacing
                spacing: 2 * Theme.spacing

                // The account's colour with its emoji; for all accounts, their colours.
                Rectangle {
                    objectName: "walletHeaderColor"
                    visible: !root.allAccounts
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: 48
                    implicitHeight: 48
                    radius: 24
                    color: root.accountColor(root.walletSectionOverview ? root.walletSectionOverview.colorId : "")
                    Text {
                        objectName: "walletHeaderEmoji"
                        anchors.centerIn: parent
                        text: root.walletSectionOverview && root.walletSectionOverview.emoji
                            ? root.walletSectionOverview.emoji : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 24
                        color: Theme.accentText
                    }
                }
                Row {
                    objectName: "walletHeaderColors"
                    visible: root.allAccounts
                    Layout.alignment: Qt.AlignTop
                    spacing: -12
                    Repeater {
                        model: root.allAccounts && root.walletSectionOverview && root.walletSectionOverview.colorIds
                            ? String(root.walletSectionOverview.colorIds).split(";").slice(0, 5) : []
                        delegate: Rectangle {
                            required property string modelData
                            width: 32
                            height: 32
                            radius: 16
                            color: root.accountColor(modelData)
                            border.color: Theme.surface
                            border.width: 2
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing / 2

                    RowLayout {
                        spacing: Theme.spacing
                        VLabel {
                            id: headerName
                            objectName: "walletHeaderName"
                            Layout.fillWidth: true
                            text: root.allAccounts ? "All accounts"
                                : root.walletSectionOverview && root.walletSectionOverview.name
                                    ? String(root.walletSectionOverview.name) : ""
                            font.pixelSize: Theme.headingSize
                            font.bold: true
                            wrapMode: Text.NoWrap
                            elide: Text.ElideRight
                            Accessible.role: Accessible.Heading
                        }
                        Rectangle {
                            objectName: "walletHeaderWatchOnly"
                            visible: !root.allAccounts && !!root.walletSectionOverview
                                && root.walletSectionOverview.isWatchOnlyAccount
                            implicitWidth: watchText.implicitWidth + 2 * Theme.spacing
                            implicitHeight: watchText.implicitHeight + Theme.spacing
                            radius: Theme.radius
                            color: Theme.infoFill
                            VLabel {
                                id: watchText
                                anchors.centerIn: parent
                                text: "Watch-only"
                                color: Theme.mutedText
                                wrapMode: Text.NoWrap
                            }
                        }
                    }
                    VLabel {
                        objectName: "walletHeaderAddress"
                        visible: !root.allAccounts && text !== ""
                        Layout.fillWidth: true
                        text: root.walletSectionOverview ? root.walletSectionOverview.mixedcaseAddress : ""
                        color: Theme.mutedText
                        font.family: "monospace"
                        wrapMode: Text.WrapAnywhere
                        Accessible.name: "Address " + text
                    }
                    VLabel {
                        objectName: "walletHeaderCannotSend"
                        visible: !root.allAccounts && !!root.walletSectionOverview && !root.walletSectionOverview.canSend
                        text: "This account cannot send"
                        color: Theme.mutedText
                    }
                    // The account's keypair whose keys this device lacks: they can be
                    // brought from its own phrase or key, or another device.
                    VButton {
                        objectName: "walletImportKeysButton"
                        readonly property string operability: root.walletSection
                                                              ? root.walletSection.keypairOperabilityForObservedAccount : ""
                        visible: !root.allAccounts && (operability === "no" || operability === "partially")
                        compact: true
                        text: qsTr("Import its keys")
                        onClicked: root.walletSection.runKeypairImportPopup()
                    }
                    RowLayout {
                        spacing: Theme.spacing
                        VLabel {
                            objectName: "walletHeaderBalance"
                            text: root.walletSectionOverview ? WalletText.money(root.walletSectionOverview.currencyBalance) : ""
                            // Before the first balances arrive a bare 0 would read as an
                            // empty wallet: the loading note stands alone then.
                            visible: text !== "" && !(root.walletSectionOverview.balanceLoading
                                                      && !Number(root.walletSectionOverview.currencyBalance.amount))
                            font.pixelSize: 2 * Theme.headingSize
                            font.bold: true
                            wrapMode: Text.NoWrap
                            Accessible.name: "Balance " + text
                        }
                        VLabel {
                            objectName: "walletHeaderBalanceLoading"
                            visible: !!root.walletSectionOverview && !!root.walletSectionOverview.balanceLoading
                            text: "Loading balances…"
                            color: Theme.mutedText
                            Accessible.role: Accessible.Indicator
                        }
                    }
                }

                // Receiving needs one account's address: all accounts have none.
                VButton {
                    id: receiveButton
                    objectName: "walletReceiveButton"
                    visible: !root.allAccounts && !!root.walletSectionOverview
                             && root.walletSectionOverview.mixedcaseAddress !== ""
                    Layout.alignment: Qt.AlignTop
                    compact: true
                    text: qsTr("Receive")
                    Accessible.name: qsTr("Receive to this account")
                    onClicked: receiveDialog.popup().open()
                }
            }
        }

        // What the user does with the section as a whole.
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing

            VButton {
                objectName: "walletAllAccountsButton"
                text: "All accounts"
                compact: true
                focus: true
                enabled: root.ready && !root.allAccounts
                onClicked: root.walletSection.setFilterAllAddresses()
            }
            VButton {
                objectName: "walletReloadButton"
                text: root.reloading ? "Reloading…" : "Reload"
                compact: true
                enabled: root.ready && !root.reloading
                Accessible.name: root.reloading ? "Reloading balances" : "Reload balances"
                onClicked: root.walletSection.reloadAccountTokens()
            }
            VButton {
                objectName: "walletAddAccountButton"
                text: qsTr("Add account")
                compact: true
                enabled: root.ready
                onClicked: root.walletSection.runAddAccountPopup(false)
            }
            Item { Layout.fillWidth: true }
            SettingChoice {
                objectName: "walletCurrencyChoice"
                // Narrow enough that the row fits the smallest window beside its three buttons.
                Layout.preferredWidth: 240
                text: "Currency"
                enabled: root.ready
                choices: {
                    const list = root.currencies.indexOf(root.currentCurrency) < 0 && root.currentCurrency !== ""
                        ? root.currencies.concat([root.currentCurrency]) : root.currencies
                    return list.map(code => ({ value: code, label: code }))
                }
                value: root.currentCurrency
                onChosen: function(value) { if (value !== root.currentCurrency) root.walletSection.updateCurrency(value) }
            }
        }

        // What fails to load, then the accounts.
        ColumnLayout {
            id: body
            objectName: "walletPageBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Theme.spacing

            // 0: the accounts, 1: the networks, 2: the assets, 3: the token catalogue,
            // 4: the token settings, 5: send, 6: the collectibles, 7: the activity,
            // 8: the saved addresses, 9: the followed addresses, 10: buying crypto,
            // 11: the connected dapps and the WalletConnect sessions.
            property int showing: 0
            // Of the connected dapps (11): 0 the dapps connected to the browser, 1 WalletConnect.
            property int dappsPart: 0

            ConnectionBanners {
                objectName: "walletConnectionBanners"
                Layout.fillWidth: true
            }
            // The tabs wrap rather than widen the page in a narrow window.
            Flow {
                objectName: "walletTabs"
                Layout.fillWidth: true
                spacing: Theme.spacing / 2
                Accessible.role: Accessible.PageTabList
                VButton {
                    objectName: "walletTabAccounts"
                    text: qsTr("Accounts")
                    primary: body.showing === 0
                    Accessible.role: Accessible.PageTab
                    onClicked: body.showing = 0
                }
                VButton {
                    objectName: "walletTabNetworks"
                    text: qsTr("Networks")
                    primary: body.showing === 1
                    Accessible.role: Accessible.PageTab
                    onClicked: body.showing = 1
                }
                VButton {
                    objectName: "walletTabAssets"
                    text: qsTr("Assets")
                    primary: body.showing === 2
                    Accessible.role: Accessible.PageTab
                    onClicked: body.showing = 2
                }
                VButton {
                    objectName: "walletTabTokens"
                    visible: !!root.tokensView
                    text: qsTr("Tokens")
                    primary: body.showing === 3
                    Accessible.role: Accessible.PageTab
                    onClicked: body.showing = 3
                }
                VButton {
                    objectName: "walletTabTokenSettings"
                    visible: !!root.tokensView
                    text: qsTr("Token settings")
                    primary: body.showing === 4
                    Accessible.role: Accessible.PageTab
                    onClicked: body.showing = 4
                }
                VButton {
                    objectName: "walletTabSend"
                    visible: !!root.sendView
                    text: qsTr("Send")
                    primary: body.showing === 5
                    Accessible.role: Accessible.PageTab
                    onClicked: body.showing = 5
                }
                VButton {
                    objectName: "walletTabCollectibles"
                    visible: !!root.collectiblesView
                    text: qsTr("Collectibles")
                    primary: body.showing === 6
                    Accessible.role: Accessible.PageTab
                    onClicked: body.showing = 6
                }
                VButton {
                    objectName: "walletTabActivity"
                    visible: !!root.walletSection
                    text: qsTr("Activity")
                    primary: body.showing === 7
                    Accessible.role: Accessible.PageTab
                    onClicked: body.showing = 7
                }
                VButton {
                    objectName: "walletTabSavedAddresses"
                    visible: !!root.savedAddressesView
                    text: qsTr("Saved addresses")
                    primary: body.showing === 8
                    Accessible.role: Accessible.PageTab
                    onClicked: body.showing = 8
                }
                VButton {
                    objectName: "walletTabFollowing"
                    visible: !!root.followingView
                    text: qsTr("Following")
                    primary: body.showing === 9
                    Accessible.role: Accessible.PageTab
                    onClicked: body.showing = 9
                }
                VButton {
                    objectName: "walletTabDapps"
                    visible: !!root.dappsConnector
                    text: qsTr("Dapps")
                    primary: body.showing === 11
                    Accessible.role: Accessible.PageTab
                    onClicked: body.showing = 11
                }
                VButton {
                    objectName: "walletTabBuy"
                    visible: !!root.buyView
                    text: qsTr("Buy")
                    primary: body.showing === 10
                    Accessible.role: Accessible.PageTab
                    onClicked: body.showing = 10
                }
            }
            AccountsList {
                objectName: "accountsList"
                accountsView: root.accountsView
                sectionView: root.walletSection
                visible: body.showing === 0
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
            // The networks page is made while it shows.
            Loader {
                objectName: "networksPageLoader"
                active: body.showing === 1 && !!root.networksView
                visible: active
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: NetworksPage {}
            }
            Loader {
                objectName: "assetsViewLoader"
                active: body.showing === 2 && !!root.assetsView
                visible: active
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: AssetsView {
                    assetsView: root.assetsView
                    walletView: root.walletSection
                }
            }
            Loader {
                id: sendViewLoader
                objectName: "sendViewLoader"
                active: body.showing === 5 && !!root.sendView
                visible: active
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: SendView {
                    sendView: root.sendView
                    sendNew: root.sendNewView
                    accountsView: root.accountsView
                    networks: root.networksView
                    tokenSelector: root.tokenSelectorView
                    mainModuleView: root.mainModuleView
                    walletView: root.walletSection
                }
            }
            Loader {
                objectName: "tokenCatalogueLoader"
                active: body.showing === 3 && !!root.tokensView
                visible: active
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: TokenCatalogueView {}
            }
            Loader {
                objectName: "tokenPreferencesLoader"
                active: body.showing === 4 && !!root.tokensView
                visible: active
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: TokenPreferences {}
            }
            Loader {
                objectName: "collectiblesViewLoader"
                active: body.showing === 6 && !!root.collectiblesView
                visible: active
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: CollectiblesView {
                    collectiblesView: root.collectiblesView
                    walletView: root.walletSection
                }
            }
            Loader {
                objectName: "followingViewLoader"
                active: body.showing === 9 && !!root.followingView
                visible: active
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: FollowingView {
                    followingView: root.followingView
                    accountsView: root.accountsView
                }
            }
            Loader {
                objectName: "buyViewLoader"
                active: body.showing === 10 && !!root.buyView
                visible: active
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: BuyView {
                    buyView: root.buyView
                    accountsView: root.accountsView
                }
            }
            Loader {
                objectName: "activityViewLoader"
                active: body.showing === 7 && !!root.walletSection
                visible: active
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: ActivityView {
                    walletView: root.walletSection
                }
            }
            // The Dapps tab's two parts: the dapps connected through the browser, and
            // WalletConnect's pairing and sessions.
            RowLayout {
                objectName: "dappsParts"
                visible: body.showing === 11 && !!root.dappsConnector
                spacing: Theme.spacing / 2
                Accessible.role: Accessible.PageTabList
                VButton {
                    objectName: "dappsPartConnected"
                    compact: true
                    text: qsTr("Connected dapps")
                    primary: body.dappsPart === 0
                    Accessible.role: Accessible.PageTab
                    onClicked: body.dappsPart = 0
                }
                VButton {
                    objectName: "dappsPartWalletConnect"
                    compact: true
                    text: qsTr("WalletConnect")
                    primary: body.dappsPart === 1
                    Accessible.role: Accessible.PageTab
                    onClicked: body.dappsPart = 1
                }
            }
            Loader {
                objectName: "connectedDappsViewLoader"
                active: body.showing === 11 && body.dappsPart === 0 && !!root.dappsConnector
                visible: active
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: ConnectedDappsView {
                    controller: root.dappsConnector
                    accounts: root.walletAccounts
                }
            }
            Loader {
                objectName: "walletConnectViewLoader"
                active: body.showing === 11 && body.dappsPart === 1 && !!root.dappsConnector
                visible: active
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: WalletConnectView {
                    connector: root.dappsConnector
                }
            }
            Loader {
                objectName: "savedAddressesViewLoader"
                active: body.showing === 8 && !!root.savedAddressesView
                visible: active
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: SavedAddressesView {
                    savedView: root.savedAddressesView
                    networks: root.networksView
                }
            }
        }
    }

    // The add-account popup the section builds and tears down, and the keypair import
    // popup the same way: each made at its first opening and kept, so that the page's
    // first frame waits for neither.
    LazyPopup {
        id: addAccountPopup
        sourceComponent: AddAccountPopup { parent: root }
    }
    LazyPopup {
        id: keypairImportPopup
        sourceComponent: KeypairImportPopup { parent: root }
    }
    LazyPopup {
        id: receiveDialog
        sourceComponent: ReceiveDialog {
            parent: root
            overview: root.walletSectionOverview
            onClosed: if (receiveButton.visible) receiveButton.forceActiveFocus()
        }
    }
    // Send, with the recipient filled in (the QR scanner read it).
    function openSend(address) {
        body.showing = 5
        if (sendViewLoader.item) (sendViewLoader.item as SendView).prefillRecipient(address)
    }

    function closePopup(loader) {
        if (!loader.item) return
        loader.item.module = null
        loader.item.close()
    }
    Connections {
        target: root.walletSection
        ignoreUnknownSignals: true
        function onDisplayKeypairImportPopup() {
            keypairImportPopup.popup().openFor(root.walletSection.getKeypairImportModule())
        }
        function onDestroyKeypairImportPopup() { root.closePopup(keypairImportPopup) }
        function onDisplayAddAccountPopup() { addAccountPopup.popup().openFor(root.walletSection.getAddAccountModule()) }
        function onDestroyAddAccountPopup() { root.closePopup(addAccountPopup) }
    }
}
