// The connected dapps, one list for every place that shows them (the Home Page and
// Wallet → Dapps): the dapps connected through the dapp connector and the sites the
// Browser gave an account to, each entry saying by which road it is connected. The
// list is read again whenever either road changes. Names and addresses are the dapps'
// own texts: whoever shows them shows them through ShownText.
import QtQml
import Veltrix.Chat
import "dapp_texts.js" as DappTexts

QtObject {
    id: connected

    enum Road {
        Connector,
        Browser
    }

    // The dapp connector (walletSection.dappsConnectorController) and the Browser's
    // permissions (QML: dappPermissionsModule); null where the program has none.
    property var connector: null
    property DappPermissionsModuleView browser: null
    // The entries, the connector's first: {road, name, url, iconUrl, accounts (the
    // addresses the dapp sees), clientId}.
    property var entries: []

    function reload() {
        const list = []
        const dapps = connector ? DappTexts.parsed(connector.getDApps()) : []
        if (Array.isArray(dapps)) {
            for (const dapp of dapps) {
                if (!dapp || typeof dapp !== "object") continue
                list.push({
                    road: ConnectedDapps.Connector, name: String(dapp.name || ""), url: String(dapp.url || ""),
                    iconUrl: String(dapp.iconUrl || ""), clientId: String(dapp.clientId || ""),
                    accounts: dapp.sharedAccount ? [String(dapp.sharedAccount)] : []
                })
            }
        }
        const sites = browser ? browser.dapps : null
        if (sites) {
            const names = ModelRows.values(sites, "name")
            const accounts = ModelRows.values(sites, "accounts")
            for (let row = 0; row < names.length; ++row) {
                list.push({
                    road: ConnectedDapps.Browser, name: String(names[row]), url: String(names[row]),
                    iconUrl: "", clientId: "",
                    accounts: accounts[row] ? ModelRows.values(accounts[row], "address").map(String) : []
                })
            }
        }
        entries = list
    }
    // What an entry's road reads as.
    function roadText(road) {
        return road === ConnectedDapps.Browser ? qsTr("In the Browser") : qsTr("Through the dapp connector")
    }

    Component.onCompleted: reload()
    onConnectorChanged: reload()
    onBrowserChanged: reload()

    readonly property Connections connectorChanges: Connections {
        target: connected.connector
        ignoreUnknownSignals: true
        function onConnected(payload) { connected.reload() }
        function onDisconnected(payload) { connected.reload() }
        function onAccountChanged(payload) { connected.reload() }
    }
    // The Browser's list is made anew at every change of a permission.
    readonly property Connections browserChanges: Connections {
        target: connected.browser ? connected.browser.dapps : null
        ignoreUnknownSignals: true
        function onCountChanged() { connected.reload() }
    }
    readonly property Connections browserModelChanges: Connections {
        target: connected.browser
        function onModelChanged() { connected.reload() }
    }
}
