// A token picker over the token selector's view its user hands it: a search field over one token selector
// list of its own, the held groups first with the balance of the chosen account (or of
// all accounts), then the groups the catalogue offers; scrolling to the end loads the next
// page. Enter or a click on a row picks the group on its chain.
//
// Use: set selectorView, kind (0 held groups only, 1 the groups of the sending chain, 3 those of the
// receiving chain, 2 the groups of interest), accountAddress ("" for all accounts), chainId
// (-1 for all chains) and showCommunityAssets; read selectedKey, selectedSymbol and
// selectedChainId (and selectedDecimals, the group's), or follow tokenPicked. Names and symbols come from token lists and are
// shown as plain text.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

FocusScope {
    id: selector

    objectName: "tokenSelector"

    required property WalletTokenSelectorView selectorView
    property int kind: 1
    property string accountAddress: ""
    property int chainId: -1
    property bool showCommunityAssets: false
    // What an empty list says when no search narrows it; the user of the picker knows why
    // it can be empty (an account that holds nothing, for the held groups).
    property string emptyText: qsTr("No tokens to show")

    property string selectedKey: ""
    property string selectedSymbol: ""
    property int selectedChainId: -1
    property int selectedDecimals: 18
    signal tokenPicked(string key, string symbol, int chainId)

    // The list this picker was lent, and its id to give it back.
    property var groups: null
    property int groupsId: -1

    // The chain a picked group is used on: the filter's, else the chain with the largest
    // balance, else the group's first token's.
    function chainOf(balances, tokens) {
        if (selector.chainId >= 0)
            return selector.chainId
        if (balances && balances.count > 0)
            return Number(balances.roleValue(0, "chainId"))
        if (tokens && tokens.count > 0)
            return Number(tokens.roleValue(0, "chainId"))
        return -1
    }
    function pick(key, symbol, balances, tokens, decimals) {
        selector.selectedKey = key
        selector.selectedSymbol = symbol
        selector.selectedDecimals = decimals
        selector.selectedChainId = chainOf(balances, tokens)
        selector.tokenPicked(key, symbol, selector.selectedChainId)
    }
    // The price of a listed group in the chosen currency (by its key, or by its symbol);
    // 0 when the list holds none.
    function priceOf(key) {
        for (let i = 0; selector.groups && i < selector.groups.count; ++i)
            if (selector.groups.roleValue(i, "key") === key) return Number(selector.groups.roleValue(i, "cryptoPrice"))
        return 0
    }
    function priceOfSymbol(symbol) {
        for (let i = 0; selector.groups && symbol !== "" && i < selector.groups.count; ++i)
            if (selector.groups.roleValue(i, "symbol") === symbol) return Number(selector.groups.roleValue(i, "cryptoPrice"))
        return 0
    }
    // The account's balance of a group on a chain, in base units; "" when it holds none.
    function rawBalanceOf(key, chainId) {
        for (let i = 0; selector.groups && i < selector.groups.count; ++i) {
            if (selector.groups.roleValue(i, "key") !== key) continue
            const balances = selector.groups.roleValue(i, "balances")
            for (let j = 0; balances && j < balances.count; ++j)
                if (Number(balances.roleValue(j, "chainId")) === Number(chainId)) return String(balances.roleValue(j, "rawBalance"))
        }
        return ""
    }
    function loadMoreAtEnd() {
        if (selector.groups && list.atYEnd && selector.groups.hasMoreItems && !selector.groups.isLoadingMore)
            selector.groups.fetchMore()
    }

    Component.onCompleted: {
        selector.selectorView.prepareModel(selector.kind)
        const made = selector.selectorView.getPreparedModel()
        selector.groupsId = selector.selectorView.lastPreparedModelId
        made.setSectionNames(qsTr("Your assets"), qsTr("Popular"))
        made.accountAddress = selector.accountAddress
        made.enabledChainId = selector.chainId
        made.showCommunityAssets = selector.showCommunityAssets
        selector.groups = made
    }
    Component.onDestruction: {
        if (selector.groupsId >= 0 && selector.selectorView)
            selector.selectorView.releaseModel(selector.groupsId)
    }
    onAccountAddressChanged: if (selector.groups) selector.groups.accountAddress = selector.accountAddress
    onChainIdChanged: if (selector.groups) selector.groups.enabledChainId = selector.chainId
    onShowCommunityAssetsChanged: if (selector.groups) selector.groups.showCommunityAssets = selector.showCommunityAssets

    Timer {
        id: moreAfterChange
        interval: 0
        onTriggered: selector.loadMoreAtEnd()
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing
        spacing: Theme.spacing / 2

        VTextField {
            id: searchField
            objectName: "tokenSelectorSearch"
            Layout.fillWidth: true
            focus: true
            placeholderText: qsTr("Search by name, symbol or address")
            label: qsTr("Search tokens")
            onTextChanged: if (selector.groups) selector.groups.search(text)
            Keys.onDownPressed: {
                list.currentIndex = 0
                list.forceActiveFocus()
            }
        }

        // An empty list says why: nothing matches the search, or the picker's own reason.
        VLabel {
            objectName: "tokenSelectorEmpty"
            Layout.fillWidth: true
            visible: !!selector.groups && list.count === 0 && !selector.groups.isLoadingMore
            text: searchField.text.trim() !== "" ? qsTr("No tokens match \u201c%1\u201d").arg(ShownText.line(searchField.text.trim()))
                : selector.emptyText
            color: Theme.mutedText
        }

        ListView {
            id: list
            objectName: "tokenSelectorList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Theme.spacing / 4
            activeFocusOnTab: true
            keyNavigationEnabled: true
            model: selector.groups
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Tokens")
            onAtYEndChanged: selector.loadMoreAtEnd()
            // A page that does not fill the view leaves it at its end: the next comes after
            // this change has settled.
            onCountChanged: moreAfterChange.restart()

            section.property: "sectionName"
            section.delegate: VLabel {
                required property string section
                width: ListView.view.width
                text: section
                color: Theme.mutedText
                topPadding: Theme.spacing / 2
            }

            delegate: ItemDelegate {
                id: row

                required property int index
                required property string key
                required property string name
                required property string symbol
                required property real currentBalance
                required property real currencyBalance
                required property var balances
                required property var tokens
                required property int decimals

                objectName: "tokenSelectorRow_" + key
                width: ListView.view.width
                focus: ListView.isCurrentItem
                highlighted: selector.selectedKey === key
                Accessible.role: Accessible.ListItem
                Accessible.name: ShownText.line(name) + " " + ShownText.line(symbol)
                Keys.onReturnPressed: selector.pick(key, symbol, balances, tokens, decimals)
                Keys.onEnterPressed: selector.pick(key, symbol, balances, tokens, decimals)
                onClicked: {
                    list.currentIndex = index
                    selector.pick(key, symbol, balances, tokens, decimals)
                }

                background: Rectangle {
                    color: row.highlighted ? Theme.selected : row.hovered ? Theme.hover : Theme.surface
                    radius: Theme.radius
                    border.width: row.activeFocus ? 2 : 0
                    border.color: Theme.focus
                }
                contentItem: RowLayout {
                    spacing: Theme.spacing

                    VLabel {
                        objectName: "tokenSelectorName_" + row.key
                        // Tokens are named by whoever made them.
                        text: ShownText.line(row.name)
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        wrapMode: Text.NoWrap
                    }
                    VLabel {
                        objectName: "tokenSelectorBalance_" + row.key
                        text: row.currentBalance > 0
                              ? WalletText.moneyOf(row.currentBalance, row.symbol, 4, true)
                              : row.symbol
                        textFormat: Text.PlainText
                        color: Theme.mutedText
                        wrapMode: Text.NoWrap
                    }
                }
            }
        }
    }
}
