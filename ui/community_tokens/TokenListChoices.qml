// The tokens a permission or an airdrop can name, from the portal's two token lists
// (communitiesModule.tokenList and communitiesModule.collectiblesModel), as the choosers
// list them: [{key, label, name, symbol, decimals, communityId, privilegesLevel,
// collectible}], the assets first. Read again whenever a list changes; the chooser
// showing them (a ComboBox) keeps the token it shows when the rows move under it (the
// wallet's tokens load while a page shows). A community id keeps that community's
// tokens only; a privileges level keeps the tokens of that level.
import QtQuick
import Veltrix.Chat

QtObject {
    id: choices

    property var assets: null
    property var collectibles: null
    property string communityId: ""
    property bool onlyCommunity: false
    property int privilegesLevel: -1
    // The ComboBox that lists `rows`.
    property var chooser: null

    property var rows: []

    onAssetsChanged: refreshLater.restart()
    onCollectiblesChanged: refreshLater.restart()
    onCommunityIdChanged: refreshLater.restart()
    onOnlyCommunityChanged: refreshLater.restart()
    onPrivilegesLevelChanged: refreshLater.restart()
    Component.onCompleted: refresh()

    // The row of the token under that key; -1 when the lists hold none.
    function indexOfKey(key) {
        return key === "" ? -1 : rows.findIndex(t => t.key === key)
    }

    // The key of the token the chooser showed before the rows were read again.
    property string keptKey: ""

    function refresh() {
        if (chooser && chooser.currentIndex >= 0 && chooser.currentIndex < rows.length)
            keptKey = rows[chooser.currentIndex].key
        rows = read()
        restore()
        // The ComboBox settles its index on a new model after this turn: once more then.
        restoreLater.restart()
    }
    function restore() {
        const row = indexOfKey(keptKey)
        if (chooser && row >= 0 && chooser.currentIndex !== row)
            chooser.currentIndex = row
    }

    function read() {
        const out = []
        const community = choices.communityId
        const only = choices.onlyCommunity
        const level = choices.privilegesLevel
        for (const [model, collectible] of [[choices.assets, false], [choices.collectibles, true]]) {
            if (!model)
                continue
            const keys = ModelRows.values(model, "key")
            const names = ModelRows.values(model, "name")
            const symbols = ModelRows.values(model, "symbol")
            const decimals = ModelRows.values(model, "decimals")
            const communities = ModelRows.values(model, "communityId")
            const levels = ModelRows.values(model, "privilegesLevel")
            for (let row = 0; row < keys.length; ++row) {
                if (only && String(communities[row]) !== community)
                    continue
                if (level >= 0 && Number(levels[row]) !== level)
                    continue
                out.push({ key: String(keys[row]), name: String(names[row]), symbol: String(symbols[row]),
                           label: String(names[row]) + " (" + String(symbols[row]) + ")",
                           decimals: Number(decimals[row]), communityId: String(communities[row]),
                           privilegesLevel: Number(levels[row]), collectible: collectible })
            }
        }
        return out
    }

    // Changes that come together read the lists once, on the next turn of the event loop.
    readonly property Timer refreshLater: Timer {
        interval: 0
        onTriggered: choices.refresh()
    }
    readonly property Timer restoreLater: Timer {
        interval: 0
        onTriggered: choices.restore()
    }

    // What the user picks is what stays shown.
    readonly property Connections chooserWatch: Connections {
        target: choices.chooser
        ignoreUnknownSignals: true
        function onActivated(index) {
            if (index >= 0 && index < choices.rows.length)
                choices.keptKey = choices.rows[index].key
        }
    }
    readonly property Connections assetsWatch: Connections {
        target: choices.assets
        ignoreUnknownSignals: true
        function onModelReset() { choices.refreshLater.restart() }
        function onRowsInserted() { choices.refreshLater.restart() }
        function onRowsRemoved() { choices.refreshLater.restart() }
        function onDataChanged() { choices.refreshLater.restart() }
    }
    readonly property Connections collectiblesWatch: Connections {
        target: choices.collectibles
        ignoreUnknownSignals: true
        function onModelReset() { choices.refreshLater.restart() }
        function onRowsInserted() { choices.refreshLater.restart() }
        function onRowsRemoved() { choices.refreshLater.restart() }
        function onDataChanged() { choices.refreshLater.restart() }
    }
}
