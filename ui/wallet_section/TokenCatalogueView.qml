// The token catalogue: every token group the wallet follows,
// pinned groups first, searchable by name, symbol or contract address over the groups of
// all chains. A group can be pinned to the top, hidden and shown again ("Show hidden"
// lists the hidden ones); Enter or "Details" shows a group's price and 24 h change.
// Preferences are written back as one list, as the backend keeps them. Names and symbols
// come from token lists and are shown as plain text.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQml.Models
import Veltrix.Chat
import "../controls"

FocusScope {
    id: view
    // The wallet's token lists and their preferences.
    required property WalletTokensView tokens

    objectName: "tokenCatalogueView"

    // Positions below this mark pinned groups. Unpinned ones are written with it, as the
    // default (the largest 64-bit number) cannot be written back exactly from JavaScript.
    readonly property real unpinned: 1000000
    readonly property string keyword: searchField.text.trim()
    property bool showHidden: false
    property string selectedKey: ""
    // The stored preferences by key: {key, position, groupPosition, visible, communityId}.
    property var preferences: ({})
    // The rows shown, in their order: {key, name, symbol, visible, pinned}.
    property var rows: []

    function readPreferences() {
        const map = {}
        let list = []
        try {
            list = JSON.parse(view.tokens.tokenPreferencesJson)
        } catch (e) {
            list = []
        }
        if (Array.isArray(list)) {
            for (const p of list) {
                if (p && typeof p.key === "string")
                    map[p.key] = {
                        key: p.key, position: Math.min(Number(p.position), unpinned),
                        groupPosition: Math.min(Number(p.groupPosition), unpinned),
                        visible: p.visible !== false, communityId: String(p.communityId || "")
                    }
            }
        }
        preferences = map
        rebuild()
    }
    function preferenceOf(key) {
        return preferences[key] || { key: key, position: unpinned, groupPosition: unpinned, visible: true, communityId: "" }
    }
    function isPinned(key) {
        return preferenceOf(key).position < unpinned
    }
    function writePreferences(map) {
        const list = Object.keys(map).map(k => map[k])
        view.tokens.updateTokenPreferences(JSON.stringify(list))
        readPreferences()
    }
    // Pinning puts the group first; the groups pinned before keep their order after it.
    function togglePin(key) {
        const map = Object.assign({}, preferences)
        const pinned = Object.keys(map).filter(k => map[k].position < unpinned && k !== key)
                           .sort((a, b) => map[a].position - map[b].position)
        const wasPinned = isPinned(key)
        map[key] = Object.assign({}, preferenceOf(key), { position: unpinned })
        const order = wasPinned ? pinned : [key].concat(pinned)
        order.forEach((k, i) => map[k] = Object.assign({}, map[k] || preferenceOf(k), { position: i }))
        writePreferences(map)
    }
    function toggleHidden(key) {
        const map = Object.assign({}, preferences)
        const current = preferenceOf(key)
        map[key] = Object.assign({}, current, { visible: !current.visible })
        writePreferences(map)
    }
    function rebuild() {
        const source = []
        for (let i = 0; i < groupRows.count; ++i) {
            const row = groupRows.objectAt(i)
            if (row)
                source.push({ key: row.key, name: row.name, symbol: row.symbol, order: i })
        }
        let list = source.map(r => Object.assign(r, { visible: preferenceOf(r.key).visible, pinned: isPinned(r.key) }))
                         .filter(r => r.visible || showHidden)
        // Without a search, pinned groups first in their pinned order; a search keeps its ranking.
        if (keyword === "")
            list.sort((a, b) => {
                const pa = preferenceOf(a.key).position, pb = preferenceOf(b.key).position
                return pa !== pb ? pa - pb : a.order - b.order
            })
        rows = list
    }
    // The market details of a group, from the groups of interest (the search rows carry none).
    function detailsOf(key) {
        for (let i = 0; i < marketRows.count; ++i) {
            const row = marketRows.objectAt(i)
            if (row && row.key === key)
                return row
        }
        return null
    }
    function nameOf(key) {
        const row = rows.find(r => r.key === key)
        return row ? row.name : key
    }
    function percent(value) {
        return WalletText.change(value)
    }

    onKeywordChanged: {
        if (keyword !== "")
            view.tokens.searchResultModel.search(keyword)
        rebuild()
    }
    onShowHiddenChanged: rebuild()
    Component.onCompleted: {
        view.tokens.fetchAllChainsTokenGroups("")
        readPreferences()
    }

    Connections {
        target: view.tokens.tokenGroupsModel
        function onModelReset() { view.rebuild() }
    }

    // The rows of the list searched or shown, read as plain values.
    Instantiator {
        id: groupRows
        model: view.keyword !== "" ? view.tokens.searchResultModel : view.tokens.tokenGroupsModel
        onObjectAdded: view.rebuild()
        onObjectRemoved: view.rebuild()
        delegate: QtObject {
            required property string key
            required property string name
            required property string symbol
            onNameChanged: view.rebuild()
        }
    }
    Instantiator {
        id: marketRows
        model: view.tokens.tokenGroupsModel
        delegate: QtObject {
            required property string key
            required property var marketDetails
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.padding
        spacing: Theme.spacing

        VLabel {
            text: qsTr("Tokens")
            font.pixelSize: Theme.headingSize
            Accessible.role: Accessible.Heading
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            VTextField {
                id: searchField
                objectName: "tokenSearchField"
                Layout.fillWidth: true
                placeholderText: qsTr("Search by name, symbol or address")
                focus: true
                KeyNavigation.tab: showHiddenBox
            }
            CheckBox {
                id: showHiddenBox
                objectName: "tokenShowHidden"
                text: qsTr("Show hidden")
                checked: view.showHidden
                Accessible.name: text
                KeyNavigation.tab: list
                onToggled: view.showHidden = checked
            }
        }
        ListView {
            id: list
            objectName: "tokenList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Theme.spacing / 2
            activeFocusOnTab: true
            keyNavigationEnabled: true
            model: view.rows
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Tokens")

            delegate: FocusScope {
                id: row

                required property var modelData
                required property int index
                readonly property string groupKey: modelData.key
                // Tokens are named by whoever made them (a community, for its own).
                readonly property string shownName: ShownText.line(modelData.name)

                objectName: "tokenRow_" + groupKey
                width: ListView.view.width
                height: rowLayout.implicitHeight + Theme.spacing
                focus: ListView.isCurrentItem
                Accessible.role: Accessible.ListItem
                Accessible.name: shownName + " " + ShownText.line(modelData.symbol)
                Keys.onReturnPressed: view.selectedKey = row.groupKey
                Keys.onEnterPressed: view.selectedKey = row.groupKey

                Rectangle {
                    anchors.fill: parent
                    color: view.selectedKey === row.groupKey ? Theme.selected : Theme.surface
                    radius: Theme.radius
                    border.width: row.activeFocus ? 2 : 0
                    border.color: Theme.focus
                }
                RowLayout {
                    id: rowLayout
                    anchors.fill: parent
                    anchors.margins: Theme.spacing / 2
                    spacing: Theme.spacing

                    VLabel {
                        objectName: "tokenName_" + row.groupKey
                        text: row.shownName
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        wrapMode: Text.NoWrap
                    }
                    VLabel {
                        objectName: "tokenSymbol_" + row.groupKey
                        text: ShownText.line(row.modelData.symbol)
                        color: Theme.mutedText
                        wrapMode: Text.NoWrap
                    }
                    VLabel {
                        visible: row.modelData.pinned
                        text: qsTr("Pinned")
                        color: Theme.mutedText
                    }
                    VButton {
                        id: detailsButton
                        objectName: "tokenDetails_" + row.groupKey
                        text: qsTr("Details")
                        compact: true
                        focus: true
                        Accessible.name: qsTr("Details of %1").arg(row.shownName)
                        KeyNavigation.tab: pinButton
                        onClicked: view.selectedKey = row.groupKey
                    }
                    VButton {
                        id: pinButton
                        objectName: "tokenPin_" + row.groupKey
                        text: row.modelData.pinned ? qsTr("Unpin") : qsTr("Pin")
                        compact: true
                        Accessible.name: (row.modelData.pinned ? qsTr("Unpin %1") : qsTr("Pin %1")).arg(row.shownName)
                        KeyNavigation.tab: hideButton
                        onClicked: view.togglePin(row.groupKey)
                    }
                    VButton {
                        id: hideButton
                        objectName: "tokenHide_" + row.groupKey
                        text: row.modelData.visible ? qsTr("Hide") : qsTr("Show")
                        compact: true
                        Accessible.name: (row.modelData.visible ? qsTr("Hide %1") : qsTr("Show %1")).arg(row.shownName)
                        KeyNavigation.tab: searchField
                        onClicked: view.toggleHidden(row.groupKey)
                    }
                }
            }
        }
        // The selected group's market details.
        Rectangle {
            id: detailsPane
            objectName: "tokenDetailsPane"

            readonly property var details: view.selectedKey !== "" ? view.detailsOf(view.selectedKey) : null
            readonly property var market: details && typeof details.marketDetails === "object" ? details.marketDetails : null

            visible: view.selectedKey !== ""
            Layout.fillWidth: true
            implicitHeight: detailsColumn.implicitHeight + 2 * Theme.spacing
            radius: Theme.radius
            color: Theme.surface
            border.color: Theme.border
            Accessible.role: Accessible.Grouping
            Accessible.name: qsTr("Market details")

            ColumnLayout {
                id: detailsColumn
                anchors.fill: parent
                anchors.margins: Theme.spacing
                spacing: Theme.spacing / 2
                VLabel {
                    objectName: "tokenDetailsTitle"
                    text: ShownText.line(view.nameOf(view.selectedKey))
                    font.bold: true
                }
                VLabel {
                    objectName: "tokenDetailsPrice"
                    text: detailsPane.market ? qsTr("Price %1").arg(WalletText.money(detailsPane.market.currencyPrice))
                                             : qsTr("No market data")
                }
                VLabel {
                    objectName: "tokenDetailsChange"
                    visible: !!detailsPane.market
                    text: detailsPane.market ? qsTr("24 h %1").arg(view.percent(detailsPane.market.changePct24hour)) : ""
                }
            }
        }
    }
}
