// The price in the chosen currency of a token the person's accounts hold, by its symbol,
// read from a list of the token selector's own: for a summary that shows values where no
// picker stands on screen. 0 until the list holds the token with its price; the list is
// given back when this goes.
import QtQml
import Veltrix.Chat

Instantiator {
    id: prices

    required property WalletTokenSelectorView selectorView
    property string symbol: ""
    readonly property real price: first ? first.cryptoPrice : 0

    property var groups: null
    property int groupsId: -1
    // The first row of the token, whose price this reads.
    component PriceRow: QtObject { required property real cryptoPrice }
    property PriceRow first: null

    model: RowFilterModel {
        sourceModel: prices.groups
        roleValues: ({ symbol: prices.symbol })
    }
    delegate: PriceRow {}
    onObjectAdded: function(index, object) { if (index === 0) prices.first = object }
    onObjectRemoved: function(index, object) {
        if (object === prices.first) prices.first = prices.count > 0 ? prices.objectAt(0) : null
    }

    Component.onCompleted: {
        if (!selectorView) return
        selectorView.prepareModel(0)
        const made = selectorView.getPreparedModel()
        groupsId = selectorView.lastPreparedModelId
        made.accountAddress = ""
        groups = made
    }
    Component.onDestruction: {
        if (groupsId >= 0 && selectorView) selectorView.releaseModel(groupsId)
    }
}
